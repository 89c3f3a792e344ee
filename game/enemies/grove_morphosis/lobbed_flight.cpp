/*
 * Runs a lob as a small state machine keyed on sprite_index, with x and y moving along a straight
 * heading and z kept apart as height. Each step runs the phase, then the shadow and the drawing,
 * then a pending hit, and last the switch to the burst. The flight never changes the sprite
 * itself: it only raises the destroy flag, which the end of the step reads.
 */
#include "game/enemies/grove_morphosis/lobbed_flight.h"

#include "game/enemies/framework/enemy_drawing.h"
#include "game/enemies/framework/enemy_sound.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr int32_t kLobFlight = spr::spr_1426;
constexpr int32_t kLobBurst = spr::spr_1427;
constexpr double kLobSpeed = 7;
constexpr double kLobPull = 0.3;
constexpr double kLobFrameSpeed = 0.5;
constexpr double kLobDamage = 10;

// The player is looked for under the ground point by the lob's height, not where it is drawn.
bool LobHurtsThePlayer(GameCode& code) {
    if (!code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y) + code.Self(var::z),
                   obj::obj_player))
        return false;
    // The result is the script's answer, not the touch, so a lob that overlaps the player without
    // hurting them flies on and tries again next step.
    const bool hurt{code.Script(scr_player_hurt, kLobDamage)};
    return hurt;
}

// The spray leaves along the flight, turned a quarter of the way towards straight up.
void LobSplatter(GameCode& code) {
    const Value direction = code.Self(var::direction);
    // angle_difference gives the shorter signed turn, so both sides lean upwards: a lob flying
    // right (0) sprays at 22.5 degrees, one flying left (180) at 157.5.
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 3,
                direction + code.CallUncounted(builtin::angle_difference, 90, direction) * 0.25, 4, 24, 1);
}

// A lob struck down still moves and may hurt once more in this step.
void LobFly(GameCode& code) {
    code.Line(2);
    const Value delta = code.Global(var::delta);
    code.Self(var::image_index) += kLobFrameSpeed * delta;
    if (code.Self(var::hp) <= 0) code.Self(var::destroy) = 1;
    code.Line(3);
    const Value direction = code.Self(var::direction);
    code.Self(var::x) += code.Call(builtin::lengthdir_x, kLobSpeed * delta, direction);
    code.Self(var::y) += code.Call(builtin::lengthdir_y, kLobSpeed * delta, direction);
    code.Line(4);
    // Height moves by the old speed before the pull lowers it. From z 12 and speed 2 with delta 1,
    // the lob peaks at 19.7 on step 7 and drops below 0 on step 19, about 133 px along.
    code.Self(var::z) += code.Self(var::z_speed) * delta;
    code.Self(var::z_speed) -= kLobPull * delta;
    code.Self(var::image_angle) = direction;
    code.Line(5);
    if (LobHurtsThePlayer(code)) {
        Enemy_Sound(code, snd::snd_303, 1);
        LobSplatter(code);
        code.Self(var::destroy) = 1;
    } else if (code.Self(var::z) < 0) {
        Enemy_Sound(code, snd::snd_307, 1);
        code.Self(var::destroy) = 1;
    }
}

void LobBurst(GameCode& code) {
    code.Line(6);
    code.Self(var::image_index) += kLobFrameSpeed * code.Global(var::delta);
    // The burst ends on reaching its last frame, not after it: with 8 frames, once the index
    // reaches 7.
    if (code.Call(builtin::floor, code.Self(var::image_index)) >= code.Self(var::image_number) - 1)
        code.Call(builtin::instance_destroy);
}

void LobDraw(GameCode& code) {
    code.Line(8);
    const Value x = code.Self(var::x), y = code.Self(var::y), z = code.Self(var::z);
    code.Script(scr_draw, y + z, 0, code.Self(var::sprite_index), code.Self(var::image_index), x, y - z,
                code.Self(var::image_xscale), code.Self(var::image_yscale), code.Self(var::image_angle),
                kEnemyWhite, code.Self(var::image_alpha));
}

} // namespace

void LobbedFlight_Create(GameCode& code) {
    code.Line(1);
    code.Self(var::image_index) = 0;
    code.Self(var::image_speed) = 0;
    code.Self(var::hp) = 1;
    code.Self(var::destroy) = 0;
    code.Self(var::z) = 12;
    code.Self(var::z_speed) = 2;
}

void LobbedFlight_Step(GameCode& code, double burstSound) {
    code.Line(1);
    const Value sprite = code.Self(var::sprite_index);
    if (sprite == kLobFlight)
        LobFly(code);
    else if (sprite == kLobBurst)
        LobBurst(code);
    code.Line(7);
    code.Script(scr_shadow_step);
    LobDraw(code);
    code.Line(9);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        code.Script(scr_enemy_hurt);
    }
    code.Line(10);
    // destroy stays 1 after the switch, so the sprite test keeps a running burst from being set
    // back to frame 0 and sounding again every step.
    if (!(code.Self(var::destroy) == 1) || code.Self(var::sprite_index) == kLobBurst) return;
    if (burstSound != kLobSilentBurst) Enemy_Sound(code, burstSound, 1);
    code.Self(var::sprite_index) = kLobBurst;
    code.Self(var::image_index) = 0;
}

} // namespace vornak::game
