#pragma once

#include <bit>
#include <cstdint>

/// Value types of the graphics device contract. Enumerator values are the numeric codes that the
/// render-state tracker stores and game code passes (blend factors, comparisons, stencil operations,
/// fill and cull modes, sampler codes), so the engine maps a tracked value with a range check only.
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

/// A rectangle in pixels of the current target, origin at the top-left corner, y downwards.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

enum class TextureFormat : uint8_t {
    Rgba8, ///< 4 bytes per pixel: red, green, blue, alpha; rows top to bottom.
};

struct TextureDesc {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba8;
    bool render_target = false;
    /// Render targets only: a depth and stencil buffer comes with the target.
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
};

enum class FillMode : uint8_t { Point = 1, Wireframe = 2, Solid = 3 };
/// Culls the triangles that wind that way as seen on the target (y downwards).
enum class CullMode : uint8_t { None = 0, Clockwise = 1, CounterClockwise = 2 };

struct RasterState {
    FillMode fill = FillMode::Solid;
    CullMode cull = CullMode::None;
};

/// A pixel passes when its alpha, as a byte, is greater than the reference.
struct AlphaTestState {
    bool enabled = false;
    uint8_t reference = 0;
};

/// Linear fog over the view-space depth: the fog colour weighs 0 at `start` and 1 at `end`.
struct FogState {
    bool enabled = false;
    PackedColour colour = 0;
    float start = 0.0f;
    float end = 1.0f;
};

enum class TextureFilter : uint8_t { Point = 0, Linear = 1 };
enum class TextureAddress : uint8_t { Wrap = 0, Clamp = 1 };

struct SamplerState {
    TextureFilter mag_filter = TextureFilter::Linear;
    TextureFilter min_filter = TextureFilter::Linear;
    TextureAddress address_u = TextureAddress::Clamp;
    TextureAddress address_v = TextureAddress::Clamp;
};

} // namespace vornak::gpu
