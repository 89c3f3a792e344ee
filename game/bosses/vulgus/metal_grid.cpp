#include "game/bosses/vulgus/vulgus_calia.h"
#include "game/facade/array_element.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A caged opening in Vulgus Calia's floor: drawn as three layers, it waits out the delay she
// gave it, opens and releases her minion; idle and armed with gas, it puffs a red smoke that
// blinds the player standing in it.
namespace vornak::game {
namespace {

constexpr int32_t kFrameSprite = spr::spr_1593;
constexpr int32_t kGrillSprite = spr::spr_1597;
constexpr int32_t kRedSmokeSprite = spr::spr_1596;
constexpr double kGrillVariants = 3;
constexpr double kTopRowFrame = 1;
constexpr double kPlayerRange = 50;
constexpr double kNoPlayerDistance = 10000;
constexpr double kOpeningSpeed = 0.25, kSmokeSpeed = 0.28;
constexpr int32_t kOpeningSound = snd::snd_192;
constexpr double kOpeningPitch = 0.8, kOpeningGain = 0.5;
constexpr int32_t kSmokeSound = snd::snd_294;
constexpr double kSmokePitch = 1.1, kSmokeGain = 0.5;
/// The smoke blinds from this frame of its puff on.
constexpr double kSmokeBlindsFrom = 10;
constexpr double kBlindness = 400;
/// The levels raise a minion's health by half and its damage by 15 % each.
constexpr double kHealthPerLevel = 0.5, kDamagePerLevel = 0.15;
constexpr double kShadowBurst = 1.5;

/// A grid with no other grid one sprite height above it is the top of its block.
void TopRowCheck(GameCode& code) {
    if (code.Self(var::selected_sprite)) return;
    const Value above =
        code.Call(builtin::collision_point, code.Self(var::x),
                  code.Self(var::y) - code.Self(var::sprite_height), obj::obj_metal_grid, 0, 1);
    if (above == kNoone) code.Self(var::background_image) = kTopRowFrame;
    code.Self(var::selected_sprite) = 1;
}

// Lower priorities are drawn first, and characters queue with their y: the floor frame, the
// grill over it, the overlay on top, all beneath whoever stands there.
void Draw(GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value xscale = code.Self(var::image_xscale), yscale = code.Self(var::image_yscale);
    const Value angle = code.Self(var::image_angle);
    code.Script(scr_draw, 0, 0, code.Self(var::background_sprite), code.Self(var::background_image), x, y,
                xscale, yscale, angle, kWhite, 1);
    code.Script(scr_draw, 1, 0, code.Self(var::grill_sprite), code.Self(var::grill_image), x, y, xscale,
                yscale, angle, kWhite, 1);
    code.Script(scr_draw, 2, 0, code.Self(var::sprite_index), code.Self(var::image_index), x, y, xscale,
                yscale, angle, kWhite, 1);
}

void WaitOrOpen(GameCode& code) {
    if (code.Self(var::spawn_delay) > 0) {
        code.Self(var::spawn_delay) -= code.Global(var::delta);
        return;
    }
    if (code.Self(var::animation_speed) != 0) return;
    code.Script(scr_audio_sfx_play_current_position, kOpeningSound, kOpeningPitch, kOpeningGain);
    code.Self(var::animation_speed) = kOpeningSpeed;
}

void PuffAtPlayer(GameCode& code) {
    const Value distance = code.Script(scr_distance_to_object, code.Self(var::x), code.Self(var::y),
                                       obj::obj_player, kNoPlayerDistance);
    if (!(distance < code.Self(var::range) && code.Self(var::image_index) == 0)) return;
    code.Script(scr_audio_sfx_play_current_position, kSmokeSound, kSmokePitch, kSmokeGain);
    code.Self(var::gas) = 0;
    code.Self(var::animation_speed) = kSmokeSpeed;
    code.Self(var::sprite_index) = code.Self(var::red_smoke_sprite);
    code.Self(var::image_index) = 0;
}

void SmokeBlinds(GameCode& code) {
    if (!(code.Self(var::sprite_index) == code.Self(var::red_smoke_sprite) &&
          code.Self(var::image_index) >= kSmokeBlindsFrom))
        return;
    if (code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player))
        code.On(obj::obj_player, var::blindness) = kBlindness;
}

// The minion comes out stronger by its level, already aware of the player, and is counted in
// her wave.
void Release(GameCode& code) {
    const Value entry = code.Self(var::wave_spawn);
    const int32_t minion = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                     "Enemy_instances", Element(entry, kEntryObject))
                               .int32();
    const Value level = Element(entry, kEntryLevel);
    // Differs from the script: a minion whose object sets up no health of its own has none to
    // raise; scaling it would stop the game on the arithmetic of an unset value.
    if (code.Call(builtin::is_real, code.On(minion, var::full_hp))) {
        code.On(minion, var::full_hp) = code.On(minion, var::full_hp) * (1 + kHealthPerLevel * level);
        code.On(minion, var::hp) = code.On(minion, var::full_hp);
    }
    code.On(minion, var::damage_boost) = 1 + kDamagePerLevel * level;
    const bool shadow{Element(entry, kEntryShadow)};
    if (shadow) code.On(minion, var::shadow_enemy) = 1;
    code.With(minion, [&] {
        if (shadow) code.Script(scr_enemy_ghost_die, kShadowBurst);
        code.Script(scr_enemy_adjust_location);
    });
    code.On(minion, var::seen_player) = 1;
    code.Call(builtin::ds_list_add, code.On(obj::obj_boss_vulgus_calia, var::minion_list), minion);
}

// Differs from the script: an opening that ends while no Vulgus Calia exists frees the grid;
// kept, its entry would make the grid open again every step for as long as she is gone.
void OverlayEnd(GameCode& code) {
    if (!(code.Self(var::image_index) > code.Call(builtin::sprite_get_number, code.Self(var::sprite_index))))
        return;
    code.Self(var::image_index) = 0;
    code.Self(var::animation_speed) = 0;
    if (code.Self(var::wave_spawn) == -1) return;
    if (code.Call(builtin::instance_exists, obj::obj_boss_vulgus_calia)) Release(code);
    code.Self(var::wave_spawn) = -1;
}

} // namespace

void obj_metal_grid_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_metal_grid_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_metal_grid_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_metal_grid_Create_0", self, other);
    code.Line(1);
    code.Self(var::animation_speed) = 0;
    code.Self(var::image_speed) = 0;
    code.Self(var::spawn_delay) = 0;
    code.Self(var::wave_spawn) = -1;
    code.Self(var::background_sprite) = kFrameSprite;
    code.Self(var::background_image) = 0;
    code.Self(var::grill_sprite) = kGrillSprite;
    code.Self(var::grill_image) = (code.Self(var::x) + code.Self(var::y)) % kGrillVariants;
    code.Self(var::red_smoke_sprite) = kRedSmokeSprite;
    code.Self(var::selected_sprite) = 0;
    code.Self(var::range) = kPlayerRange;
    code.Self(var::gas) = 0;
}

void obj_metal_grid_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_metal_grid_Step_0", self, other);
    code.Line(1);
    TopRowCheck(code);
    code.Line(2);
    Draw(code);
    code.Line(3);
    if (code.Self(var::wave_spawn) != -1) {
        WaitOrOpen(code);
    } else if (code.Self(var::gas)) {
        PuffAtPlayer(code);
    }
    code.Line(4);
    code.Self(var::image_index) += code.Self(var::animation_speed) * code.Global(var::delta);
    code.Line(5);
    SmokeBlinds(code);
    code.Line(6);
    OverlayEnd(code);
}

} // namespace vornak::game
