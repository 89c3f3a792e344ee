/*
 * Draws batches of textured quads with raw OpenGL in a surfaceless EGL context, and times such
 * frames next to those of a device supplied as a function. Make saves the current context,
 * switches to its own and sets up target, program, vertex layout, texture and fixed state once;
 * DrawFrame relies on those bindings and sets none of them again. The destructor frees the objects
 * and switches back. Both timing functions settle the allocator first, then run only frames inside
 * the timed loop.
 */
#include "bench/gpu/plain_gl_quads.h"

#include "platform/gpu/opengl/gl_functions.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace vornak::bench {

using gpu::SpriteVertex;

// Object names start at 0, which the glDelete calls ignore, so the destructor can run after a Make
// that stopped half way.
struct PlainGlQuads::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    /// What was current before (the device's context), made current again at the end.
    EGLContext previous = EGL_NO_CONTEXT;
    EGLSurface previous_draw = EGL_NO_SURFACE, previous_read = EGL_NO_SURFACE;
    gpu::GlFunctions gl;
    bool loaded = false;
    GLuint framebuffer = 0, colour = 0, depth_stencil = 0;
    GLuint program = 0, vertex_array = 0, buffer = 0, texture = 0;
};

namespace {

void* LoadEgl(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

const char* const kVertexShader =
    "#version 330 core\nin vec3 p; in vec4 c; in vec2 t; uniform mat4 m; out vec4 vc; out vec2 vt;\n"
    "void main() { gl_Position = m * vec4(p, 1.0); vc = c; vt = t; }\n";
const char* const kFragmentShader =
    "#version 330 core\nin vec4 vc; in vec2 vt; uniform sampler2D s; out vec4 o;\n"
    "void main() { o = vc * texture(s, vt); }\n";

/// The program of the two shaders with p, c and t at attributes 0, 1 and 2; 0 when it does not link.
GLuint LinkProgram(const gpu::GlFunctions& gl) {
    GLuint program = gl.glCreateProgram();
    for (auto [kind, text] :
         {std::pair{GL_VERTEX_SHADER, kVertexShader}, std::pair{GL_FRAGMENT_SHADER, kFragmentShader}}) {
        GLuint shader = gl.glCreateShader(kind);
        gl.glShaderSource(shader, 1, &text, nullptr);
        gl.glCompileShader(shader);
        gl.glAttachShader(program, shader);
        gl.glDeleteShader(shader);
    }
    // Locations take effect at the next link, so they are bound before it, and must match the
    // indices SetVertexLayout enables.
    gl.glBindAttribLocation(program, 0, "p");
    gl.glBindAttribLocation(program, 1, "c");
    gl.glBindAttribLocation(program, 2, "t");
    gl.glLinkProgram(program);
    // A shader that failed to compile makes the link fail too, so this one check covers both
    // stages.
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    gl.glDeleteProgram(program);
    return 0;
}

/// A framebuffer of RGBA8 colour and depth-stencil renderbuffers; false when it is incomplete.
bool MakeTarget(PlainGlQuads::State& s, int width, int height) {
    const gpu::GlFunctions& gl = s.gl;
    gl.glGenRenderbuffers(1, &s.colour);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, s.colour);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.glGenRenderbuffers(1, &s.depth_stencil);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, s.depth_stencil);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl.glGenFramebuffers(1, &s.framebuffer);
    // Stays bound after return: without a surface the context has no default framebuffer to draw
    // to, so the clears and draws of DrawFrame land here.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.colour);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                 s.depth_stencil);
    return gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The array and buffer stay bound for DrawFrame. An attribute pointer records the buffer bound at
// the time of the call, so the buffer is bound first; DrawFrame later replaces that buffer's
// storage but keeps its name, which leaves the layout valid.
void SetVertexLayout(PlainGlQuads::State& s) {
    const gpu::GlFunctions& gl = s.gl;
    gl.glGenVertexArrays(1, &s.vertex_array);
    gl.glBindVertexArray(s.vertex_array);
    gl.glGenBuffers(1, &s.buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    const GLsizei stride = sizeof(SpriteVertex);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
    gl.glEnableVertexAttribArray(1);
    // Normalised, so the bytes 0 to 255 reach the shader as 0.0 to 1.0: 0xFF gives 1.0 and leaves
    // the texel unchanged when multiplied.
    gl.glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                             reinterpret_cast<void*>(offsetof(SpriteVertex, colour)));
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
}

void SetTexture(PlainGlQuads::State& s, int size, const uint8_t* pixels, bool linear) {
    const gpu::GlFunctions& gl = s.gl;
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindSampler(0, 0); // filtering from the texture's own parameters
    gl.glGenTextures(1, &s.texture);
    gl.glBindTexture(GL_TEXTURE_2D, s.texture);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void SetPipeline(const gpu::GlFunctions& gl, GLuint program, int width, int height) {
    gl.glViewport(0, 0, width, height);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_STENCIL_TEST);
    gl.glDisable(GL_CULL_FACE);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glEnable(GL_BLEND);
    // Alpha is blended with the same factors as colour, so source alpha is also multiplied by
    // itself: 0.5 over an opaque target leaves 0.5 * 0.5 + 1 * 0.5 = 0.75.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Has to come before the glUniform calls, which write to the program in use.
    gl.glUseProgram(program);
    // Screen pixels to clip space, row 0 of the target at the top as the device draws it.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Column by column, as OpenGL reads it untransposed, with the translation in the last four. At
    // 1280 x 720, x = 1280 gives 1280 * 2 / 1280 - 1 = 1, and y = 0 gives -1, which is row 0 of
    // the framebuffer.
    const float projection[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "m"), 1, GL_FALSE, projection);
    gl.glUniform1i(gl.glGetUniformLocation(program, "s"), 0);
    gl.glClearColor(0, 0, 0, 1);
}

} // namespace

std::unique_ptr<PlainGlQuads> PlainGlQuads::Make(benchmark::State& state, int width, int height, int size,
                                                 const uint8_t* pixels, bool linear) {
    auto s = std::make_unique<State>();
    // On the display of the device's context, which stays as it is.
    s->display = eglGetCurrentDisplay();
    s->previous = eglGetCurrentContext();
    s->previous_draw = eglGetCurrentSurface(EGL_DRAW);
    s->previous_read = eglGetCurrentSurface(EGL_READ);
    if (s->display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_API)) {
        state.SkipWithError("no current EGL display");
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    // No config is named because the context is only used without surfaces, and no share context,
    // so its object names are separate from the device's.
    s->context = eglCreateContext(s->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (s->context == EGL_NO_CONTEXT) {
        state.SkipWithError("eglCreateContext failed");
        return nullptr;
    }
    // From here the destructor puts the device's context back.
    std::unique_ptr<PlainGlQuads> quads(new PlainGlQuads(std::move(s)));
    // The unique_ptr s is empty after the move, so the state is reached through the object. A
    // failed step below returns null and leaves the cleanup to the destructor.
    State& made = *quads->m_state;
    if (!eglMakeCurrent(made.display, EGL_NO_SURFACE, EGL_NO_SURFACE, made.context)) {
        state.SkipWithError("eglMakeCurrent failed");
        return nullptr;
    }
    made.loaded = static_cast<bool>(made.gl.Load(&LoadEgl));
    if (!made.loaded) {
        state.SkipWithError("OpenGL functions missing");
        return nullptr;
    }
    if (!MakeTarget(made, width, height)) {
        state.SkipWithError("framebuffer incomplete");
        return nullptr;
    }
    made.program = LinkProgram(made.gl);
    if (made.program == 0) {
        state.SkipWithError("program does not link");
        return nullptr;
    }
    SetVertexLayout(made);
    SetTexture(made, size, pixels, linear);
    SetPipeline(made.gl, made.program, width, height);
    return quads;
}

PlainGlQuads::PlainGlQuads(std::unique_ptr<State> state) : m_state(std::move(state)) {}

PlainGlQuads::~PlainGlQuads() {
    State& s = *m_state;
    // Names belong to a context, so deleting while another one is current could hit that context's
    // objects. The deletes are also skipped when the function pointers did not load.
    if (s.loaded && eglGetCurrentContext() == s.context) {
        const gpu::GlFunctions& gl = s.gl;
        gl.glDeleteTextures(1, &s.texture);
        gl.glDeleteBuffers(1, &s.buffer);
        gl.glDeleteVertexArrays(1, &s.vertex_array);
        gl.glDeleteProgram(s.program);
        gl.glDeleteFramebuffers(1, &s.framebuffer);
        gl.glDeleteRenderbuffers(1, &s.colour);
        gl.glDeleteRenderbuffers(1, &s.depth_stencil);
    }
    // Switches away first, since EGL puts off destroying a context while it is current.
    eglMakeCurrent(s.display, s.previous_draw, s.previous_read, s.previous);
    eglDestroyContext(s.display, s.context);
}

// Needs this object's context current and a batch above 0, since the loop advances by it; a
// multiple of 3 keeps triangles whole across draws. With 60 vertices and a batch of 24 the draws
// take 24, 24 and 12. Empty vertices still clear and finish.
void PlainGlQuads::DrawFrame(std::span<const SpriteVertex> vertices, size_t batch) {
    const gpu::GlFunctions& gl = m_state->gl;
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (size_t first = 0; first < vertices.size(); first += batch) {
        const size_t count = std::min(batch, vertices.size() - first);
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(SpriteVertex)),
                        vertices.data() + first, GL_STREAM_DRAW);
        gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    }
    gl.glFinish();
}

void SettleAllocatorOnce(const std::function<void()>& device_frame,
                         const std::function<void(int frames)>& baseline_lifetime) {
    static bool settled = false;
    if (settled) return;
    // Set before drawing, so later calls return at once, even with other frames or after a
    // baseline that could not be made.
    settled = true;
    constexpr int kFrames = 8;
    for (int frame = 0; frame < kFrames; ++frame)
        device_frame();
    baseline_lifetime(kFrames);
}

void FinishCurrentContext() {
    static const auto finish = reinterpret_cast<PFNGLFINISHPROC>(eglGetProcAddress("glFinish"));
    finish();
}

namespace {

std::unique_ptr<PlainGlQuads> MakePlain(benchmark::State& state, const QuadFrames& f) {
    return PlainGlQuads::Make(state, f.width, f.height, f.texture_size, f.pixels, f.linear);
}

void Settle(benchmark::State& state, const QuadFrames& f) {
    SettleAllocatorOnce(f.device_frame, [&](int frames) {
        // Lives only inside this callback: leaving it destroys the baseline and makes the device's
        // context current again before timing.
        std::unique_ptr<PlainGlQuads> plain = MakePlain(state, f);
        for (int frame = 0; plain != nullptr && frame < frames; ++frame)
            plain->DrawFrame(f.vertices, f.batch);
    });
}

} // namespace

void TimeDeviceFrames(benchmark::State& state, const QuadFrames& frames) {
    Settle(state, frames);
    for (auto _ : state)
        frames.device_frame();
    // Counts items, not frames: 100 iterations of 10,000 items report 1,000,000.
    state.SetItemsProcessed(state.iterations() * frames.items);
}

void TimePlainFrames(benchmark::State& state, const QuadFrames& frames) {
    Settle(state, frames);
    // Made outside the timed loop, so setup is not measured. Its context stays current for the
    // whole loop, and the device's returns when this goes out of scope.
    std::unique_ptr<PlainGlQuads> plain = MakePlain(state, frames);
    if (plain == nullptr) return;
    for (auto _ : state)
        plain->DrawFrame(frames.vertices, frames.batch);
    state.SetItemsProcessed(state.iterations() * frames.items);
}

} // namespace vornak::bench
