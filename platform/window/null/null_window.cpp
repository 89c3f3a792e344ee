#include "platform/window/null/null_window.h"

namespace vornak {

PlatformStatus NullWindow::Create(const WindowDesc& desc) {
    if (desc.client.width <= 0 || desc.client.height <= 0)
        return PlatformStatus::Failure("window size must be positive");
    m_exists = true;
    m_client = desc.client;
    m_style = desc.style;
    m_fullscreen = desc.fullscreen;
    m_caption = desc.caption;
    WindowMessage sized; // a new window is told its size, as on the system the engine was written for
    sized.type = WindowMessageType::Size;
    sized.width = m_client.width;
    sized.height = m_client.height;
    m_injected.push_back(sized);
    return PlatformStatus::Success();
}

void NullWindow::Destroy() {
    m_exists = false;
    m_injected.clear();
}

int32_t NullWindow::FrameHeight(WindowStyle style) const {
    return style == WindowStyle::Borderless ? 0 : m_frame_height;
}

void NullWindow::SetPosition(int32_t x, int32_t y) {
    m_client.x = x;
    m_client.y = y;
}

void NullWindow::SetClientSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    m_client.width = width;
    m_client.height = height;
}

void NullWindow::SetSizeLimits(WindowPoint minimum, WindowPoint maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
}

void NullWindow::WarpMouse(int32_t x, int32_t y) {
    m_cursor_position = {m_client.x + x, m_client.y + y};
}

PlatformStatus NullWindow::SetClipboardText(const std::string& utf8) {
    m_clipboard = utf8;
    return PlatformStatus::Success();
}

void NullWindow::SetMonitors(std::vector<WindowRect> monitors) {
    if (!monitors.empty()) m_monitors = std::move(monitors);
}

void NullWindow::Poll(std::vector<WindowMessage>& out) {
    while (!m_injected.empty()) {
        Deliver(out, m_injected.front());
        m_injected.pop_front();
    }
}

} // namespace vornak
