#include "platform/window/sdl2/sdl2_window.h"

#include <SDL.h>

#include <cstring>

#include "platform/window/sdl2/sdl2_keymap.h"

namespace vornak {

namespace {

/// False for the drivers that draw no window on a screen (offscreen, dummy): their one display
/// is a fixed 1024 x 768 that no screen stands behind.
bool DriverShowsWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

SDL_SystemCursor SdlCursorOf(SystemCursor cursor) {
    switch (cursor) {
    case SystemCursor::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case SystemCursor::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::SizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::SizeNS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::SizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::SizeWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::Hand:
        return SDL_SYSTEM_CURSOR_HAND;
    case SystemCursor::No:
        return SDL_SYSTEM_CURSOR_NO;
    case SystemCursor::AppStarting:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    case SystemCursor::SizeAll:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    default:
        return SDL_SYSTEM_CURSOR_ARROW; // SDL has no up-arrow or help cursor
    }
}

int32_t EngineButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return kMouseLeft;
    case SDL_BUTTON_RIGHT:
        return kMouseRight;
    case SDL_BUTTON_MIDDLE:
        return kMouseMiddle;
    default:
        return 0;
    }
}

WindowRect RectOf(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

} // namespace

void Sdl2Window::CursorFree::operator()(SDL_Cursor* cursor) const {
    SDL_FreeCursor(cursor);
}

PlatformResult<std::unique_ptr<PlatformWindow>> Sdl2Window::Make() {
    // Fingers arrive as touch messages only; the engine decides which one acts as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return PlatformStatus::Failure(std::string("SDL video start failed: ") + SDL_GetError());
    return std::unique_ptr<PlatformWindow>(new Sdl2Window());
}

Sdl2Window::~Sdl2Window() {
    Destroy();
    for (auto& cursor : m_cursors)
        cursor.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PlatformStatus Sdl2Window::Create(const WindowDesc& desc) {
    if (m_window) return PlatformStatus::Failure("the window exists already");
    Uint32 flags = desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (desc.style == WindowStyle::Borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (desc.style == WindowStyle::Resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Drivers without a display (offscreen, dummy) get no OpenGL window: the graphics device
    // then draws through its own surfaceless context.
    const bool displayed = DriverShowsWindows();
    if (desc.fullscreen && displayed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = nullptr;
    if (displayed)
        m_window = SDL_CreateWindow(desc.caption.c_str(), desc.client.x, desc.client.y, desc.client.width,
                                    desc.client.height, flags | SDL_WINDOW_OPENGL);
    m_opengl = m_window != nullptr;
    if (!m_window)
        m_window = SDL_CreateWindow(desc.caption.c_str(), desc.client.x, desc.client.y, desc.client.width,
                                    desc.client.height, flags);
    if (!m_window)
        return PlatformStatus::Failure(std::string("SDL window creation failed: ") + SDL_GetError());
    SDL_StartTextInput();
    m_sent_creation_size = false;
    return PlatformStatus::Success();
}

void Sdl2Window::Destroy() {
    if (!m_window) return;
    SDL_StopTextInput();
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    m_opengl = false;
}

WindowRect Sdl2Window::DisplayBounds() const {
    const int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return {};
    return RectOf(bounds);
}

bool Sdl2Window::BoundsWindows() const {
    return DriverShowsWindows();
}

std::vector<WindowRect> Sdl2Window::Monitors() const {
    std::vector<WindowRect> list;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0) list.push_back(RectOf(bounds));
    }
    return list;
}

WindowDpi Sdl2Window::DisplayDpi() const {
    const int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
    float diagonal = 0, horizontal = 0, vertical = 0;
    // Drivers without the figure (offscreen, some X servers) fail or answer 0.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &diagonal, &horizontal, &vertical) != 0 ||
        horizontal <= 0 || vertical <= 0)
        return {};
    return {horizontal, vertical};
}

int32_t Sdl2Window::FrameHeight(WindowStyle style) const {
    if (style == WindowStyle::Borderless) return 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (m_window && SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) == 0 && top > 0)
        return top + bottom;
    return kStandardFrameHeight;
}

WindowRect Sdl2Window::ClientRect() const {
    if (!m_window) return {};
    WindowRect rect;
    SDL_GetWindowPosition(m_window, &rect.x, &rect.y);
    SDL_GetWindowSize(m_window, &rect.width, &rect.height);
    return rect;
}

void Sdl2Window::SetPosition(int32_t x, int32_t y) {
    if (m_window) SDL_SetWindowPosition(m_window, x, y);
}

void Sdl2Window::SetClientSize(int32_t width, int32_t height) {
    if (m_window && width > 0 && height > 0) SDL_SetWindowSize(m_window, width, height);
}

void Sdl2Window::SetFullscreen(bool on) {
    // Without a screen to fill, a fullscreen window keeps the size the game gave it.
    if (m_window && DriverShowsWindows())
        SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Sdl2Window::SetSizeLimits(WindowPoint minimum, WindowPoint maximum) {
    if (!m_window) return;
    // SDL refuses limits of 0; the smallest and a size no display reaches mean "none".
    constexpr int kNoMaximum = 16384;
    SDL_SetWindowMinimumSize(m_window, minimum.x > 0 ? minimum.x : 1, minimum.y > 0 ? minimum.y : 1);
    SDL_SetWindowMaximumSize(m_window, maximum.x > 0 ? maximum.x : kNoMaximum,
                             maximum.y > 0 ? maximum.y : kNoMaximum);
}

void Sdl2Window::SetCaption(const std::string& utf8) {
    if (m_window) SDL_SetWindowTitle(m_window, utf8.c_str());
}

void Sdl2Window::BringToFront() {
    if (!m_window) return;
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
}

void Sdl2Window::SetCursor(SystemCursor cursor) {
    if (cursor == SystemCursor::None) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    auto& slot = m_cursors[static_cast<size_t>(cursor)];
    if (!slot) slot.reset(SDL_CreateSystemCursor(SdlCursorOf(cursor)));
    if (slot) SDL_SetCursor(slot.get());
    SDL_ShowCursor(SDL_ENABLE);
}

void Sdl2Window::CaptureMouse(bool on) {
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); // unsupported by some drivers; the clicks still arrive
}

WindowPoint Sdl2Window::CursorScreenPosition() const {
    WindowPoint point;
    SDL_GetGlobalMouseState(&point.x, &point.y);
    return point;
}

void Sdl2Window::WarpMouse(int32_t x, int32_t y) {
    if (m_window) SDL_WarpMouseInWindow(m_window, x, y);
}

bool Sdl2Window::ClipboardHasText() const {
    return SDL_HasClipboardText() == SDL_TRUE;
}

std::string Sdl2Window::ClipboardText() const {
    char* text = SDL_GetClipboardText(); // never null: empty on failure
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

PlatformStatus Sdl2Window::SetClipboardText(const std::string& utf8) {
    if (SDL_SetClipboardText(utf8.c_str()) != 0)
        return PlatformStatus::Failure(std::string("clipboard write failed: ") + SDL_GetError());
    return PlatformStatus::Success();
}

NativeWindow Sdl2Window::OpenGlWindow() const {
    if (!m_opengl) return {};
    return {NativeWindow::Library::Sdl2, m_window};
}

bool Sdl2Window::NumLockOn() const {
    return (SDL_GetModState() & KMOD_NUM) != 0;
}

void Sdl2Window::ToggleNumLock() {
    SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() ^ KMOD_NUM));
}

void Sdl2Window::Poll(std::vector<WindowMessage>& out) {
    if (m_window && !m_sent_creation_size) {
        m_sent_creation_size =
            true; // a new window is told its size, as on the system the engine was written for
        DeliverSize(WindowSizeKind::Restored, out);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Translate(event, out);
}

void Sdl2Window::DeliverSize(WindowSizeKind kind, std::vector<WindowMessage>& out) {
    WindowMessage message;
    message.type = WindowMessageType::Size;
    message.sizeKind = kind;
    if (kind != WindowSizeKind::Minimised) SDL_GetWindowSize(m_window, &message.width, &message.height);
    Deliver(out, message);
}

void Sdl2Window::DeliverText(const char* utf8, std::vector<WindowMessage>& out) {
    const size_t bytes = SDL_strlen(utf8);
    char* wide = SDL_iconv_string("UTF-32LE", "UTF-8", utf8, bytes + 1);
    if (!wide) return;
    const auto* units = reinterpret_cast<const unsigned char*>(wide);
    for (size_t i = 0;; i += 4) {
        const char32_t code = units[i] | (units[i + 1] << 8) | (units[i + 2] << 16) |
                              (static_cast<char32_t>(units[i + 3]) << 24);
        if (code == 0) break;
        WindowMessage message;
        message.type = WindowMessageType::Char;
        message.character = code;
        Deliver(out, message);
    }
    SDL_free(wide);
}

void Sdl2Window::TranslateWindowEvent(const SDL_Event& event, std::vector<WindowMessage>& out) {
    WindowMessage message;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        message.type = WindowMessageType::Close;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        message.type = WindowMessageType::FocusGained;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        message.type = WindowMessageType::FocusLost;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        DeliverSize((SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED) ? WindowSizeKind::Maximised
                                                                          : WindowSizeKind::Restored,
                    out);
        return;
    case SDL_WINDOWEVENT_MAXIMIZED:
        DeliverSize(WindowSizeKind::Maximised, out);
        return;
    case SDL_WINDOWEVENT_MINIMIZED:
        DeliverSize(WindowSizeKind::Minimised, out);
        return;
    default:
        return;
    }
    Deliver(out, message);
}

void Sdl2Window::Translate(const SDL_Event& event, std::vector<WindowMessage>& out) {
    WindowMessage message;
    switch (event.type) {
    case SDL_QUIT:
        message.type = WindowMessageType::Close;
        break;
    case SDL_WINDOWEVENT:
        if (m_window) TranslateWindowEvent(event, out);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        message.type = event.type == SDL_KEYDOWN ? WindowMessageType::KeyDown : WindowMessageType::KeyUp;
        message.key = Sdl2_VirtualKey(event.key.keysym.sym, event.key.keysym.scancode, message.rightSide);
        message.repeat = event.key.repeat != 0;
        if (message.key == 0) return;
        break;
    case SDL_TEXTINPUT:
        DeliverText(event.text.text, out);
        return;
    case SDL_MOUSEMOTION:
        message.type = WindowMessageType::MouseMove;
        message.x = event.motion.x;
        message.y = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        message.type =
            event.type == SDL_MOUSEBUTTONDOWN ? WindowMessageType::ButtonDown : WindowMessageType::ButtonUp;
        message.button = EngineButtonOf(event.button.button);
        message.x = event.button.x;
        message.y = event.button.y;
        if (message.button == 0) return;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!m_window) return;
        message.type = event.type == SDL_FINGERDOWN ? WindowMessageType::TouchDown
                       : event.type == SDL_FINGERUP ? WindowMessageType::TouchUp
                                                    : WindowMessageType::TouchMove;
        message.touchId = event.tfinger.fingerId;
        int width = 0, height = 0;
        SDL_GetWindowSize(m_window, &width, &height);
        // Finger positions come normalised to the window.
        message.x = static_cast<int32_t>(event.tfinger.x * static_cast<float>(width));
        message.y = static_cast<int32_t>(event.tfinger.y * static_cast<float>(height));
        break;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.y == 0) return; // sideways scrolling is a different message
        message.type = WindowMessageType::Wheel;
        message.wheelDelta = event.wheel.y * 120 * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
        break;
    default:
        return;
    }
    Deliver(out, message);
}

} // namespace vornak
