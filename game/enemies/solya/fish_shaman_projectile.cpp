#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The fish shaman's orb: it circles its shaman on a widening ring, then homes in on the player,
// and bursts on touching the player, on the player's hit or, while it homes, on a wall. It hums
// while it lives.
namespace vornak::game {
namespace {

constexpr int32_t kOrbFlying = spr::spr_1361;
constexpr int32_t kOrbBurst = spr::spr_1362;
constexpr double kRingRadius = 64;
/// The ring widens by this share of what is left at a delta of 1.
constexpr double kRingEasing = 24;
constexpr double kHomingTurnShare = 0.25;
constexpr double kHomingSpeed = 6;
constexpr double kBurstDrift = 2;
constexpr double kOrbTouchDamage = 15;
constexpr double kOrbTouchBox = 24;
constexpr double kOrbDrawnAbove = 16;

/// The hum's playing sound.
Value OrbHum(GameCode& code) {
    return Element(code.Script(scr_audio_sfx_play, snd::snd_246, code.Self(var::x), code.Self(var::y), 1, 1),
                   0);
}

// Half way to its point on the ring each step; the last orbit step sounds the launch.
void OrbCircle(GameCode& code, const Value& master, const Value& delta) {
    code.Line(5);
    code.Self(var::go_around) -= delta;
    const Value distance = code.Self(var::current_distance), angle = code.Self(var::current_direction);
    const Value ringX = code.On(master.int32(), var::x) + code.Call(builtin::lengthdir_x, distance, angle);
    const Value ringY = code.On(master.int32(), var::y) + code.Call(builtin::lengthdir_y, distance, angle);
    code.Self(var::x) += (ringX - code.Self(var::x)) * 0.5 * delta;
    code.Self(var::y) += (ringY - code.Self(var::y)) * 0.5 * delta;
    code.Self(var::current_direction) += delta;
    if (code.Self(var::current_distance) < kRingRadius)
        code.Self(var::current_distance) +=
            (kRingRadius - code.Self(var::current_distance)) / (kRingEasing / delta);
    if (code.Self(var::go_around) <= 0)
        code.Script(scr_audio_sfx_play, snd::snd_245, code.Self(var::x), code.Self(var::y),
                    code.Call(builtin::random_range, 0.8, 1.2), 0.8);
}

// A quarter turn towards the player each step, whatever the frame time; with no player it flies
// straight on.
// Differs from the script: outside the room's collision grid counts as a wall, so no orb flies
// for ever.
void OrbHome(GameCode& code, const Value& delta) {
    code.Line(6);
    Value direction = code.Self(var::direction);
    if (code.Call(builtin::instance_exists, obj::obj_player)) {
        const Value toPlayer = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                                         code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y));
        code.Self(var::direction) -=
            code.CallUncounted(builtin::angle_difference, direction, toPlayer) * kHomingTurnShare;
        direction = code.Self(var::direction);
    }
    code.Self(var::x) += code.Call(builtin::lengthdir_x, kHomingSpeed * delta, direction);
    code.Self(var::y) += code.Call(builtin::lengthdir_y, kHomingSpeed * delta, direction);
    code.Line(7);
    if (!code.Script(scr_place_free, code.Self(var::x), code.Self(var::y), 0))
        code.Self(var::sprite_index) = kOrbBurst;
}

// A hit or a touch turns it to its burst, but it still moves once more in that step.
void OrbFly(GameCode& code) {
    code.Line(3);
    const Value delta = code.Global(var::delta);
    code.Self(var::image_index) += 0.5 * delta;
    if (code.Self(var::damaged)) code.Self(var::sprite_index) = kOrbBurst;
    code.Line(4);
    if (code.Call(builtin::instance_place, code.Self(var::x), code.Self(var::y), obj::obj_player) != kNoone) {
        code.Script(scr_enemy_attack, kOrbTouchDamage, 1, 0, 0, kOrbTouchBox, kOrbTouchBox);
        code.Self(var::sprite_index) = kOrbBurst;
    }
    const Value master = code.Self(var::master);
    if (code.Self(var::go_around) > 0 && code.Call(builtin::instance_exists, master))
        OrbCircle(code, master, delta);
    else
        OrbHome(code, delta);
}

void OrbBurst(GameCode& code) {
    code.Line(8);
    const Value delta = code.Global(var::delta), direction = code.Self(var::direction);
    code.Self(var::x) += code.Call(builtin::lengthdir_x, kBurstDrift * delta, direction);
    code.Self(var::y) += code.Call(builtin::lengthdir_y, kBurstDrift * delta, direction);
    code.Self(var::image_index) += 0.75 * delta;
    if (code.Self(var::image_index) >= code.Call(builtin::floor, code.Self(var::image_number) - 1))
        code.Call(builtin::instance_destroy);
}

} // namespace

void obj_enemy_fishshaman_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishshaman_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Its own values first: the parent's set-up that follows leaves them as they are.
void obj_enemy_fishshaman_projectile_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishshaman_projectile_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_index) = 0;
    code.Self(var::image_speed) = 0;
    code.Self(var::master) = -1;
    code.Self(var::direction) = 270;
    code.Self(var::current_direction) = 0;
    code.Self(var::current_distance) = 0;
    code.Self(var::go_around) = 120;
    code.Self(var::idle_sound) = OrbHum(code);
    code.Line(2);
    code.Call(builtin::event_inherited);
}

// The hum starts again whenever it has stopped; the last one plays on after the orb is gone.
void obj_enemy_fishshaman_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishshaman_projectile_Step_0", self, other);
    code.Line(1);
    if (!code.Call(builtin::audio_is_playing, code.Self(var::idle_sound)))
        code.Self(var::idle_sound) = OrbHum(code);
    code.Line(2);
    const Value sprite = code.Self(var::sprite_index);
    if (sprite == kOrbFlying)
        OrbFly(code);
    else if (sprite == kOrbBurst)
        OrbBurst(code);
    code.Line(9);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value turn =
        code.Call(builtin::point_direction, code.Self(var::xprevious), code.Self(var::yprevious), x, y) - 270;
    code.Script(scr_draw, y, 0, code.Self(var::sprite_index), code.Self(var::image_index), x,
                y - kOrbDrawnAbove, 1, 1, turn, kWhite, 1);
}

} // namespace vornak::game
