#pragma once

#include <deque>

#include "platform/window/window.h"

namespace vornak {

/// A window that exists only as state: used by -headless and by tests. Messages reach the engine
/// only when injected; the display, monitors and frame size are settable; the clipboard is kept
/// in memory for the process.
class NullWindow final : public PlatformWindow {
  public:
    PlatformStatus Create(const WindowDesc& desc) override;
    void Destroy() override;
    bool Exists() const override { return m_exists; }

    WindowRect DisplayBounds() const override { return m_monitors.front(); }
    bool BoundsWindows() const override { return m_bounds_windows; }
    std::vector<WindowRect> Monitors() const override { return m_monitors; }
    int32_t FrameHeight(WindowStyle style) const override;

    WindowRect ClientRect() const override { return m_exists ? m_client : WindowRect{}; }
    void SetPosition(int32_t x, int32_t y) override;
    void SetClientSize(int32_t width, int32_t height) override;
    void SetFullscreen(bool on) override { m_fullscreen = on; }
    void SetSizeLimits(WindowPoint minimum, WindowPoint maximum) override;
    void SetCaption(const std::string& utf8) override { m_caption = utf8; }
    void BringToFront() override {}

    void SetCursor(SystemCursor cursor) override { m_cursor = cursor; }
    void CaptureMouse(bool on) override { m_captured = on; }
    WindowPoint CursorScreenPosition() const override { return m_cursor_position; }
    void WarpMouse(int32_t x, int32_t y) override;

    bool ClipboardHasText() const override { return !m_clipboard.empty(); }
    std::string ClipboardText() const override { return m_clipboard; }
    PlatformStatus SetClipboardText(const std::string& utf8) override;

    bool NumLockOn() const override { return m_num_lock; }

    /// Queues a message as if the system had sent it; the next pump delivers it.
    void Inject(const WindowMessage& message) { m_injected.push_back(message); }
    /// Replaces the monitor list; the first is the display the window is on. Empty lists are ignored.
    void SetMonitors(std::vector<WindowRect> monitors);
    void SetFrameHeight(int32_t height) { m_frame_height = height; }
    /// Stands for a display that shows no window (offscreen drawing) when false.
    void SetBoundsWindows(bool bounds) { m_bounds_windows = bounds; }

    bool Fullscreen() const { return m_fullscreen; }
    const std::string& Caption() const { return m_caption; }
    SystemCursor Cursor() const { return m_cursor; }
    bool MouseCaptured() const { return m_captured; }
    WindowPoint MinimumSize() const { return m_minimum; }
    WindowPoint MaximumSize() const { return m_maximum; }
    WindowStyle Style() const { return m_style; }

  protected:
    void Poll(std::vector<WindowMessage>& out) override;
    void ToggleNumLock() override { m_num_lock = !m_num_lock; }

  private:
    bool m_exists = false;
    bool m_fullscreen = false;
    bool m_captured = false;
    bool m_num_lock = false;
    bool m_bounds_windows = true;
    WindowPoint m_minimum, m_maximum; ///< as given; 0 or less is no limit
    WindowStyle m_style = WindowStyle::Fixed;
    WindowRect m_client;
    std::vector<WindowRect> m_monitors{WindowRect{0, 0, 1920, 1080}};
    int32_t m_frame_height = kStandardFrameHeight;
    std::string m_caption;
    std::string m_clipboard;
    SystemCursor m_cursor = SystemCursor::Arrow;
    WindowPoint m_cursor_position;
    std::deque<WindowMessage> m_injected;
};

} // namespace vornak
