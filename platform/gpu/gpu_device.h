#pragma once

#include "platform/base/platform_result.h"
#include "platform/gpu/gpu_types.h"
#include "platform/gpu/handle_table.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vornak::gpu {

enum class GpuBackend : uint8_t {
    Window,    ///< OpenGL in an SDL window; Present shows the back buffer.
    Offscreen, ///< OpenGL without a display (EGL surfaceless); Present only finishes the frame.
    Null,      ///< Draws nothing; read-back gives the last clear colour of the target.
};

/// GLSL 330 source of a user shader. The device binds the vertex inputs `a_position` (vec3),
/// `a_colour` (vec4) and `a_uv` (vec2) and, where the program declares them, sets the uniforms
/// `u_world_view_projection` and `u_world_view` (mat4, row vectors: write `M * v`) and `u_texture`
/// (sampler2D on stage 0). The world-view-projection handed over already holds whatever the
/// backend needs to match its target's row order, so shaders use it unchanged.
struct ShaderSource {
    std::string_view vertex;
    std::string_view fragment;
};

/// The graphics device: textures, render targets, clears, viewport, scissor, transforms, the
/// fixed-function states, draws of at most kMaxBatchVertices vertices, read-back and present.
///
/// This class is the shared front of every backend: it owns the handle tables and checks every
/// handle, size and rectangle before a backend sees it, so backends only translate valid calls.
/// One device per process; main thread only. Calls that can fail return a failure with a message
/// and change nothing when they fail. A new device has the default-constructed states of
/// gpu_types.h, identity transforms, the back buffer as target and cleared to transparent black.
class GpuDevice {
  public:
    virtual ~GpuDevice() = default;
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    GpuBackend backend() const { return m_backend; }
    int back_buffer_width() const { return m_back_buffer_width; }
    int back_buffer_height() const { return m_back_buffer_height; }
    int max_texture_size() const { return m_max_texture_size; }

    /// Resizes the back buffer and clears it to transparent black. The one exception to "a failed
    /// call changes nothing": when the driver runs out of memory the old storage is already gone,
    /// and the back buffer needs a successful resize before it is drawn to again.
    PlatformStatus ResizeBackBuffer(int width, int height);

    /// `pixels` holds width x height RGBA8 pixels, or is null for a texture cleared to zero.
    PlatformResult<TextureHandle> CreateTexture(const TextureDesc& desc, const uint8_t* pixels);
    /// Copies rect.width x rect.height RGBA8 pixels into the rectangle, which must lie inside.
    PlatformStatus UpdateTexture(TextureHandle texture, const PixelRect& rect, const uint8_t* pixels);
    /// Destroying the current render target makes the back buffer the target again.
    PlatformStatus DestroyTexture(TextureHandle texture);
    /// Width and height of a live texture, or {0, 0}.
    PixelRect TextureSize(TextureHandle texture) const;

    /// A null handle selects the back buffer. Viewport and scissor become the whole target.
    PlatformStatus SetRenderTarget(TextureHandle target);
    TextureHandle render_target() const { return m_target; }
    /// Clears the whole current target, whatever the scissor.
    void Clear(const ClearValues& values);
    PlatformStatus SetViewport(const PixelRect& rect);
    PlatformStatus SetScissor(const PixelRect& rect);
    const PixelRect& viewport() const { return m_viewport; }
    const PixelRect& scissor() const { return m_scissor; }

    void SetTransforms(const Transforms& transforms) { DoSetTransforms(transforms); }
    void SetBlend(const BlendState& state) { DoSetBlend(state); }
    void SetDepthStencil(const DepthStencilState& state) { DoSetDepthStencil(state); }
    void SetRaster(const RasterState& state) { DoSetRaster(state); }
    void SetAlphaTest(const AlphaTestState& state) { DoSetAlphaTest(state); }
    void SetFog(const FogState& state) { DoSetFog(state); }
    PlatformStatus SetSampler(int stage, const SamplerState& state);

    /// Compiles and links a user shader; compile and link errors come back as the message.
    PlatformResult<ShaderHandle> CreateShader(const ShaderSource& source);
    PlatformStatus DestroyShader(ShaderHandle shader);
    /// A null handle returns to the built-in shaders.
    PlatformStatus SetShader(ShaderHandle shader);

    /// Draws `vertices` (1..kMaxBatchVertices; none draws nothing). Larger batches are refused:
    /// strips and fans cannot be split without changing what they draw.
    PlatformStatus Draw(PrimitiveKind kind, std::span<const ColourVertex> vertices);
    /// As above, sampling `texture` on stage 0; a null texture draws the vertex colours alone.
    /// The current render target cannot be the texture.
    PlatformStatus Draw(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture);

    /// Reads a rectangle of the current target as RGBA8 rows, top row first, into `out`
    /// (at least width x height x 4 bytes). The rectangle must lie inside the target.
    PlatformStatus ReadPixels(const PixelRect& rect, std::span<uint8_t> out);

    /// Fails when the display cannot synchronise; the caller then times frames itself.
    PlatformStatus SetVsync(bool on) { return DoSetVsync(on); }
    PlatformStatus Present() { return DoPresent(); }

  protected:
    enum class VertexFormat : uint8_t { Colour, Sprite };

    GpuDevice(GpuBackend backend, int max_texture_size);
    /// Checks a back buffer size against the maximum, with the message for the caller.
    PlatformStatus CheckBackBufferSize(int width, int height) const;
    /// Backends call this once their back buffer exists.
    void InitBackBuffer(int width, int height);
    /// Slot of a live handle (backends keep their own objects per slot); call with live handles only.
    uint32_t SlotOf(TextureHandle h) const { return *m_textures.Find(h.value); }
    uint32_t SlotOf(ShaderHandle h) const { return *m_shaders.Find(h.value); }

    virtual PlatformStatus DoResizeBackBuffer(int width, int height) = 0;
    virtual PlatformStatus DoCreateTexture(uint32_t slot, const TextureDesc& desc, const uint8_t* pixels) = 0;
    virtual void DoUpdateTexture(uint32_t slot, const PixelRect& rect, const uint8_t* pixels) = 0;
    virtual void DoDestroyTexture(uint32_t slot) = 0;
    /// Null target: the back buffer.
    virtual void DoSetRenderTarget(TextureHandle target) = 0;
    virtual void DoClear(const ClearValues& values) = 0;
    virtual void DoSetViewport(const PixelRect& rect) = 0;
    virtual void DoSetScissor(const PixelRect& rect) = 0;
    virtual void DoSetTransforms(const Transforms& transforms) = 0;
    virtual void DoSetBlend(const BlendState& state) = 0;
    virtual void DoSetDepthStencil(const DepthStencilState& state) = 0;
    virtual void DoSetRaster(const RasterState& state) = 0;
    virtual void DoSetAlphaTest(const AlphaTestState& state) = 0;
    virtual void DoSetFog(const FogState& state) = 0;
    virtual void DoSetSampler(int stage, const SamplerState& state) = 0;
    virtual PlatformStatus DoCreateShader(uint32_t slot, const ShaderSource& source) = 0;
    virtual void DoDestroyShader(uint32_t slot) = 0;
    virtual void DoSetShader(ShaderHandle shader) = 0;
    virtual void DoDraw(PrimitiveKind kind, VertexFormat format, const void* vertices, int count,
                        TextureHandle texture) = 0;
    virtual void DoReadPixels(const PixelRect& rect, uint8_t* out) = 0;
    virtual PlatformStatus DoSetVsync(bool on) = 0;
    virtual PlatformStatus DoPresent() = 0;

  private:
    struct NoInfo {};

    const TextureDesc* FindTexture(TextureHandle texture) const;
    PlatformStatus CheckDraw(PrimitiveKind kind, size_t count) const;
    void ResetViewportAndScissor(int width, int height);

    GpuBackend m_backend;
    int m_max_texture_size;
    int m_back_buffer_width = 0;
    int m_back_buffer_height = 0;
    HandleTable<TextureDesc> m_textures;
    HandleTable<NoInfo> m_shaders;
    TextureHandle m_target;
    int m_target_width = 0;
    int m_target_height = 0;
    PixelRect m_viewport;
    PixelRect m_scissor;
    ShaderHandle m_shader;
};

} // namespace vornak::gpu
