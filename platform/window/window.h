#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/native_window.h"
#include "platform/base/platform_result.h"
#include "platform/window/window_message.h"

/// The platform window contract: the one top-level window, its display, the cursor, the clipboard
/// and the event pump. Backends: sdl2/ (the real window; SDL's offscreen driver in tests) and null/
/// (no window at all, for -headless; messages can be injected). All calls are main-thread only.
namespace vornak {

enum class WindowStyle : uint8_t {
    Borderless, ///< pop-up without caption or frame
    Resizable,  ///< overlapped window with a sizing frame
    Fixed,      ///< caption, system menu and minimise box, no sizing
};

/// The standard cursors the engine offers, in the order of its cursor table.
enum class SystemCursor : uint8_t {
    Arrow, None, Cross, IBeam, SizeNESW, SizeNS, SizeNWSE, SizeWE,
    UpArrow, Wait, Hand, No, AppStarting, Help, SizeAll,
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
};

class PlatformWindow {
  public:
    virtual ~PlatformWindow() = default;

    virtual PlatformStatus create(const WindowDesc& desc) = 0;
    virtual void destroy() = 0;
    virtual bool exists() const = 0;

    /// Bounds of the display the window is on (the primary display before it exists).
    virtual WindowRect displayBounds() const = 0;
    /// Desktop rectangle of every monitor, primary first.
    virtual std::vector<WindowRect> monitors() const = 0;
    /// The dots per inch of the display the window is on; 96 by 96 when the system cannot tell.
    virtual WindowDpi displayDpi() const { return {}; }
    /// Height a frame of `style` adds above and below the client area (caption and borders).
    virtual int32_t frameHeight(WindowStyle style) const = 0;

    /// The client area: screen position and size. Zero size while no window exists.
    virtual WindowRect clientRect() const = 0;
    virtual void setPosition(int32_t x, int32_t y) = 0;
    virtual void setClientSize(int32_t width, int32_t height) = 0;
    virtual void setFullscreen(bool on) = 0;
    /// Limits the client size the user can drag the window to; a limit of 0 or less means none.
    virtual void setSizeLimits(WindowPoint minimum, WindowPoint maximum) = 0;
    virtual void setCaption(const std::string& utf8) = 0;
    /// Shows the window and brings it in front of the others without keeping it on top.
    virtual void bringToFront() = 0;

    virtual void setCursor(SystemCursor cursor) = 0;
    virtual void captureMouse(bool on) = 0;
    virtual WindowPoint cursorScreenPosition() const = 0;
    /// Moves the system cursor to a client position.
    virtual void warpMouse(int32_t x, int32_t y) = 0;

    virtual bool clipboardHasText() const = 0;
    /// The clipboard's text as UTF-8; empty when it holds none or cannot be read.
    virtual std::string clipboardText() const = 0;
    /// Replaces the clipboard's content; an empty text clears it.
    virtual PlatformStatus setClipboardText(const std::string& utf8) = 0;

    /// The Num Lock toggle as the system keeps it.
    virtual bool numLockOn() const = 0;

    /// The window made for OpenGL, which the graphics device presents into; none when there is
    /// none (no window, the null backend, drivers without a display).
    virtual NativeWindow openGlWindow() const { return {}; }

    /// Whether the window has the keyboard focus.
    bool hasFocus() const { return m_hasFocus; }
    /// Whether the key is down as of the messages pumped so far (the asynchronous key state).
    /// The generic Shift, Control and Alt codes are down while either side is.
    bool isKeyDown(int32_t key) const { return key >= 0 && key < 256 && m_keyDown[key] != 0; }

    /// Appends the messages that arrived since the last pump, in order, then the keys sent.
    void pump(std::vector<WindowMessage>& out);
    /// Sends a key event as the system's input injection does: it arrives as a real key message
    /// at the next pump, and a Num Lock press flips the Num Lock toggle.
    void sendKey(int32_t key, bool down);

  protected:
    /// Backend part of `pump`: hands each translated message to `deliver`.
    virtual void poll(std::vector<WindowMessage>& out) = 0;
    /// Flips the system's Num Lock toggle.
    virtual void toggleNumLock() = 0;

    /// Completes a translated message as the system would and appends it: marks key messages
    /// sent with Alt held (or for F10) as system keys, keeps the key state and follows a key-down
    /// of Backspace, Tab, Enter or Escape with its character, as key translation does.
    void deliver(std::vector<WindowMessage>& out, WindowMessage message);

  private:
    void noteKey(const WindowMessage& message, bool down);

    std::array<uint8_t, 256> m_keyDown{};
    std::vector<WindowMessage> m_sent;
    bool m_hasFocus = true;
};

/// Caption plus top and bottom sizing frame of a captioned window at 96 DPI on the system the engine
/// was written for. Backends that cannot measure a frame before the window exists report this.
constexpr int32_t kStandardFrameHeight = 23 + 2 * 4;

enum class WindowBackend : uint8_t { Sdl2, Null };

/// Makes the platform window of the given backend (the window itself is made by `create`).
/// The SDL backend starts SDL's video subsystem here and can fail.
PlatformResult<std::unique_ptr<PlatformWindow>> PlatformWindow_Make(WindowBackend backend);

} // namespace vornak
