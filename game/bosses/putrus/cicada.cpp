/*
 * Runs a small flying enemy through its object events, which pass state to each other in the
 * instance's fields. Create fills those fields after the inherited event and keeps the sound that
 * Step polls. Step works in a fixed order: queue the drawing, keep the sound going, advance the
 * frame, react to a hit, start or finish the death, and fly only while health is left. Draw shifts
 * the position for one call and puts it back.
 */
#include "game/enemies/framework/enemy_drawing.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The cicadas Putrus summons: they weave towards the player buzzing, bite on contact at most
// every 30 steps, flash when hit and die by their own animation once their health is gone.
// A cicada is dying exactly while its health is at most 0; the death starts once, tied to its
// sprite not yet being the death sprite.
namespace vornak::game {
namespace {

constexpr int32_t kCicadaDeathSprite = spr::spr_1580;
constexpr double kCicadaFrameSpeed = 0.65;
constexpr double kBiteDamage = 10;
constexpr double kBitePause = 30;

// The result has to be stored in `audio`: Step reads its element 0 to learn whether the sound
// still plays.
Value Buzz(const GameCode& code, double lowestGain, double highestGain) {
    return code.Script(scr_audio_sfx_play_current_position,
                       code.Call(builtin::choose, snd::snd_65, snd::snd_66, snd::snd_67),
                       code.Call(builtin::random_range, 0.9, 1.05),
                       code.Call(builtin::random_range, lowestGain, highestGain));
}

// A killing blow is left out: if health falls from 5 to -3, neither the hurt sound nor
// scr_enemy_hurt runs, and Step's death branch answers in the same step.
void TakeHit(const GameCode& code) {
    if (!(code.Self(var::damaged) && code.Self(var::hp) > 0)) return;
    code.Self(var::damaged) = 0;
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), code.Self(var::x),
                code.Self(var::y), code.Call(builtin::random_range, 0.9, 1.1), 0.9);
    code.Script(scr_enemy_hurt);
}

/// Straight at the player, swinging up to `wiggle_spread` degrees to either side.
void Fly(const GameCode& code) {
    const Value delta = code.Global(var::delta);
    const Value direction = code.Self(var::direction);
    // Taken from the direction of the previous step, before the new aim below, so the sprite turns
    // one step late.
    code.Self(var::image_xscale) = direction >= 90 && direction <= 270 ? 1 : -1;
    if (code.Call(builtin::instance_exists, obj::obj_player)) {
        // The phase is in radians and grows by 0.15 a step on average at delta 1, so a full swing
        // takes about 42 steps. Its random growth keeps cicadas from weaving in unison. Without a
        // player, this block is skipped and the last direction and speed carry on.
        code.Self(var::wiggle) += code.Call(builtin::random, 0.3) * delta;
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                      code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y)) +
            code.Call(builtin::sin, code.Self(var::wiggle)) * code.Self(var::wiggle_spread);
        code.Self(var::spd) = code.Call(builtin::random_range, 1.5, 3);
    }
    code.Self(var::x) +=
        code.Call(builtin::lengthdir_x, code.Self(var::spd) * delta, code.Self(var::direction));
    code.Self(var::y) +=
        code.Call(builtin::lengthdir_y, code.Self(var::spd) * delta, code.Self(var::direction));
    if (code.Self(var::attack_timer) > 0) code.Self(var::attack_timer) -= delta;
    // Tested after the countdown, so a bite can land in the very step in which the pause runs out.
    if (code.Self(var::attack_timer) <= 0 &&
        code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)) {
        code.Self(var::attack) = 0;
        code.Script(scr_player_hurt, kBiteDamage, 0, 1);
        code.Self(var::attack_timer) = kBitePause;
    }
}

} // namespace

void obj_enemy_cicada_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_cicada_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_cicada_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_cicada_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Self(var::uses_deactivation) = 0;
    code.Self(var::collide_with_player) = 0;
    code.Self(var::give_xp) = 0;
    code.Self(var::hp) = 20;
    code.Self(var::spd) = 2;
    code.Self(var::fly_y) = 16;
    code.Self(var::attack) = 0;
    // A whole number from 0 to 120, which staggers the first bites of cicadas created together; a
    // 0 may bite in the first step.
    code.Self(var::attack_timer) = code.Call(builtin::irandom, 120);
    code.Self(var::wiggle) = 0;
    code.Self(var::wiggle_spread) = 45;
    code.Self(var::attack_distance) = 100;
    code.Line(3);
    code.Self(var::audio) = Buzz(code, 0.9, 0.95);
}

void obj_enemy_cicada_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_cicada_Step_0", self, other);
    code.Line(1);
    if (code.Script(scr_shadow_step)) code.Script(scr_draw, code.Self(var::y) + code.Self(var::fly_y) + 2, 1);
    code.Line(2);
    if (!code.Call(builtin::audio_is_playing, code.Self(var::audio).Get().at(0)))
        code.Self(var::audio) = Buzz(code, 1.5, 1.7);
    code.Line(3);
    code.Self(var::image_index) += kCicadaFrameSpeed * code.Global(var::delta);
    code.Line(4);
    TakeHit(code);
    code.Line(5);
    // The frame must go back to 0 before the check below: an index left from the flying sprite
    // could already exceed the death sprite's count and remove the cicada at once.
    if (code.Self(var::hp) <= 0 && code.Self(var::sprite_index) != kCicadaDeathSprite) {
        code.Self(var::sprite_index) = kCicadaDeathSprite;
        code.Self(var::image_index) = 0;
        code.Self(var::hp) = 0;
        code.Script(scr_audio_sfx_play_current_position, snd::snd_68,
                    code.Call(builtin::random_range, 0.9, 1.05), code.Call(builtin::random_range, 1, 1.1));
    }
    code.Line(6);
    // The return keeps a dying cicada from moving or biting. At 0.65 frames a step, a 13-frame
    // sprite would last about 20 steps.
    if (code.Self(var::hp) <= 0) {
        if (code.Self(var::image_index) >=
            code.Call(builtin::sprite_get_number, code.Self(var::sprite_index)))
            code.Call(builtin::instance_destroy);
        return;
    }
    code.Line(7);
    Fly(code);
}

// Run by the draw handler for the queued request, inside its surface offsets.
void obj_enemy_cicada_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_cicada_Draw_0", self, other);
    code.Line(1);
    // Both shifts must be undone with the same amounts, or the cicada would drift with every draw.
    // At (500, 300) with the camera at (100, 50) and fly_y 16, it is drawn at (400, 234).
    const Value cx = code.Global(var::camera_draw_x), cy = code.Global(var::camera_draw_y);
    code.Self(var::x) -= cx;
    code.Self(var::y) -= cy + code.Self(var::fly_y);
    code.Line(2);
    Enemy_DrawSelfFlashing(code);
    code.Line(4);
    code.Self(var::x) += cx;
    code.Self(var::y) += cy + code.Self(var::fly_y);
}

} // namespace vornak::game
