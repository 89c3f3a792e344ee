/*
 * Declares the SDL2 backend of the PlatformWindow contract. Make yields the object before any
 * window exists, and Create makes the window afterwards. The base class's Pump calls Poll, and the
 * private translation helpers append to that same output list.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/window/window.h"

// Forward declarations spare includers the SDL headers, so this class may use these types only
// through pointers and references.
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

    PlatformStatus Create(const WindowDesc& desc) override;
    void Destroy() override;
    bool Exists() const override { return m_window != nullptr; }

    WindowRect DisplayBounds() const override;
    bool BoundsWindows() const override;
    std::vector<WindowRect> Monitors() const override;
    WindowDpi DisplayDpi() const override;
    int32_t FrameHeight(WindowStyle style) const override;

    WindowRect ClientRect() const override;
    void SetPosition(int32_t x, int32_t y) override;
    void SetClientSize(int32_t width, int32_t height) override;
    void SetFullscreen(bool on) override;
    void SetSizeLimits(WindowPoint minimum, WindowPoint maximum) override;
    void SetCaption(const std::string& utf8) override;
    void BringToFront() override;

    void SetCursor(SystemCursor cursor) override;
    void CaptureMouse(bool on) override;
    WindowPoint CursorScreenPosition() const override;
    void WarpMouse(int32_t x, int32_t y) override;

    bool ClipboardHasText() const override;
    std::string ClipboardText() const override;
    PlatformStatus SetClipboardText(const std::string& utf8) override;

    bool NumLockOn() const override;
    NativeWindow OpenGlWindow() const override;

  protected:
    void Poll(std::vector<WindowMessage>& out) override;
    void ToggleNumLock() override;

  private:
    // std::default_delete cannot delete the incomplete SDL_Cursor, and SDL's cursors must be
    // released through SDL in any case.
    struct CursorFree {
        void operator()(SDL_Cursor* cursor) const;
    };

    // Private, so outside code has to go through Make; std::make_unique cannot reach it either.
    Sdl2Window() = default;
    void Translate(const SDL_Event& event, std::vector<WindowMessage>& out);
    void TranslateWindowEvent(const SDL_Event& event, std::vector<WindowMessage>& out);
    void DeliverText(const char* utf8, std::vector<WindowMessage>& out);
    void DeliverSize(WindowSizeKind kind, std::vector<WindowMessage>& out);

    // Null while no window exists; a raw pointer, so nothing frees it implicitly.
    SDL_Window* m_window = nullptr;
    /// The window was made for OpenGL.
    bool m_opengl = false;
    bool m_sent_creation_size = false;
    // Fifteen slots match the SystemCursor values, Arrow at 0 to SizeAll at 14; keep the two in
    // step.
    std::array<std::unique_ptr<SDL_Cursor, CursorFree>, 15> m_cursors;
};

} // namespace vornak
