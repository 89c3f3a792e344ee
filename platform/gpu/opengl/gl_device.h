#pragma once

#include "platform/gpu/gpu.h"
#include "platform/gpu/opengl/gl_context.h"
#include "platform/gpu/opengl/gl_functions.h"
#include "platform/gpu/opengl/gl_program.h"
#include "platform/gpu/opengl/texel_copy.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vornak::gpu {

/// The OpenGL 3.3 core device. Every target, the back buffer included, is a framebuffer object
/// whose row 0 is the top row: the shaders' clip space is flipped vertically (folded into the
/// uploaded world-view-projection matrix), so viewports, scissors, texture rows and read-back all
/// count rows from the top as the engine does. With a window, Present copies the back buffer to
/// the window (flipping it back) and swaps.
class GlDevice final : public GpuDevice {
  public:
    /// Takes the context (current on this thread) and makes a back buffer of the given size.
    static PlatformResult<std::unique_ptr<GlDevice>> Make(std::unique_ptr<GlContext> context, int width,
                                                          int height);
    ~GlDevice() override;

  private:
    struct TextureObjects {
        /// 0 for a render target made without pixels until something must be stored in it (see
        /// NeedColour); till then it reads and samples as the zero it holds.
        GLuint texture = 0;
        GLuint framebuffer = 0;   ///< Render targets only.
        GLuint depth_stencil = 0; ///< Once a draw into a target with depth tests it.
        TextureFormat format = TextureFormat::Rgba8;
        int width = 0;
        int height = 0;
    };

    GlDevice(std::unique_ptr<GlContext> context, const GlFunctions& gl, int max_texture_size);
    PlatformStatus Init(int width, int height);
    PlatformStatus CheckGlError(const char* what);
    PlatformStatus AllocateBackBuffer(int width, int height);
    /// Gives `texture` one level of colour storage of `format`, bound as the current texture,
    /// filled with `pixels` when there are any.
    void AllocateColour(GLuint texture, TextureFormat format, int width, int height, const uint8_t* pixels);
    /// Gives `objects` its colour storage, filled with `pixels` or else zero, attached to its
    /// framebuffer when it has one.
    PlatformStatus MakeColour(TextureObjects& objects, const uint8_t* pixels);
    /// Makes the storage of the texture in `slot` when it has none yet, before something is
    /// stored in it or a game's shader samples it (which could ask for its size).
    void NeedColour(uint32_t slot);
    /// What sampling the texture in `slot` binds: a target with no storage yet samples the
    /// one zero texel, which is what any filtering of its zero storage gives.
    GLuint SampledTexture(uint32_t slot) const;
    /// Whether the bound target is one with no storage yet.
    bool TargetUnstored() const;
    PlatformStatus AllocateDepthStencil(GLuint renderbuffer, int width, int height);
    /// Clears `rect` of the bound framebuffer regardless of scissor and write masks, then
    /// restores them.
    void ClearBound(const ClearValues& values, const PixelRect& rect);
    /// Clears a framebuffer other than the current one and binds the current one again.
    void ClearOther(GLuint framebuffer, const ClearValues& values, const PixelRect& rect);
    /// Whether every byte of the `format` colour storage of the framebuffer bound for reading is
    /// zero, read a strip of rows at a time so that no copy of a large target is ever held.
    bool ReadsZero(TextureFormat format, int width, int height);
    void DeleteTextureObjects(TextureObjects& objects);
    void UploadUniforms(GlProgram& program);

    PlatformStatus DoResizeBackBuffer(int width, int height) override;
    PlatformStatus DoCreateTexture(uint32_t slot, const TextureDesc& desc, const uint8_t* pixels) override;
    void DoUpdateTexture(uint32_t slot, const PixelRect& rect, const uint8_t* pixels) override;
    void DoDestroyTexture(uint32_t slot) override;
    void DoSetRenderTarget(TextureHandle target) override;
    void DoClear(const ClearValues& values, const PixelRect& rect) override;
    PlatformStatus DoMakeDepthStencil(TextureHandle target, const ClearValues& values) override;
    void DoSetViewport(const PixelRect& rect) override;
    void DoSetScissor(const PixelRect& rect) override;
    void DoSetTransforms(const Transforms& transforms) override;
    void DoSetBlend(const BlendState& state) override;
    void DoSetDepthStencil(const DepthStencilState& state) override;
    void DoSetRaster(const RasterState& state) override;
    void DoSetAlphaTest(const AlphaTestState& state) override;
    void DoSetFog(const FogState& state) override;
    void DoSetSampler(int stage, const SamplerState& state) override;
    PlatformStatus DoCreateShader(uint32_t slot, const ShaderSource& source) override;
    void DoDestroyShader(uint32_t slot) override;
    void DoSetShader(ShaderHandle shader) override;
    int DoShaderUniformLocation(uint32_t slot, std::string_view name) const override;
    void DoSetUniform(int location, int components, int count, const float* values) override;
    void DoSetUniform(int location, int components, int count, const int32_t* values) override;
    void DoSetStageTexture(int stage, TextureHandle texture) override;
    /// Makes the current user program the one in use, for setting its uniforms.
    void UseUserProgram();
    void DoDraw(PrimitiveKind kind, VertexFormat format, const void* vertices, int count,
                TextureHandle texture) override;
    /// Makes a draw that copies `texture` texel for texel, shifted by `shift`, as a framebuffer
    /// blit when that gives its pixels: a rectangle, unblended and untested. Whether it did.
    bool BlitTexelCopy(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture,
                       const TexelShift& shift);
    void DoReadPixels(const PixelRect& rect, uint8_t* out) override;
    void DoReadTexturePixels(uint32_t slot, const PixelRect& rect, uint8_t* out) override;
    PlatformStatus DoSetSwapInterval(int32_t blanks) override;
    PlatformStatus DoPresent() override;
    void DoFinish() override;
    std::string DoLastDrawPath() const override;
    void DoReleaseCompilerMemory() override;

    std::unique_ptr<GlContext> m_context; // first member: the objects below die before it
    GlFunctions m_gl;

    GLuint m_back_framebuffer = 0;
    GLuint m_back_colour = 0;        ///< a texture, stored as the engine's textures are
    GLuint m_back_depth_stencil = 0; ///< once a draw into the back buffer tests depth or stencil
    GLuint m_scratch_framebuffer = 0;
    GLuint m_current_framebuffer = 0;
    int m_target_slot = -1;  ///< of the bound target; -1: the back buffer
    GLuint m_zero_texel = 0; ///< a 1 x 1 texture of transparent black

    std::vector<TextureObjects> m_textures;
    std::vector<GlProgram> m_user_programs;
    GlProgram m_builtin_programs[kBuiltinVariants];
    int m_user_program_slot = -1; ///< -1: the built-in program draws.
    GLuint m_used_program = 0;
    unsigned m_drawn_features = 0; ///< of the last draw, for the profile
    bool m_drawn_by_blit = false;  ///< of the last draw, for the profile

    GLuint m_samplers[kSamplerStages] = {};
    GLuint m_vertex_arrays[2] = {};
    GLuint m_bound_vertex_array = 0;
    GLuint m_vertex_buffer = 0;
    size_t m_vertex_buffer_offset = 0;
    GlNormalStream m_normal_stream;
    GLuint m_bound_texture = 0;

    // State the clears must put back after ignoring it, and the viewport draws are placed in:
    // the front hands states over with the draws that use them, so its own may be ahead.
    BlendState m_blend; ///< as handed to GL: a mask of one group alone made factors
    DepthStencilState m_depth_stencil;
    RasterState m_raster;
    PixelRect m_viewport;
    PixelRect m_scissor;
    PixelRect m_target_size; ///< of the bound target

    // Uniform values, uploaded to a program when its uploaded version is behind.
    uint64_t m_uniform_version = 1;
    Matrix4 m_clip_matrix = Matrix4::Identity(); ///< world x view x projection x vertical flip
    Matrix4 m_world_view = Matrix4::Identity();
    Matrix4 m_world_view_projection = Matrix4::Identity(); ///< as the front sets it, rows downwards
    GameMatrices m_game_matrices = GameShaderMatrices({});
    AlphaTestState m_alpha_test;
    FogState m_fog;
    /// Stage 0 samples the nearest texel, magnified and minified.
    bool m_nearest_stage0 = true;
};

} // namespace vornak::gpu
