#include "platform/gpu/gpu.h"

#include "platform/gpu/draw_reach.h"
#include "platform/gpu/pixel_rects.h"
#include "platform/gpu/quad_cut.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The device's composition of a target drawn in whole blocks at one pixel a block.
//
// Why the pixels are the same. Every draw since the target's pixels were last known (one clear's
// values, or those of a draw over all of them) is a set of rectangles whose corners lie on the
// grid of k x k blocks, each of one colour, sampling one texel or the nearest texel with every
// texel copied to whole blocks. So every pixel of a block is covered by the same rectangles and
// gets the same fragment from each, over the same destination: by induction each block holds one
// value through any blend, alpha test and write mask. The small target, with the viewport and
// scissor divided by k, gives its one pixel per block the same rectangles (its pixel centre lies
// inside exactly when the block's do, the corners being on the grid) and the same texel (the
// texel under a block is under its centre), so it holds each block's value, and a copy scaled by
// k, sampling the nearest texel, puts it on every pixel of the block.
namespace vornak::gpu {

namespace {

/// The largest scale composed in blocks: a view is shown at a few whole pixels a unit, while a
/// draw in clip space, at half a viewport a unit, gains nothing from it.
constexpr long kMaxBlockFactor = 8;
/// A rectangle corner within this of the grid is on it for the rasterizer.
constexpr double kGridSlack = 1.0 / 1024.0;

bool OnGrid(double pixel, int factor) {
    return std::abs(pixel - std::round(pixel / factor) * factor) <= kGridSlack;
}

bool OnGrid(const PixelRect& rect, int factor) {
    return rect.x % factor == 0 && rect.y % factor == 0 && rect.width % factor == 0 &&
           rect.height % factor == 0;
}

PixelRect Shrunk(const PixelRect& rect, int factor) {
    return {rect.x / factor, rect.y / factor, rect.width / factor, rect.height / factor};
}

} // namespace

int GpuDevice::BlockFactor() const {
    const float* m = m_transforms.world_view_projection.m;
    if (m[1] != 0 || m[4] != 0 || m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) return 0;
    const double across = std::abs(double{m[0]}) * m_viewport.width / 2;
    const double down = std::abs(double{m[5]}) * m_viewport.height / 2;
    const long factor = std::lround(across);
    if (factor < 2 || factor > kMaxBlockFactor ||
        std::abs(across - static_cast<double>(factor)) > kGridSlack ||
        std::abs(down - static_cast<double>(factor)) > kGridSlack)
        return 0;
    return static_cast<int>(factor);
}

bool GpuDevice::LandsInBlocks(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                              TextureHandle texture, int factor) const {
    if (m_shader || m_depth_stencil.depth_test || m_depth_stencil.stencil_test || m_fog.enabled ||
        m_raster.fill != FillMode::Solid || !OnGrid(m_viewport, factor) || !OnGrid(m_scissor, factor))
        return false;
    if (std::any_of(m_stage_textures.begin(), m_stage_textures.end(),
                    [](TextureHandle stage) { return static_cast<bool>(stage); }))
        return false;
    const PixelRect size = texture ? TextureSize(texture) : PixelRect{0, 0, 1, 1};
    const bool one_texel = size.width == 1 && size.height == 1;
    if (!one_texel && Sampling() != TexelSampling::Nearest) return false;
    const DrawPlacement placement = Placement();
    // A corner beyond the bounds, which lie on the grid, draws up to them.
    const PixelRect bounds =
        PixelRect_Intersect(PixelRect_Intersect(m_viewport, m_scissor), TargetRect(m_target_index));
    const auto clamped = [](double at, int low, int length) {
        return std::clamp(at, static_cast<double>(low), static_cast<double>(low) + length);
    };
    const auto in_blocks = [&](std::span<const SpriteVertex> six) {
        const SpriteVertex& first = six[0];
        for (const SpriteVertex& v : six) {
            const TargetPoint p = Draw_PlaceVertex(placement, v.x, v.y, v.z);
            if (v.colour != first.colour || v.z != first.z || !p.valid ||
                !OnGrid(clamped(p.x, bounds.x, bounds.width), factor) ||
                !OnGrid(clamped(p.y, bounds.y, bounds.height), factor))
                return false;
        }
        const std::optional<PixelRect> cover = Draw_RectangleCover(six, placement);
        if (!cover) return false;
        if (one_texel || PixelRect_IsEmpty(*cover)) return true;
        const std::optional<TexelCopyQuad> copy = Quad_TexelCopy(six, placement, size);
        return copy && copy->scale_x % factor == 0 && copy->scale_y % factor == 0 &&
               copy->shift_x % factor == 0 && copy->shift_y % factor == 0;
    };
    if (kind == PrimitiveKind::TriangleList && vertices.size() % 6 == 0) {
        for (size_t first = 0; first < vertices.size(); first += 6)
            if (!in_blocks(vertices.subspan(first, 6))) return false;
        return true;
    }
    const std::optional<std::array<SpriteVertex, 6>> six = Draw_RectangleTriangles(kind, vertices);
    return six && in_blocks(*six);
}

std::optional<PlatformStatus>
GpuDevice::DrawInBlocks(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture) {
    // The small target's own scaling up is drawn as any other draw.
    if (!m_elide || !m_target || (texture && texture == m_block_small)) return std::nullopt;
    if (m_blocks.target) {
        if (m_blocks.target != m_target || !LandsInBlocks(kind, vertices, texture, m_blocks.factor))
            return std::nullopt;
    } else if (!StartBlocks(kind, vertices, texture)) {
        return std::nullopt;
    }
    return DrawIntoSmall(kind, vertices, texture);
}

bool GpuDevice::StartBlocks(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                            TextureHandle texture) {
    const TargetContents& contents = m_contents[m_target_index];
    if (contents.planes.made) return false;
    const int factor = BlockFactor();
    if (factor < 2 || m_target_width % factor != 0 || m_target_height % factor != 0) return false;
    // Every pixel holds one clear's values (a clear waiting is made before anything is drawn), or
    // the draw overwrites them all.
    std::optional<ClearValues> known = contents.pending;
    if (!known && PixelRect_IsEmpty(contents.drawn)) known = contents.settled;
    const PixelRect whole = TargetRect(m_target_index);
    if (!known) {
        const std::optional<std::array<SpriteVertex, 6>> six = Draw_RectangleTriangles(kind, vertices);
        if (!six || !OverwritesWhatItCovers(kind, vertices, texture) ||
            Draw_RectangleCover(*six, Placement()) != whole)
            return false;
    }
    if (!LandsInBlocks(kind, vertices, texture, factor)) return false;
    if (!known) {
        // What waits on the target is drawn over. Left waiting, the last composition's copy of the
        // small target would be issued before this draw goes into it.
        DropClearUnderCover(whole);
        DropDrawsUnderCover(whole);
    }
    TextureHandle retired;
    const bool made =
        KeepScratchTarget(m_block_small, {0, 0, whole.width / factor, whole.height / factor}, retired);
    if (retired) (void)DestroyTexture(retired);
    if (!made) return false;
    m_blocks = {m_target, factor};
    if (known) ClearContents(*ContentsIndexOf(m_block_small), m_block_small, ClearValues{known->colour});
    return true;
}

PlatformStatus GpuDevice::DrawIntoSmall(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                        TextureHandle texture) {
    const int factor = m_blocks.factor;
    const TargetPlace kept = CurrentPlace();
    MoveTo({m_block_small, *ContentsIndexOf(m_block_small), kept.width / factor, kept.height / factor,
            Shrunk(kept.viewport, factor), Shrunk(kept.scissor, factor)});
    const PlatformStatus status = DrawVertices(kind, VertexFormat::Sprite, vertices, texture);
    MoveTo(kept);
    return status;
}

void GpuDevice::ComposeBlocks() {
    const TextureHandle composed = std::exchange(m_blocks, {}).target;
    const TargetPlace kept = CurrentPlace();
    const Transforms transforms = m_transforms;
    const BlendState blend = m_blend;
    const DepthStencilState depth_stencil = m_depth_stencil;
    const RasterState raster = m_raster;
    const AlphaTestState alpha_test = m_alpha_test;
    const FogState fog = m_fog;
    const SamplerState sampler = m_samplers[0];
    const ShaderHandle shader = m_shader;
    const std::array<TextureHandle, kSamplerStages> stages = m_stage_textures;
    const std::span<const float> normals = m_vertex_normals;

    const PixelRect size = TextureSize(composed);
    MoveTo({composed, *ContentsIndexOf(composed), size.width, size.height, size, size});
    m_transforms = {};
    m_blend = {};
    m_blend.enabled = false;
    m_depth_stencil = {};
    m_raster = {};
    m_alpha_test = {};
    m_fog = {};
    m_samplers[0] = {TextureFilter::Point, TextureFilter::Point, TextureAddress::Clamp,
                     TextureAddress::Clamp};
    m_shader = {};
    m_stage_textures = {};
    m_vertex_normals = {};
    const std::array<SpriteVertex, 6> quad = Quad_WholeTarget(0xFFFFFFFF);
    (void)DrawVertices(PrimitiveKind::TriangleList, VertexFormat::Sprite, std::span<const SpriteVertex>(quad),
                       m_block_small);

    MoveTo(kept);
    m_transforms = transforms;
    m_blend = blend;
    m_depth_stencil = depth_stencil;
    m_raster = raster;
    m_alpha_test = alpha_test;
    m_fog = fog;
    m_samplers[0] = sampler;
    m_shader = shader;
    m_stage_textures = stages;
    m_vertex_normals = normals;
}

GpuDevice::TargetPlace GpuDevice::CurrentPlace() const {
    return {m_target, m_target_index, m_target_width, m_target_height, m_viewport, m_scissor};
}

void GpuDevice::MoveTo(const TargetPlace& place) {
    m_target = place.target;
    m_target_index = place.index;
    m_target_width = place.width;
    m_target_height = place.height;
    m_viewport = place.viewport;
    m_scissor = place.scissor;
}

} // namespace vornak::gpu
