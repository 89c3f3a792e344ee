#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The leech's glob (also what the graveslave throws): it flies straight along the direction it
// was given while its height rises and falls, and bursts into a splash on the player, on the
// ground or when the player hits it. Only its sprite tells flight from splash.
namespace vornak::game {
namespace {

constexpr int32_t kGlobFlight = spr::spr_1334;
constexpr int32_t kGlobSplash = spr::spr_1333;
constexpr double kGlobSpeed = 10;
constexpr double kGlobFall = 0.35;
constexpr double kGlobSpin = 4;
constexpr double kGlobDamage = 10;
/// Half the side of the box the glob hurts with.
constexpr double kGlobReach = 4;

// The hit test reads the ground position only: a glob at its peak still hurts the player under it.
bool GlobHitsPlayer(GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    if (!code.Call(builtin::place_meeting, x, y, obj::obj_player)) return false;
    const Value px = code.On(obj::obj_player, var::x), py = code.On(obj::obj_player, var::y);
    const Value hitbox = code.On(obj::obj_player, var::hitbox);
    const bool hits{code.Script(scr_rectangle_in_rectangle, x - kGlobReach, y - kGlobReach, x + kGlobReach,
                                y + kGlobReach, px + Element(hitbox, 0), py + Element(hitbox, 1),
                                px + Element(hitbox, 2), py + Element(hitbox, 3))};
    return hits;
}

void GlobFlight(GameCode& code) {
    code.Line(2);
    const Value delta = code.Global(var::delta);
    code.Self(var::image_index) += 0.5 * delta;
    if (code.Self(var::hp) <= 0) code.Self(var::destroy) = 1;
    code.Line(3);
    const Value direction = code.Self(var::direction);
    code.Self(var::x) += code.Call(builtin::lengthdir_x, kGlobSpeed * delta, direction);
    code.Self(var::y) += code.Call(builtin::lengthdir_y, kGlobSpeed * delta, direction);
    code.Line(4);
    code.Self(var::z) += code.Self(var::z_speed) * delta;
    code.Self(var::z_speed) -= kGlobFall * delta;
    code.Self(var::image_angle) += kGlobSpin * delta;
    code.Line(5);
    if (GlobHitsPlayer(code)) {
        code.Script(scr_player_hurt, kGlobDamage, 1, 1);
        code.Self(var::destroy) = 1;
    }
    code.Line(6);
    if (code.Self(var::z) < 0) code.Self(var::destroy) = 1;
}

void GlobSplash(GameCode& code) {
    code.Line(7);
    code.Self(var::image_index) += code.Global(var::delta);
    if (code.Self(var::image_index) >= code.Call(builtin::floor, code.Self(var::image_number) - 1))
        code.Call(builtin::instance_destroy);
}

// Once: from the next step the splash sprite shows and only the splash runs.
void GlobBurst(GameCode& code) {
    code.Line(10);
    if (!(code.Self(var::destroy) == 1) || code.Self(var::sprite_index) == kGlobSplash) return;
    const Value x = code.Self(var::x), y = code.Self(var::y), direction = code.Self(var::direction);
    code.Script(scr_audio_sfx_play, snd::snd_248, x, y, code.Call(builtin::random_range, 0.9, 1.1), 1);
    // The spray leaves along the flight, turned a quarter of the way towards straight up.
    code.Script(scr_blood_create, x, y, 3,
                direction + code.CallUncounted(builtin::angle_difference, 90, direction) * 0.25, 4, 24, 1);
    code.Self(var::sprite_index) = kGlobSplash;
    code.Self(var::image_index) = 0;
}

} // namespace

void obj_enemy_leech_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_leech_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Its own values first: the parent's set-up that follows leaves them as they are.
void obj_enemy_leech_projectile_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_leech_projectile_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_index) = 0;
    code.Self(var::image_speed) = 0;
    code.Self(var::current_direction) = 0;
    code.Self(var::current_distance) = 0;
    code.Self(var::hp) = 1;
    code.Self(var::destroy) = 0;
    code.Self(var::z) = 16;
    code.Self(var::z_speed) = 2;
    code.Line(2);
    code.Call(builtin::event_inherited);
}

// A player's hit lowers hp after this step's flight, so the glob flies once more before it bursts.
void obj_enemy_leech_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_leech_projectile_Step_0", self, other);
    code.Line(1);
    const Value sprite = code.Self(var::sprite_index);
    if (sprite == kGlobFlight)
        GlobFlight(code);
    else if (sprite == kGlobSplash)
        GlobSplash(code);
    code.Line(8);
    code.Script(scr_shadow_step);
    const Value z = code.Self(var::z);
    code.Script(scr_draw, code.Self(var::y) + z, 0, code.Self(var::sprite_index), code.Self(var::image_index),
                code.Self(var::x), code.Self(var::y) - z);
    code.Line(9);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        code.Script(scr_enemy_hurt);
    }
    GlobBurst(code);
}

} // namespace vornak::game
