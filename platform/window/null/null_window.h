#pragma once

#include <deque>

#include "platform/window/window.h"

namespace vornak {

/// A window that exists only as state: used by -headless and by tests. Messages reach the engine
/// only when injected; the display, monitors and frame size are settable; the clipboard is kept
/// in memory for the process.
class NullWindow final : public PlatformWindow {
  public:
    PlatformStatus create(const WindowDesc& desc) override;
    void destroy() override;
    bool exists() const override { return m_exists; }

    WindowRect displayBounds() const override { return m_monitors.front(); }
    std::vector<WindowRect> monitors() const override { return m_monitors; }
    int32_t frameHeight(WindowStyle style) const override;

    WindowRect clientRect() const override { return m_exists ? m_client : WindowRect{}; }
    void setPosition(int32_t x, int32_t y) override;
    void setClientSize(int32_t width, int32_t height) override;
    void setFullscreen(bool on) override { m_fullscreen = on; }
    void setSizeLimits(WindowPoint minimum, WindowPoint maximum) override;
    void setCaption(const std::string& utf8) override { m_caption = utf8; }
    void bringToFront() override {}

    void setCursor(SystemCursor cursor) override { m_cursor = cursor; }
    void captureMouse(bool on) override { m_captured = on; }
    WindowPoint cursorScreenPosition() const override { return m_cursor_position; }
    void warpMouse(int32_t x, int32_t y) override;

    bool clipboardHasText() const override { return !m_clipboard.empty(); }
    std::string clipboardText() const override { return m_clipboard; }
    PlatformStatus setClipboardText(const std::string& utf8) override;

    bool numLockOn() const override { return m_num_lock; }

    /// Queues a message as if the system had sent it; the next pump delivers it.
    void inject(const WindowMessage& message) { m_injected.push_back(message); }
    /// Replaces the monitor list; the first is the display the window is on. Empty lists are ignored.
    void setMonitors(std::vector<WindowRect> monitors);
    void setFrameHeight(int32_t height) { m_frame_height = height; }

    bool fullscreen() const { return m_fullscreen; }
    const std::string& caption() const { return m_caption; }
    SystemCursor cursor() const { return m_cursor; }
    bool mouseCaptured() const { return m_captured; }
    WindowPoint minimumSize() const { return m_minimum; }
    WindowPoint maximumSize() const { return m_maximum; }
    WindowStyle style() const { return m_style; }

  protected:
    void poll(std::vector<WindowMessage>& out) override;
    void toggleNumLock() override { m_num_lock = !m_num_lock; }

  private:
    bool m_exists = false;
    bool m_fullscreen = false;
    bool m_captured = false;
    bool m_num_lock = false;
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
