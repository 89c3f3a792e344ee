/*
 * Plays one tongue lash from its creation to its removal. Create sets the pose, damage and sounds;
 * the step event then moves image_index on by hand, and that counter decides when the tongue
 * stretches, strikes and ends. The length is set before the strike is tested, so both the hit and
 * its splat sound use the stretched tongue. It ends past its last frame, where the owner's held
 * animation is moved on, or in a parry, where the owner is given another animation instead.
 */
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// Putrus's tongue lash: a short wind-up, one frame stretched out to its full reach in which it
// strikes once, and a retraction that moves its owner's held animation on. A parried strike
// knocks the owner into its parried animation and ends the tongue at once.
namespace vornak::game {
namespace {

constexpr double kWindUpSpeed = 0.8;
constexpr double kReachSpeed = 0.2;
constexpr double kReachFrame = 2;
constexpr double kTongueDrawAbove = 1000;
constexpr int32_t kParriedAnimation = 45;

/// The point `share` of the tongue's current length out along its angle.
Value AlongX(const GameCode& code, double share) {
    return code.Self(var::x) +
           code.Call(builtin::lengthdir_x, code.Self(var::sprite_width) * share, code.Self(var::image_angle));
}
Value AlongY(const GameCode& code, double share) {
    return code.Self(var::y) +
           code.Call(builtin::lengthdir_y, code.Self(var::sprite_width) * share, code.Self(var::image_angle));
}

// The hit flag is set before the player is looked for, so a miss also spends the lash's one
// strike.
void Strike(GameCode& code) {
    code.Script(scr_audio_sfx_play, code.Self(var::splat_sound), AlongX(code, 0.9), AlongY(code, 0.9),
                code.Call(builtin::random_range, 1.55, 1.6), 1);
    code.Script(scr_player_set_screenshake, 120, 120);
    code.Self(var::hit) = 1;
    // The collision mask scales with image_xscale, so the test reaches as far as the step has just
    // stretched the tongue.
    if (code.Call(builtin::instance_place, code.Self(var::x), code.Self(var::y), obj::obj_player) == kNoone)
        return;
    // A result of -1 is the parry; after any other the tongue stays and plays on into its
    // retraction.
    if (code.Script(scr_player_hurt, code.Self(var::damage), 1, 1) != -1) return;
    // Inside the block Self is the owner, not the tongue; the destroy after it applies to the
    // tongue again.
    code.With(code.Self(var::parent).Get().int32(), [&] {
        code.Script(scr_animation_stop);
        code.Script(scr_animation_start, code.Global(var::enemy_animations, kParriedAnimation));
    });
    code.Call(builtin::instance_destroy);
}

} // namespace

void obj_boss_putrus_tongue_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_putrus_tongue_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_putrus_tongue_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_putrus_tongue_Create_0", self, other);
    code.Line(1);
    // The engine must not advance image_index, because the step event adds to it itself.
    code.Self(var::image_speed) = 0;
    code.Self(var::animation_speed) = kWindUpSpeed;
    code.Self(var::parent) = obj::obj_boss_putrus;
    code.Self(var::hit) = 0;
    // Read before image_xscale is set to 1 below: sprite_width includes the scale, so reading it
    // later would give the plain sprite width.
    code.Self(var::target_length) = code.Self(var::sprite_width);
    code.Self(var::damage_boost) = 1;
    code.Self(var::damage) = 20;
    code.Self(var::whoosh_sound) = snd::snd_47;
    code.Self(var::splat_sound) = snd::snd_48;
    code.Self(var::start_audio_played) = 0;
    code.Self(var::image_angle) = 0;
    code.Self(var::image_xscale) = 1;
}

void obj_boss_putrus_tongue_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_putrus_tongue_Step_0", self, other);
    code.Line(1);
    DrawQueue_AddSelf(code, DrawQueue_Key(code.Self(var::y), code.Self(var::x)) + kTongueDrawAbove);
    code.Line(2);
    // With delta at 1 the index goes 0.8, 1.6, 2.4: the third step is the first in the reach
    // frame, and it stretches and strikes at once.
    code.Self(var::image_index) += code.Self(var::animation_speed) * code.Global(var::delta);
    code.Line(3);
    if (code.Self(var::start_audio_played) == 0) {
        code.Script(scr_audio_sfx_play, code.Self(var::whoosh_sound), AlongX(code, 0.5), AlongY(code, 0.5),
                    code.Call(builtin::random_range, 3, 3.2), 0.9);
        code.Self(var::start_audio_played) = 1;
    }
    code.Line(4);
    if (code.Self(var::image_index) > code.Call(builtin::sprite_get_number, code.Self(var::sprite_index))) {
        code.Call(builtin::instance_destroy);
        code.With(code.Self(var::parent).Get().int32(), [&] {
            code.Script(scr_animation_goto_frame, code.Self(var::current_animation),
                        code.Self(var::animation_progress) + 1);
        });
    }
    code.Line(5);
    if (code.Call(builtin::floor, code.Self(var::image_index)) == kReachFrame) {
        // sprite_width becomes target_length again: a 64 wide sprite with a target of 160 gets a
        // scale of 2.5.
        code.Self(var::image_xscale) = code.Self(var::target_length) /
                                       code.Call(builtin::sprite_get_width, code.Self(var::sprite_index));
        code.Self(var::animation_speed) = kReachSpeed;
    } else {
        code.Self(var::image_xscale) = 1;
        code.Self(var::animation_speed) = kWindUpSpeed;
    }
    code.Line(6);
    if (code.Self(var::hit) == 0 && code.Self(var::image_index) > kReachFrame) Strike(code);
}

} // namespace vornak::game
