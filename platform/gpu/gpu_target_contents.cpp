/*
 * Puts off full clears of render targets and tracks what each target's pixels hold, so that clears
 * that change nothing need not reach the device. Each target has a TargetContents record: a
 * pending clear, the settled values it was last cleared to, and bounds and tiles of what was
 * drawn, lit or written in alpha since. With elision on, a clear of all planes is only noted as
 * pending; Settle queues it when the target is written, sampled or presented, and
 * DropClearUnderCover discards it when a draw hides it. The state predicates read the current
 * blend, test and sampler state to tell what a draw can do to those pixels, and the marking and
 * narrowing methods update the record to match. Settling comes before marking, because it resets
 * the record.
 */
#include "platform/gpu/gpu.h"

#include "platform/gpu/draw_coverage.h"
#include "platform/gpu/draw_profile.h"
#include "platform/gpu/draw_reach.h"
#include "platform/gpu/part_costs.h"
#include "platform/gpu/pixel_rects.h"
#include "platform/gpu/rect_cover.h"
#include "platform/gpu/translucent_tiles.h"

#include <algorithm>

// The device's clear and target-switch elision: what it knows of each target's pixels.
namespace vornak::gpu {

// Index 0 is the back buffer, named by the null handle, and the texture in slot s has index s + 1,
// so slot 0 maps to 1. A handle that is not found gives nullopt, which callers that dereference
// the result at once must rule out.
std::optional<size_t> GpuDevice::ContentsIndexOf(TextureHandle texture) const {
    if (!texture) return 0;
    std::optional<uint32_t> slot = m_textures.Find(texture.value);
    if (!slot) return std::nullopt;
    return size_t{*slot} + 1;
}

PixelRect GpuDevice::TargetRect(size_t index) const {
    if (index == 0) return {0, 0, m_back_buffer_width, m_back_buffer_height};
    const TextureDesc& desc = m_textures.InfoOf(static_cast<uint32_t>(index - 1));
    return {0, 0, desc.width, desc.height};
}

// Forgets all that was drawn, lit or pending and starts again from the settled values, where
// nullopt means the pixels are not known. The depth and stencil planes carry over, since they
// outlast a clear. Both handle and values are taken by value, so callers may pass fields of the
// very record being overwritten.
void GpuDevice::ResetContents(size_t index, TextureHandle target, std::optional<ClearValues> settled) {
    if (index >= m_contents.size()) {
        // The contents and the queues share one index, so they grow together.
        m_contents.resize(index + 1);
        m_queues.resize(index + 1);
    }
    TargetContents& contents = m_contents[index];
    // m_pending_clears counts the records with a pending clear, so it must drop before the record
    // is replaced.
    if (contents.pending) --m_pending_clears;
    const PixelRect size = TargetRect(index);
    contents = {target,
                std::nullopt,
                settled,
                {},
                {},
                LitTiles(size.width, size.height),
                {},
                LitTiles(size.width, size.height),
                contents.planes,
                std::nullopt,
                std::nullopt,
                false,
                {}};
}

// For a target that starts afresh: unlike ResetContents alone, it also forgets the planes, so
// depth and stencil count as not made.
void GpuDevice::NewContents(size_t index, TextureHandle target, std::optional<ClearValues> settled) {
    ResetContents(index, target, settled);
    m_contents[index].planes = {};
}

bool GpuDevice::HasDepthStencil(TextureHandle target) const {
    const std::optional<size_t> index = ContentsIndexOf(target);
    return index && m_contents[*index].planes.made;
}

// Makes the planes on first need, with the depth and stencil that clears have asked for so far. A
// texture target described without depth and stencil is a success with nothing made. On failure
// made stays false, so a later call tries again.
PlatformStatus GpuDevice::MakeTargetDepthStencil() {
    DepthStencilPlanes& planes = m_contents[m_target_index].planes;
    if (planes.made || (m_target && !FindTexture(m_target)->depth_stencil)) return PlatformStatus::Success();
    // What is already queued for this target goes out before its planes change.
    Flush(m_target_index);
    if (PlatformStatus s = DoMakeDepthStencil(m_target, planes.held); !s) return s;
    planes.made = true;
    return PlatformStatus::Success();
}

void GpuDevice::BindTarget(TextureHandle target) {
    if (target == m_bound_target) return;
    DoSetRenderTarget(target);
    m_bound_target = target;
    ++m_counters.target_switches;
}

// While the planes do not exist a clear of them has nothing to act on, so its values are kept for
// MakeTargetDepthStencil. A clear of depth to 0.5 followed by a first need of depth makes the
// plane with 0.5 in it.
void GpuDevice::HoldClearedPlanes(DepthStencilPlanes& planes, const ClearValues& values) {
    if (planes.made) return;
    if (values.planes & kClearDepth) planes.held.depth = values.depth;
    if (values.planes & kClearStencil) planes.held.stencil = values.stencil;
}

void GpuDevice::MakeClear(size_t index, const ClearValues& values, const PixelRect& rect) {
    HoldClearedPlanes(m_contents[index].planes, values);
    QueueClear(index, values, rect);
    ++m_counters.clears;
    // Only colour clears count towards the pixels, and the product is taken in 64 bits.
    if (values.planes & kClearColour) m_counters.pixels_cleared += int64_t{rect.width} * rect.height;
}

// True when each pixel the draw covers ends up as the source alone, so that what was there before
// no longer matters. A test that could reject a pixel, a masked channel or a user shader rules
// this out.
bool GpuDevice::OverwritesWhatItCovers(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                       TextureHandle texture) const {
    if (m_shader || m_blend.colour_write_mask != kWriteAll || m_depth_stencil.depth_test ||
        m_depth_stencil.stencil_test)
        return false;
    // With neither blending nor an alpha test the source is written as it is, whatever its alpha.
    if (!m_blend.enabled && !m_alpha_test.enabled) return true;
    // A source of alpha 1 weighs 1 by its alpha, and the destination 0 by it.
    const auto whole = [](BlendFactor f) { return f == BlendFactor::One || f == BlendFactor::SrcAlpha; };
    const auto none = [](BlendFactor f) { return f == BlendFactor::Zero || f == BlendFactor::InvSrcAlpha; };
    if (m_blend.enabled &&
        !(whole(m_blend.src) && none(m_blend.dest) && whole(m_blend.src_alpha) && none(m_blend.dest_alpha)))
        return false;
    // At a reference of 0xFF even an opaque pixel fails the test and leaves the old one showing.
    if (m_alpha_test.enabled && m_alpha_test.reference == 0xFF) return false;
    return Vertices_AllOpaque(vertices) && SamplesOpaqueTexels(kind, vertices, texture);
}

// True only when each texel the draw may sample is known to be opaque; false also means not known.
// The texture must be null or live, because its index is dereferenced unchecked.
bool GpuDevice::SamplesOpaqueTexels(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                    TextureHandle texture) const {
    if (!texture) return true;
    const TargetContents& contents = m_contents[*ContentsIndexOf(texture)];
    const std::optional<LitTiles>& translucent = contents.translucent;
    // Wrapping samples texels beyond the coordinates' bounds.
    if (m_samplers[0].address_u != TextureAddress::Clamp || m_samplers[0].address_v != TextureAddress::Clamp)
        return false;
    // Without a map of translucent tiles, the one rectangle known to be opaque has to do. It can
    // answer only for nearest sampling of a draw whose copied texels are known exactly, as
    // filtering would mix in neighbours from outside them.
    if (!translucent) {
        if (PixelRect_IsEmpty(contents.opaque) || Sampling() != TexelSampling::Nearest) return false;
        const std::optional<PixelRect> texels =
            Draw_CopiedTexels(kind, vertices, Placement(), TextureSize(texture));
        return texels && PixelRect_Intersect(*texels, contents.opaque) == *texels;
    }
    return !translucent->AnyMarked(SampledTexels(vertices, TextureSize(texture)));
}

PixelRect GpuDevice::SampledTexels(std::span<const SpriteVertex> vertices, const PixelRect& size) const {
    // Of a rectangle only the part on the target is sampled.
    const std::optional<std::array<SpriteVertex, 2>> seen =
        Draw_RectangleTexelCorners(vertices, Placement(), TargetRect(m_target_index));
    // When the vertices form no such rectangle, the bounds of them all are used, with no allowance
    // for parts off the target.
    return Vertices_TexelBounds(seen ? std::span<const SpriteVertex>(*seen) : vertices, size);
}

// Speaks only for the alpha of the source: blending, write mask and depth state are not looked at,
// so a caller needs to weigh those itself.
bool GpuDevice::MakesOpaque(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                            TextureHandle texture) const {
    // A culled or outlined rectangle does not fill what it bounds.
    return m_raster == RasterState{} && Vertices_AllOpaque(vertices) &&
           SamplesOpaqueTexels(kind, vertices, texture);
}

// The pixels a draw replaces entirely, or nullopt when it may let old pixels through or is not two
// triangles that form a rectangle.
std::optional<PixelRect> GpuDevice::OpaqueCover(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                                TextureHandle texture) const {
    if (!OverwritesWhatItCovers(kind, vertices, texture)) return std::nullopt;
    const std::optional<std::array<SpriteVertex, 6>> six = Draw_TwoTriangles(kind, vertices);
    if (!six) return std::nullopt;
    return Draw_RectangleCover(*six, Placement());
}

void GpuDevice::DropClearUnderCover(const PixelRect& cover) {
    TargetContents& contents = m_contents[m_target_index];
    // A pending clear covers all planes. Once depth and stencil exist, a draw over the colours
    // does not stand in for it, so the clear is kept.
    if (!contents.pending || contents.planes.made) return;
    // Outside what was drawn since the target was cleared to the same values, the pixels hold
    // them already: a draw over all that was leaves it as if cleared, with only the draw to come.
    const bool whole = cover == TargetRect(m_target_index);
    if (!whole && !(contents.settled == contents.pending &&
                    PixelRect_Intersect(cover, contents.drawn) == contents.drawn))
        return;
    // The clear is dropped but its depth and stencil still hold for planes made later, so they are
    // saved before the reset forgets the pending values.
    HoldClearedPlanes(contents.planes, *contents.pending);
    // Under a whole cover nothing of the clear will remain, so the contents become unknown.
    // Otherwise the target counts as settled: if it was settled to black, drawn at {10, 10, 20,
    // 20} and cleared to black again, a cover of {0, 0, 40, 40} hides all that differed.
    ResetContents(m_target_index, contents.target, whole ? std::nullopt : contents.pending);
}

// Queues the pending clear, if there is one, over as little as will do. On a 1920x1080 target
// settled to the same values with only 100x50 pixels drawn since, 5,000 pixels are cleared in
// place of 2,073,600. With nothing drawn, no clear is queued at all.
void GpuDevice::Settle(size_t index) {
    TargetContents& contents = m_contents[index];
    if (!contents.pending) return;
    const ClearValues values = *contents.pending;
    // Outside what was drawn the pixels hold the settled values already.
    const PixelRect rect = contents.settled == values ? contents.drawn : TargetRect(index);
    if (!PixelRect_IsEmpty(rect)) MakeClear(index, values, rect);
    ResetContents(index, contents.target, values);
}

// Clears of sampled textures must be made before the draw reads them. Stage 0 comes as the
// argument and must be null or live; a handle at a later stage that is no longer found is skipped.
void GpuDevice::SettleSampled(TextureHandle texture) {
    if (texture) Settle(*ContentsIndexOf(texture));
    for (int stage = 1; stage < kSamplerStages; ++stage)
        if (m_stage_textures[stage])
            if (std::optional<size_t> index = ContentsIndexOf(m_stage_textures[stage])) Settle(*index);
}

// An outer bound on the pixels a draw can touch. The viewport gets a margin of one pixel on each
// side, so {0, 0, 640, 480} becomes {-1, -1, 642, 482}, and the scissor and the target then cut it
// back.
PixelRect GpuDevice::DrawBounds() const {
    const PixelRect port{m_viewport.x - 1, m_viewport.y - 1, m_viewport.width + 2, m_viewport.height + 2};
    return PixelRect_Intersect(PixelRect_Intersect(m_scissor, port), {0, 0, m_target_width, m_target_height});
}

// The pending clear has to be settled first: settling resets the record, so marks made before it
// would be lost and the clear would be queued after the write.
void GpuDevice::PrepareWrite(size_t index, const PixelRect& rect, bool alpha, bool writes_alpha) {
    Settle(index);
    TargetContents& contents = m_contents[index];
    contents.drawn = PixelRect_Bounds(contents.drawn, rect);
    if (alpha) MarkLit(index, rect);
    if (writes_alpha) MarkAlphaWritten(index, rect);
}

// With tiles false only the bounds grow, and the caller must mark the tiles itself, as
// MarkPrimitives does more finely.
void GpuDevice::MarkAlphaWritten(size_t index, const PixelRect& rect, bool tiles) {
    TargetContents& contents = m_contents[index];
    contents.alpha_written = PixelRect_Bounds(contents.alpha_written, rect);
    if (tiles) contents.alpha_tiles.Mark(rect);
    // Any overlap drops the whole opaque rectangle, since what is left of it need not be a
    // rectangle.
    if (!PixelRect_IsEmpty(PixelRect_Intersect(contents.opaque, rect))) contents.opaque = {};
}

void GpuDevice::MarkLit(size_t index, const PixelRect& rect, bool tiles) {
    TargetContents& contents = m_contents[index];
    contents.lit = PixelRect_Bounds(contents.lit, rect);
    if (tiles) contents.lit_tiles.Mark(rect);
}

namespace {

/// An axis-aligned rectangle on the target, in target pixels.
struct PlacedRectangle {
    double left, top, right, bottom;
};

/// The rectangle whose corners hold all six corners of two triangles, when there is one: the
/// tiles the triangles light lie within it, and when they are its halves they light all of it.
std::optional<PlacedRectangle> PlacedRectangle_Of(const std::array<double, 3>& xs,
                                                  const std::array<double, 3>& ys,
                                                  const std::array<double, 3>& xs2,
                                                  const std::array<double, 3>& ys2) {
    // The extremes are copies of input coordinates, so the exact comparisons below are sound.
    // Corners (0,0) (10,0) (0,5) and (10,0) (10,5) (0,5) give 0, 0, 10, 5 and all six match; move
    // one x to 9 and the result is nullopt.
    const double left = std::min({xs[0], xs[1], xs[2], xs2[0], xs2[1], xs2[2]});
    const double right = std::max({xs[0], xs[1], xs[2], xs2[0], xs2[1], xs2[2]});
    const double top = std::min({ys[0], ys[1], ys[2], ys2[0], ys2[1], ys2[2]});
    const double bottom = std::max({ys[0], ys[1], ys[2], ys2[0], ys2[1], ys2[2]});
    const auto on_corners = [&](const std::array<double, 3>& x, const std::array<double, 3>& y) {
        for (size_t k = 0; k < 3; ++k)
            if ((x[k] != left && x[k] != right) || (y[k] != top && y[k] != bottom)) return false;
        return true;
    };
    if (!on_corners(xs, ys) || !on_corners(xs2, ys2)) return std::nullopt;
    return PlacedRectangle{left, top, right, bottom};
}

} // namespace

// Grows the bounds by the whole reach but marks only the tiles each primitive crosses. Kinds other
// than lists of triangles, lines or points, and draws with a vertex that cannot be placed, fall
// back to marking every tile of the reach.
template <typename Vertex>
void GpuDevice::MarkPrimitives(PrimitiveKind kind, std::span<const Vertex> vertices, const PixelRect& reach,
                               bool alpha_written, bool lit) {
    if (alpha_written) MarkAlphaWritten(m_target_index, reach, false);
    if (lit) MarkLit(m_target_index, reach, false);
    TargetContents& contents = m_contents[m_target_index];
    const auto mark = [&](const auto& marks) {
        if (alpha_written) marks(contents.alpha_tiles);
        if (lit) marks(contents.lit_tiles);
    };
    // A batch of sprites, dots or streaks writes only the tiles its primitives cross.
    const size_t step = kind == PrimitiveKind::TriangleList ? 3
                        : kind == PrimitiveKind::LineList   ? 2
                        : kind == PrimitiveKind::PointList  ? 1
                                                            : 0;
    const DrawPlacement placement = Placement();
    const auto placed = [&](size_t first, std::array<double, 3>& xs, std::array<double, 3>& ys) {
        for (size_t k = 0; k < 3; ++k) {
            // Shorter primitives repeat their last vertex to fill three corners: a line becomes a,
            // b, b and a point a, a, a.
            const Vertex& v = vertices[first + std::min(k, step - 1)];
            const TargetPoint p = Draw_PlaceVertex(placement, v.x, v.y, v.z);
            if (!p.valid) return false;
            xs[k] = p.x, ys[k] = p.y;
        }
        return true;
    };
    bool apart = step > 0; // else the whole reach is marked
    for (size_t first = 0; apart && first + step <= vertices.size();) {
        std::array<double, 3> xs, ys;
        apart = placed(first, xs, ys);
        if (!apart) break;
        // Triangles two at a time: a sprite's rectangle is marked at once.
        std::array<double, 3> xs2, ys2;
        // If the second triangle cannot be placed, the first is marked alone and the next pass,
        // failing on the second, ends the loop with the whole reach to be marked.
        if (step == 3 && first + 6 <= vertices.size() && placed(first + 3, xs2, ys2)) {
            if (const std::optional<PlacedRectangle> r = PlacedRectangle_Of(xs, ys, xs2, ys2)) {
                const double left = r->left, top = r->top, right = r->right, bottom = r->bottom;
                mark([&](LitTiles& tiles) { tiles.MarkRectangle(left, top, right, bottom, reach); });
            } else {
                mark([&](LitTiles& tiles) {
                    tiles.MarkTriangle(xs, ys, reach, 0);
                    tiles.MarkTriangle(xs2, ys2, reach, 0);
                });
            }
            first += 6;
            continue;
        }
        // Lines and points enclose no area as triangles, so they pass 1 where a triangle passes 0.
        mark([&](LitTiles& tiles) { tiles.MarkTriangle(xs, ys, reach, step == 3 ? 0 : 1); });
        first += step;
    }
    if (!apart) mark([&](LitTiles& tiles) { tiles.Mark(reach); });
}

// The template is defined in this source file, so each vertex type used elsewhere needs its
// instantiation here to link.
template void GpuDevice::MarkPrimitives(PrimitiveKind, std::span<const ColourVertex>, const PixelRect&, bool,
                                        bool);
template void GpuDevice::MarkPrimitives(PrimitiveKind, std::span<const SpriteVertex>, const PixelRect&, bool,
                                        bool);

namespace {

/// Factors that weigh a source by nothing when the destination is 0.
bool NothingOverZero(BlendFactor f) {
    return f == BlendFactor::Zero || f == BlendFactor::DestColour || f == BlendFactor::DestAlpha;
}

} // namespace

// True when a pixel of alpha 0 still has alpha 0 after the draw, whatever the source. Without
// blending the source's alpha would simply replace it.
bool GpuDevice::KeepsTransparentAlpha() const {
    if (!(m_blend.colour_write_mask & kWriteAlpha)) return true;
    // The destination's alpha of 0 weighs nothing, so the source's must weigh nothing too.
    return m_blend.enabled && NothingOverZero(m_blend.src_alpha);
}

// True when the draw would change nothing because its reach holds 0 in all channels: the source is
// weighed by 0 and there is nothing in the destination to scale. Stencil or depth writes would
// still be an effect, so they rule it out.
bool GpuDevice::LeavesZeroedTarget(const PixelRect& reach) const {
    if (!m_blend.enabled || !NothingOverZero(m_blend.src) || !NothingOverZero(m_blend.src_alpha))
        return false;
    if (m_depth_stencil.stencil_test || (m_depth_stencil.depth_test && m_depth_stencil.depth_write))
        return false;
    const TargetContents& contents = m_contents[m_target_index];
    // The pending clear will come before this draw, so earlier drawing does not matter; a settled
    // clear speaks only for pixels not drawn since.
    if (contents.pending) return contents.pending->colour == 0;
    return contents.settled && contents.settled->colour == 0 &&
           PixelRect_IsEmpty(PixelRect_Intersect(contents.drawn, reach));
}

// Tells whether a fragment of alpha 0 changes nothing, so that pixels sampling transparent texels
// may be left out of a draw.
bool GpuDevice::TransparentLeavesTarget() const {
    if (m_shader) return false;            // a user shader makes its own colours
    if (m_alpha_test.enabled) return true; // alpha 0 never passes
    if (!m_blend.enabled || m_depth_stencil.stencil_test) return false;
    if (m_depth_stencil.depth_test && m_depth_stencil.depth_write) return false;
    // The source's share is nothing when weighed by its alpha, and the destination's is whole.
    const auto none = [](BlendFactor f) {
        return f == BlendFactor::Zero || f == BlendFactor::SrcAlpha || f == BlendFactor::SrcAlphaSaturate;
    };
    const auto whole = [](BlendFactor f) { return f == BlendFactor::One || f == BlendFactor::InvSrcAlpha; };
    // The source's alpha factor needs no check, because an alpha of 0 adds 0 under any factor.
    // With SrcAlpha and InvSrcAlpha, a red of 200 at alpha 0 over d gives 200 * 0 + d * 1 = d.
    return none(m_blend.src) && whole(m_blend.dest) && whole(m_blend.dest_alpha);
}

// With only alpha written and an alpha of 0 kept at 0, pixels outside the lit area cannot change.
bool GpuDevice::ChangesOnlyLitPixels() const {
    if (m_blend.colour_write_mask != kWriteAlpha || !KeepsTransparentAlpha()) return false;
    return !m_depth_stencil.stencil_test && !(m_depth_stencil.depth_test && m_depth_stencil.depth_write);
}

// True when the draw turns an untouched opaque black target into black with alpha 0 wherever it
// lays opaque texels. The translucent map is required here because ZeroBlackUnderOpaque
// dereferences it.
bool GpuDevice::ZeroesBlackUnderOpaque(PrimitiveKind kind, TextureHandle texture) const {
    if (kind != PrimitiveKind::TriangleList || !texture || !ZeroesAlphaUnderOpaque()) return false;
    // The colours stay black: the source weighs nothing over a destination of 0.
    if (m_blend.src != BlendFactor::Zero && m_blend.src != BlendFactor::DestColour) return false;
    if (m_samplers[0].address_u != TextureAddress::Clamp || m_samplers[0].address_v != TextureAddress::Clamp)
        return false;
    if (!m_contents[*ContentsIndexOf(texture)].translucent) return false;
    const TargetContents& target = m_contents[m_target_index];
    // A pending clear will replace whatever is there, so it takes precedence over the settled
    // values; those hold only if nothing was drawn since.
    const std::optional<ClearValues>& values = target.pending ? target.pending : target.settled;
    constexpr PackedColour kOpaqueBlack = 0xFF000000;
    return values && values->colour == kOpaqueBlack && (target.pending || PixelRect_IsEmpty(target.drawn));
}

// Rebuilds the lit tiles from scratch: all start lit, as the black is opaque, and each quad
// unmarks what it covers and marks again where it may sample a translucent texel. Needs
// ZeroesBlackUnderOpaque to have held.
void GpuDevice::ZeroBlackUnderOpaque(std::span<const SpriteVertex> vertices, TextureHandle texture,
                                     const PixelRect& scissor) {
    const LitTiles& translucent = *m_contents[*ContentsIndexOf(texture)].translucent;
    const PixelRect size = TextureSize(texture);
    const PixelRect whole = TargetRect(m_target_index);
    const DrawPlacement placement{m_transforms.world_view_projection, m_viewport, scissor, m_target_width,
                                  m_target_height};
    LitTiles lit(whole.width, whole.height);
    lit.Mark(whole);
    std::array<PixelRect, kMaxCoveredRects> runs;
    for (size_t first = 0; first < vertices.size(); first += 6) {
        const std::span<const SpriteVertex> quad =
            vertices.subspan(first, std::min<size_t>(6, vertices.size() - first));
        // A short last group, a quad that is not fully opaque or one that is no rectangle has no
        // known cover, and its reach is marked lit below.
        const std::optional<PixelRect> covered = quad.size() == 6 && Vertices_AllOpaque(quad)
                                                     ? Draw_RectangleCover(quad, placement)
                                                     : std::nullopt;
        // Where the quad may sample a texel that is not opaque, the target may keep an alpha.
        const PixelRect texels = Vertices_TexelBounds(quad, size);
        const size_t run_count = translucent.AnyMarked(texels) ? translucent.Runs(texels, runs) : 0;
        // No runs although tiles are marked means they could not be listed, so the quad cannot be
        // treated as known.
        bool known = covered.has_value() && (run_count > 0 || !translucent.AnyMarked(texels));
        std::array<PixelRect, kMaxCoveredRects> mixed;
        for (size_t i = 0; known && i < run_count; ++i) {
            const std::optional<PixelRect> reach = Draw_SamplingReach(
                PrimitiveKind::TriangleList, quad, placement, runs[i], size.width, size.height, Sampling());
            known = reach.has_value();
            if (known) mixed[i] = *reach;
        }
        if (!known) {
            lit.Mark(Draw_Reach(quad, placement, whole));
            continue;
        }
        // The unmarking must come before the marks, or it would erase them. The reaches were all
        // found beforehand, so an unknown one never leaves a quad half applied.
        lit.Unmark(*covered);
        for (size_t i = 0; i < run_count; ++i)
            lit.Mark(PixelRect_Intersect(mixed[i], *covered));
    }
    TargetContents& target = m_contents[m_target_index];
    target.transparent_outside_lit = true;
    const size_t lit_runs = lit.Runs(whole, runs);
    // If the lit tiles cannot be listed as runs, the whole target is taken as lit; with none
    // marked the bounds stay empty.
    target.lit = lit_runs == 0 && lit.AnyMarked(whole) ? whole : PixelRect{};
    for (size_t i = 0; i < lit_runs; ++i)
        target.lit = PixelRect_Bounds(target.lit, runs[i]);
    target.lit_tiles = lit;
}

// The new alpha is As * 0 + Ad * (1 - As), which is 0 wherever the source's alpha is 1. In the
// alpha channel InvSrcColour also means 1 - As.
bool GpuDevice::ZeroesAlphaUnderOpaque() const {
    if (m_shader || !m_blend.enabled || !(m_blend.colour_write_mask & kWriteAlpha)) return false;
    if (m_depth_stencil.depth_test || m_depth_stencil.stencil_test) return false;
    if (m_alpha_test.enabled && m_alpha_test.reference == 0xFF) return false; // opaque fails too
    return m_blend.src_alpha == BlendFactor::Zero && (m_blend.dest_alpha == BlendFactor::InvSrcAlpha ||
                                                      m_blend.dest_alpha == BlendFactor::InvSrcColour);
}

// Shrinks the target's lit area where quads lay opaque texels of another render target. These
// draws can only lower alpha, so a quad passed over leaves the lit area too wide, never too
// narrow.
void GpuDevice::NarrowLitUnderOpaque(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                     TextureHandle texture, const PixelRect& scissor) {
    if (kind != PrimitiveKind::TriangleList || !texture || !ZeroesAlphaUnderOpaque()) return;
    if (m_samplers[0].address_u != TextureAddress::Clamp || m_samplers[0].address_v != TextureAddress::Clamp)
        return;
    if (!FindTexture(texture)->render_target) return;
    const size_t sampled_index = *ContentsIndexOf(texture);
    const TargetContents& sampled = m_contents[sampled_index];
    // The sampled target must be known opaque outside its alpha_written bounds: settled to an
    // alpha of 0xFF, with no clear waiting and no area zeroed by ZeroBlackUnderOpaque.
    if (sampled.pending || !sampled.settled || (sampled.settled->colour >> 24) != 0xFF ||
        sampled.transparent_outside_lit)
        return;
    const PixelRect size = TargetRect(sampled_index);
    const DrawPlacement placement{m_transforms.world_view_projection, m_viewport, scissor, m_target_width,
                                  m_target_height};
    // The groups of tiles that may hold a texel that is not opaque, when they fit.
    std::array<PixelRect, kMaxCutRuns> written;
    // Zero runs with alpha written means the tiles could not be listed; a quad that may sample
    // them then narrows only the bounds.
    const size_t written_count = sampled.alpha_tiles.Runs(sampled.alpha_written, written);
    const bool tiled = written_count > 0;
    TargetContents& target = m_contents[m_target_index];
    PixelRect& lit = target.lit;
    for (size_t first = 0; first + 6 <= vertices.size() && !PixelRect_IsEmpty(lit); first += 6) {
        const std::span<const SpriteVertex> quad = vertices.subspan(first, 6);
        if (!Vertices_AllOpaque(quad)) continue;
        const std::optional<PixelRect> covered = Draw_RectangleCover(quad, placement);
        if (!covered) continue;
        // Where the quad may sample a texel that is not opaque.
        const std::optional<PixelRect> mixed =
            PixelRect_IsEmpty(sampled.alpha_written)
                ? std::optional<PixelRect>(PixelRect{})
                : Draw_SamplingReach(kind, quad, placement, sampled.alpha_written, size.width, size.height,
                                     Sampling());
        if (!mixed) continue;
        // Over the whole target the alpha is 0 outside what is left lit, whatever was there
        // before: taken as all lit when that was not known, it is narrowed as below.
        const PixelRect whole = TargetRect(m_target_index);
        if (*covered == whole && !TransparentOutsideLit(target)) {
            lit = whole;
            target.lit_tiles.Mark(whole);
            target.transparent_outside_lit = true;
        }
        // What stays lit is the part outside the cover plus the part that may sample other than
        // opaque texels. With lit {0, 0, 100, 100} and covered {0, 0, 100, 60}, an empty mixed
        // leaves {0, 60, 100, 40}, and a mixed of {10, 10, 20, 20} leaves {0, 10, 100, 90}.
        lit = PixelRect_Bounds(PixelRect_DifferenceBounds(lit, *covered), PixelRect_Intersect(lit, *mixed));
        if (PixelRect_IsEmpty(PixelRect_Intersect(*covered, *mixed))) {
            target.lit_tiles.Unmark(*covered);
        } else if (tiled) {
            NarrowLitTilesAround(kind, quad, placement, std::span(written.data(), written_count), size,
                                 *covered);
        }
    }
}

// Unmarks the cover, then marks again where the quad may sample the written runs. All reaches are
// worked out first, so one that is unknown returns with the tiles untouched.
void GpuDevice::NarrowLitTilesAround(PrimitiveKind kind, std::span<const SpriteVertex> quad,
                                     const DrawPlacement& placement, std::span<const PixelRect> written,
                                     const PixelRect& size, const PixelRect& covered) {
    std::array<PixelRect, kMaxCutRuns> mixed;
    for (size_t i = 0; i < written.size(); ++i) {
        const std::optional<PixelRect> reach =
            Draw_SamplingReach(kind, quad, placement, written[i], size.width, size.height, Sampling());
        if (!reach) return;
        mixed[i] = PixelRect_Intersect(*reach, covered);
    }
    LitTiles& lit_tiles = m_contents[m_target_index].lit_tiles;
    lit_tiles.Unmark(covered);
    for (size_t i = 0; i < written.size(); ++i)
        lit_tiles.Mark(mixed[i]);
}

void GpuDevice::ClearContents(size_t index, TextureHandle target, const ClearValues& values) {
    // A clear of the colours replaces all a target composed in blocks held; one of depth or
    // stencil alone keeps it.
    if (m_blocks.target && m_blocks.target == target) {
        if (values.planes & kClearColour)
            m_blocks = {};
        else
            ComposeBlocks();
    }
    // Only a clear of all planes can wait. A second one replaces the first without being counted
    // again, and settled and drawn are left alone because Settle compares against them.
    if (m_elide && values.planes == kClearAll) {
        TargetContents& contents = m_contents[index];
        if (!contents.pending) ++m_pending_clears;
        contents.pending = values;
        return;
    }
    // A clear of some planes keeps the others: the clear asked for before it is made first.
    Settle(index);
    MakeClear(index, values, TargetRect(index));
    // After a clear of only some planes the others still hold what was drawn, so no single set of
    // values describes the target.
    ResetContents(index, target,
                  values.planes == kClearAll ? std::optional<ClearValues>(values) : std::nullopt);
    // ClearTexture may clear a target other than the current one, so with elision off the current
    // target is bound again at once.
    if (!m_elide) BindTarget(m_target);
}

void GpuDevice::Clear(const ClearValues& values) {
    ClearContents(m_target_index, m_target, values);
}

PlatformStatus GpuDevice::ClearTexture(TextureHandle texture, const ClearValues& values) {
    const TextureDesc* desc = FindTexture(texture);
    if (desc == nullptr || !desc->render_target)
        return PlatformStatus::Failure("Clear of a texture that is not a render target");
    ClearContents(*ContentsIndexOf(texture), texture, values);
    return PlatformStatus::Success();
}

// Turning elision off brings the device up to date: held blocks are composed, each pending clear
// is made, the queues are flushed and the current target is bound. Turning it on needs no such
// work.
void GpuDevice::SetElision(bool on) {
    if (!on && m_blocks.target) ComposeBlocks();
    m_elide = on;
    if (on) return;
    for (size_t index = 0; index < m_contents.size(); ++index)
        Settle(index);
    FlushAll();
    BindTarget(m_target);
}

// Settling first matters for a frame that only clears, which would otherwise show old pixels.
// Pending clears of other targets go on waiting.
PlatformStatus GpuDevice::Present() {
    Settle(0);
    FlushAll();
    if (m_profiler) m_profiler->EndFrame();
    return DoPresent();
}

// Each call drops the entries gathered so far, also when profiling was already on.
void GpuDevice::ProfileDraws(bool on, int print_every) {
    m_profiler = on ? std::make_unique<DrawProfiler>(print_every) : nullptr;
}

std::span<const DrawProfileEntry> GpuDevice::DrawProfile() const {
    if (!m_profiler) return {};
    return m_profiler->Entries();
}

} // namespace vornak::gpu
