#include "engine/input/input_builtins.h"

#include "engine/core/builtin_no_effect.h"
#include "engine/input/input.h"
#include "engine/app/main_window.h"
#include "engine/builtins/builtin_call.h"

namespace vornak {

namespace {

constexpr int32_t kAllMouseButtons = -1;

template <InputEdge Edge> bool KeyboardCheck(int32_t key) {
    return IO_CheckKey(Edge, key);
}
template <InputEdge Edge> bool MouseCheckButton(int32_t button) {
    return IO_CheckMouseButton(Edge, button);
}

/// The asynchronous key state: what the messages pumped so far say, bypassing the step's copy.
bool KeyboardCheckDirect(int32_t key) {
    const PlatformWindow* platform = Window_Platform();
    return platform && platform->IsKeyDown(key);
}

void KeyboardClear(int32_t key) {
    Window_PumpMessages(); // a key message still waiting would otherwise set the key again
    IO_ClearKey(key);
}

void KeyboardSetMap(int32_t key, int32_t mapped) {
    IO_SetKeyMap(key, mapped);
}
int32_t KeyboardGetMap(int32_t key) {
    return IO_GetKeyMap(key);
}
void KeyboardUnsetMap() {
    IO_ResetKeyMap();
}

bool MouseWheelUp() {
    return IO_WheelUp(0);
}
bool MouseWheelDown() {
    return IO_WheelDown(0);
}

void MouseClear(int32_t button) {
    Window_PumpMessages();
    if (button != kAllMouseButtons) {
        IO_ClearMouseButton(button);
        return;
    }
    for (int32_t each = kMouseLeft; each <= kMouseMiddle; ++each)
        IO_ClearMouseButton(each);
}

void IoClear() {
    Window_PumpMessages();
    IO_Clear();
}

bool KeyboardGetNumLock() {
    const PlatformWindow* platform = Window_Platform();
    return platform && platform->NumLockOn() && !platform->IsKeyDown(vk::kNumLock);
}

void SendKey(int32_t key, bool down) {
    if (PlatformWindow* platform = Window_Platform()) platform->SendKey(key, down);
}

void KeyboardKeyPress(int32_t key) {
    SendKey(key, true);
}
void KeyboardKeyRelease(int32_t key) {
    SendKey(key, false);
}

void KeyboardSetNumLock(bool on) {
    const PlatformWindow* platform = Window_Platform();
    if (!platform || platform->NumLockOn() == on) return;
    SendKey(vk::kNumLock, true);
    SendKey(vk::kNumLock, false);
}

/// Declared without arguments; an argument given is read as a switch all the same.
void DeviceMouseDoubleClickEnable(RValue&, CInstance*, CInstance*, int32_t argc, RValue* args) {
    if (argc > 0) Arg_GetBool(args, 0);
}

const BuiltinEntry kInputBuiltins[] = {
    {"keyboard_check", Builtin_Call<KeyboardCheck<InputEdge::Held>>, 1},
    {"keyboard_check_pressed", Builtin_Call<KeyboardCheck<InputEdge::Pressed>>, 1},
    {"keyboard_check_released", Builtin_Call<KeyboardCheck<InputEdge::Released>>, 1},
    {"keyboard_check_direct", Builtin_Call<KeyboardCheckDirect>, 1},
    {"keyboard_clear", Builtin_Call<KeyboardClear>, 1},
    {"keyboard_set_map", Builtin_Call<KeyboardSetMap>, 2},
    {"keyboard_get_map", Builtin_Call<KeyboardGetMap>, 1},
    {"keyboard_unset_map", Builtin_Call<KeyboardUnsetMap>, 0},
    {"mouse_check_button", Builtin_Call<MouseCheckButton<InputEdge::Held>>, 1},
    {"mouse_check_button_pressed", Builtin_Call<MouseCheckButton<InputEdge::Pressed>>, 1},
    {"mouse_check_button_released", Builtin_Call<MouseCheckButton<InputEdge::Released>>, 1},
    {"mouse_wheel_up", Builtin_Call<MouseWheelUp>, 0},
    {"mouse_wheel_down", Builtin_Call<MouseWheelDown>, 0},
    {"mouse_clear", Builtin_Call<MouseClear>, 1},
    {"io_clear", Builtin_Call<IoClear>, 0},
    {"device_mouse_dbclick_enable", DeviceMouseDoubleClickEnable, 0},
    {"browser_input_capture", Builtin_NoEffect, 1},
    {"keyboard_get_numlock", Builtin_Call<KeyboardGetNumLock>, 0},
    {"keyboard_set_numlock", Builtin_Call<KeyboardSetNumLock>, 1},
    {"keyboard_key_press", Builtin_Call<KeyboardKeyPress>, 1},
    {"keyboard_key_release", Builtin_Call<KeyboardKeyRelease>, 1},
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
