#pragma once

#include "platform/base/native_window.h"
#include "platform/base/platform_result.h"
#include "platform/gpu/opengl/gl_functions.h"

#include <memory>

namespace vornak::gpu {

/// An OpenGL 3.3 core context, current on the calling thread from creation to destruction.
class GlContext {
  public:
    virtual ~GlContext() = default;
    virtual GlFunctions::ProcLoader Loader() const = 0;
    /// True when frames are shown on a window's default framebuffer.
    virtual bool HasWindow() const = 0;
    /// Size of the window's default framebuffer in pixels; 0 x 0 without a window.
    virtual void DrawableSize(int* width, int* height) const = 0;
    virtual PlatformStatus SetSwapInterval(int interval) = 0;
    virtual void SwapBuffers() = 0;
};

/// A context without any surface, through EGL's surfaceless platform (Mesa); rendering goes to
/// framebuffer objects only.
PlatformResult<std::unique_ptr<GlContext>> CreateEglSurfacelessContext();

/// Learns the driver's code (MutexTeardown_LearnDriverAround) from the vendor string of a
/// surfaceless context made for the purpose, then ends the context and, with the driver learned,
/// the display, which the rasterizer read its settings for when it was made; a context current
/// on the thread already is learned from instead. Fails, saying why, where no such context could
/// be made (with the EGL error) or its driver was not learned.
PlatformStatus LearnSurfacelessDriver();

/// A context on an SDL window created with SDL_WINDOW_OPENGL; the window must outlive it.
PlatformResult<std::unique_ptr<GlContext>> CreateSdlGlContext(const NativeWindow& window);

} // namespace vornak::gpu
