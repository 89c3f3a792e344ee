// Which pipeline states let Mesa's software rasteriser (llvmpipe) take its 8-bit "linear" paths
// for full-screen textured quads. Each run draws kQuads quads that cover a 640 x 360 target, the
// texture mapped one texel per pixel as the engine composes its scene surfaces, and waits for the
// rasteriser. "Engine" is the state the device drew sprites with before its textures were stored
// as B8G8R8A8; every other entry changes one thing from it or from "Fastest" (the cheapest
// combination), so the figures show what each part of the state costs. The items are pixels:
// compare the entries of one run, never figures of different runs on a loaded machine.
//
// What Mesa 22.3 showed here: the paths need both the sampled texture and the target stored as
// B8G8R8A8, which only an unsized GL_RGBA made from GL_BGRA bytes gives (GL_RGBA8 stays R8G8B8A8
// whatever the upload); a depth-stencil buffer attached to the target turns them off even when
// nothing tests it; a scissor does not. On them a constant vertex colour is cheaper than one that
// varies, a shader that takes the texture as is cheaper than one that tints it, and blending
// costs as much again as the rest. A shader that reads gl_FragCoord (the "Guard" entries: a
// factor of exactly 1, an add of nothing, a discard of no fragment, a derivative) is drawn on
// the general path as fast as with LP_PERF=no_rast_linear; one that multiplies by a uniform is
// not. A partial colour mask keeps the linear path (which then ignores the mask).
#include "platform/gpu/opengl/gl_context.h"
#include "platform/gpu/opengl/gl_functions.h"
#include "platform/gpu/opengl/gl_program.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vornak::gpu {
namespace {

constexpr int kWidth = 640, kHeight = 360, kQuads = 4;

enum class Blend { None, Over, OverOneAlpha, Additive };
enum class Shader {
    Builtin,
    BuiltinNoDepthVarying,
    TextureTimesColour,
    TextureOnly,
    BuiltinGeneralPath,       ///< the variant the device draws with where the linear path is not exact
    BuiltinGeneralPathAffine, ///< that variant as the device draws positions of w = 1 with it
    // The built-in textured shader with one more statement that leaves its colour as it is:
    GuardDiscard,    ///< discards fragments left of the target (none)
    GuardFragCoord,  ///< adds a vanishing multiple of gl_FragCoord.w
    GuardUniform,    ///< multiplies by a uniform of 1
    GuardDerivative, ///< adds a vanishing multiple of a derivative
};

/// How a texture's storage is asked for, and what Mesa makes of it.
enum class Storage {
    Rgba8,     ///< GL_RGBA8 from GL_RGBA bytes: R8G8B8A8
    Rgba8Bgra, ///< GL_RGBA8 from GL_BGRA bytes: still R8G8B8A8
    RgbaBgra,  ///< unsized GL_RGBA from GL_BGRA bytes: B8G8R8A8
};

struct Variant {
    const char* name;
    Storage texture = Storage::Rgba8;
    Storage target = Storage::Rgba8;
    Blend blend = Blend::Over;
    Shader shader = Shader::Builtin;
    bool linear_filter = true;
    bool depth_test = false;
    bool varying_colour = false; ///< corners of different colours rather than all white
    bool scissor = false;        ///< a scissor test over the whole target, as the engine's device keeps on
    bool depth_attached = false; ///< a depth-stencil buffer attached to the target, not tested
    bool partial_mask = false;   ///< green left out of the colour mask
};

constexpr Storage kRgba = Storage::Rgba8, kBgra = Storage::RgbaBgra;
constexpr Variant kEngine{"Engine"};
constexpr Variant kFastest{"Fastest", kBgra, kBgra, Blend::None, Shader::TextureOnly, false};

constexpr std::array kVariants = {
    kEngine,
    Variant{"Engine/SizedBgraUpload", Storage::Rgba8Bgra, Storage::Rgba8Bgra},
    Variant{"Engine/BgraTexture", kBgra},
    Variant{"Engine/BgraTarget", kRgba, kBgra},
    Variant{"Engine/Bgra", kBgra, kBgra},
    Variant{"Engine/Bgra/NoBlend", kBgra, kBgra, Blend::None},
    Variant{"Engine/Bgra/OneAlphaBlend", kBgra, kBgra, Blend::OverOneAlpha},
    Variant{"Engine/Bgra/Additive", kBgra, kBgra, Blend::Additive},
    Variant{"Engine/Bgra/NoDepthVarying", kBgra, kBgra, Blend::Over, Shader::BuiltinNoDepthVarying},
    Variant{"Engine/Bgra/PlainTextureTimesColour", kBgra, kBgra, Blend::Over, Shader::TextureTimesColour},
    Variant{"Engine/Bgra/TextureOnly", kBgra, kBgra, Blend::Over, Shader::TextureOnly},
    Variant{"Engine/Bgra/Nearest", kBgra, kBgra, Blend::Over, Shader::Builtin, false},
    Variant{"Engine/Bgra/VaryingColour", kBgra, kBgra, Blend::Over, Shader::Builtin, true, false, true},
    Variant{"Engine/Bgra/Scissor", kBgra, kBgra, Blend::Over, Shader::Builtin, true, false, false, true},
    Variant{"Engine/Bgra/DepthAttached", kBgra, kBgra, Blend::Over, Shader::Builtin, true, false, false,
            false, true},
    Variant{"Engine/Bgra/DepthTest", kBgra, kBgra, Blend::Over, Shader::Builtin, true, true},
    kFastest,
    Variant{"Fastest/RgbaTexture", kRgba, kBgra, Blend::None, Shader::TextureOnly, false},
    Variant{"Fastest/RgbaTarget", kBgra, kRgba, Blend::None, Shader::TextureOnly, false},
    Variant{"Fastest/Linear", kBgra, kBgra, Blend::None, Shader::TextureOnly, true},
    Variant{"Fastest/Builtin", kBgra, kBgra, Blend::None, Shader::Builtin, false},
    Variant{"Engine/Bgra/GeneralPath", kBgra, kBgra, Blend::Over, Shader::BuiltinGeneralPath},
    Variant{"Engine/Bgra/GeneralPathAffine", kBgra, kBgra, Blend::Over, Shader::BuiltinGeneralPathAffine},
    Variant{"Engine/Bgra/GuardDiscard", kBgra, kBgra, Blend::Over, Shader::GuardDiscard},
    Variant{"Engine/Bgra/GuardFragCoord", kBgra, kBgra, Blend::Over, Shader::GuardFragCoord},
    Variant{"Engine/Bgra/GuardUniform", kBgra, kBgra, Blend::Over, Shader::GuardUniform},
    Variant{"Engine/Bgra/GuardDerivative", kBgra, kBgra, Blend::Over, Shader::GuardDerivative},
    Variant{"Engine/Bgra/PartialMask", kBgra, kBgra, Blend::Over, Shader::Builtin, true, false, false, false,
            false, true},
    Variant{"Fastest/GuardDiscard", kBgra, kBgra, Blend::None, Shader::GuardDiscard, false},
    Variant{"Fastest/GuardFragCoord", kBgra, kBgra, Blend::None, Shader::GuardFragCoord, false},
    Variant{"Fastest/GuardUniform", kBgra, kBgra, Blend::None, Shader::GuardUniform, false},
    Variant{"Fastest/GuardDerivative", kBgra, kBgra, Blend::None, Shader::GuardDerivative, false},
};

constexpr char kPlainVertex[] = R"(#version 330 core
in vec3 a_position;
in vec4 a_colour;
in vec2 a_uv;
uniform mat4 u_world_view_projection;
out vec4 v_colour;
out vec2 v_uv;
void main() {
    gl_Position = u_world_view_projection * vec4(a_position, 1.0);
    v_colour = a_colour;
    v_uv = a_uv;
}
)";
constexpr char kTextureTimesColour[] = R"(#version 330 core
in vec4 v_colour;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() { o_colour = v_colour * texture(u_texture, v_uv); }
)";
constexpr char kTextureOnly[] = R"(#version 330 core
in vec4 v_colour;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() { o_colour = texture(u_texture, v_uv); }
)";

/// The engine's built-in fragment shader with the depth varying its vertex shader feeds removed.
std::string BuiltinWithoutDepthVarying() {
    std::string fragment = BuiltinFragmentSource(kBuiltinTextured);
    const std::string line = "in float v_view_depth;\n";
    fragment.erase(fragment.find(line), line.size());
    return fragment;
}

struct Context {
    std::unique_ptr<GlContext> context;
    GlFunctions gl;
};

Context& SharedContext() {
    static Context shared = [] {
        Context c;
        PlatformResult<std::unique_ptr<GlContext>> made = CreateEglSurfacelessContext();
        if (!made) {
            std::fprintf(stderr, "No surfaceless context: %s\n", made.Message().c_str());
            std::exit(1);
        }
        c.context = std::move(made).Value();
        if (PlatformStatus s = c.gl.Load(c.context->Loader()); !s) {
            std::fprintf(stderr, "OpenGL functions missing: %s\n", s.Message().c_str());
            std::exit(1);
        }
        return c;
    }();
    return shared;
}

/// Every object one variant draws with, made for it and deleted after it.
class Pipeline {
  public:
    Pipeline(const GlFunctions& gl, const Variant& v) : m_gl(gl) {
        MakeTexture(v);
        MakeTarget(v);
        MakeProgram(v);
        MakeVertices(v);
        SetState(v);
    }
    ~Pipeline() {
        m_gl.glDeleteProgram(m_program.program);
        m_gl.glDeleteBuffers(1, &m_buffer);
        m_gl.glDeleteVertexArrays(1, &m_vertex_array);
        m_gl.glDeleteFramebuffers(1, &m_framebuffer);
        m_gl.glDeleteRenderbuffers(1, &m_depth);
        const GLuint textures[] = {m_texture, m_target};
        m_gl.glDeleteTextures(2, textures);
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    bool Ready() const { return m_program.program != 0 && m_complete; }

    void DrawFrame() {
        m_gl.glClear(GL_COLOR_BUFFER_BIT | (m_depth ? GL_DEPTH_BUFFER_BIT : 0u));
        for (int quad = 0; quad < kQuads; ++quad)
            m_gl.glDrawArrays(GL_TRIANGLES, 0, 6);
        m_gl.glFinish();
    }

  private:
    /// One level of storage, the engine's RGBA bytes (or none) uploaded into it.
    void Allocate(Storage storage, const uint8_t* pixels) {
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        const GLint internal = storage == Storage::RgbaBgra ? GL_RGBA : GL_RGBA8;
        const GLenum format = storage == Storage::Rgba8 ? GL_RGBA : GL_BGRA;
        m_gl.glTexImage2D(GL_TEXTURE_2D, 0, internal, kWidth, kHeight, 0, format, GL_UNSIGNED_BYTE, nullptr);
        if (pixels)
            m_gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }

    void MakeTexture(const Variant& v) {
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>((i * 37) ^ (i >> 9));
        m_gl.glGenTextures(1, &m_texture);
        m_gl.glBindTexture(GL_TEXTURE_2D, m_texture);
        Allocate(v.texture, pixels.data());
    }

    void MakeTarget(const Variant& v) {
        m_gl.glGenTextures(1, &m_target);
        m_gl.glBindTexture(GL_TEXTURE_2D, m_target);
        Allocate(v.target, nullptr);
        m_gl.glGenFramebuffers(1, &m_framebuffer);
        m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_target, 0);
        if (v.depth_test || v.depth_attached) {
            m_gl.glGenRenderbuffers(1, &m_depth);
            m_gl.glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
            m_gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
            m_gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                           m_depth);
        }
        m_complete = m_gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        m_gl.glBindTexture(GL_TEXTURE_2D, m_texture);
    }

    void MakeProgram(const Variant& v) {
        const std::string builtin = BuiltinFragmentSource(kBuiltinTextured);
        const std::string builtin_vertex = BuiltinVertexSource(kBuiltinTextured);
        const std::string no_depth = BuiltinWithoutDepthVarying();
        ShaderSource source{builtin_vertex, builtin};
        if (v.shader == Shader::BuiltinNoDepthVarying) source = {kPlainVertex, no_depth};
        if (v.shader == Shader::TextureTimesColour) source = {kPlainVertex, kTextureTimesColour};
        if (v.shader == Shader::TextureOnly) source = {kPlainVertex, kTextureOnly};
        const std::string general = BuiltinFragmentSource(kBuiltinTextured | kBuiltinGeneralPath);
        if (v.shader == Shader::BuiltinGeneralPath) source = {builtin_vertex, general};
        constexpr unsigned kAffine = kBuiltinTextured | kBuiltinGeneralPath | kBuiltinAffine;
        const std::string affine_vertex = BuiltinVertexSource(kAffine);
        const std::string affine = BuiltinFragmentSource(kAffine);
        if (v.shader == Shader::BuiltinGeneralPathAffine) source = {affine_vertex, affine};
        std::string guarded = builtin;
        const std::string tail = "    o_colour = colour;\n";
        const char* guards[] = {"    if (gl_FragCoord.x < -1.0) discard;\n    o_colour = colour;\n",
                                "    o_colour = colour + vec4(gl_FragCoord.w * 1e-30);\n",
                                "    o_colour = colour * u_fog_colour.a;\n",
                                "    o_colour = colour + vec4(dFdx(v_uv.x) * 1e-30);\n"};
        if (v.shader >= Shader::GuardDiscard) {
            guarded.replace(guarded.find(tail), tail.size(),
                            guards[static_cast<int>(v.shader) - static_cast<int>(Shader::GuardDiscard)]);
            source = {builtin_vertex, guarded};
        }
        PlatformResult<GlProgram> program = BuildGlProgram(m_gl, source);
        if (!program) {
            std::fprintf(stderr, "%s: %s\n", v.name, program.Message().c_str());
            return;
        }
        m_program = program.Value();
    }

    void MakeVertices(const Variant& v) {
        const float w = kWidth, h = kHeight;
        const PackedColour white = 0xFFFFFFFF;
        const PackedColour corners[4] = {white, v.varying_colour ? 0xFF80C0FFu : white,
                                         v.varying_colour ? 0xC0FFFF80u : white,
                                         v.varying_colour ? 0xFFFF8080u : white};
        const SpriteVertex quad[6] = {{0, 0, corners[0], 0, 0, 0}, {1, 0, corners[1], w, 0, 0},
                                      {0, 1, corners[2], 0, h, 0}, {1, 0, corners[1], w, 0, 0},
                                      {1, 1, corners[3], w, h, 0}, {0, 1, corners[2], 0, h, 0}};
        m_gl.glGenVertexArrays(1, &m_vertex_array);
        m_gl.glBindVertexArray(m_vertex_array);
        m_gl.glGenBuffers(1, &m_buffer);
        m_gl.glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        m_gl.glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
        constexpr GLsizei stride = sizeof(SpriteVertex);
        m_gl.glEnableVertexAttribArray(kAttributePosition);
        m_gl.glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride,
                                   at(offsetof(SpriteVertex, x)));
        m_gl.glEnableVertexAttribArray(kAttributeColour);
        m_gl.glVertexAttribPointer(kAttributeColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                   at(offsetof(SpriteVertex, colour)));
        m_gl.glEnableVertexAttribArray(kAttributeUv);
        m_gl.glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, stride,
                                   at(offsetof(SpriteVertex, u)));
    }

    void SetState(const Variant& v) {
        m_gl.glViewport(0, 0, kWidth, kHeight);
        m_gl.glScissor(0, 0, kWidth, kHeight);
        if (v.scissor)
            m_gl.glEnable(GL_SCISSOR_TEST);
        else
            m_gl.glDisable(GL_SCISSOR_TEST);
        m_gl.glBindSampler(0, 0);
        const GLint filter = v.linear_filter ? GL_LINEAR : GL_NEAREST;
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (v.blend == Blend::None)
            m_gl.glDisable(GL_BLEND);
        else
            m_gl.glEnable(GL_BLEND);
        if (v.blend == Blend::Over)
            m_gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                                     GL_ONE_MINUS_SRC_ALPHA);
        if (v.blend == Blend::OverOneAlpha)
            m_gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (v.blend == Blend::Additive) m_gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE);
        if (v.depth_test) {
            m_gl.glEnable(GL_DEPTH_TEST);
            m_gl.glDepthFunc(GL_LEQUAL);
        } else {
            m_gl.glDisable(GL_DEPTH_TEST);
        }
        m_gl.glUseProgram(m_program.program);
        // Pixels to clip space, row 0 at the top.
        const float w = kWidth, h = kHeight;
        const float projection[16] = {2 / w, 0, 0, 0, 0, -2 / h, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        m_gl.glUniformMatrix4fv(m_program.world_view_projection, 1, GL_FALSE, projection);
        if (m_program.world_view >= 0) m_gl.glUniformMatrix4fv(m_program.world_view, 1, GL_FALSE, identity);
        m_gl.glUniform1i(m_program.texture, 0);
        if (m_program.fog_colour >= 0) m_gl.glUniform4f(m_program.fog_colour, 0, 0, 0, 1);
        if (v.partial_mask)
            m_gl.glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
        else
            m_gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        m_gl.glClearColor(0, 0, 0, 1);
    }

    const GlFunctions& m_gl;
    GlProgram m_program;
    GLuint m_texture = 0, m_target = 0, m_framebuffer = 0, m_depth = 0;
    GLuint m_vertex_array = 0, m_buffer = 0;
    bool m_complete = false;
};

void BM_FullScreenQuads(benchmark::State& state, const Variant& variant) {
    Context& shared = SharedContext();
    Pipeline pipeline(shared.gl, variant);
    if (!pipeline.Ready()) {
        state.SkipWithError("pipeline incomplete");
        return;
    }
    pipeline.DrawFrame(); // compiles the rasteriser's variant before the timing
    for (auto _ : state)
        pipeline.DrawFrame();
    state.SetItemsProcessed(state.iterations() * kQuads * kWidth * kHeight);
}

const bool kRegistered = [] {
    for (const Variant& variant : kVariants)
        benchmark::RegisterBenchmark((std::string("BM_FullScreenQuads/") + variant.name).c_str(),
                                     BM_FullScreenQuads, variant)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

} // namespace
} // namespace vornak::gpu
