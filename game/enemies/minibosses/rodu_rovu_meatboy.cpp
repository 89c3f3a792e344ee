/*
 * Drives the meat boy object through its create and step events. A step queues the drawing,
 * settles a pending hit, then moves, aims and tests for contact, and last advances the animation.
 * The helpers pass work on through instance fields: contact only writes hp and damaged, and the
 * hit check of the following step turns the two into the burst. The Rodu Rovu's dying state writes
 * the same pair, so her death bursts them by the same path.
 */
#include "game/enemies/framework/enemy_template.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// A meat boy, hatched where an acid drop from one of the Rodu Rovu's pots lands: it runs straight
// at the player, aiming anew every few steps, and bursts into acid when it touches them.
namespace vornak::game {
namespace {

constexpr int32_t kBirthSprite = spr::spr_1459;
constexpr int32_t kWalkSprite = spr::spr_1446;
constexpr double kAimTimer = 10;
constexpr double kMeatBoyReach = 32;

void HurtOrBurst(GameCode& code) {
    code.Line(3);
    // The flag gates the burst as well as the hurt effects: hp at 0 without damaged does nothing
    // here. Clearing it makes one hit count once.
    if (!code.Self(var::damaged)) return;
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_blood_create, x, y, 2, code.Self(var::damage_direction_received), 4, 20, 1);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), x, y,
                code.Call(builtin::random_range, 0.9, 1.1), 0.9);
    if (code.Self(var::hp) > 0) return;
    code.Script(
        scr_audio_sfx_play_current_position,
        code.Call(builtin::choose, snd::snd_288, snd::snd_292, snd::snd_291, snd::snd_289, snd::snd_290),
        code.Call(builtin::random_range, 0.9, 1.1), 1);
    code.Script(scr_blood_create, x, y, 4, 90, 1, 0, 0);
    code.Script(scr_acid_blood_pool_create, x, y, 0.5, 320, 10);
    // The rest of this step still runs: the destruction waits for the end of the pass.
    code.Call(builtin::instance_destroy);
}

// Without a player it runs on the way it was going.
void Aim(GameCode& code) {
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return;
    // The timer is reset, not topped up, and even when no player is found. With delta 3 it runs
    // 10, 7, 4, 1, -2, so the next aim comes after four steps.
    code.Self(var::idle_timer) = kAimTimer;
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py))
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
}

// A touch that reached the player, landed, blocked or parried, bursts it in the next step.
void RunAtThePlayer(GameCode& code, Value& frameSpeed) {
    code.Line(5);
    // The index tested is the one the previous step left, since the advance comes last. A birth
    // sprite of 8 frames gives way once the index reaches 7.
    if (code.Self(var::sprite_index) == kBirthSprite &&
        code.Self(var::image_index) >= code.Self(var::image_number) - 1) {
        code.Self(var::sprite_index) = kWalkSprite;
        code.Self(var::image_index) = 0;
    }
    frameSpeed = code.Self(var::anim_speed, 0);
    code.Self(var::shadow_use_ram) = 0;
    // Both glide checks must pass for it to move; when one fails it still aims and can still touch
    // the player.
    if (code.Script(scr_enemy_glide_enemy) && code.Script(scr_enemy_glide_wall)) {
        code.Script(scr_moveto, code.Self(var::move_speed) * code.Global(var::delta),
                    code.Self(var::direction));
        // Running right from 100 to 103 gives sign(-3) = -1, so the sprite faces left at scale 1.
        // A step with no sideways movement keeps the old facing instead of setting the scale to 0.
        const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
        if (side != 0) code.Self(var::image_xscale) = side;
    }
    Aim(code);
    if (code.Script(scr_enemy_attack, 10, 0, 0, 0, 12, 12) != 0) {
        code.Self(var::hp) = 0;
        code.Self(var::damaged) = 1;
    }
}

} // namespace

void obj_enemy_yagamoer_meatboy_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_meatboy_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_yagamoer_meatboy_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_meatboy_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Script(scr_enemy_init, 10, 10, 260, 64, 85);
    code.Line(2);
    code.Self(var::uses_deactivation) = 0;
    code.Self(var::give_xp) = 0;
    // These copies need hp and update_distance already set, so they stay below the init call.
    code.Self(var::original_hp) = code.Self(var::hp);
    code.Self(var::original_update_distance) = code.Self(var::update_distance);
    // The first aim waits for update_distance to run down, not for kAimTimer; until then the
    // starting direction holds.
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    code.Self(var::seen_player) = 1;
    code.Self(var::current_act) = Value::Int64(0);
    code.Self(var::move_speed) = 1;
    code.Self(var::anim_speed, 0) = 0.35;
    code.Self(var::attack_width) = kMeatBoyReach;
    code.Self(var::attack_height) = kMeatBoyReach;
    code.Self(var::attack_width_goal) = 0;
    code.Self(var::attack_height_goal) = 0;
}

void obj_enemy_yagamoer_meatboy_Step_1(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_meatboy_Step_1", self, other);
    code.Line(1);
    code.Self(var::solid) = Value::Bool(false);
}

void obj_enemy_yagamoer_meatboy_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_meatboy_Step_0", self, other);
    code.Line(1);
    if (!code.Self(var::shadow_enemy)) code.Script(scr_shadow_step);
    code.Line(2);
    if (code.Self(var::shadow_inview))
        code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
    HurtOrBurst(code);
    code.Line(4);
    Value frameSpeed = 0;
    // State 0 is the only one handled: under another value it would neither move nor animate, as
    // frameSpeed stays 0.
    if (code.Self(var::current_act) == 0) RunAtThePlayer(code, frameSpeed);
    code.Line(6);
    code.Self(var::image_index) += frameSpeed * code.Global(var::delta);
}

} // namespace vornak::game
