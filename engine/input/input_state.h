#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "engine/input/keyboard_text.h"
#include "platform/window/window.h"

/// Keyboard and mouse input in two copies: the window side, written by the message procedure as
/// messages arrive, and the step side, copied from it once per step, which built-ins and the input
/// event passes read. Main thread only.
namespace vornak {

constexpr int32_t kKeyCodeCount = 256;
constexpr int32_t kMouseDeviceCount = 10;
constexpr int32_t kMouseButtonCount = 3;
constexpr int32_t kTouchRecordCount = 128;

/// Mouse buttons are numbered from 1.
constexpr bool IsMouseButton(int32_t button) {
    return button >= 1 && button <= kMouseButtonCount;
}

/// A touch record's state word while touching; the mouse's left button writes exactly this.
constexpr uint32_t kTouchingLeftButton = 0x80000003u;

struct KeyboardState {
    std::array<uint8_t, kKeyCodeCount> down{};
    std::array<uint8_t, kKeyCodeCount> pressed{};
    std::array<uint8_t, kKeyCodeCount> released{};
    int32_t currentKey = 0;
    int32_t lastKey = 0;
    int32_t lastChar = 0;
    KeyboardText text;
};

struct MouseDeviceState {
    int32_t lastButton = 0;
    int32_t currentButton = 0;
    std::array<uint8_t, kMouseButtonCount> held{}; ///< index button - 1
    std::array<uint8_t, kMouseButtonCount> pressed{};
    std::array<uint8_t, kMouseButtonCount> released{};
    uint8_t wheelUp = 0;
    uint8_t wheelDown = 0;
};

/// One 20-byte record of the input block: a touch point, or the mouse in record 0.
struct TouchRecord {
    uint32_t state = 0; ///< bit 31 set while touching
    int32_t x = 0;
    int32_t y = 0;
    uint32_t unused = 0;
    uint32_t extra = 0; ///< written 0 with every position update
};
static_assert(sizeof(TouchRecord) == 20);

using InputBlock = std::array<TouchRecord, kTouchRecordCount>;
static_assert(sizeof(InputBlock) == 2560);

/// A finger on the window, as the mouse/touch device it drives.
struct WindowTouchDevice {
    bool active = false;
    int64_t touchId = 0;
    MouseDeviceState buttons; ///< its left button; unused for device 0, which is the mouse's
    int32_t x = 0, y = 0;     ///< client pixels; unused for device 0
};

struct WindowInputSide {
    KeyboardState keyboard;
    int32_t previousCurrentKey = 0; ///< the current key before the last key-down
    MouseDeviceState mouse;         ///< device 0
    int32_t mouseX = 0, mouseY = 0; ///< client pixels from the last mouse move
    std::array<WindowTouchDevice, kMouseDeviceCount> touches{};
};

struct StepInputSide {
    KeyboardState keyboard;
    std::array<MouseDeviceState, kMouseDeviceCount> mouse;
    std::array<int32_t, kMouseDeviceCount> deviceX{}; ///< window position of each device
    std::array<int32_t, kMouseDeviceCount> deviceY{};
    int32_t mouseWindowX = 0, mouseWindowY = 0;
    int32_t cursorScreenX = 0, cursorScreenY = 0;
    int32_t anyKey = 0; ///< kept by the keyboard event pass
    uint64_t stepCounter = 0;
};

constexpr int32_t kVirtualKeyCount = 128;
constexpr uint16_t kVirtualKeyActive = 0x1;
constexpr uint16_t kVirtualKeyShown = 0x2;

/// A screen rectangle that acts as a key or a mouse button while touched or clicked.
struct VirtualKey {
    uint16_t flags = 0;                     ///< kVirtualKeyActive, kVirtualKeyShown
    uint16_t index = 0;                     ///< position in the table
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; ///< [x1, x2) x [y1, y2) in GUI coordinates
    int32_t width = 0, height = 0;
    int32_t u = 0, v = 0; ///< texture position as configured
    int32_t key = 0;      ///< key code simulated, 0 for none
    int32_t button = 0;   ///< when key is 0: mouse state index device x 3 + button
};

struct InputState {
    WindowInputSide window;
    StepInputSide step;
    InputBlock windowBlock{}; ///< written by the message procedure
    InputBlock stepBlock{};   ///< the copy taken once per pass
    std::array<int32_t, kKeyCodeCount> keyMap{};
    bool tookWindowState = false;
    std::array<VirtualKey, kVirtualKeyCount> virtualKeys{};
    std::string virtualKeyTexture;                    ///< the texture name options.ini gives the keys
    std::bitset<kVirtualKeyCount> touchedVirtualKeys; ///< as of the previous step
};

/// The process's input state.
InputState& IO_State();

} // namespace vornak
