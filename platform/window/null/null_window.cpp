#include "platform/window/null/null_window.h"

namespace vornak {

WindowResult NullWindow::create(const WindowDesc& desc) {
    if (desc.client.width <= 0 || desc.client.height <= 0) return WindowResult::Fail("window size must be positive");
    exists_ = true;
    client_ = desc.client;
    style_ = desc.style;
    fullscreen_ = desc.fullscreen;
    caption_ = desc.caption;
    WindowMessage sized; // a new window is told its size, as on the system the engine was written for
    sized.type = WindowMessageType::Size;
    sized.width = client_.width;
    sized.height = client_.height;
    injected_.push_back(sized);
    return {};
}

void NullWindow::destroy() {
    exists_ = false;
    injected_.clear();
}

int32_t NullWindow::frameHeight(WindowStyle style) const {
    return style == WindowStyle::Borderless ? 0 : frame_height_;
}

void NullWindow::setPosition(int32_t x, int32_t y) {
    client_.x = x;
    client_.y = y;
}

void NullWindow::setClientSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    client_.width = width;
    client_.height = height;
}

void NullWindow::setSizeLimits(WindowPoint minimum, WindowPoint maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void NullWindow::warpMouse(int32_t x, int32_t y) { cursor_position_ = {client_.x + x, client_.y + y}; }

WindowResult NullWindow::setClipboardText(const std::string& utf8) {
    clipboard_ = utf8;
    return {};
}

void NullWindow::setMonitors(std::vector<WindowRect> monitors) {
    if (!monitors.empty()) monitors_ = std::move(monitors);
}

void NullWindow::poll(std::vector<WindowMessage>& out) {
    while (!injected_.empty()) {
        deliver(out, injected_.front());
        injected_.pop_front();
    }
}

} // namespace vornak
