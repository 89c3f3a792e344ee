/*
 * Makes an OpenGL 3.3 core context on an existing SDL window and wraps it as a GlContext.
 * CreateSdlGlContext checks the window, creates the context and makes it current before handing it
 * over, so the caller can use it at once. The wrapper owns the context and deletes it, but only
 * borrows the window, which therefore has to outlive it.
 */
#include "platform/gpu/opengl/gl_context.h"

#include <SDL.h>

#include <string>

namespace vornak::gpu {

namespace {

void* LoadSdlProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

class SdlGlContext final : public GlContext {
  public:
    SdlGlContext(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context) {}
    ~SdlGlContext() override { SDL_GL_DeleteContext(m_context); }

    GlFunctions::ProcLoader Loader() const override { return &LoadSdlProc; }
    bool HasWindow() const override { return true; }
    void DrawableSize(int* width, int* height) const override {
        SDL_GL_GetDrawableSize(m_window, width, height);
    }
    PlatformStatus SetSwapInterval(int interval) override {
        // SDL takes 0 for no wait, 1 for vertical sync and -1 for adaptive sync, which some
        // drivers refuse.
        if (SDL_GL_SetSwapInterval(interval) != 0)
            return PlatformStatus::Failure(std::string("Swap interval ") + std::to_string(interval) +
                                           " not supported: " + SDL_GetError());
        return PlatformStatus::Success();
    }
    void SwapBuffers() override { SDL_GL_SwapWindow(m_window); }

  private:
    SDL_Window* m_window;
    SDL_GLContext m_context;
};

} // namespace

PlatformResult<std::unique_ptr<GlContext>> CreateSdlGlContext(const NativeWindow& native) {
    if (!native) return PlatformStatus::Failure("No window for the OpenGL context");
    if (native.library != NativeWindow::Library::Sdl2)
        return PlatformStatus::Failure("The window is not an SDL window");
    // The handle carries no type, so the library check above has to come before this cast.
    SDL_Window* window = static_cast<SDL_Window*>(native.handle);
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL))
        return PlatformStatus::Failure("The window was not created for OpenGL");
    // SDL reads these attributes while it creates a context, so they have to be set before that
    // call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return PlatformStatus::Failure(std::string("OpenGL 3.3 core context: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        // The error text is copied first, since deleting the context may replace it.
        std::string message = std::string("SDL_GL_MakeCurrent: ") + SDL_GetError();
        SDL_GL_DeleteContext(context);
        return PlatformStatus::Failure(message);
    }
    return std::unique_ptr<GlContext>(new SdlGlContext(window, context));
}

} // namespace vornak::gpu
