/*
 * Exposes the input layer to scripts as built-in functions, listed in one table that
 * Builtins_RegisterInput adds. Most are thin wrappers that read their arguments, call an IO_
 * function and return 1 or 0 as a real. The clearing built-ins pump the window's messages before
 * they clear, and the direct key check, the Num Lock pair and the key senders go to the platform
 * window instead of the step's state, doing nothing or returning 0 when there is no window.
 */
#include "engine/input/input_builtins.h"

#include "engine/app/window/main_window.h"
#include "engine/core/builtins/builtin.h"
#include "engine/input/input.h"

namespace vornak {

namespace {

constexpr int32_t kAllMouseButtons = -1;

// The edge is a template argument so that held, pressed and released each get a function of their
// own for the table, with one body between them.
template <InputEdge Edge> VORNAK_BUILTIN(KeyboardCheck) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(IO_CheckKey(Edge, args.Int32(0)) ? 1.0 : 0.0);
}
template <InputEdge Edge> VORNAK_BUILTIN(MouseCheckButton) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(IO_CheckMouseButton(Edge, args.Int32(0)) ? 1.0 : 0.0);
}

/// The asynchronous key state: what the messages pumped so far say, bypassing the step's copy.
VORNAK_BUILTIN(KeyboardCheckDirect) {
    const BuiltinArgs args(argc, argv);
    const int32_t key = args.Int32(0);
    const PlatformWindow* platform = Window_Platform();
    // The key goes to the platform as given, without a look at the key map.
    result = RValue_MakeReal(platform && platform->IsKeyDown(key) ? 1.0 : 0.0);
}

VORNAK_BUILTIN(KeyboardClear) {
    const BuiltinArgs args(argc, argv);
    const int32_t key = args.Int32(0);
    Window_PumpMessages(); // a key message still waiting would otherwise set the key again
    IO_ClearKey(key);
}

VORNAK_BUILTIN(KeyboardSetMap) {
    const BuiltinArgs args(argc, argv);
    const int32_t key = args.Int32(0), mapped = args.Int32(1);
    IO_SetKeyMap(key, mapped);
}
VORNAK_BUILTIN(KeyboardGetMap) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(IO_GetKeyMap(args.Int32(0)));
}
VORNAK_BUILTIN(KeyboardUnsetMap) {
    IO_ResetKeyMap();
}

VORNAK_BUILTIN(MouseWheelUp) {
    result = RValue_MakeReal(IO_WheelUp(0) ? 1.0 : 0.0);
}
VORNAK_BUILTIN(MouseWheelDown) {
    result = RValue_MakeReal(IO_WheelDown(0) ? 1.0 : 0.0);
}

VORNAK_BUILTIN(MouseClear) {
    const BuiltinArgs args(argc, argv);
    const int32_t button = args.Int32(0);
    // Pumped first for the same reason as in KeyboardClear: a button message still queued would
    // set the flags again after the clear.
    Window_PumpMessages();
    if (button != kAllMouseButtons) {
        // Values other than 1 to 3 are ignored by the callee, so a call with 0 only pumps the
        // messages.
        IO_ClearMouseButton(button);
        return;
    }
    for (int32_t each = kMouseLeft; each <= kMouseMiddle; ++each)
        IO_ClearMouseButton(each);
}

VORNAK_BUILTIN(IoClear) {
    // The pump must precede the clear here too, or queued input would survive it.
    Window_PumpMessages();
    IO_Clear();
}

VORNAK_BUILTIN(KeyboardGetNumLock) {
    const PlatformWindow* platform = Window_Platform();
    // Gives 0 while the Num Lock key itself is held down, even if the lock is on.
    result =
        RValue_MakeReal(platform && platform->NumLockOn() && !platform->IsKeyDown(vk::kNumLock) ? 1.0 : 0.0);
}

void SendKey(int32_t key, bool down) {
    if (PlatformWindow* platform = Window_Platform()) platform->SendKey(key, down);
}

/// keyboard_key_press and keyboard_key_release.
template <bool Down> VORNAK_BUILTIN(KeyboardKey) {
    const BuiltinArgs args(argc, argv);
    // Sends one half of a keystroke: a press is not followed by a release unless the script asks
    // for it.
    SendKey(args.Int32(0), Down);
}

VORNAK_BUILTIN(KeyboardSetNumLock) {
    const BuiltinArgs args(argc, argv);
    const bool on = args.Bool(0);
    const PlatformWindow* platform = Window_Platform();
    // The keystroke below toggles the lock, so it may be sent only when the state differs from the
    // wanted one; otherwise it would switch the lock the wrong way.
    if (!platform || platform->NumLockOn() == on) return;
    SendKey(vk::kNumLock, true);
    SendKey(vk::kNumLock, false);
}

/// Declared without arguments; an argument given is read as a switch all the same.
VORNAK_BUILTIN(DeviceMouseDoubleClickEnable) {
    const BuiltinArgs args(argc, argv);
    // The argument is tested for first, since a call without one is the declared form; the value
    // read has no effect.
    if (args.Has(0)) (void)args.Bool(0);
}

// The number in each row is the argument count: keyboard_set_map has 2, read as arguments 0 and 1.
// A new built-in needs only its function and a row here.
constexpr BuiltinEntry kInputBuiltins[] = {
    {"keyboard_check", KeyboardCheck<InputEdge::Held>, 1},
    {"keyboard_check_pressed", KeyboardCheck<InputEdge::Pressed>, 1},
    {"keyboard_check_released", KeyboardCheck<InputEdge::Released>, 1},
    {"keyboard_check_direct", KeyboardCheckDirect, 1},
    {"keyboard_clear", KeyboardClear, 1},
    {"keyboard_set_map", KeyboardSetMap, 2},
    {"keyboard_get_map", KeyboardGetMap, 1},
    {"keyboard_unset_map", KeyboardUnsetMap, 0},
    {"mouse_check_button", MouseCheckButton<InputEdge::Held>, 1},
    {"mouse_check_button_pressed", MouseCheckButton<InputEdge::Pressed>, 1},
    {"mouse_check_button_released", MouseCheckButton<InputEdge::Released>, 1},
    {"mouse_wheel_up", MouseWheelUp, 0},
    {"mouse_wheel_down", MouseWheelDown, 0},
    {"mouse_clear", MouseClear, 1},
    {"io_clear", IoClear, 0},
    {"device_mouse_dbclick_enable", DeviceMouseDoubleClickEnable, 0},
    {"browser_input_capture", Builtin_NoEffect, 1},
    {"keyboard_get_numlock", KeyboardGetNumLock, 0},
    {"keyboard_set_numlock", KeyboardSetNumLock, 1},
    {"keyboard_key_press", KeyboardKey<true>, 1},
    {"keyboard_key_release", KeyboardKey<false>, 1},
    {"keyboard_virtual_show", Builtin_NoEffect, 4},
    {"keyboard_virtual_hide", Builtin_NoEffect, 0},
    {"keyboard_virtual_status", Builtin_NoEffect, 0},
    {"keyboard_virtual_height", Builtin_NoEffect, 0},
};

} // namespace

void Builtins_RegisterInput() {
    Builtins_AddAll(kInputBuiltins);
}

} // namespace vornak
