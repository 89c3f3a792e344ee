#include "game/input/gamepad_handler.h"
#include "game/input/input_checks.h"
#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"

// The player's commands for this step, from the first player's pad, the keyboard and (while it
// is enabled) the mouse. The mouse buttons carry two commands each, told apart by how long they
// are held: the player's heavy_input and parry_input count the hold in delta units.
namespace vornak::game::input {
namespace {

/// A hold longer than this many frame units is a long hold (a heavy attack, aiming).
constexpr double kHoldThreshold = 7;
/// heavy_input once a heavy attack has used up the hold.
constexpr double kHoldUsed = -1;

constexpr PlainCommand kDodgeroll{
    "wzl_Script_scr_input_dodgeroll", Edge::Pressed, kFace1, -1, Edge::Pressed, {kKeySpace, 0}};
constexpr PlainCommand kDodgerollActivate{
    "wzl_Script_scr_input_dodgeroll_activate", Edge::Released, kFace1, -1, Edge::Pressed, {kKeySpace, 0}};
constexpr PlainCommand kRun{"wzl_Script_scr_input_run", Edge::Held, kFace1, -1, Edge::Held, {kKeyShift, 0}};
constexpr PlainCommand kSneak{"wzl_Script_scr_input_sneak", Edge::Held, kTriggerL, -1, Edge::Held,
                              {kKeyLeftControl, 0}};
constexpr PlainCommand kInteract{
    "wzl_Script_scr_input_interact", Edge::Pressed, kFace4, -1, Edge::Pressed, {kKeyE, 0}};
constexpr PlainCommand kInventory{
    "wzl_Script_scr_input_inventory", Edge::Pressed, kSelect, -1, Edge::Pressed, {kKeyTab, 0}};
constexpr PlainCommand kQuickUseDown{
    "wzl_Script_scr_input_quse_down", Edge::Pressed, kPadDown, -1, Edge::Pressed, {kKey1, 0}};
constexpr PlainCommand kQuickUseLeft{
    "wzl_Script_scr_input_quse_left", Edge::Pressed, kPadLeft, -1, Edge::Pressed, {kKey2, 0}};
constexpr PlainCommand kQuickUseUp{
    "wzl_Script_scr_input_quse_up", Edge::Pressed, kPadUp, -1, Edge::Pressed, {kKey3, 0}};
constexpr PlainCommand kQuickUseRight{
    "wzl_Script_scr_input_quse_right", Edge::Pressed, kPadRight, -1, Edge::Pressed, {kKey4, 0}};

bool PadPressed(const GameCode& code, double button) {
    return PadButtonCheck(code, Edge::Pressed, PlayerPad(code), button);
}

/// Where a mouse attack goes: from the player towards the mouse.
void AimMouseAttack(const GameCode& code) {
    code.Self(var::mouse_attack_dir) =
        code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), code.Self(var::mouse_x),
                  code.Self(var::mouse_y));
}

Value Delta(const GameCode& code) {
    return code.Global(var::delta);
}

} // namespace
} // namespace vornak::game::input

namespace vornak::game {

// Pad X, or a left click released before the hold became a heavy attack
RValue& scr_input_attack(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    GameCode code("wzl_Script_scr_input_attack", self, other, argc, args);
    code.Line(1);
    if (PadPressed(code, kFace3)) return code.Return(result, 1);
    code.Line(2);
    if (MouseCheck(code, Edge::Pressed, kMouseLeft)) code.Self(var::heavy_input) = 0;
    code.Line(3);
    if (MouseCheck(code, Edge::Released, kMouseLeft)) {
        const Value held = code.Self(var::heavy_input);
        if (held <= kHoldThreshold && held != kHoldUsed) {
            AimMouseAttack(code);
            return code.Return(result, 1);
        }
    }
    return code.Return(result, 0);
}

// Pad B, or the left button held past the threshold: one heavy attack, and the rest of the hold
// is used up (the button is cleared and the -1 mark keeps its release from attacking).
RValue& scr_input_attack_heavy(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    using namespace input;
    GameCode code("wzl_Script_scr_input_attack_heavy", self, other, argc, args);
    code.Line(1);
    if (PadPressed(code, kFace2)) return code.Return(result, 1);
    code.Line(2);
    if (MouseCheck(code, Edge::Held, kMouseLeft)) {
        code.Self(var::heavy_input) += Delta(code);
        if (code.Self(var::heavy_input) > kHoldThreshold) {
            code.Line(3);
            code.Call(builtin::mouse_clear, kMouseLeft);
            AimMouseAttack(code);
            code.Self(var::heavy_input) = kHoldUsed;
            return code.Return(result, 1);
        }
    }
    return code.Return(result, 0);
}

// The right trigger held, or the right button held past the threshold
RValue& scr_input_aim(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    GameCode code("wzl_Script_scr_input_aim", self, other, argc, args);
    code.Line(1);
    if (PadButtonCheck(code, Edge::Held, PlayerPad(code), kTriggerR)) return code.Return(result, 1);
    code.Line(2);
    if (MouseCheck(code, Edge::Pressed, kMouseRight)) code.Self(var::parry_input) = 0;
    code.Line(3);
    if (MouseCheck(code, Edge::Held, kMouseRight)) {
        code.Self(var::parry_input) += Delta(code);
        if (code.Self(var::parry_input) > kHoldThreshold) return code.Return(result, 1);
    }
    return code.Return(result, 0);
}

// The left bumper, or a right click released before it became aiming
RValue& scr_input_parry(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    GameCode code("wzl_Script_scr_input_parry", self, other, argc, args);
    code.Line(1);
    if (PadPressed(code, kShoulderL)) return code.Return(result, 1);
    code.Line(2);
    if (MouseCheck(code, Edge::Released, kMouseRight) && code.Self(var::parry_input) <= kHoldThreshold) {
        code.Self(var::parry_input) = 0;
        return code.Return(result, 1);
    }
    return code.Return(result, 0);
}

// The right trigger or the right button let go
RValue& scr_input_shoot(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    GameCode code("wzl_Script_scr_input_shoot", self, other, argc, args);
    code.Line(1);
    const bool shoot = PadButtonCheck(code, Edge::Released, PlayerPad(code), kTriggerR) ||
                       MouseCheck(code, Edge::Released, kMouseRight);
    return code.Return(result, shoot ? 1 : 0);
}

RValue& scr_input_dodgeroll(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kDodgeroll, self, other, result, argc, args);
}

RValue& scr_input_dodgeroll_activate(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    using namespace input;
    return AskPlainCommand(kDodgerollActivate, self, other, result, argc, args);
}

RValue& scr_input_run(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kRun, self, other, result, argc, args);
}

RValue& scr_input_sneak(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kSneak, self, other, result, argc, args);
}

RValue& scr_input_interact(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kInteract, self, other, result, argc, args);
}

RValue& scr_input_inventory(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kInventory, self, other, result, argc, args);
}

RValue& scr_input_quse_down(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kQuickUseDown, self, other, result, argc, args);
}

RValue& scr_input_quse_left(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kQuickUseLeft, self, other, result, argc, args);
}

RValue& scr_input_quse_up(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kQuickUseUp, self, other, result, argc, args);
}

RValue& scr_input_quse_right(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kQuickUseRight, self, other, result, argc, args);
}

} // namespace vornak::game
