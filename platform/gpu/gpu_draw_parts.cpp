/*
 * Turns a draw into a short list of target rectangles outside which it would change nothing. One
 * path starts from the texture: tiles marked lit or visible are joined into runs of texels, mapped
 * through the draw's placement to target pixels, clipped to the draw's reach, and kept as separate
 * parts only when that beats one bounding rectangle. The other starts from the target's own lit
 * tiles, already in target pixels, and the two lists can then be intersected. Throughout, a list
 * with no parts means nothing needs drawing, while an empty optional means no such cut could be
 * worked out, so the two must not be confused.
 */
#include "platform/gpu/gpu.h"

#include "platform/gpu/draw_reach.h"
#include "platform/gpu/part_costs.h"
#include "platform/gpu/pixel_rects.h"
#include "platform/gpu/rect_cover.h"
#include "platform/gpu/translucent_tiles.h"

#include <algorithm>

// Where the device cuts a draw to parts of its target: around what it samples lit or visible,
// and what of the target it may change.
namespace vornak::gpu {

// Cost is the pixels covered plus kPartCost for each rectangle. Two parts of 100 pixels replace
// bounds of 1000 only while 200 + 2 * kPartCost is below 1000 + kPartCost, so while kPartCost is
// under 800; a tie goes to the bounds.
GpuDevice::DrawParts GpuDevice::CheaperParts(const DrawParts& tiled, const PixelRect& bounds) {
    int64_t tiled_cost = 0;
    for (size_t i = 0; i < tiled.count; ++i)
        tiled_cost += PixelRect_Area(tiled.rects[i]) + kPartCost;
    return tiled_cost < PixelRect_Area(bounds) + kPartCost ? tiled : DrawParts{{bounds}, 1};
}

std::optional<GpuDevice::DrawParts>
GpuDevice::SampledTileParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices, const LitTiles& tiles,
                            const PixelRect& marked, const PixelRect& size, const PixelRect& reach) const {
    if (vertices.size() > kMaxPartedVertices) return std::nullopt;
    std::array<PixelRect, kMaxCoveredRects> runs;
    const size_t run_count = tiles.Runs(marked, runs, kPartTileSide);
    // One run gains nothing over the bounding rectangle the caller already has, and none means the
    // tiles are too scattered to list.
    if (run_count < 2) return std::nullopt;
    return SampledRegionParts(kind, vertices, std::span(runs.data(), run_count), size, reach);
}

// Regions come in as texels and are overwritten in place with target pixels, so the caller's array
// is spent afterwards. Writing never overtakes reading, because at most one part is stored for
// each region read.
std::optional<GpuDevice::DrawParts> GpuDevice::SampledRegionParts(PrimitiveKind kind,
                                                                  std::span<const SpriteVertex> vertices,
                                                                  std::span<PixelRect> regions,
                                                                  const PixelRect& size,
                                                                  const PixelRect& reach) const {
    size_t reached = 0;
    for (const PixelRect& region : regions) {
        const std::optional<PixelRect> sampling =
            Draw_SamplingReach(kind, vertices, Placement(), region, size.width, size.height, Sampling());
        // One region that cannot be mapped gives up the whole cut: leaving it out would lose
        // pixels the draw should change.
        if (!sampling) return std::nullopt;
        const PixelRect part = PixelRect_Intersect(reach, *sampling);
        if (!PixelRect_IsEmpty(part)) regions[reached++] = part;
    }
    DrawParts parts;
    parts.count = PixelRects_DisjointCover(regions.first(reached), kPartJoinGap, parts.rects);
    // Parts were reached but no cover was made of them, which must not pass for an empty list.
    // With nothing reached, the empty list is the true answer.
    if (parts.count == 0 && reached > 0) return std::nullopt;
    return parts;
}

// Alpha is the top byte of the colour: 0x00FFFFFF counts as transparent, 0x80000000 does not. A
// pending clear has not reached the pixels yet, so nothing is claimed about them.
bool GpuDevice::TransparentOutsideLit(const TargetContents& contents) {
    if (contents.pending) return false;
    return contents.transparent_outside_lit || (contents.settled && (contents.settled->colour >> 24) == 0);
}

const GpuDevice::TargetContents* GpuDevice::KnownLitContents(TextureHandle texture) const {
    // Known only for render targets (whose every write is tracked) with their clear made.
    if (!FindTexture(texture)->render_target) return nullptr;
    const TargetContents& contents = m_contents[*ContentsIndexOf(texture)];
    return TransparentOutsideLit(contents) ? &contents : nullptr;
}

GpuDevice::DrawParts GpuDevice::SampledParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                             TextureHandle texture, const PixelRect& reach) const {
    const DrawParts whole{{reach}, 1};
    // Under any other address mode a coordinate past the edge can sample texels from elsewhere in
    // the texture, so a marked region would not map to a single place on the target.
    if (m_samplers[0].address_u != TextureAddress::Clamp || m_samplers[0].address_v != TextureAddress::Clamp)
        return whole;
    if (!FindTexture(texture)->render_target) return VisibleTexelParts(kind, vertices, texture, reach);
    const TargetContents* known = KnownLitContents(texture);
    if (known == nullptr) return whole;
    if (PixelRect_IsEmpty(known->lit)) return {};
    return SampledMarkedParts(kind, vertices, known->lit_tiles, known->lit, TextureSize(texture), reach);
}

GpuDevice::DrawParts GpuDevice::VisibleTexelParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                                  TextureHandle texture, const PixelRect& reach) const {
    const DrawParts whole{{reach}, 1};
    const std::optional<LitTiles>& visible = m_contents[*ContentsIndexOf(texture)].visible;
    if (!visible) return whole;
    // Clamped, the draw samples no texel beyond its coordinates' bounds.
    const PixelRect size = TextureSize(texture);
    const PixelRect texels = SampledTexels(vertices, size);
    if (!visible->AnyMarked(texels)) return {};
    // The bounds of the visible tiles there; too scattered to be told apart, all of it. A draw
    // that samples only visible tiles is left whole: the sampling cuts no more than its edges.
    std::array<PixelRect, kMaxCoveredRects> runs;
    const size_t run_count = visible->Runs(texels, runs, kPartTileSide);
    if (run_count == 1 && runs[0] == texels) return whole;
    // With no runs listed, all sampled texels count as marked; otherwise this starts empty and
    // grows to the bounds of the runs.
    PixelRect marked = run_count == 0 ? texels : PixelRect{};
    for (size_t i = 0; i < run_count; ++i)
        marked = PixelRect_Bounds(marked, runs[i]);
    const DrawParts parts = SampledMarkedParts(kind, vertices, *visible, marked, size, reach);
    // Visible tiles around a clear middle, as a vignette's, take too many parts to pay at a low
    // resolution: four around the middle may.
    if (parts.count != 1 || run_count < 2 || vertices.size() > kMaxPartedVertices) return parts;
    const std::optional<DrawParts> framed =
        FramedParts(kind, vertices, marked, LitTiles_LargestUnmarked(*visible, texels), size, reach);
    return framed ? CheaperParts(*framed, parts.rects[0]) : parts;
}

std::optional<GpuDevice::DrawParts>
GpuDevice::FramedParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices, const PixelRect& marked,
                       const PixelRect& hole, const PixelRect& size, const PixelRect& reach) const {
    // The hole was searched for in all sampled texels, so it may stick out past the marked bounds.
    const PixelRect middle = PixelRect_Intersect(hole, marked);
    if (PixelRect_IsEmpty(middle)) return std::nullopt;
    const int middle_bottom = middle.y + middle.height, marked_bottom = marked.y + marked.height;
    const int middle_right = middle.x + middle.width, marked_right = marked.x + marked.width;
    // Top and bottom take the full width and the sides only the middle's height, so no corner is
    // covered twice. Marked {0, 0, 100, 80} around middle {20, 10, 60, 50} gives {0, 0, 100, 10},
    // {0, 10, 20, 50}, {80, 10, 20, 50} and {0, 60, 100, 20}: 5000 texels, which is 8000 less the
    // middle's 3000. A middle touching an edge leaves an empty side, dropped below.
    const PixelRect around[] = {{marked.x, marked.y, marked.width, middle.y - marked.y},
                                {marked.x, middle.y, middle.x - marked.x, middle.height},
                                {middle_right, middle.y, marked_right - middle_right, middle.height},
                                {marked.x, middle_bottom, marked.width, marked_bottom - middle_bottom}};
    std::array<PixelRect, 4> sides;
    size_t count = 0;
    for (const PixelRect& side : around)
        if (!PixelRect_IsEmpty(side)) sides[count++] = side;
    return SampledRegionParts(kind, vertices, std::span(sides.data(), count), size, reach);
}

GpuDevice::DrawParts GpuDevice::SampledMarkedParts(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                                   const LitTiles& tiles, const PixelRect& marked,
                                                   const PixelRect& size, const PixelRect& reach) const {
    const std::optional<PixelRect> sampling =
        Draw_SamplingReach(kind, vertices, Placement(), marked, size.width, size.height, Sampling());
    // Without a known mapping from texels to pixels, the whole reach has to be drawn.
    if (!sampling) return {{reach}, 1};
    const DrawParts bounded{{PixelRect_Intersect(reach, *sampling)}, 1};
    const std::optional<DrawParts> tiled = SampledTileParts(kind, vertices, tiles, marked, size, reach);
    return tiled ? CheaperParts(*tiled, bounded.rects[0]) : bounded;
}

GpuDevice::DrawParts GpuDevice::LitParts(const TargetContents& contents, const PixelRect& reach) {
    const PixelRect lit = PixelRect_Intersect(contents.lit, reach);
    if (PixelRect_IsEmpty(lit)) return {};
    std::array<PixelRect, kMaxCoveredRects> runs;
    const size_t run_count = contents.lit_tiles.Runs(lit, runs, kPartTileSide);
    DrawParts tiled;
    if (run_count >= 2)
        tiled.count = PixelRects_DisjointCover(std::span(runs.data(), run_count), kPartJoinGap, tiled.rects);
    // A count of zero here means fewer than two runs or no cover made, never that nothing is lit,
    // since that case returned earlier.
    return tiled.count == 0 ? DrawParts{{lit}, 1} : CheaperParts(tiled, lit);
}

// An empty optional means the target sets no limit. That is also the answer when no clear values
// are known, even if transparent_outside_lit is set.
std::optional<GpuDevice::DrawParts> GpuDevice::TargetLitParts(const PixelRect& reach) const {
    const TargetContents& contents = m_contents[m_target_index];
    const std::optional<ClearValues>& values = contents.pending ? contents.pending : contents.settled;
    if (!values) return std::nullopt;
    // A waiting clear will replace every pixel, so the lit tiles say nothing here: a transparent
    // clear leaves nothing lit, and any other colour gives no limit.
    if (contents.pending)
        return (values->colour >> 24) == 0 ? std::optional<DrawParts>(DrawParts{}) : std::nullopt;
    if ((values->colour >> 24) != 0 && !contents.transparent_outside_lit) return std::nullopt;
    return LitParts(contents, reach);
}

// Intersects every pair, so 3 parts within 3 others can give up to 9 rectangles. If neither list
// overlaps itself, the result does not either.
GpuDevice::DrawParts GpuDevice::PartsWithin(const DrawParts& parts, const std::optional<DrawParts>& within) {
    if (!within) return parts;
    DrawParts cut;
    for (size_t i = 0; i < parts.count; ++i) {
        for (size_t j = 0; j < within->count; ++j) {
            const PixelRect part = PixelRect_Intersect(parts.rects[i], within->rects[j]);
            if (PixelRect_IsEmpty(part)) continue;
            // Starts again with the coarser cut instead of returning a partial list, which would
            // lose pixels.
            if (cut.count == kMaxDrawParts) return PartsWithinBounds(parts, *within);
            cut.rects[cut.count++] = part;
        }
    }
    return cut;
}

// Each part yields at most one rectangle, so the result always fits where the pairwise cut did
// not. It may take in gaps between the limits, but drops nothing that lies inside them.
GpuDevice::DrawParts GpuDevice::PartsWithinBounds(const DrawParts& parts, const DrawParts& within) {
    PixelRect bounds;
    for (size_t j = 0; j < within.count; ++j)
        bounds = PixelRect_Bounds(bounds, within.rects[j]);
    DrawParts cut;
    for (size_t i = 0; i < parts.count; ++i) {
        const PixelRect part = PixelRect_Intersect(parts.rects[i], bounds);
        if (!PixelRect_IsEmpty(part)) cut.rects[cut.count++] = part;
    }
    return cut;
}

} // namespace vornak::gpu
