#include "game/bosses/putrus/putrus.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Putrus's attacks: frame callbacks of his animations, run with him as self. Each returns 0.
namespace vornak::game {
namespace {

constexpr double kBlockable = 1;
constexpr double kBodyBox = 50;
constexpr double kDown = 270;
/// The cannon's three shots: offsets from the mouth and directions, fixed on the screen.
struct CannonShot {
    double dx, dy, direction;
};
constexpr CannonShot kCannonShots[] = {{0, 12, 270}, {-12, 0, 245}, {12, 0, 295}};
constexpr double kVolleySlowing = 3;
/// A shell covers the distance to the player in this many frame periods, plus a little.
constexpr double kMortarFlight = 60;
constexpr double kMortarSpread = 20;
constexpr double kMortarHeight = 30, kMortarRise = 15;
constexpr double kBesideTheView = 64;

int32_t MakeAt(const GameCode& code, const Value& x, const Value& y, int32_t object) {
    return code.Call(builtin::instance_create_layer, x, y, "Instances", object).int32();
}

/// The player's pad; the first without a gamepad handler.
Value FirstPad(const GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_gamepad_handler)) return Value(0);
    return code.On(obj::obj_gamepad_handler, var::gp_players, 0);
}

/// Fourteen widening rings of splashes over the ground below him, a 200 degree fan each.
void SplashRings(const GameCode& code) {
    const int32_t spawner = MakeAt(code, code.Self(var::x), code.Self(var::y), obj::obj_spike_spawner);
    code.On(spawner, var::spike_object) = obj::obj_boss_putrus_splash;
    code.On(spawner, var::direction) = kDown;
    code.On(spawner, var::spread) = 200;
    code.On(spawner, var::sounds) =
        code.Script(scr_array_create, snd::snd_59, snd::snd_56, snd::snd_57, snd::snd_58);
    code.On(spawner, var::spike_increase) = 0;
    code.On(spawner, var::radius_increase) = 10;
    code.On(spawner, var::waves) = 14;
    code.On(spawner, var::radius) = 34;
    code.On(spawner, var::spikes) = 16;
    code.On(spawner, var::wave_delay) = 15;
    code.On(spawner, var::offset_anlge_increase) = 0;
    code.On(spawner, var::spike_duration) = 0;
    code.On(spawner, var::random_spread) = 10;
    code.On(spawner, var::random_radius) = 15;
}

// The draws are made in the order the sound takes them, so that a run plays alike whatever order a
// compiler evaluates arguments in.
void FireSound(const GameCode& code, int32_t sound) {
    const Value pitch = code.Call(builtin::random_range, 1, 1.1);
    const Value gain = code.Call(builtin::random_range, 0.95, 1.05);
    code.Script(scr_audio_sfx_play_current_position, sound, pitch, gain);
}

} // namespace

// scr_boss_putrus_splash(): the rings, and a landing that strikes all around him and shakes the
// ground
RValue& scr_boss_putrus_splash(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_boss_putrus_splash", self, other, argc, args);
    code.Line(1);
    SplashRings(code);
    code.Line(3);
    code.Self(var::speed) = 0;
    code.Self(var::flying) = 0;
    code.Line(4);
    code.Script(scr_enemy_attack, code.Self(var::attack_damage_splash), kBlockable, code.Self(var::direction),
                0, kBodyBox, kBodyBox);
    code.Line(5);
    const Value landing = code.Call(builtin::choose, snd::snd_60, snd::snd_61);
    code.Script(scr_audio_sfx_play_current_position, landing, code.Call(builtin::random_range, 0.9, 0.95), 1);
    code.Script(scr_gamepad_set_vibration, FirstPad(code), 1, 20, 0.75);
    code.Script(scr_player_set_screenshake, 120, 0);
    return code.Return(result, 0);
}

// scr_boss_putrus_tongue(): a tongue from his mouth at the aim point, reaching 60 to 80 pixels
// beyond it
RValue& scr_boss_putrus_tongue(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_boss_putrus_tongue", self, other, argc, args);
    code.Line(1);
    const PutrusPoint mouth = Putrus_Mouth(code);
    code.Line(2);
    const int32_t tongue = MakeAt(code, mouth.x, mouth.y, obj::obj_boss_putrus_tongue);
    code.Line(3);
    code.On(tongue, var::parent) = code.Self(var::id);
    code.Line(4);
    const Value tx = code.Self(var::target_x), ty = code.Self(var::target_y);
    code.Self(var::direction) = code.Call(builtin::point_direction, mouth.x, mouth.y, tx, ty);
    code.Line(5);
    code.On(tongue, var::image_angle) = code.Self(var::direction);
    code.Line(6);
    const Value beyond = code.Call(builtin::irandom_range, 60, 80);
    code.On(tongue, var::target_length) =
        code.Call(builtin::point_distance, mouth.x, mouth.y, tx, ty) + beyond;
    return code.Return(result, 0);
}

// scr_boss_putrus_fire_cannon(): three shots down, down-left and down-right from his mouth; each
// volley of one attack flies 3 slower than the one before
RValue& scr_boss_putrus_fire_cannon(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_boss_putrus_fire_cannon", self, other, argc, args);
    code.Line(1);
    const PutrusPoint mouth = Putrus_Mouth(code);
    code.Line(2);
    for (const CannonShot& shot : kCannonShots) {
        const int32_t projectile =
            MakeAt(code, mouth.x + shot.dx, mouth.y + shot.dy, obj::obj_poison_projectile);
        code.On(projectile, var::spd) = code.Self(var::projectile_speed);
        code.On(projectile, var::direction) = shot.direction;
    }
    code.Line(3);
    code.Self(var::projectile_speed) -= kVolleySlowing;
    code.Line(4);
    FireSound(code, snd::snd_53);
    return code.Return(result, 0);
}

// scr_boss_putrus_fire_mortar(): a shell lobbed from the ground below his mouth at the player,
// its speed measured from the mouth itself
RValue& scr_boss_putrus_fire_mortar(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_boss_putrus_fire_mortar", self, other, argc, args);
    code.Line(1);
    const PutrusPoint mouth = Putrus_Mouth(code);
    code.Line(2);
    const int32_t shell = MakeAt(code, mouth.x, code.Self(var::y), obj::obj_poison_mortar_projectile);
    code.Line(3);
    const PutrusPoint player = Putrus_PlayerOrSelf(code);
    const Value extra = code.Call(builtin::random, 2);
    const Value speed =
        code.Call(builtin::point_distance, mouth.x, mouth.y, player.x, player.y) / kMortarFlight + extra;
    code.Line(4);
    const Value aim = code.Call(builtin::point_direction, mouth.x, mouth.y, player.x, player.y) +
                      code.Call(builtin::random_range, -kMortarSpread, kMortarSpread);
    code.Line(5);
    code.On(shell, var::h_speed) = code.Call(builtin::lengthdir_x, speed, aim);
    code.On(shell, var::v_speed) = code.Call(builtin::lengthdir_y, speed, aim);
    code.On(shell, var::z) = kMortarHeight;
    code.On(shell, var::z_speed) = kMortarRise;
    code.Line(6);
    FireSound(code, snd::snd_55);
    return code.Return(result, 0);
}

// scr_boss_putrus_spawn_cicada([camera]): one cicada entering from just beyond the left or the
// right edge of the view, at a whole y within it
RValue& scr_boss_putrus_spawn_cicada(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_boss_putrus_spawn_cicada", self, other, argc, args);
    code.Line(1);
    const Value camera = code.ArgumentCount() > 0 ? code.Argument(0) : code.Self(var::view_camera, 0).Get();
    code.Line(2);
    const Value left = code.Call(builtin::camera_get_view_x, camera);
    const Value right = left + code.Call(builtin::camera_get_view_width, camera);
    const Value top = code.Call(builtin::camera_get_view_y, camera);
    const Value bottom = top + code.Call(builtin::camera_get_view_height, camera);
    code.Line(3);
    const Value x = code.Call(builtin::choose, 0, 1) == 1 ? left - kBesideTheView : right + kBesideTheView;
    const Value y = code.Call(builtin::irandom_range, top, bottom);
    code.Line(4);
    MakeAt(code, x, y, obj::obj_enemy_cicada);
    return code.Return(result, 0);
}

} // namespace vornak::game
