#include "game/input/gamepad_handler.h"
#include "game/input/input_checks.h"
#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"

// Navigation and confirmation in the menus and screens (for the pad passed in) and the commands
// of the inventory window (for the first player's pad). Navigation is held, so a menu sees it on
// every step and keeps its own repeat delay (a tap within one step counts for that step);
// everything else is pressed.
namespace vornak::game::input {
namespace {

/// A navigation direction: the matching direction script, its d-pad button and its two keys.
struct MenuDirection {
    const char* frame;
    ScriptFn direction;
    double padButton;
    double firstKey;
    double secondKey;
};

constexpr MenuDirection kMenuLeft{"wzl_Script_scr_left_menu", scr_left, kPadLeft, kKeyLeft, kKeyA};
constexpr MenuDirection kMenuUp{"wzl_Script_scr_up_menu", scr_up, kPadUp, kKeyUp, kKeyW};
constexpr MenuDirection kMenuRight{"wzl_Script_scr_right_menu", scr_right, kPadRight, kKeyRight, kKeyD};
constexpr MenuDirection kMenuDown{"wzl_Script_scr_down_menu", scr_down, kPadDown, kKeyDown, kKeyS};

constexpr PlainCommand kSelectItem{
    "wzl_Script_scr_select_inventory", Edge::Pressed, 0, var::button_a, Edge::Pressed, {kKeySpace, 0}};
constexpr PlainCommand kDrop{
    "wzl_Script_scr_drop_inventory", Edge::Pressed, kFace4, -1, Edge::Pressed, {kKeyX, 0}};
constexpr PlainCommand kInspect{
    "wzl_Script_scr_inspect_inventory", Edge::Pressed, kShoulderL, -1, Edge::Pressed, {kKeyF1, 0}};
constexpr PlainCommand kClose{
    "wzl_Script_scr_close_inventory", Edge::Pressed, 0, var::button_b, Edge::Pressed, {kKeyEscape, kKeyTab}};
constexpr PlainCommand kQuickUse{
    "wzl_Script_scr_quse_inventory", Edge::Held, kTriggerR, -1, Edge::Held, {kKeyC, 0}};
constexpr PlainCommand kEquip{
    "wzl_Script_scr_equip_inventory", Edge::Pressed, kFace3, -1, Edge::Pressed, {kKeyE, 0}};
constexpr PlainCommand kSwapLoadout{
    "wzl_Script_scr_swap_loadout", Edge::Pressed, kShoulderR, -1, Edge::Pressed, {kKey2, 0}};

/// The key held, or pressed on this step (a tap that already ended counts for its step).
bool HeldOrTapped(const GameCode& code, double key) {
    return KeyCheck(code, Edge::Held, key) || KeyCheck(code, Edge::Pressed, key);
}

RValue& AskMenuDirection(const MenuDirection& direction, CInstance* self, CInstance* other, RValue& result,
                         int32_t argc, RValue** args) {
    GameCode code(direction.frame, self, other, argc, args);
    code.Line(1);
    const Value pad = code.Argument(0);
    if (code.Script(direction.direction, pad) == 1) return code.Return(result, 1);
    code.Line(2);
    if (PadButtonCheck(code, Edge::Held, pad, direction.padButton)) return code.Return(result, 1);
    code.Line(3);
    // Differs from the script: a key that went down and up again between two steps is pressed
    // but not held in the step that reads it, which would lose a quick tap; it counts as held
    // for that step.
    const bool keys = HeldOrTapped(code, direction.firstKey) || HeldOrTapped(code, direction.secondKey);
    return code.Return(result, keys ? 1 : 0);
}

/// The pad button of the global `variable` (button_a, button_b) pressed on `pad`.
bool GlobalButtonPressed(const GameCode& code, const Value& pad, int32_t variable) {
    return PadButtonCheck(code, Edge::Pressed, pad, code.Global(variable));
}

} // namespace
} // namespace vornak::game::input

namespace vornak::game {

RValue& scr_left_menu(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskMenuDirection(kMenuLeft, self, other, result, argc, args);
}

RValue& scr_up_menu(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskMenuDirection(kMenuUp, self, other, result, argc, args);
}

RValue& scr_right_menu(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskMenuDirection(kMenuRight, self, other, result, argc, args);
}

RValue& scr_down_menu(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskMenuDirection(kMenuDown, self, other, result, argc, args);
}

// Enter or Space, or the pad's confirm button (button_a), went down
RValue& scr_use_menu(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    GameCode code("wzl_Script_scr_use_menu", self, other, argc, args);
    code.Line(1);
    const bool use = KeyCheck(code, Edge::Pressed, kKeyEnter) || KeyCheck(code, Edge::Pressed, kKeySpace) ||
                     GlobalButtonPressed(code, code.Argument(0), var::button_a);
    return code.Return(result, use ? 1 : 0);
}

// Escape, or the pad's back button (button_b), went down
RValue& scr_back_menu(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    GameCode code("wzl_Script_scr_back_menu", self, other, argc, args);
    code.Line(1);
    const bool back = KeyCheck(code, Edge::Pressed, kKeyEscape) ||
                      GlobalButtonPressed(code, code.Argument(0), var::button_b);
    return code.Return(result, back ? 1 : 0);
}

RValue& scr_select_inventory(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kSelectItem, self, other, result, argc, args);
}

RValue& scr_drop_inventory(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kDrop, self, other, result, argc, args);
}

RValue& scr_inspect_inventory(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    using namespace input;
    return AskPlainCommand(kInspect, self, other, result, argc, args);
}

RValue& scr_close_inventory(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kClose, self, other, result, argc, args);
}

RValue& scr_quse_inventory(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kQuickUse, self, other, result, argc, args);
}

RValue& scr_equip_inventory(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kEquip, self, other, result, argc, args);
}

RValue& scr_swap_loadout(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace input;
    return AskPlainCommand(kSwapLoadout, self, other, result, argc, args);
}

} // namespace vornak::game
