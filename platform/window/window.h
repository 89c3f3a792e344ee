#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/native_window.h"
#include "platform/base/platform_result.h"

/// The platform window contract: the one top-level window, its display, the cursor, the clipboard
/// and the event pump. Backends: sdl2/ (the real window; SDL's offscreen driver in tests) and null/
/// (no window at all, for -headless; messages can be injected). All calls are main-thread only.
///
/// The messages the pump delivers to the engine's message procedure have the shape of the Windows
/// messages the engine was written against (key codes are Windows virtual-key codes, positions are
/// client pixels, wheel steps are multiples of 120), whatever the backend underneath.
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

enum class WindowStyle : uint8_t {
    Borderless, ///< pop-up without caption or frame
    Resizable,  ///< overlapped window with a sizing frame
    Fixed,      ///< caption, system menu and minimise box, no sizing
};

/// The standard cursors the engine offers, in the order of its cursor table.
enum class SystemCursor : uint8_t {
    Arrow,
    None,
    Cross,
    IBeam,
    SizeNESW,
    SizeNS,
    SizeNWSE,
    SizeWE,
    UpArrow,
    Wait,
    Hand,
    No,
    AppStarting,
    Help,
    SizeAll,
};

struct WindowRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

struct WindowPoint {
    int32_t x = 0, y = 0;
};

/// Dots per inch of a display, horizontally and vertically.
struct WindowDpi {
    float x = 96, y = 96;
};

/// What to create: the client area's screen position and size, the style and the caption.
struct WindowDesc {
    WindowRect client;
    WindowStyle style = WindowStyle::Fixed;
    bool fullscreen = false;
    std::string caption;
    /// Made hidden; BringToFront shows it.
    bool hidden = false;
};

class PlatformWindow {
  public:
    virtual ~PlatformWindow() = default;

    virtual PlatformStatus Create(const WindowDesc& desc) = 0;
    virtual void Destroy() = 0;
    virtual bool Exists() const = 0;

    /// Bounds of the display the window is on (the primary display before it exists).
    virtual WindowRect DisplayBounds() const = 0;
    /// Whether a window made on the display must fit in its bounds. False where windows are
    /// drawn offscreen: no desktop shows them, so the display's nominal size bounds none, and a
    /// fullscreen window keeps its own size.
    virtual bool BoundsWindows() const { return true; }
    /// Desktop rectangle of every monitor, primary first.
    virtual std::vector<WindowRect> Monitors() const = 0;
    /// The dots per inch of the display the window is on; 96 by 96 when the system cannot tell.
    virtual WindowDpi DisplayDpi() const { return {}; }
    /// Height a frame of `style` adds above and below the client area (caption and borders).
    virtual int32_t FrameHeight(WindowStyle style) const = 0;

    /// The client area: screen position and size. Zero size while no window exists.
    virtual WindowRect ClientRect() const = 0;
    virtual void SetPosition(int32_t x, int32_t y) = 0;
    virtual void SetClientSize(int32_t width, int32_t height) = 0;
    virtual void SetFullscreen(bool on) = 0;
    /// Limits the client size the user can drag the window to; a limit of 0 or less means none.
    virtual void SetSizeLimits(WindowPoint minimum, WindowPoint maximum) = 0;
    virtual void SetCaption(const std::string& utf8) = 0;
    /// Shows the window and brings it in front of the others without keeping it on top.
    virtual void BringToFront() = 0;

    virtual void SetCursor(SystemCursor cursor) = 0;
    virtual void CaptureMouse(bool on) = 0;
    virtual WindowPoint CursorScreenPosition() const = 0;
    /// Moves the system cursor to a client position.
    virtual void WarpMouse(int32_t x, int32_t y) = 0;

    virtual bool ClipboardHasText() const = 0;
    /// The clipboard's text as UTF-8; empty when it holds none or cannot be read.
    virtual std::string ClipboardText() const = 0;
    /// Replaces the clipboard's content; an empty text clears it.
    virtual PlatformStatus SetClipboardText(const std::string& utf8) = 0;

    /// The Num Lock toggle as the system keeps it.
    virtual bool NumLockOn() const = 0;

    /// The window made for OpenGL, which the graphics device presents into; none when there is
    /// none (no window, the null backend, drivers without a display).
    virtual NativeWindow OpenGlWindow() const { return {}; }

    /// Whether the window has the keyboard focus.
    bool HasFocus() const { return m_hasFocus; }
    /// Whether the key is down as of the messages pumped so far (the asynchronous key state).
    /// The generic Shift, Control and Alt codes are down while either side is.
    bool IsKeyDown(int32_t key) const { return key >= 0 && key < 256 && m_keyDown[key] != 0; }

    /// Appends the messages that arrived since the last pump, in order, then the keys sent.
    void Pump(std::vector<WindowMessage>& out);
    /// Sends a key event as the system's input injection does: it arrives as a real key message
    /// at the next pump, and a Num Lock press flips the Num Lock toggle.
    void SendKey(int32_t key, bool down);

  protected:
    /// Backend part of `Pump`: hands each translated message to `Deliver`.
    virtual void Poll(std::vector<WindowMessage>& out) = 0;
    /// Flips the system's Num Lock toggle.
    virtual void ToggleNumLock() = 0;

    /// Completes a translated message as the system would and appends it: marks key messages
    /// sent with Alt held (or for F10) as system keys, keeps the key state and follows a key-down
    /// of Backspace, Tab, Enter or Escape with its character, as key translation does.
    void Deliver(std::vector<WindowMessage>& out, WindowMessage message);

  private:
    void NoteKey(const WindowMessage& message, bool down);

    std::array<uint8_t, 256> m_keyDown{};
    std::vector<WindowMessage> m_sent;
    bool m_hasFocus = true;
};

/// Caption plus top and bottom sizing frame of a captioned window at 96 DPI on the system the engine
/// was written for. Backends that cannot measure a frame before the window exists report this.
constexpr int32_t kStandardFrameHeight = 23 + 2 * 4;

enum class WindowBackend : uint8_t { Sdl2, Null };

/// Makes the platform window of the given backend (the window itself is made by `Create`).
/// The SDL backend starts SDL's video subsystem here and can fail.
PlatformResult<std::unique_ptr<PlatformWindow>> PlatformWindow_Make(WindowBackend backend);

} // namespace vornak
