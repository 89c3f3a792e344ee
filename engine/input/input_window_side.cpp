/*
 * Turns window messages for keys, characters, mouse and touch into levels and edges on the window
 * side, where they gather until IO_TakeWindowState consumes them. A finger that lands while no
 * other is down drives device 0 through the same path as the mouse; further fingers get devices 1
 * to 9 with their own buttons and position. Left button and finger changes also go to the window's
 * input block.
 */
#include "engine/input/input.h"

namespace vornak {

namespace {

/// The key-mapped code, or -1 for codes the keyboard state does not hold.
int32_t MappedKey(int32_t code) {
    if (code < 0 || code >= kKeyCodeCount) return -1;
    const int32_t mapped = IO_State().keyMap[code];
    // The mapped value is checked too, because callers use it directly as an index into the key
    // arrays.
    return mapped >= 0 && mapped < kKeyCodeCount ? mapped : -1;
}

void SetDeviceRecord(int32_t device, int32_t x, int32_t y, uint32_t state) {
    TouchRecord& record = IO_State().windowBlock[device];
    record.x = x;
    record.y = y;
    record.state = state;
}

void PressButton(MouseDeviceState& mouse, int32_t button) {
    mouse.lastButton = button;
    mouse.currentButton = button;
    // Only a change from up to down is a press; a second down message for a held button adds no
    // edge.
    if (!mouse.held[button - 1]) mouse.pressed[button - 1] = 1;
    mouse.held[button - 1] = 1;
}

void ReleaseButton(MouseDeviceState& mouse, int32_t button) {
    mouse.currentButton = 0;
    mouse.held[button - 1] = 0;
    mouse.pressed[button - 1] = 0; // a click inside one step is seen as released only
    mouse.released[button - 1] = 1;
}

/// The device the finger drives, or -1 when it is not down.
int32_t FingerDevice(int64_t touchId) {
    const auto& touches = IO_State().window.touches;
    // Slots keep their touchId after the finger lifts, so active has to be tested as well.
    for (int32_t device = 0; device < kMouseDeviceCount; ++device)
        if (touches[device].active && touches[device].touchId == touchId) return device;
    return -1;
}

/// Device 0 while no finger is down, else the lowest free touch device; -1 when all are taken.
int32_t FreeFingerDevice() {
    const auto& touches = IO_State().window.touches;
    bool anyDown = false;
    for (const WindowTouchDevice& touch : touches)
        anyDown = anyDown || touch.active;
    // Device 0 is not refilled while others are down: with fingers on 0 and 1, lifting the first
    // and adding another gives device 2.
    if (!anyDown) return 0;
    for (int32_t device = 1; device < kMouseDeviceCount; ++device)
        if (!touches[device].active) return device;
    return -1;
}

void MoveFinger(int32_t device, int32_t x, int32_t y) {
    // Record 0 gets its position later, from TakeMousePosition.
    if (device == 0) return IO_WindowMouseMove(x, y);
    WindowTouchDevice& touch = IO_State().window.touches[device];
    touch.x = x;
    touch.y = y;
    TouchRecord& record = IO_State().windowBlock[device];
    record.x = x;
    record.y = y;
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
    // A repeat for a key not marked down, as after IO_ClearKeyboard, sets down without a press.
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
        // Holding 65, then 66, and releasing 66 falls back to 65 if that is still down. An
        // auto-repeat of 66 makes previous equal to key, and the result is then 0.
        keyboard.currentKey = previous != key && keyboard.down[previous] ? previous : 0;
    }
    keyboard.down[key] = 0;
    // Unlike for mouse buttons, pressed is kept, so a tap inside one step shows both edges.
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
    if (!IsMouseButton(button)) return;
    PressButton(IO_State().window.mouse, button);
    if (button == kMouseLeft) SetDeviceRecord(0, x, y, kTouchingLeftButton);
}

void IO_WindowMouseUp(int32_t button, int32_t x, int32_t y) {
    if (!IsMouseButton(button)) return;
    ReleaseButton(IO_State().window.mouse, button);
    if (button == kMouseLeft) SetDeviceRecord(0, x, y, 0);
}

void IO_WindowWheelUp() {
    IO_State().window.mouse.wheelUp = 1;
}

void IO_WindowWheelDown() {
    IO_State().window.mouse.wheelDown = 1;
}

void IO_WindowTouchDown(int64_t touchId, int32_t x, int32_t y) {
    // A second down for a known finger counts as a move, so one finger cannot take two devices.
    if (FingerDevice(touchId) >= 0) return IO_WindowTouchMove(touchId, x, y);
    const int32_t device = FreeFingerDevice();
    // With no device free the touch is dropped, and its later moves and up are ignored.
    if (device < 0) return;
    WindowTouchDevice& touch = IO_State().window.touches[device];
    touch.active = true;
    touch.touchId = touchId;
    MoveFinger(device, x, y);
    if (device == 0) return IO_WindowMouseDown(kMouseLeft, x, y);
    PressButton(touch.buttons, kMouseLeft);
    SetDeviceRecord(device, x, y, kTouchingLeftButton);
}

void IO_WindowTouchMove(int64_t touchId, int32_t x, int32_t y) {
    const int32_t device = FingerDevice(touchId);
    if (device >= 0) MoveFinger(device, x, y);
}

void IO_WindowTouchUp(int64_t touchId, int32_t x, int32_t y) {
    const int32_t device = FingerDevice(touchId);
    if (device < 0) return;
    WindowTouchDevice& touch = IO_State().window.touches[device];
    touch.active = false;
    MoveFinger(device, x, y);
    if (device == 0) return IO_WindowMouseUp(kMouseLeft, x, y);
    ReleaseButton(touch.buttons, kMouseLeft);
    SetDeviceRecord(device, x, y, 0);
}

} // namespace vornak
