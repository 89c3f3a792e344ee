/*
 * Turns window events into the window's side of the input state. Key codes pass through the key
 * map first, and keys or buttons out of range are dropped. Down and held flags follow the present
 * state, while pressed and released flags record changes and stay set after the call that made
 * them.
 */
#include "engine/app/input.h"

namespace vornak {

namespace {

/// The key-mapped code, or -1 for codes the keyboard state does not hold.
int32_t MappedKey(int32_t code) {
    if (code < 0 || code >= kKeyCodeCount) return -1;
    // The map's result is checked as well as the code, because callers use it directly as an index
    // into the key arrays.
    const int32_t mapped = IO_State().keyMap[code];
    return mapped >= 0 && mapped < kKeyCodeCount ? mapped : -1;
}

bool IsButton(int32_t button) { return button >= 1 && button <= kMouseButtonCount; }

void SetMouseRecord(int32_t x, int32_t y, uint32_t state) {
    TouchRecord& mouse = IO_State().windowBlock[0];
    mouse.x = x;
    mouse.y = y;
    mouse.state = state;
}

} // namespace

void IO_WindowKeyDown(int32_t code, bool repeat) {
    const int32_t key = MappedKey(code);
    if (key < 0) return;
    WindowInputSide& side = IO_State().window;
    KeyboardState& keyboard = side.keyboard;
    side.previousCurrentKey = keyboard.currentKey;
    keyboard.currentKey = key;
    keyboard.lastKey = key;
    // Only a change from up to down counts as a press, so a held key that repeats sets the down
    // flag again but no new press.
    if (!keyboard.down[key] && !repeat) keyboard.pressed[key] = 1;
    keyboard.down[key] = 1;
}

void IO_WindowKeyUp(int32_t code) {
    const int32_t key = MappedKey(code);
    if (key < 0) return;
    WindowInputSide& side = IO_State().window;
    KeyboardState& keyboard = side.keyboard;
    if (key == keyboard.currentKey) {
        const int32_t previous = side.previousCurrentKey;
        // With A held and then B pressed, releasing B makes A current again; had A gone up first,
        // the result is 0. A repeat stores the key as its own predecessor, and its down flag is
        // cleared only below, so the first test is needed.
        keyboard.currentKey = previous != key && keyboard.down[previous] ? previous : 0;
    }
    keyboard.down[key] = 0;
    keyboard.released[key] = 1;
}

void IO_WindowChar(char32_t character) {
    KeyboardState& keyboard = IO_State().window.keyboard;
    keyboard.lastChar = static_cast<int32_t>(character);
    keyboard.text.type(character);
}

void IO_WindowMouseMove(int32_t x, int32_t y) {
    WindowInputSide& side = IO_State().window;
    side.mouseX = x;
    side.mouseY = y;
}

void IO_WindowMouseDown(int32_t button, int32_t x, int32_t y) {
    if (!IsButton(button)) return;
    MouseDeviceState& mouse = IO_State().window.mouse;
    mouse.lastButton = button;
    mouse.currentButton = button;
    // Buttons count from 1 and the arrays from 0, hence the minus one throughout.
    if (!mouse.held[button - 1]) mouse.pressed[button - 1] = 1;
    mouse.held[button - 1] = 1;
    if (button == kMouseLeft) SetMouseRecord(x, y, kTouchingLeftButton);
}

void IO_WindowMouseUp(int32_t button, int32_t x, int32_t y) {
    if (!IsButton(button)) return;
    MouseDeviceState& mouse = IO_State().window.mouse;
    mouse.currentButton = 0;
    mouse.held[button - 1] = 0;
    mouse.pressed[button - 1] = 0; // a click inside one step is seen as released only
    mouse.released[button - 1] = 1;
    if (button == kMouseLeft) SetMouseRecord(x, y, 0);
}

void IO_WindowWheelUp() { IO_State().window.mouse.wheelUp = 1; }

void IO_WindowWheelDown() { IO_State().window.mouse.wheelDown = 1; }

} // namespace vornak
