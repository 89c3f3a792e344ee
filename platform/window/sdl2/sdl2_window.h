#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/window/window.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace vornak {

/// The main window on SDL2. Owns the video subsystem from `Make` to destruction.
class Sdl2Window final : public PlatformWindow {
  public:
    /// Starts SDL's video subsystem, which can fail.
    static PlatformResult<std::unique_ptr<PlatformWindow>> Make();
    ~Sdl2Window() override;

    PlatformStatus create(const WindowDesc& desc) override;
    void destroy() override;
    bool exists() const override { return m_window != nullptr; }

    WindowRect displayBounds() const override;
    std::vector<WindowRect> monitors() const override;
    WindowDpi displayDpi() const override;
    int32_t frameHeight(WindowStyle style) const override;

    WindowRect clientRect() const override;
    void setPosition(int32_t x, int32_t y) override;
    void setClientSize(int32_t width, int32_t height) override;
    void setFullscreen(bool on) override;
    void setSizeLimits(WindowPoint minimum, WindowPoint maximum) override;
    void setCaption(const std::string& utf8) override;
    void bringToFront() override;

    void setCursor(SystemCursor cursor) override;
    void captureMouse(bool on) override;
    WindowPoint cursorScreenPosition() const override;
    void warpMouse(int32_t x, int32_t y) override;

    bool clipboardHasText() const override;
    std::string clipboardText() const override;
    PlatformStatus setClipboardText(const std::string& utf8) override;

    bool numLockOn() const override;
    NativeWindow openGlWindow() const override;

  protected:
    void poll(std::vector<WindowMessage>& out) override;
    void toggleNumLock() override;

  private:
    struct CursorFree {
        void operator()(SDL_Cursor* cursor) const;
    };

    Sdl2Window() = default;
    void translate(const SDL_Event& event, std::vector<WindowMessage>& out);
    void translateWindowEvent(const SDL_Event& event, std::vector<WindowMessage>& out);
    void deliverText(const char* utf8, std::vector<WindowMessage>& out);
    void deliverSize(WindowSizeKind kind, std::vector<WindowMessage>& out);

    SDL_Window* m_window = nullptr;
    /// The window was made for OpenGL.
    bool m_opengl = false;
    bool m_sent_creation_size = false;
    std::array<std::unique_ptr<SDL_Cursor, CursorFree>, 15> m_cursors;
};

} // namespace vornak
