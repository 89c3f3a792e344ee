#pragma once

#include <cstdint>

/// The messages a platform window delivers to the engine's message procedure: the shape of the
/// Windows messages the engine was written against (key codes are Windows virtual-key codes,
/// positions are client pixels, wheel steps are multiples of 120), whatever the backend underneath.
namespace vornak {

enum class WindowMessageType : uint8_t {
    KeyDown,     ///< WM_KEYDOWN, or WM_SYSKEYDOWN when `system` is set
    KeyUp,       ///< WM_KEYUP, or WM_SYSKEYUP when `system` is set
    Char,        ///< WM_CHAR: one typed character (a UTF-32 code point)
    MouseMove,   ///< WM_MOUSEMOVE
    ButtonDown,  ///< WM_LBUTTONDOWN / WM_RBUTTONDOWN / WM_MBUTTONDOWN
    ButtonUp,    ///< WM_LBUTTONUP / WM_RBUTTONUP / WM_MBUTTONUP
    Wheel,       ///< WM_MOUSEWHEEL
    FocusGained, ///< the application became active and the window took the keyboard focus
    FocusLost,   ///< the application was deactivated and the window lost the keyboard focus
    Size,        ///< WM_SIZE
    Close,       ///< WM_CLOSE: the user asked to close the window
    TouchDown,   ///< a finger touched the client area
    TouchMove,   ///< a finger on the client area moved
    TouchUp,     ///< a finger left the client area
};

enum class WindowSizeKind : uint8_t { Restored, Minimised, Maximised };

/// Mouse buttons as the engine numbers them.
enum MouseButton : int32_t { kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 3 };

/// One delivered message. Only the fields of its type are meaningful.
struct WindowMessage {
    WindowMessageType type = WindowMessageType::Close;
    bool system = false;    ///< key message sent while Alt is held, or for F10 (the WM_SYS* variants)
    bool rightSide = false; ///< right-hand key of a Shift, Control or Alt pair (the extended-key flag)
    bool repeat = false;    ///< key-down of a key that was already down
    int32_t key = 0;        ///< Windows virtual-key code
    char32_t character = 0;
    int32_t x = 0, y = 0;   ///< client pixels
    int32_t button = 0;     ///< MouseButton
    int32_t wheelDelta = 0; ///< positive away from the user, 120 per notch
    int32_t width = 0, height = 0;
    int64_t touchId = 0; ///< the finger of a touch message, the same from its down to its up
    WindowSizeKind sizeKind = WindowSizeKind::Restored;
};

/// Windows virtual-key codes used by the engine and by the translation tables.
namespace vk {
constexpr int32_t kBack = 0x08, kTab = 0x09, kClear = 0x0C, kReturn = 0x0D;
constexpr int32_t kShift = 0x10, kControl = 0x11, kMenu = 0x12, kPause = 0x13, kCapital = 0x14;
constexpr int32_t kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24;
constexpr int32_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr int32_t kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E;
constexpr int32_t kLWin = 0x5B, kRWin = 0x5C, kApps = 0x5D;
constexpr int32_t kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E;
constexpr int32_t kDivide = 0x6F, kF1 = 0x70, kF4 = 0x73, kF10 = 0x79, kF24 = 0x87;
constexpr int32_t kNumLock = 0x90, kScroll = 0x91;
constexpr int32_t kLShift = 0xA0, kRShift = 0xA1, kLControl = 0xA2, kRControl = 0xA3;
constexpr int32_t kLMenu = 0xA4, kRMenu = 0xA5;
constexpr int32_t kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD, kOemPeriod = 0xBE;
constexpr int32_t kOem2 = 0xBF, kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE;
} // namespace vk

} // namespace vornak
