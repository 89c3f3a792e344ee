#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's facing: a smooth turn toward the movement input, an immediate turn when an attack
// starts, and the mirroring of the sprite to the left or right.
namespace vornak::game {
namespace {

constexpr double kNoInput = -1;
constexpr double kTurnSteps = 3;

} // namespace

// scr_player_direction(target, current): current turned by delta / (3 * acceleration) of the
// shortest way to target, in 0 to 360; a fast turn overshoots.
RValue& scr_player_direction(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_player_direction", self, other, argc, args);
    code.Line(1);
    const Value target = code.Argument(0), current = code.Argument(1);
    const Value turn = code.CallUncounted(builtin::angle_difference, target, current);
    code.Line(2);
    const Value rate = code.Self(var::acceleration) * kTurnSteps / code.Global(var::delta);
    Value direction = (current + turn / rate) % 360;
    code.Line(3);
    if (direction < 0) direction += 360;
    return code.Return(result, direction);
}

// scr_player_update_direction(): faces the movement input at once, the sprite mirrored for the
// left half (90 and 270 face right).
RValue& scr_player_update_direction(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_player_update_direction", self, other, argc, args);
    code.Line(1);
    if (code.Self(var::move) == kNoInput) return code.Return(result, 0);
    code.Line(2);
    code.Self(var::current_direction) = code.Self(var::move);
    code.Self(var::update_sprite_direction) = Value::Bool(true);
    code.Line(3);
    const Value direction = code.Self(var::current_direction);
    code.Self(var::horizontal_dir) = direction > 90 && direction < 270 ? -1 : 1;
    code.Line(4);
    code.Self(var::image_xscale) = code.Self(var::horizontal_dir);
    return code.Return(result, 0);
}

// scr_player_start_attack(animation): plays the attack and faces a held movement key at once.
RValue& scr_player_start_attack(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_player_start_attack", self, other, argc, args);
    code.Line(1);
    code.Self(var::new_action_ready) = Value::Bool(false);
    code.Line(2);
    code.Self(var::current_animation) = code.Argument(0);
    code.Line(3);
    code.Script(scr_animation_start, code.Self(var::current_animation));
    code.Line(4);
    code.Script(scr_player_update_direction);
    return code.Return(result, 0);
}

} // namespace vornak::game
