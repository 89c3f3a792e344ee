#include "game/input/gamepad_handler.h"
#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"

// The four directions the player asks for on this step, from either key of the direction or the
// left stick of the given pad, and the eight-way movement direction they combine into. The
// active input device plays no part: keyboard and pad are both read on every call.
namespace vornak::game {
namespace {

constexpr double kStickThreshold = 0.5;
constexpr double kNoDirection = -1;

/// One direction: its two keys, its stick axis and which side of the dead zone counts.
struct Direction {
    const char* frame;
    double firstKey;
    double secondKey;
    double axis;
    double sign; ///< -1 for up and left (the stick reads negative there)
};

constexpr Direction kUp{"wzl_Script_scr_up", input::kKeyW, input::kKeyUp, input::kLeftStickY, -1};
constexpr Direction kDown{"wzl_Script_scr_down", input::kKeyS, input::kKeyDown, input::kLeftStickY, 1};
constexpr Direction kLeft{"wzl_Script_scr_left", input::kKeyA, input::kKeyLeft, input::kLeftStickX, -1};
constexpr Direction kRight{"wzl_Script_scr_right", input::kKeyD, input::kKeyRight, input::kLeftStickX, 1};

/// The pad is read only when neither key is held; exactly 0.5 out is still inside the dead zone.
RValue& AskDirection(const Direction& direction, CInstance* self, CInstance* other, RValue& result,
                     int32_t argc, RValue** args) {
    GameCode code(direction.frame, self, other, argc, args);
    code.Line(1);
    if (code.Call(builtin::keyboard_check, direction.firstKey)) return code.Return(result, 1);
    code.Line(2);
    if (code.Call(builtin::keyboard_check, direction.secondKey)) return code.Return(result, 1);
    code.Line(3);
    const Value value = code.Call(builtin::gamepad_axis_value, code.Argument(0), direction.axis);
    const bool beyond = direction.sign < 0 ? value < Value(-kStickThreshold) : value > kStickThreshold;
    return code.Return(result, beyond ? 1 : 0);
}

} // namespace

RValue& scr_up(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    return AskDirection(kUp, self, other, result, argc, args);
}

RValue& scr_down(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    return AskDirection(kDown, self, other, result, argc, args);
}

RValue& scr_left(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    return AskDirection(kLeft, self, other, result, argc, args);
}

RValue& scr_right(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    return AskDirection(kRight, self, other, result, argc, args);
}

// The pad of player argument0; each later rule overrides the earlier ones, so conflicting
// directions settle by the rule order (up, right and down give 315; all four give 135).
RValue& scr_input_direction(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_input_direction", self, other, argc, args);
    code.Line(1);
    const Value pad = PlayerPad(code, code.Argument(0).int32());
    code.Line(2);
    const bool up = code.Script(scr_up, pad) == 1;
    const bool right = code.Script(scr_right, pad) == 1;
    const bool down = code.Script(scr_down, pad) == 1;
    const bool left = code.Script(scr_left, pad) == 1;
    code.Line(3);
    double direction = kNoDirection;
    if (up) direction = 90;
    if (right) direction = 0;
    if (down) direction = 270;
    if (left) direction = 180;
    code.Line(4);
    if (right && up) direction = 45;
    if (right && down) direction = 315;
    if (down && left) direction = 225;
    if (up && left) direction = 135;
    return code.Return(result, direction);
}

} // namespace vornak::game
