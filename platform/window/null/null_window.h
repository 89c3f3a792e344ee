#pragma once

#include <deque>

#include "platform/window/window.h"

namespace vornak {

/// A window that exists only as state: used by -headless and by tests. Messages reach the engine
/// only when injected; the display, monitors and frame size are settable; the clipboard is kept
/// in memory for the process.
class NullWindow final : public PlatformWindow {
  public:
    WindowResult create(const WindowDesc& desc) override;
    void destroy() override;
    bool exists() const override { return exists_; }

    WindowRect displayBounds() const override { return monitors_.front(); }
    std::vector<WindowRect> monitors() const override { return monitors_; }
    int32_t frameHeight(WindowStyle style) const override;

    WindowRect clientRect() const override { return exists_ ? client_ : WindowRect{}; }
    void setPosition(int32_t x, int32_t y) override;
    void setClientSize(int32_t width, int32_t height) override;
    void setFullscreen(bool on) override { fullscreen_ = on; }
    void setSizeLimits(WindowPoint minimum, WindowPoint maximum) override;
    void setCaption(const std::string& utf8) override { caption_ = utf8; }
    void bringToFront() override {}

    void setCursor(SystemCursor cursor) override { cursor_ = cursor; }
    void captureMouse(bool on) override { captured_ = on; }
    WindowPoint cursorScreenPosition() const override { return cursor_position_; }
    void warpMouse(int32_t x, int32_t y) override;

    bool clipboardHasText() const override { return !clipboard_.empty(); }
    std::string clipboardText() const override { return clipboard_; }
    WindowResult setClipboardText(const std::string& utf8) override;

    bool numLockOn() const override { return num_lock_; }

    /// Queues a message as if the system had sent it; the next pump delivers it.
    void inject(const WindowMessage& message) { injected_.push_back(message); }
    /// Replaces the monitor list; the first is the display the window is on. Empty lists are ignored.
    void setMonitors(std::vector<WindowRect> monitors);
    void setFrameHeight(int32_t height) { frame_height_ = height; }

    bool fullscreen() const { return fullscreen_; }
    const std::string& caption() const { return caption_; }
    SystemCursor cursor() const { return cursor_; }
    bool mouseCaptured() const { return captured_; }
    WindowPoint minimumSize() const { return minimum_; }
    WindowPoint maximumSize() const { return maximum_; }
    WindowStyle style() const { return style_; }

  protected:
    void poll(std::vector<WindowMessage>& out) override;
    void toggleNumLock() override { num_lock_ = !num_lock_; }

  private:
    bool exists_ = false;
    bool fullscreen_ = false;
    bool captured_ = false;
    bool num_lock_ = false;
    WindowPoint minimum_, maximum_; ///< as given; 0 or less is no limit
    WindowStyle style_ = WindowStyle::Fixed;
    WindowRect client_;
    std::vector<WindowRect> monitors_{WindowRect{0, 0, 1920, 1080}};
    int32_t frame_height_ = kStandardFrameHeight;
    std::string caption_;
    std::string clipboard_;
    SystemCursor cursor_ = SystemCursor::Arrow;
    WindowPoint cursor_position_;
    std::deque<WindowMessage> injected_;
};

} // namespace vornak
