#include <cstdint>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The visible slash of a swing: an effect that follows the player, its sound, and the pause of
// stamina regeneration that every swing makes.
namespace vornak::game {
namespace {

constexpr double kSlashLife = 30;
constexpr double kSlashRise = 10;

/// True when the attack points to the left half (90 and 270 excluded).
bool AttacksLeft(const GameCode& code) {
    const Value direction = code.Self(var::current_direction);
    return direction > 90 && direction < 270;
}

/// The swing sound, then the stamina pause: regeneration waits its full time, half as long again
/// while the player is exhausted.
void SwingSoundAndPause(const GameCode& code, const Value& sound) {
    code.Script(scr_audio_sfx_play, sound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.9, 1.1), 0.8);
    code.Self(var::stamina_cooldown) = code.Self(var::stamina_cooldown_time);
    if (code.Self(var::player_stamina) < 0)
        code.Self(var::stamina_cooldown) += code.Self(var::stamina_cooldown_time) * 0.5;
}

} // namespace

// scr_player_swing_directional(sprite, animation_speed, spare, distance, scale, sound, [turn = 0]):
// the slash is turned from the horizontal facing toward the attack by `turn` and flipped
// vertically for an attack to the left.
RValue& scr_player_swing_directional(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_player_swing_directional", self, other, argc, args);
    code.Line(1);
    const Value sprite = code.Argument(0), animationSpeed = code.Argument(1);
    const Value distance = code.Argument(3) * code.Self(var::weapon_range);
    const Value scale = code.Argument(4), sound = code.Argument(5);
    const Value turn = argc > 6 ? code.Argument(6) : Value(0);
    code.Line(2);
    const Value base = code.Self(var::image_xscale) <= 0 ? Value(180) : Value(0);
    const Value d = code.Script(scr_lerp_angle, base, code.Self(var::current_direction), turn);
    const Value ys = AttacksLeft(code) ? Value(-1) : Value(1);
    const Value ox = code.Call(builtin::lengthdir_x, distance, d);
    const Value oy = code.Call(builtin::lengthdir_y, distance, d) - kSlashRise;
    code.Line(3);
    SwingSoundAndPause(code, sound);
    code.Line(4);
    code.Script(scr_effect_create, code.Self(var::x) + ox, code.Self(var::y) + oy, sprite, 0, kSlashLife,
                animationSpeed, 1, scale, scale * ys, d, 0, 0, obj::obj_player, ox, oy);
    return result;
}

// scr_player_swing(sprite, animation_speed, spare, spare, spare, sound): the unturned slash,
// mirrored to the attack's side.
RValue& scr_player_swing(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_player_swing", self, other, argc, args);
    code.Line(1);
    const Value xs = AttacksLeft(code) ? Value(-1) : Value(1);
    code.Line(2);
    SwingSoundAndPause(code, code.Argument(5));
    code.Line(3);
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), code.Argument(0), 0, kSlashLife,
                code.Argument(1), 1, xs, 1, 0, 0, 0, obj::obj_player);
    return result;
}

} // namespace vornak::game
