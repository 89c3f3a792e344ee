/*
 * Completes backend messages and injected keys, and makes the chosen backend. Both kinds of input
 * pass through Deliver, which updates the key and focus state before appending. After a pump that
 * state therefore reflects the whole batch, not the message the caller is currently handling.
 */
#include "platform/window/window.h"

#include "platform/window/null/null_window.h"
#include "platform/window/sdl2/sdl2_window.h"

namespace vornak {

namespace {

/// The left-hand code of a Shift, Control or Alt key; 0 for any other key.
int32_t LeftSideCode(int32_t key) {
    switch (key) {
    case vk::kShift:
        return vk::kLShift;
    case vk::kControl:
        return vk::kLControl;
    case vk::kMenu:
        return vk::kLMenu;
    default:
        return 0;
    }
}

// These four codes equal their ASCII control characters (8, 9, 13, 27), which is why Deliver can
// cast the key to a character.
bool TranslatesToCharacter(int32_t key) {
    return key == vk::kBack || key == vk::kTab || key == vk::kReturn || key == vk::kEscape;
}

} // namespace

void PlatformWindow::Pump(std::vector<WindowMessage>& out) {
    Poll(out);
    for (const WindowMessage& message : m_sent)
        Deliver(out, message);
    m_sent.clear();
}

void PlatformWindow::SendKey(int32_t key, bool down) {
    WindowMessage message;
    message.type = down ? WindowMessageType::KeyDown : WindowMessageType::KeyUp;
    message.key = key;
    m_sent.push_back(message);
    // Flips at once, while the key message waits for the next pump; the release flips nothing.
    if (down && key == vk::kNumLock) ToggleNumLock();
}

void PlatformWindow::NoteKey(const WindowMessage& message, bool down) {
    // Keeps the index inside the 256 entries; Deliver still appends such a message.
    if (message.key < 0 || message.key >= 256) return;
    const int32_t left = LeftSideCode(message.key);
    if (left == 0) {
        m_keyDown[message.key] = down;
        return;
    }
    // Each right-hand code is the left one plus 1: right Control is 0xA2 + 1 = 0xA3.
    m_keyDown[left + (message.rightSide ? 1 : 0)] = down;
    // With both Shifts down, releasing the left clears 0xA0, but 0xA1 keeps the generic 0x10 down.
    m_keyDown[message.key] = m_keyDown[left] || m_keyDown[left + 1];
}

void PlatformWindow::Deliver(std::vector<WindowMessage>& out, WindowMessage message) {
    switch (message.type) {
    case WindowMessageType::KeyDown:
    case WindowMessageType::KeyUp: {
        const bool down = message.type == WindowMessageType::KeyDown;
        // Alt's own press is tested by key because NoteKey has not recorded it yet.
        message.system = IsKeyDown(vk::kMenu) || message.key == vk::kMenu || message.key == vk::kF10;
        // Must precede NoteKey, or every key-down would count as a repeat.
        if (down) message.repeat = message.repeat || IsKeyDown(message.key);
        NoteKey(message, down);
        out.push_back(message);
        // Alt+Enter yields only its key message, while a held Enter yields a character per repeat.
        if (down && !message.system && TranslatesToCharacter(message.key)) {
            WindowMessage typed;
            typed.type = WindowMessageType::Char;
            typed.character = static_cast<char32_t>(message.key);
            out.push_back(typed);
        }
        return;
    }
    case WindowMessageType::FocusGained:
        m_hasFocus = true;
        break;
    case WindowMessageType::FocusLost:
        m_hasFocus = false;
        m_keyDown.fill(0); // keys released elsewhere never reach this window
        break;
    default:
        break;
    }
    out.push_back(message);
}

PlatformResult<std::unique_ptr<PlatformWindow>> PlatformWindow_Make(WindowBackend backend) {
    switch (backend) {
    case WindowBackend::Sdl2:
        return Sdl2Window::Make();
    case WindowBackend::Null:
        return std::unique_ptr<PlatformWindow>(std::make_unique<NullWindow>());
    }
    return PlatformStatus::Failure("Unknown window backend");
}

} // namespace vornak
