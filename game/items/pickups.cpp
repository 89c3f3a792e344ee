#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/items/pickup_rule.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// Health potions and gas tanks lying in a level: the parent draws them and hands them over
// during the player's pick-up action; each child only adds its reward when it is destroyed.
namespace vornak::game {
namespace {

constexpr int32_t kRewardEffectSprite = spr::spr_1644;
constexpr int32_t kHealthSound = snd::snd_471;
constexpr int32_t kGasSound = snd::snd_470;
constexpr double kGasGain = 0.9;

/// The glow of a taken pick-up, in `colour`, and its sound.
void Reward(GameCode& code, double colour, double sound, double gain) {
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    code.Line(2);
    code.Script(scr_effect_create, x, y, kRewardEffectSprite, 0, 100, 0.5, 1, 1, 1, 0, 0, 0, -1, 0, 0, 1,
                colour);
    code.Line(3);
    code.Script(scr_audio_sfx_play, sound, x, y, 1, gain);
}

void InheritPreCreate(const char* name, CInstance* self, CInstance* other) {
    GameCode code(name, self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

} // namespace

bool PickupRule_Taking(const GameCode& code) {
    code.On(obj::obj_player, var::can_loot) = 1;
    return code.On(obj::obj_player, var::current_act) == kPickUpAct;
}

bool PickupRule_TakenNow(const GameCode& code) {
    return code.On(obj::obj_player, var::image_index) >= kPickUpFrame;
}

void obj_item_parent_PreCreate_0(CInstance* self, CInstance* other) {
    InheritPreCreate("wzl_Object_obj_item_parent_PreCreate_0", self, other);
}

void obj_item_health_PreCreate_0(CInstance* self, CInstance* other) {
    InheritPreCreate("wzl_Object_obj_item_health_PreCreate_0", self, other);
}

void obj_item_gas_PreCreate_0(CInstance* self, CInstance* other) {
    InheritPreCreate("wzl_Object_obj_item_gas_PreCreate_0", self, other);
}

void obj_item_parent_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_item_parent_Create_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_create);
    code.Line(2);
    code.Self(var::picked) = 0;
}

void obj_item_parent_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_item_parent_Step_0", self, other);
    code.Line(1);
    if (code.Self(var::picked) == 0) {
        code.Script(scr_shadow_step);
        if (code.Self(var::shadow_inview)) {
            code.Line(2);
            const Value x = code.Self(var::x);
            const Value y = code.Self(var::y);
            code.Script(scr_draw, DrawQueue_Key(y, x), 0, code.Self(var::sprite_index),
                        code.Self(var::image_index), x, y, 1, 1, 0, kWhite,
                        code.Global(var::alpha_depth_value));
        }
    }
    code.Line(3);
    if (!code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)) {
        code.Self(var::picked) = 0;
        return;
    }
    code.Line(4);
    if (!PickupRule_Taking(code)) {
        code.Self(var::picked) = 0;
        return;
    }
    code.Line(5);
    code.Self(var::picked) = 1;
    if (!PickupRule_TakenNow(code)) return;
    code.Line(6);
    // The shadow list lives on the shadow handler; without one there is nothing to leave.
    if (code.Call(builtin::instance_exists, obj::obj_shadow_handler)) code.Script(scr_shadow_destroy);
    code.Call(builtin::instance_destroy);
}

// health_potions += 1 (no upper limit), then the red glow and the potion sound
void obj_item_health_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_item_health_Destroy_0", self, other);
    code.Line(1);
    code.On(obj::obj_player, var::health_potions) += 1;
    Reward(code, kRed, kHealthSound, 1);
}

// gas_tanks += 1 (no upper limit), then the yellow glow and the tank sound
void obj_item_gas_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_item_gas_Destroy_0", self, other);
    code.Line(1);
    code.On(obj::obj_player, var::gas_tanks) += 1;
    Reward(code, kYellow, kGasSound, kGasGain);
}

} // namespace vornak::game
