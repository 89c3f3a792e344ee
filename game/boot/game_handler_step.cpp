#include "game/boot/game_handler_blocks.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The game handler's Begin Step: the frame's time scale that all motion multiplies by. At 60
// steps a second delta is 0.5, so "a step at delta 1" is a thirtieth of a second; the clamp
// keeps a stalled frame from throwing everything across the room.
namespace vornak::game {
namespace {

constexpr double kDeltaPerMicrosecond = 0.00003;
constexpr double kSlowestDelta = 0.25;
constexpr double kFastestDelta = 1.75;

} // namespace

// global.delta = clamp(delta_time * 0.00003, 0.25, 1.75); global.delta_multiplier = 2 * delta, then the
// pause toggle (pause_toggle.cpp)
void obj_game_handler_Step_1(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_game_handler_Step_1", self, other);
    code.Line(1);
    const Value delta = code.Call(builtin::clamp, code.Self(var::delta_time) * kDeltaPerMicrosecond,
                                  kSlowestDelta, kFastestDelta);
    code.Global(var::delta) = delta;
    code.Line(2);
    code.Global(var::delta_multiplier) = 2 * delta;
    GameHandler_PauseToggleStep(code);
}

} // namespace vornak::game

namespace vornak::game {

// The settings load (while load_settings), then the game-state load (while load_game)
void obj_game_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_game_handler_Step_0", self, other);
    GameHandler_LoadSettingsStep(code);
    GameHandler_LoadGameStep(code);
}

} // namespace vornak::game
