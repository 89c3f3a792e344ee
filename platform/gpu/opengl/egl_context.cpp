#include "platform/gpu/opengl/gl_context.h"
#include "platform/gpu/opengl/mutex_teardown.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <charconv>
#include <cstring>
#include <string>

namespace vornak::gpu {

namespace {

/// The errors EGL itself defines, by name.
struct NamedEglError {
    EGLint code;
    const char* name;
};
constexpr NamedEglError kEglErrors[] = {
    {EGL_SUCCESS, "EGL_SUCCESS"},
    {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED"},
    {EGL_BAD_ACCESS, "EGL_BAD_ACCESS"},
    {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},
    {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE"},
    {EGL_BAD_CONFIG, "EGL_BAD_CONFIG"},
    {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT"},
    {EGL_BAD_CURRENT_SURFACE, "EGL_BAD_CURRENT_SURFACE"},
    {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY"},
    {EGL_BAD_MATCH, "EGL_BAD_MATCH"},
    {EGL_BAD_NATIVE_PIXMAP, "EGL_BAD_NATIVE_PIXMAP"},
    {EGL_BAD_NATIVE_WINDOW, "EGL_BAD_NATIVE_WINDOW"},
    {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER"},
    {EGL_BAD_SURFACE, "EGL_BAD_SURFACE"},
    {EGL_CONTEXT_LOST, "EGL_CONTEXT_LOST"},
};

/// That the EGL call `what` failed, with the error EGL gives for it.
std::string EglError(const char* what) {
    const EGLint error = eglGetError();
    for (const NamedEglError& named : kEglErrors)
        if (named.code == error) return std::string(what) + " failed with " + named.name;
    // An extension's.
    char code[8];
    std::to_chars_result end = std::to_chars(code, code + sizeof code, error, 16);
    return std::string(what) + " failed with EGL error 0x" + std::string(code, end.ptr);
}

bool HasClientExtension(const char* name) {
    const char* list = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + length, name))
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

// The surfaceless platform needs neither a display server nor a GPU device node; without the
// extension the default display still honours EGL_PLATFORM=surfaceless.
EGLDisplay OpenSurfacelessDisplay() {
    if (HasClientExtension("EGL_MESA_platform_surfaceless")) {
        auto get_platform_display =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (get_platform_display)
            return get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

void* LoadEglProc(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

class EglSurfacelessContext final : public GlContext {
  public:
    EglSurfacelessContext(EGLDisplay display, EGLContext context) : m_display(display), m_context(context) {}
    ~EglSurfacelessContext() override {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
        // The display stays initialised for the rest of the process and a later device reuses
        // it: terminating it unloads Mesa's driver, which leaves allocations behind that leak
        // checkers then cannot attribute.
    }

    GlFunctions::ProcLoader Loader() const override { return &LoadEglProc; }
    bool HasWindow() const override { return false; }
    void DrawableSize(int* width, int* height) const override { *width = *height = 0; }
    PlatformStatus SetSwapInterval(int interval) override {
        return interval == 0 ? PlatformStatus::Success()
                             : PlatformStatus::Failure("No display to synchronise with offscreen");
    }
    void SwapBuffers() override {}

  private:
    EGLDisplay m_display;
    EGLContext m_context;
};

/// Makes an OpenGL 3.3 core context on the surfaceless display and makes it current.
PlatformStatus MakeSurfacelessCurrent(EGLDisplay* made_display, EGLContext* made_context) {
    EGLDisplay display = OpenSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return PlatformStatus::Failure(EglError("eglGetPlatformDisplay (surfaceless)"));
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return PlatformStatus::Failure(EglError("eglInitialize"));
    if (!eglBindAPI(EGL_OPENGL_API)) {
        std::string message = EglError("eglBindAPI(OpenGL)");
        eglTerminate(display);
        return PlatformStatus::Failure(message);
    }
    const EGLint context_attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                         3,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         3,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};
    // No surface is ever made, so no config is needed (EGL_KHR_no_config_context, core in Mesa).
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, context_attributes);
    if (context == EGL_NO_CONTEXT) {
        std::string message = EglError("eglCreateContext(OpenGL 3.3 core)");
        eglTerminate(display);
        return PlatformStatus::Failure(message);
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        std::string message = EglError("eglMakeCurrent(surfaceless)");
        eglDestroyContext(display, context);
        eglTerminate(display);
        return PlatformStatus::Failure(message);
    }
    *made_display = display;
    *made_context = context;
    return PlatformStatus::Success();
}

PlatformStatus LearnCurrentContextsDriver() {
    const auto get_string = reinterpret_cast<PFNGLGETSTRINGPROC>(eglGetProcAddress("glGetString"));
    if (get_string == nullptr) return PlatformStatus::Failure("the GL driver's context has no glGetString");
    return MutexTeardown_LearnDriverAround(get_string(GL_VENDOR));
}

} // namespace

PlatformResult<std::unique_ptr<GlContext>> CreateEglSurfacelessContext() {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    if (PlatformStatus made = MakeSurfacelessCurrent(&display, &context); !made) return made;
    return std::unique_ptr<GlContext>(new EglSurfacelessContext(display, context));
}

PlatformStatus LearnSurfacelessDriver() {
    // A context current on the thread already (a device's) is the driver's: learned from, and
    // left as it is.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) return LearnCurrentContextsDriver();
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    if (PlatformStatus made = MakeSurfacelessCurrent(&display, &context); !made)
        return PlatformStatus::Failure("no surfaceless context could be made to learn the GL driver from: " +
                                       made.Message());
    PlatformStatus learned = LearnCurrentContextsDriver();
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    // Ended, so that the next display made reads the rasterizer's settings afresh; the learned
    // driver stays loaded, and that display gets the same library. A driver not learned is left
    // as a device leaves it (~EglSurfacelessContext), its settings those the learner ran with.
    if (learned) eglTerminate(display);
    return learned;
}

} // namespace vornak::gpu
