/*
 * Answers the keyboard and mouse checks and setters from the one state that IO_State returns.
 * Checks read the step side, which holds the input of one step, while the clearing functions and
 * some setters write the window side too, so that the next window-to-step copy doesn't bring the
 * old value back. Codes, devices and buttons are range-checked before they index an array. Buttons
 * count from 1 but their flags are stored from 0, hence the button - 1 throughout.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace vornak {

namespace {

bool IsKey(int32_t code) {
    return code >= 0 && code < kKeyCodeCount;
}
bool IsDevice(int32_t device) {
    return device >= 0 && device < kMouseDeviceCount;
}

KeyboardState& StepKeyboard() {
    return IO_State().step.keyboard;
}

/// One flag of the step side's mouse state; false outside buttons 1..3 and devices 0..9.
bool MouseFlag(std::array<uint8_t, kMouseButtonCount> MouseDeviceState::*flags, int32_t button,
               int32_t device) {
    // This has to come before the lookup: button 0 would index slot -1 below.
    if (!IsMouseButton(button) || !IsDevice(device)) return false;
    return (IO_State().step.mouse[device].*flags)[button - 1] != 0;
}

// The caller has already checked the button; button 3 clears slot 2 of each array. The current and
// last button and the wheel flags are not touched.
void ClearButtonFlags(MouseDeviceState& mouse, int32_t button) {
    mouse.held[button - 1] = 0;
    mouse.pressed[button - 1] = 0;
    mouse.released[button - 1] = 0;
}

// Needs a code already known to be in 0..255.
void ClearKeyFlags(KeyboardState& keyboard, int32_t code) {
    keyboard.down[code] = 0;
    keyboard.pressed[code] = 0;
    keyboard.released[code] = 0;
}

// Hands out a reference into the live step state, so a check copies no array; Held takes the
// default branch.
const std::array<uint8_t, kKeyCodeCount>& KeyFlags(InputEdge edge) {
    const KeyboardState& keyboard = StepKeyboard();
    switch (edge) {
    case InputEdge::Pressed:
        return keyboard.pressed;
    case InputEdge::Released:
        return keyboard.released;
    default:
        return keyboard.down;
    }
}

const std::array<uint8_t, kMouseButtonCount>& ButtonFlags(InputEdge edge) {
    const MouseDeviceState& mouse = IO_State().step.mouse[0];
    switch (edge) {
    case InputEdge::Pressed:
        return mouse.pressed;
    case InputEdge::Released:
        return mouse.released;
    default:
        return mouse.held;
    }
}

template <size_t N> bool AnySet(const std::array<uint8_t, N>& flags) {
    return std::any_of(flags.begin(), flags.end(), [](uint8_t flag) { return flag != 0; });
}

// Special arguments of the two check functions. 0 means "none" for both, but "any" is 1 for keys
// and -1 for buttons, because button 1 is the left one.
constexpr int32_t kNoKey = 0, kAnyKey = 1;
constexpr int32_t kAnyButton = -1, kNoButton = 0;

} // namespace

bool IO_CheckKey(InputEdge edge, int32_t key) {
    const auto& flags = KeyFlags(edge);
    // Codes 0 and 1 have special meanings here, so the flags stored for them can be read singly
    // only through IO_KeyDown, IO_KeyPressed and IO_KeyReleased. AnySet still counts both.
    if (key == kNoKey) return !AnySet(flags);
    if (key == kAnyKey) return AnySet(flags);
    return IsKey(key) && flags[key] != 0;
}

bool IO_CheckMouseButton(InputEdge edge, int32_t button) {
    const auto& flags = ButtonFlags(edge);
    if (button == kNoButton) return !AnySet(flags);
    if (button == kAnyButton) return AnySet(flags);
    return IsMouseButton(button) && flags[button - 1] != 0;
}

bool IO_KeyDown(int32_t code) {
    return IsKey(code) && StepKeyboard().down[code] != 0;
}
bool IO_KeyPressed(int32_t code) {
    return IsKey(code) && StepKeyboard().pressed[code] != 0;
}
bool IO_KeyReleased(int32_t code) {
    return IsKey(code) && StepKeyboard().released[code] != 0;
}

// The current key, last key and keyboard text keep their values.
void IO_ClearKey(int32_t code) {
    if (!IsKey(code)) return;
    ClearKeyFlags(IO_State().window.keyboard, code);
    ClearKeyFlags(StepKeyboard(), code);
}

int32_t IO_GetCurrentKey() {
    return StepKeyboard().currentKey;
}

// Writes the step side only, unlike IO_SetLastKey.
void IO_SetCurrentKey(int32_t code) {
    if (IsKey(code)) StepKeyboard().currentKey = code;
}

int32_t IO_GetLastKey() {
    return StepKeyboard().lastKey;
}

void IO_SetLastKey(int32_t code) {
    if (!IsKey(code)) return;
    StepKeyboard().lastKey = code;
    KeyboardState& window = IO_State().window.keyboard;
    window.lastKey = code;
    // The step side's current key is left as it was.
    window.currentKey = 0;
}

int32_t IO_GetLastChar() {
    return StepKeyboard().lastChar;
}

void IO_SetLastChar(int32_t character) {
    // 321 (0x141), for example, is stored as 65 (0x41).
    StepKeyboard().lastChar = character & 0xFF;
    IO_State().window.keyboard.lastChar = character & 0xFF;
}

// The reference is to live state, so its content changes with the next IO_SetKeyboardString; copy
// it to keep it.
const std::string& IO_GetKeyboardString() {
    return StepKeyboard().text.utf8();
}

void IO_SetKeyboardString(std::string_view utf8) {
    KeyboardText& text = StepKeyboard().text;
    text.assign(utf8);
    // Copies the text after assign has limited it, so both sides hold the same characters.
    IO_State().window.keyboard.text = text;
}

void IO_SetKeyMap(int32_t code, int32_t mapped) {
    if (IsKey(code)) IO_State().keyMap[code] = mapped;
}

int32_t IO_GetKeyMap(int32_t code) {
    // A code out of range comes back unchanged, as if mapped to itself, and not as 0.
    return IsKey(code) ? IO_State().keyMap[code] : code;
}

void IO_ResetKeyMap() {
    auto& map = IO_State().keyMap;
    for (int32_t code = 0; code < kKeyCodeCount; ++code)
        map[code] = code;
}

int32_t IO_GetMouseButton(int32_t device) {
    return IsDevice(device) ? IO_State().step.mouse[device].currentButton : 0;
}

void IO_SetMouseButton(int32_t device, int32_t button) {
    if (IsDevice(device) && IsMouseButton(button)) IO_State().step.mouse[device].currentButton = button;
}

int32_t IO_GetMouseLastButton(int32_t device) {
    return IsDevice(device) ? IO_State().step.mouse[device].lastButton : 0;
}

void IO_SetMouseLastButton(int32_t device, int32_t button) {
    if (IsDevice(device) && IsMouseButton(button)) IO_State().step.mouse[device].lastButton = button;
}

bool IO_MouseHeld(int32_t button, int32_t device) {
    return MouseFlag(&MouseDeviceState::held, button, device);
}
bool IO_MousePressed(int32_t button, int32_t device) {
    return MouseFlag(&MouseDeviceState::pressed, button, device);
}
bool IO_MouseReleased(int32_t button, int32_t device) {
    return MouseFlag(&MouseDeviceState::released, button, device);
}

bool IO_WheelUp(int32_t device) {
    return IsDevice(device) && IO_State().step.mouse[device].wheelUp != 0;
}
bool IO_WheelDown(int32_t device) {
    return IsDevice(device) && IO_State().step.mouse[device].wheelDown != 0;
}

void IO_ClearMouseButton(int32_t button) {
    if (!IsMouseButton(button)) return;
    InputState& state = IO_State();
    ClearButtonFlags(state.window.mouse, button);
    // The window side has a single mouse record, matched by device 0 of the step side; devices 1
    // to 9 keep their flags.
    ClearButtonFlags(state.step.mouse[0], button);
}

int32_t IO_GetDeviceWindowX(int32_t device) {
    return IsDevice(device) ? IO_State().step.deviceX[device] : 0;
}
int32_t IO_GetDeviceWindowY(int32_t device) {
    return IsDevice(device) ? IO_State().step.deviceY[device] : 0;
}

} // namespace vornak
