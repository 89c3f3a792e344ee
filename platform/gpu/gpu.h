#pragma once

#include "platform/base/native_window.h"
#include "platform/base/platform_result.h"
#include "platform/gpu/device_counters.h"
#include "platform/gpu/handle_table.h"
#include "platform/gpu/lit_tiles.h"
#include "platform/gpu/pixel_rect.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The graphics device contract: its value types, the device and its factory. Backends: opengl/
/// (OpenGL 3.3 core in an SDL window or EGL surfaceless) and null/ (draws nothing).
///
/// Enumerator values of the value types are the numeric codes that the render-state tracker stores
/// and game code passes (blend factors, comparisons, stencil operations, fill and cull modes,
/// sampler codes), so the engine maps a tracked value with a range check only.
namespace vornak::gpu {

/// Largest vertex count of one draw call: the capacity of the engine's vertex batch.
inline constexpr int kMaxBatchVertices = 16384;
/// Sampler stages whose states the device keeps.
inline constexpr int kSamplerStages = 8;

enum class PrimitiveKind : uint8_t {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

/// Colours are packed with red in the low byte and alpha in the top byte, so in memory the bytes
/// are red, green, blue, alpha, which is how vertices and read-back hand them over.
using PackedColour = uint32_t;
static_assert(std::endian::native == std::endian::little, "packed colours are read as RGBA bytes");

/// The 16-byte vertex of untextured shapes.
struct ColourVertex {
    float x, y, z;
    PackedColour colour;
};
static_assert(sizeof(ColourVertex) == 16);

/// The 24-byte vertex of sprites and textured shapes.
struct SpriteVertex {
    float u, v;
    PackedColour colour;
    float x, y, z;
};
static_assert(sizeof(SpriteVertex) == 24);

/// Row-major 4x4 matrix for row vectors (v' = v x M), as the engine's matrix code builds them.
struct Matrix4 {
    float m[16];
    static constexpr Matrix4 Identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
};

/// The transforms the shaders read; the engine computes the two products when it sets them.
struct Transforms {
    Matrix4 world = Matrix4::Identity();
    Matrix4 view = Matrix4::Identity();
    Matrix4 projection = Matrix4::Identity();
    Matrix4 world_view = Matrix4::Identity();
    Matrix4 world_view_projection = Matrix4::Identity();
};

enum class TextureFormat : uint8_t {
    Rgba8, ///< 4 bytes per pixel: red, green, blue, alpha; rows top to bottom.
    /// 2 bytes per pixel: grey, alpha; rows top to bottom. Sampled and read back as the Rgba8
    /// pixels (grey, grey, grey, alpha) in half the memory. Not for render targets.
    GreyAlpha8,
};

/// Bytes of one pixel of `format`; its last byte is the alpha.
constexpr int BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::GreyAlpha8 ? 2 : 4;
}

struct TextureDesc {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba8;
    bool render_target = false;
    /// Render targets only: the target can test depth and stencil. Its buffer for them is made the
    /// first time a draw into it tests either, so targets that never do cost no memory for it.
    bool depth_stencil = false;
};

/// Handles are small numbers into the device's tables; 0 names nothing (for a render target: the
/// back buffer). A destroyed handle is refused, never dereferenced.
struct TextureHandle {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TextureHandle, TextureHandle) = default;
};
struct ShaderHandle {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ShaderHandle, ShaderHandle) = default;
};

enum ClearPlane : uint32_t {
    kClearColour = 1,
    kClearDepth = 2,
    kClearStencil = 4,
    kClearAll = 7,
};

struct ClearValues {
    PackedColour colour = 0;
    float depth = 1.0f;
    uint8_t stencil = 0;
    uint32_t planes = kClearAll;
    friend bool operator==(const ClearValues&, const ClearValues&) = default;
};

enum class BlendFactor : uint8_t {
    Zero = 1,
    One = 2,
    SrcColour = 3,
    InvSrcColour = 4,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    DestAlpha = 7,
    InvDestAlpha = 8,
    DestColour = 9,
    InvDestColour = 10,
    SrcAlphaSaturate = 11,
};

enum ColourWriteBit : uint8_t {
    kWriteRed = 1,
    kWriteGreen = 2,
    kWriteBlue = 4,
    kWriteAlpha = 8,
    kWriteAll = 15,
};

struct BlendState {
    bool enabled = true;
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dest = BlendFactor::InvSrcAlpha;
    BlendFactor src_alpha = BlendFactor::SrcAlpha;
    BlendFactor dest_alpha = BlendFactor::InvSrcAlpha;
    uint8_t colour_write_mask = kWriteAll;
    friend bool operator==(const BlendState&, const BlendState&) = default;
};

enum class CompareFunc : uint8_t {
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

enum class StencilOp : uint8_t {
    Keep = 1,
    Zero = 2,
    Replace = 3,
    IncrementSaturate = 4,
    DecrementSaturate = 5,
    Invert = 6,
    Increment = 7,
    Decrement = 8,
};

struct DepthStencilState {
    bool depth_test = false;
    bool depth_write = true;
    CompareFunc depth_func = CompareFunc::LessEqual;
    bool stencil_test = false;
    StencilOp stencil_fail = StencilOp::Keep;
    StencilOp stencil_depth_fail = StencilOp::Keep;
    StencilOp stencil_pass = StencilOp::Keep;
    CompareFunc stencil_func = CompareFunc::Always;
    uint8_t stencil_ref = 0;
    uint8_t stencil_read_mask = 0xFF;
    uint8_t stencil_write_mask = 0xFF;
    friend bool operator==(const DepthStencilState&, const DepthStencilState&) = default;
};

enum class FillMode : uint8_t { Point = 1, Wireframe = 2, Solid = 3 };
/// Culls the triangles that wind that way as seen on the target (y downwards).
enum class CullMode : uint8_t { None = 0, Clockwise = 1, CounterClockwise = 2 };

struct RasterState {
    FillMode fill = FillMode::Solid;
    CullMode cull = CullMode::None;
    friend bool operator==(const RasterState&, const RasterState&) = default;
};

/// A pixel passes when its alpha, as a byte, is greater than the reference.
struct AlphaTestState {
    bool enabled = false;
    uint8_t reference = 0;
    friend bool operator==(const AlphaTestState&, const AlphaTestState&) = default;
};

/// Linear fog over the view-space depth: the fog colour weighs 0 at `start` and 1 at `end`.
struct FogState {
    bool enabled = false;
    PackedColour colour = 0;
    float start = 0.0f;
    float end = 1.0f;
    friend bool operator==(const FogState&, const FogState&) = default;
};

enum class TextureFilter : uint8_t { Point = 0, Linear = 1 };
enum class TextureAddress : uint8_t { Wrap = 0, Clamp = 1 };

struct SamplerState {
    TextureFilter mag_filter = TextureFilter::Linear;
    TextureFilter min_filter = TextureFilter::Linear;
    TextureAddress address_u = TextureAddress::Clamp;
    TextureAddress address_v = TextureAddress::Clamp;
    friend bool operator==(const SamplerState&, const SamplerState&) = default;
};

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

struct DrawPlacement;
struct DrawProfileEntry;
class DrawProfiler;
enum class TexelSampling : uint8_t;

/// The graphics device: textures, render targets, clears, viewport, scissor, transforms, the
/// fixed-function states, draws of at most kMaxBatchVertices vertices, read-back and present.
///
/// On a software rasterizer filled pixels are the frame's cost, so the device makes clears and
/// target switches only when something depends on them: a clear waits until its target is drawn
/// into, read, sampled or shown, and then fills only what was drawn since the target's last clear
/// to the same values (nothing when nothing was); a target is bound only when it is drawn into,
/// cleared or read. Its clears and draws wait, with the states they were asked for under, until
/// something reads, samples, replaces or frees it (or the frame is presented), so a target the
/// caller leaves and comes back to is bound once, and a draw that an opaque rectangle overwrites
/// before then, touching neither depth nor stencil, is never made. Draws fill only the pixels they can
/// change: none when every vertex is fully transparent (of a triangle list: none of the triangles whose every
/// vertex is) or when they blend by the destination into pixels cleared to 0, and only where they sample what
/// was drawn into a target whose other pixels are known to be transparent (or were made so by a draw that
/// took their alpha away under opaque texels), as long as transparent pixels leave the target as it is (alpha
/// testing, or blending that keeps the destination for them). What can be read back is exactly what the eager
/// calls give. An alpha test that discards only fragments too faint to change a pixel, or that the draw's
/// fragments all pass (opaque vertices over opaque texels), is left out, and so is a blend that gives the
/// fragment's value (of opaque fragments, a blend by their alpha), so the rasterizer can take its faster
/// paths. A blended redraw of an unblended copy that scales a texture up to the target, made right over
/// it (of the texture again, or of one colour), is made at the texture's own size into a scratch target,
/// which the copy then samples instead. A render target whose draws, since its pixels were last known,
/// all land in whole blocks of the view's scale (rectangles on the blocks' grid copying each texel to
/// whole blocks, sampled nearest, each of one colour) is drawn at one pixel a block into a smaller
/// target, scaled up into it once something needs its pixels or a draw does not land so.
/// The back buffer, and every target made with `depth_stencil`, gets
/// its depth and stencil buffer from the first draw that tests depth or stencil, holding what the clears
/// before it gave.
///
/// This class is the shared front of every backend: it owns the handle tables and checks every
/// handle, size and rectangle before a backend sees it, so backends only translate valid calls.
/// One device per process; main thread only. Calls that can fail return a failure with a message
/// and change nothing when they fail. A new device has the default-constructed states above,
/// identity transforms, the back buffer as target and cleared to transparent black.
class GpuDevice {
  public:
    virtual ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    GpuBackend Backend() const { return m_backend; }
    int BackBufferWidth() const { return m_back_buffer_width; }
    int BackBufferHeight() const { return m_back_buffer_height; }
    int MaxTextureSize() const { return m_max_texture_size; }
    /// The graphics adapter as its driver names it; empty on the null device.
    const std::string& Description() const { return m_description; }

    /// Resizes the back buffer and clears it to transparent black. The one exception to "a failed
    /// call changes nothing": when the driver runs out of memory the old storage is already gone,
    /// and the back buffer needs a successful resize before it is drawn to again.
    PlatformStatus ResizeBackBuffer(int width, int height);

    /// `pixels` holds width x height pixels of the format, or is null for a texture cleared to zero.
    PlatformResult<TextureHandle> CreateTexture(const TextureDesc& desc, const uint8_t* pixels);
    /// Copies rect.width x rect.height pixels of the texture's format into the rectangle, which
    /// must lie inside.
    PlatformStatus UpdateTexture(TextureHandle texture, const PixelRect& rect, const uint8_t* pixels);
    /// Destroying the current render target makes the back buffer the target again.
    PlatformStatus DestroyTexture(TextureHandle texture);
    /// Width and height of a live texture, or {0, 0}.
    PixelRect TextureSize(TextureHandle texture) const;

    /// A null handle selects the back buffer. Viewport and scissor become the whole target.
    PlatformStatus SetRenderTarget(TextureHandle target);
    TextureHandle RenderTarget() const { return m_target; }
    /// Clears the whole current target, whatever the scissor.
    void Clear(const ClearValues& values);
    /// Clears the whole of a render target as Clear would, whether or not it is the current one,
    /// which stays as it is with its viewport and scissor.
    PlatformStatus ClearTexture(TextureHandle texture, const ClearValues& values);

    /// Off, every clear, target switch and draw reaches the backend whole when it is asked for
    /// (tests compare the two ways pixel for pixel). On by default.
    void SetElision(bool on);
    PlatformStatus SetViewport(const PixelRect& rect);
    PlatformStatus SetScissor(const PixelRect& rect);
    const PixelRect& Viewport() const { return m_viewport; }
    const PixelRect& Scissor() const { return m_scissor; }

    // States reach the backend with the draws that use them (see DrawState).
    void SetTransforms(const Transforms& transforms) { m_transforms = transforms; }
    void SetBlend(const BlendState& state) { m_blend = state; }
    void SetDepthStencil(const DepthStencilState& state) { m_depth_stencil = state; }
    void SetRaster(const RasterState& state) { m_raster = state; }
    void SetAlphaTest(const AlphaTestState& state) { m_alpha_test = state; }
    void SetFog(const FogState& state) { m_fog = state; }
    PlatformStatus SetSampler(int stage, const SamplerState& state);

    /// Compiles and links a user shader; compile and link errors come back as the message.
    PlatformResult<ShaderHandle> CreateShader(const ShaderSource& source);
    PlatformStatus DestroyShader(ShaderHandle shader);
    /// A null handle returns to the built-in shaders.
    PlatformStatus SetShader(ShaderHandle shader);
    ShaderHandle Shader() const { return m_shader; }
    /// The location of a uniform of a live user shader; -1 when it declares none of that name
    /// (the compiler may drop a uniform the shader never reads) or the backend keeps no uniforms.
    int ShaderUniformLocation(ShaderHandle shader, std::string_view name) const;
    /// Sets the uniform at `location` of the current user shader to values.size() / components
    /// elements of `components` (1 to 4) values each (a vector, or an array of them). Fails
    /// without a user shader, for a negative location, or when the values are not whole elements.
    PlatformStatus SetShaderUniform(int location, int components, std::span<const float> values);
    PlatformStatus SetShaderUniform(int location, int components, std::span<const int32_t> values);
    /// Lets user shaders sample `texture` (null: none) on stage 1 .. kSamplerStages - 1; stage 0 is
    /// each draw's own texture.
    PlatformStatus SetStageTexture(int stage, TextureHandle texture);

    /// Draws `vertices` (1..kMaxBatchVertices; none draws nothing). Larger batches are refused:
    /// strips and fans cannot be split without changing what they draw.
    PlatformStatus Draw(PrimitiveKind kind, std::span<const ColourVertex> vertices);
    /// As above, sampling `texture` on stage 0; a null texture draws the vertex colours alone.
    /// The current render target cannot be the texture.
    PlatformStatus Draw(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture);
    /// The normals (three floats a vertex) a game shader reads for the sprite draws that follow,
    /// kept by the caller until it sets them empty again; a draw of another vertex count gets the
    /// camera-facing normal, as every draw does while none are set.
    void SetVertexNormals(std::span<const float> normals) { m_vertex_normals = normals; }

    /// Whether a draw of `vertices` under the current states lands within `margin` pixels of the
    /// part of the current target any draw can write: one farther off changes no pixel.
    bool DrawLandsNear(std::span<const SpriteVertex> vertices, int margin) const;

    /// Reads a rectangle of the current target as RGBA8 rows, top row first, into `out`
    /// (at least width x height x 4 bytes). The rectangle must lie inside the target.
    PlatformStatus ReadPixels(const PixelRect& rect, std::span<uint8_t> out);
    /// As ReadPixels, from a rectangle of any live texture, whether or not it is a render target;
    /// the current target stays as it is.
    PlatformStatus ReadTexturePixels(TextureHandle texture, const PixelRect& rect, std::span<uint8_t> out);

    /// The vertical blanks each present waits for (0: none). Fails when the display cannot
    /// synchronise; the caller then times frames itself.
    PlatformStatus SetSwapInterval(int32_t blanks) { return DoSetSwapInterval(blanks); }
    /// Hands the frame on without waiting for the rasterizer: only read-back waits for it.
    PlatformStatus Present();

    /// What the device has been asked to do since it was made.
    const DeviceCounters& Counters() const { return m_counters; }
    /// Hands back to the system what the driver holds only to build the programs it runs, its
    /// shader compiler's code, for a time with nothing to build (a level that plays): the driver
    /// reads it again when it next builds one. Nothing where no such memory is held.
    void ReleaseCompilerMemory() { DoReleaseCompilerMemory(); }
    /// Pixels covered by draws are counted only while this is on (off on a new device).
    void CountCoverage(bool on) { m_count_coverage = on; }
    /// Whether the target (null: the back buffer) has its depth and stencil buffer yet.
    bool HasDepthStencil(TextureHandle target) const;

    /// A debugging aid that slows every draw: on, each draw is waited for before and after it is
    /// handed over, and described in the frame's profile until the frame is presented; the lines
    /// of every `print_every`-th frame go to the standard error (0: none). GpuDevice_Make turns
    /// it on when VORNAK_DRAW_PROFILE holds that number.
    void ProfileDraws(bool on, int print_every = 0);
    /// The draws the backend made since the last present, while profiling; else none.
    std::span<const DrawProfileEntry> DrawProfile() const;

  protected:
    void SetDescription(std::string description) { m_description = std::move(description); }
    void CountStoredTexels(int64_t texels) { m_counters.texels_stored += texels; }

    enum class VertexFormat : uint8_t { Colour, Sprite };

    GpuDevice(GpuBackend backend, int max_texture_size);
    /// Checks a back buffer size against the maximum, with the message for the caller.
    PlatformStatus CheckBackBufferSize(int width, int height) const;
    /// Backends call this once their back buffer exists.
    void InitBackBuffer(int width, int height);
    /// Slot of a live handle (backends keep their own objects per slot); call with live handles only.
    uint32_t SlotOf(TextureHandle h) const { return *m_textures.Find(h.value); }
    uint32_t SlotOf(ShaderHandle h) const { return *m_shaders.Find(h.value); }
    /// The normals of the next sprite draw when they are set for `count` vertices; empty otherwise.
    std::span<const float> VertexNormals(int count) const {
        return m_vertex_normals.size() == static_cast<size_t>(count) * 3 ? m_vertex_normals
                                                                         : std::span<const float>();
    }

    virtual PlatformStatus DoResizeBackBuffer(int width, int height) = 0;
    virtual PlatformStatus DoCreateTexture(uint32_t slot, const TextureDesc& desc, const uint8_t* pixels) = 0;
    virtual void DoUpdateTexture(uint32_t slot, const PixelRect& rect, const uint8_t* pixels) = 0;
    virtual void DoDestroyTexture(uint32_t slot) = 0;
    /// Null target: the back buffer.
    virtual void DoSetRenderTarget(TextureHandle target) = 0;
    /// Clears `rect` (inside the bound target) whatever the scissor and write masks.
    virtual void DoClear(const ClearValues& values, const PixelRect& rect) = 0;
    /// Gives the target (null: the back buffer) its depth and stencil buffer, every pixel holding
    /// the depth and stencil of `values`; the bound target stays bound.
    virtual PlatformStatus DoMakeDepthStencil(TextureHandle target, const ClearValues& values) = 0;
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
    virtual int DoShaderUniformLocation(uint32_t slot, std::string_view name) const = 0;
    /// `count` elements of `components` values at `location` of the current user shader.
    virtual void DoSetUniform(int location, int components, int count, const float* values) = 0;
    virtual void DoSetUniform(int location, int components, int count, const int32_t* values) = 0;
    virtual void DoSetStageTexture(int stage, TextureHandle texture) = 0;
    virtual void DoDraw(PrimitiveKind kind, VertexFormat format, const void* vertices, int count,
                        TextureHandle texture) = 0;
    virtual void DoReadPixels(const PixelRect& rect, uint8_t* out) = 0;
    virtual void DoReadTexturePixels(uint32_t slot, const PixelRect& rect, uint8_t* out) = 0;
    virtual PlatformStatus DoSetSwapInterval(int32_t blanks) = 0;
    virtual PlatformStatus DoPresent() = 0;
    /// Waits until the rasterizer has done everything handed over (profiling only).
    virtual void DoFinish() = 0;
    /// How the backend shaded its last draw, for the profile.
    virtual std::string DoLastDrawPath() const = 0;
    virtual void DoReleaseCompilerMemory() {}

  private:
    struct NoInfo {};

    /// What a backend draw reads besides its own arguments: the states as the caller set them
    /// when it asked for the draw.
    struct DrawState {
        PixelRect viewport;
        PixelRect scissor;
        Transforms transforms;
        BlendState blend;
        DepthStencilState depth_stencil;
        RasterState raster;
        AlphaTestState alpha_test;
        FogState fog;
        std::array<SamplerState, kSamplerStages> samplers{};
        ShaderHandle shader;
        std::array<TextureHandle, kSamplerStages> stage_textures{};
        bool operator==(const DrawState& other) const;
    };
    static constexpr uint32_t kNoJoin = UINT32_MAX;
    /// A clear or draw waiting in its target's queue. Vertices and normals are kept in the
    /// device's shared arenas, the states in its list of them.
    struct QueuedCommand {
        bool is_draw = false;
        ClearValues values;
        /// A clear's rectangle; a draw's scissor.
        PixelRect rect;
        PrimitiveKind kind = PrimitiveKind::TriangleList;
        VertexFormat format = VertexFormat::Colour;
        int count = 0;
        size_t vertex_offset = 0;
        size_t normal_offset = 0;
        size_t normal_count = 0;
        TextureHandle texture;
        uint32_t state = 0;
        /// The pixels the draw can change.
        PixelRect reach;
        /// What the draw added to the counters, taken back when it is dropped.
        bool counted = false;
        int64_t covered = 0;
        /// A draw of one part, whose vertices alone are its: later draws may join it.
        bool joinable = false;
        /// The draws that joined this one, in their order (m_queued_joins, kNoJoin for none),
        /// and the reach of its own vertices, `reach` being that of them all.
        uint32_t first_join = kNoJoin;
        uint32_t last_join = kNoJoin;
        PixelRect own_reach;
    };
    /// The vertices of a draw that joined an earlier waiting one.
    struct QueuedJoin {
        size_t vertex_offset = 0;
        int count = 0;
        PixelRect reach;
        uint32_t next = kNoJoin;
    };
    /// A target's clears and draws not yet handed to the backend, and the targets they sample.
    /// Draws into one target are issued together, so a target is bound once however often the
    /// caller comes back to it: before anything reads, samples, replaces or frees what it holds,
    /// the waiting commands that write or sample it are issued first.
    struct TargetQueue {
        std::vector<QueuedCommand> commands;
        std::vector<size_t> sampled;
    };

    /// A target's depth and stencil buffer, made only when a draw tests them: until then every
    /// pixel holds the depth and stencil of `held`, which its clears set.
    struct DepthStencilPlanes {
        bool made = false;
        ClearValues held{0, 1.0f, 0, kClearDepth | kClearStencil};
    };

    /// What the device knows of a target's pixels: the clear it was asked for and has not made,
    /// the values every pixel outside `drawn` holds (when known), the bounds of what was drawn
    /// since those values were put there, and within them the bounds of what may have taken
    /// another alpha (draws that keep a transparent pixel's alpha at 0 change only colours; draws
    /// that take it to 0 narrow them), the tiles that hold them, and the bounds and tiles of what
    /// was drawn with alpha written.
    struct TargetContents {
        TextureHandle target;
        std::optional<ClearValues> pending;
        std::optional<ClearValues> settled;
        PixelRect drawn;
        PixelRect lit;
        LitTiles lit_tiles;
        PixelRect alpha_written;
        /// The tiles of what was drawn with alpha written.
        LitTiles alpha_tiles;
        DepthStencilPlanes planes;
        /// A texture made from pixels: the tiles that may hold a texel that is not opaque.
        std::optional<LitTiles> translucent;
        /// A texture made from pixels: the tiles that may hold a texel of alpha above 0.
        std::optional<LitTiles> visible;
        /// Every pixel outside the lit tiles is transparent, whatever `settled` holds, known or
        /// not: a draw took the alpha of an opaque clear, or of all the target held, away there.
        bool transparent_outside_lit = false;
        /// A rectangle whose pixels are all opaque: the last that a draw filled with opaque
        /// fragments, until something may write another alpha there.
        PixelRect opaque;
    };
    /// The most parts a draw is cut into, each drawn within its own scissor.
    static constexpr size_t kMaxDrawParts = 16;
    /// Disjoint parts of the target a draw is cut to; `count` of them.
    struct DrawParts {
        std::array<PixelRect, kMaxDrawParts> rects;
        size_t count = 0;
    };
    /// Records which tiles of the texture made from pixels at `index` hold texels that are not
    /// opaque, and which hold texels of alpha above 0, from its new pixels in `rect`.
    void RecordTexelAlpha(size_t index, const PixelRect& rect, const uint8_t* pixels, TextureFormat format);
    /// Index into m_contents: 0 for the back buffer, slot + 1 for a texture; nullopt for a
    /// texture that does not exist.
    std::optional<size_t> ContentsIndexOf(TextureHandle texture) const;
    PixelRect TargetRect(size_t index) const;
    /// Binds `target` in the backend unless it is bound already.
    void BindTarget(TextureHandle target);
    void MakeClear(size_t index, const ClearValues& values, const PixelRect& rect);
    /// Gives the current target its depth and stencil buffer when it can have one and has none.
    PlatformStatus MakeTargetDepthStencil();
    /// Clear and ClearTexture, for the target at `index`.
    void ClearContents(size_t index, TextureHandle target, const ClearValues& values);
    /// Without its buffer a target's planes are cleared whole (a part is cleared only to the
    /// values the rest holds already): they hold the values of a clear of them.
    static void HoldClearedPlanes(DepthStencilPlanes& planes, const ClearValues& values);
    /// Whether a draw of `vertices` sampling `texture` (null: none) under the current states gives
    /// each pixel it covers the fragment's value, whatever the pixel held: unblended and untested,
    /// or with fragments known to be opaque (opaque vertices over opaque texels), which pass an
    /// alpha test and, blended by their own alpha, leave nothing of the destination.
    bool OverwritesWhatItCovers(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                TextureHandle texture) const;
    /// Whether a draw of `vertices` sampling `texture` that overwrites what it covers leaves
    /// every pixel it covers opaque.
    bool MakesOpaque(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture) const;
    /// Whether every texel a draw of `vertices` can sample of `texture` is known to be opaque. Of
    /// a render target that is known only of rectangles copying its opaque part texel for texel,
    /// sampling the nearest texel.
    bool SamplesOpaqueTexels(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                             TextureHandle texture) const;
    /// The texels of a width x height texture (`size`) that a draw of `vertices` can sample under
    /// clamped addressing: of a rectangle, those of its part on the target.
    PixelRect SampledTexels(std::span<const SpriteVertex> vertices, const PixelRect& size) const;
    /// Forgets the clear waiting on the current target when a draw overwriting `cover` overwrites every pixel
    /// of the target, or every pixel drawn since the target was cleared to the same values: only the clear's
    /// depth and stencil are kept, while the target has no buffer for them.
    void DropClearUnderCover(const PixelRect& cover);
    /// Makes the clear waiting on a target, if any.
    void Settle(size_t index);
    /// Makes the waiting clears of the textures a draw samples.
    void SettleSampled(TextureHandle texture);
    /// Readies a target for pixels written into `rect`.
    /// `alpha`: the write may give a transparent pixel another alpha.
    /// `writes_alpha`: the write may change the alpha channel at all.
    void PrepareWrite(size_t index, const PixelRect& rect, bool alpha = true, bool writes_alpha = true);
    /// Whether the current states keep an alpha of 0 in the target at 0.
    bool KeepsTransparentAlpha() const;
    /// Whether the draw leaves the target as it is because every pixel in `reach` is 0 in every
    /// channel and the states keep such a pixel at 0 whatever the source.
    bool LeavesZeroedTarget(const PixelRect& reach) const;
    /// Where a draw can put pixels: the scissor within the viewport (one pixel wider, for points
    /// and lines on its edge) and the target.
    PixelRect DrawBounds() const;
    DrawPlacement Placement() const;
    /// How draws read the texture on stage 0 under the current sampler.
    TexelSampling Sampling() const;
    /// Whether a fragment of alpha 0 leaves the target's pixel as it is, under the current states.
    bool TransparentLeavesTarget() const;
    /// Where a draw sampling `texture` on stage 0 can change pixels of the current target, within
    /// `reach`, when transparent fragments change nothing and the sampler clamps: of a render
    /// target, all of it unless the texture was cleared transparent and its pixels outside what
    /// may have taken another alpha since are transparent still; of a texture made from pixels,
    /// where it samples its visible texels. Around each group of the texture's lit (or visible)
    /// tiles when that saves more than the parts cost, else one rectangle (none when the draw
    /// samples nothing lit).
    DrawParts SampledParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture,
                           const PixelRect& reach) const;
    /// SampledParts of a texture made from pixels: where the draw samples the tiles that hold a
    /// texel of alpha above 0, within the texels its coordinates span.
    DrawParts VisibleTexelParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                TextureHandle texture, const PixelRect& reach) const;
    /// Where the draw, within `reach`, samples any of `regions` (texels of a width x height
    /// texture, overwritten), as disjoint parts joined where they lie close; nullopt when that is
    /// not known or the parts do not fit.
    std::optional<DrawParts> SampledRegionParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                                std::span<PixelRect> regions, const PixelRect& size,
                                                const PixelRect& reach) const;
    /// Where the draw, within `reach`, samples the part of `marked` outside `hole` (texels of a
    /// width x height texture): the four sides around it, joined where they meet; nullopt when
    /// that is not known, the hole lies outside `marked` or the parts do not fit.
    std::optional<DrawParts> FramedParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                         const PixelRect& marked, const PixelRect& hole,
                                         const PixelRect& size, const PixelRect& reach) const;
    /// Where the draw, within `reach`, samples the marked `tiles` of a width x height texture
    /// (`size`), all of which lie within `marked`: around each group of them when that saves more
    /// than the parts cost, else one rectangle; `reach` whole when that is not known.
    DrawParts SampledMarkedParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                 const LitTiles& tiles, const PixelRect& marked, const PixelRect& size,
                                 const PixelRect& reach) const;
    /// Where the draw samples the marked `tiles` within `marked` (of a width x height texture),
    /// when the tiles are known to lie apart; nullopt when they do not or the parts do not fit.
    std::optional<DrawParts> SampledTileParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                              const LitTiles& tiles, const PixelRect& marked,
                                              const PixelRect& size, const PixelRect& reach) const;
    /// Whether every pixel of a target outside its lit tiles is known to be transparent, its
    /// clear made.
    static bool TransparentOutsideLit(const TargetContents& contents);
    /// The contents of `texture` when every pixel of it outside its lit tiles is known to be
    /// transparent: a render target (whose every write is tracked) with its clear made, cleared
    /// transparent or made transparent outside them since; null otherwise.
    const TargetContents* KnownLitContents(TextureHandle texture) const;
    /// Cuts a draw sampling `texture` to `m_cut_vertices` when that fills less than `parts`: a
    /// list of quads each copying every texel to a whole block of pixels (one for one at a scale of
    /// 1), sampled nearest, each cut to sub-quads over
    /// the lit tiles it samples, in its own order, so that one draw fills only those; gives the
    /// bounds of the pixels they cover. Nullopt, with the draw left whole, for any other draw.
    std::optional<PixelRect> CutToSampledLit(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                             TextureHandle texture, const DrawParts& parts);
    /// Whether a queued draw's states leave out every fixed-function stage but the blend and the
    /// sampler: no user shader, depth, stencil, alpha test, fog, culling or stage textures.
    static bool PlainFixedStates(const DrawState& state);
    /// Draws a blended redraw over the last draw waiting on the current target, an unblended copy
    /// of a source scaling each texel up to a whole block of pixels, into a copy of the source of
    /// its own size, and has the waiting copy sample that instead: a redraw of the source with the
    /// same blocks, or of one colour over the same pixels (sampling a 1 x 1 `texture`). False,
    /// with nothing done, for any other draw or when that fills no less.
    bool FoldRedrawIntoCopy(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                            TextureHandle texture);
    /// FoldRedrawIntoCopy, handing back in `retired` the scratch target it replaced, for the caller
    /// to destroy once the fold is made.
    bool FoldInto(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture,
                  TextureHandle& retired);
    /// Makes `kept`, a render target of the device's own, one of `size`: as it is when it has that
    /// size, else a new one, the one it replaces handed back in `retired` for the caller to destroy
    /// once no queue it fills may still wait on it. False, with `kept` as it was, when it cannot
    /// be made.
    bool KeepScratchTarget(TextureHandle& kept, const PixelRect& size, TextureHandle& retired);
    /// Draws into the small target the current target's blocks are composed in, when it has one
    /// and the draw lands in its blocks, or when it can have one from this draw on: its pixels
    /// are known to be one clear's or the draw overwrites them all. Nullopt, with nothing done,
    /// otherwise.
    std::optional<PlatformStatus> DrawInBlocks(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                               TextureHandle texture);
    /// Starts composing the current target in blocks with this draw; false when it cannot be.
    bool StartBlocks(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture);
    /// The whole pixels of the target one unit of the current transforms covers along both axes,
    /// flat and unrotated, as a view shows its world: 0 when that is not a whole number from 2 to
    /// a few, the same on both.
    int BlockFactor() const;
    /// Whether a draw under the current states leaves every `factor` x `factor` block of the
    /// current target one value: rectangles on the blocks' grid, each of one colour and depth,
    /// sampling one texel, or the nearest texel with each copied to whole blocks, within a
    /// viewport and scissor on the grid, through the built-in shader without depth, stencil or fog.
    bool LandsInBlocks(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture,
                       int factor) const;
    /// The current target with its size, viewport and scissor, to come back to after drawing
    /// elsewhere for the caller.
    struct TargetPlace {
        TextureHandle target;
        size_t index = 0;
        int width = 0, height = 0;
        PixelRect viewport, scissor;
    };
    TargetPlace CurrentPlace() const;
    /// Makes `place` the current target, as SetRenderTarget would not: its queue and what the
    /// caller set stay as they are.
    void MoveTo(const TargetPlace& place);
    /// Draws into the small target at one pixel a block of the current target.
    PlatformStatus DrawIntoSmall(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                 TextureHandle texture);
    /// Scales the small target up into the target composed in blocks, which is then drawn into as
    /// any other, the current target and states staying as they are.
    void ComposeBlocks();
    /// ComposeBlocks when `texture` is the target composed in blocks.
    void ComposeBlocksOf(TextureHandle texture) {
        if (m_blocks.target && m_blocks.target == texture) ComposeBlocks();
    }
    /// The target at `index` may hold another alpha than the one its clear gave in `rect`; its
    /// tiles are marked unless `tiles` is false (the caller marks them).
    void MarkAlphaWritten(size_t index, const PixelRect& rect, bool tiles = true);
    /// The target at `index` may hold another alpha than 0 in `rect`; its tiles are marked unless
    /// `tiles` is false (the caller marks them).
    void MarkLit(size_t index, const PixelRect& rect, bool tiles = true);
    /// As MarkAlphaWritten when `alpha_written` and MarkLit when `lit`, for the current target,
    /// in the tiles where the primitives of a draw within `reach` land.
    template <typename Vertex>
    void MarkPrimitives(PrimitiveKind kind, std::span<const Vertex> vertices, const PixelRect& reach,
                        bool alpha_written, bool lit);
    /// Whether a draw under the current states leaves every pixel of alpha 0 as it is: it writes
    /// only alpha, keeps an alpha of 0 at 0, and writes no depth or stencil.
    bool ChangesOnlyLitPixels() const;
    /// Where the current target may hold another alpha than 0 within `reach`: around each group
    /// of its lit tiles when that saves more than the parts cost, else one rectangle, none when
    /// every pixel there is transparent; nullopt when that is not known (its clear was not
    /// transparent, or its pixels were handed over).
    std::optional<DrawParts> TargetLitParts(const PixelRect& reach) const;
    /// `tiled` when drawing its parts costs less than drawing `bounds`, which holds them; else `bounds`.
    static DrawParts CheaperParts(const DrawParts& tiled, const PixelRect& bounds);
    /// The lit parts of `contents` within `reach`, as TargetLitParts.
    static DrawParts LitParts(const TargetContents& contents, const PixelRect& reach);
    /// The pixels of `parts` within `within` (nullopt: all of them), as disjoint parts.
    static DrawParts PartsWithin(const DrawParts& parts, const std::optional<DrawParts>& within);
    /// The pixels of `parts` within the bounds of `within`: fewer parts, no fewer pixels.
    static DrawParts PartsWithinBounds(const DrawParts& parts, const DrawParts& within);
    /// Whether a draw sampling `texture` under the current states leaves the current target
    /// transparent black wherever its fragments are opaque, the target being opaque black
    /// untouched since its clear and the texture one whose opaque tiles are known.
    bool ZeroesBlackUnderOpaque(PrimitiveKind kind, TextureHandle texture) const;
    /// After such a draw within `scissor`: the target is lit everywhere but in the tiles its
    /// rectangles covered with opaque texels alone, and transparent black there.
    void ZeroBlackUnderOpaque(std::span<const SpriteVertex> vertices, TextureHandle texture,
                              const PixelRect& scissor);
    /// Whether the current states give the target an alpha of 0 wherever a fragment is opaque:
    /// the source's alpha weighs nothing and takes the destination's whole weight away.
    bool ZeroesAlphaUnderOpaque() const;
    /// After a draw within `scissor` sampling `texture`: the pixels it covered with opaque
    /// fragments, where states that zero the alpha under them are set, no longer count as
    /// having another alpha than 0. Known for render targets cleared opaque, opaque outside what
    /// was drawn into them with alpha written, sampled by rectangles of opaque vertices.
    void NarrowLitUnderOpaque(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                              TextureHandle texture, const PixelRect& scissor);
    /// After an opaque quad covering `covered` took the alpha away, the target's lit tiles there
    /// are those where the quad samples the `written` groups of tiles of a `size` texture (its
    /// only texels that may not be opaque); left as they are when a group's reach is not known.
    void NarrowLitTilesAround(PrimitiveKind kind, std::span<const SpriteVertex> quad,
                              const DrawPlacement& placement, std::span<const PixelRect> written,
                              const PixelRect& size, const PixelRect& covered);
    /// The shared path of both draws: settles what the draw samples, works out where it can
    /// change pixels and draws there, within a narrower scissor when that is less than the
    /// current one.
    template <typename Vertex>
    PlatformStatus DrawVertices(PrimitiveKind kind, VertexFormat format, std::span<const Vertex> vertices,
                                TextureHandle texture);
    /// A target whose pixels were just made, by the backend or by its last clear; its depth and
    /// stencil planes stay as they are.
    void ResetContents(size_t index, TextureHandle target, std::optional<ClearValues> settled);
    /// A target just made or destroyed: no depth and stencil buffer either.
    void NewContents(size_t index, TextureHandle target, std::optional<ClearValues> settled);

    /// `opaque_fragments`: every fragment of the draw made under the states is known to be opaque.
    DrawState CurrentState(bool opaque_fragments) const;
    /// Whether the current alpha test leaves every pixel as the draw would leave it without one.
    bool AlphaTestChangesNothing(bool opaque_fragments) const;
    /// Whether the current blend gives each pixel the fragment's value, as no blend does.
    bool BlendGivesTheSource(bool opaque_fragments) const;
    /// Whether every fragment of a draw of `vertices` sampling `texture` (null: none) is known to
    /// be opaque: opaque vertices over opaque texels, through the built-in shader.
    template <typename Vertex>
    bool FragmentsOpaque(PrimitiveKind kind, std::span<const Vertex> vertices, TextureHandle texture) const;
    /// Hands the backend every state of `state` it does not hold yet (`whole`: every state), with
    /// `scissor` as the scissor.
    void ApplyState(const DrawState& state, const PixelRect& scissor, bool whole = false);
    void ApplyShader();
    /// The index of the current states in m_queued_states, adding them when they changed.
    uint32_t QueuedStateIndex(bool opaque_fragments);
    /// Queues a command for the target at `index`, whose samplers' queues the caller has issued;
    /// `sampled` are the contents indices the command reads.
    void Enqueue(size_t index, const QueuedCommand& command, std::span<const size_t> sampled);
    /// Issues the queue of the target at `index`: binds it once and hands over its commands.
    void Flush(size_t index);
    /// Hands a queued draw into the target at `index` to the backend.
    void IssueDraw(size_t index, const QueuedCommand& draw);
    /// A queue just emptied: forgets what it sampled, and the arenas once no queue waits.
    void ForgetQueue(TargetQueue& queue);
    /// Queues a clear of `rect` of the target at `index`.
    void QueueClear(size_t index, const ClearValues& values, const PixelRect& rect);
    /// Issues every queue, the back buffer's last.
    void FlushAll();
    /// Issues the queues whose draws sample the target at `index`.
    void FlushSamplersOf(size_t index);
    /// Issues the queues holding a draw with `shader`.
    void FlushShaderUsers(ShaderHandle shader);
    /// Adds a draw of one part to the latest waiting draw of the current target that it can join:
    /// one of the same kind of list, vertex format, texture, states and scissor, with room for
    /// its vertices, when nothing waiting after that draw reaches a pixel of `reach`, so that
    /// drawing it earlier changes no pixel. False when there is none.
    bool JoinWaitingDraw(PrimitiveKind kind, VertexFormat format, std::span<const std::byte> bytes, int count,
                         uint32_t state, const PixelRect& scissor, const PixelRect& reach, int64_t covered);
    /// The vertices of a queued draw with those that joined it.
    int VertexCount(const QueuedCommand& draw) const;
    /// Whether a waiting command can write a pixel of `rect`.
    bool Reaches(const QueuedCommand& command, const PixelRect& rect) const;
    /// The vertices a queued draw hands over: its own, or gathered with those that joined it.
    const std::byte* IssuedVertices(const QueuedCommand& draw, int& count);
    /// Queues a draw of `vertices` into the current target within each of `scissors`.
    template <typename Vertex>
    void EnqueueDraw(PrimitiveKind kind, VertexFormat format, std::span<const Vertex> vertices,
                     TextureHandle texture, std::span<const PixelRect> scissors, const PixelRect& reach);
    /// Where a draw overwrites every pixel it covers and covers one rectangle: that rectangle.
    std::optional<PixelRect> OpaqueCover(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                         TextureHandle texture) const;
    /// Drops the draws waiting on the current target that lie within `cover`, which a draw is
    /// about to overwrite, when they touch nothing but colours.
    void DropDrawsUnderCover(const PixelRect& cover);

    const TextureDesc* FindTexture(TextureHandle texture) const;
    PlatformStatus CheckDraw(PrimitiveKind kind, size_t count) const;
    PlatformStatus CheckUniform(int location, int components, size_t values) const;
    void ResetViewportAndScissor(int width, int height);
    /// Checks a read-back of `rect` from a width x height image into `out`.
    static PlatformStatus CheckReadBack(const PixelRect& rect, int width, int height, std::span<uint8_t> out);

    GpuBackend m_backend;
    int m_max_texture_size;
    std::string m_description;
    int m_back_buffer_width = 0;
    int m_back_buffer_height = 0;
    HandleTable<TextureDesc> m_textures;
    HandleTable<NoInfo> m_shaders;
    TextureHandle m_target;
    TextureHandle m_bound_target; ///< what the backend draws into
    size_t m_target_index = 0;
    std::vector<TargetContents> m_contents = std::vector<TargetContents>(1);
    size_t m_pending_clears = 0;
    std::array<TextureHandle, kSamplerStages> m_stage_textures{};
    bool m_elide = true;
    int m_target_width = 0;
    int m_target_height = 0;
    PixelRect m_viewport;
    PixelRect m_scissor;
    ShaderHandle m_shader;
    Transforms m_transforms;
    BlendState m_blend;
    DepthStencilState m_depth_stencil;
    RasterState m_raster;
    AlphaTestState m_alpha_test;
    FogState m_fog;
    std::array<SamplerState, kSamplerStages> m_samplers{};
    /// The states the backend holds.
    DrawState m_applied;
    std::vector<TargetQueue> m_queues = std::vector<TargetQueue>(1);
    size_t m_waiting_queues = 0;
    std::vector<DrawState> m_queued_states;
    std::vector<std::byte> m_queued_vertices;
    std::vector<QueuedJoin> m_queued_joins;
    std::vector<std::byte> m_joined_vertices; ///< a joined draw's vertices gathered to be issued
    std::vector<SpriteVertex> m_cut_vertices; ///< a draw's quads cut to what they sample lit
    TextureHandle m_fold_scratch;             ///< what FoldRedrawIntoCopy draws into
    /// A target composed in blocks of `factor` x `factor` pixels (none: no target).
    struct BlockComposition {
        TextureHandle target;
        int factor = 0;
    };
    BlockComposition m_blocks;
    /// The target in blocks at one pixel a block, kept while the size fits.
    TextureHandle m_block_small;
    std::vector<float> m_queued_normals;
    DeviceCounters m_counters;
    bool m_count_coverage = false;
    std::span<const float> m_vertex_normals;
    std::unique_ptr<DrawProfiler> m_profiler;
};

struct DeviceConfig {
    GpuBackend backend = GpuBackend::Null;
    /// GpuBackend::Window only: the window layer's OpenGL window, outliving the device.
    NativeWindow window;
    /// Size of the back buffer.
    int width = 640;
    int height = 480;
};

/// Makes the device of the chosen backend. The OpenGL backends leave their context current on
/// the calling thread, which is the only thread that may use the device.
PlatformResult<std::unique_ptr<GpuDevice>> GpuDevice_Make(const DeviceConfig& config);

/// Settles what the OpenGL driver reads when it starts, before a window made for OpenGL, whose
/// making may start it already: the threads of its software rasterizer (rasterizer_threads.h).
/// GpuDevice_Make does it for the OpenGL backends; a second time changes nothing.
void GpuDevice_PrepareDriver();

} // namespace vornak::gpu
