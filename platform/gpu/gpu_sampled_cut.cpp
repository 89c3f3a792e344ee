#include "platform/gpu/gpu.h"

#include "platform/gpu/draw_reach.h"
#include "platform/gpu/part_costs.h"
#include "platform/gpu/pixel_rects.h"
#include "platform/gpu/quad_cut.h"

#include <array>

// The device's cut of a draw of texel copies to sub-quads over what they sample lit.
namespace vornak::gpu {

// Why the cut gives the same pixels. Each quad copies each texel to a whole block of pixels (one
// at a scale of 1), sampled nearest: the centre of each pixel it covers lands half a pixel or more
// away from any texel edge, on the one texel whose block Quad_TexelCopy places there. A sub-quad over whole
// pixels of that cover has edges on pixel edges, so it covers exactly its rectangle's pixels (no centre lies
// on an edge), and its attributes are the quad's own planes, so each of those centres samples the same texel
// with the same colour (one colour over the quad) at the same depth. Sub-quads of one quad lie apart, and a
// quad's sub-quads come after the earlier quad's and before the later one's, so each pixel sees the same
// fragments in the same order. The pixels left out sample texels outside the lit tiles, which are
// transparent, and a transparent fragment leaves the target as it is under the states that let a draw be cut
// at all.
std::optional<PixelRect> GpuDevice::CutToSampledLit(PrimitiveKind kind,
                                                    std::span<const SpriteVertex> vertices,
                                                    TextureHandle texture, const DrawParts& parts) {
    constexpr size_t kMaxQuads = kMaxPartedVertices / 6;
    if (kind != PrimitiveKind::TriangleList || vertices.size() % 6 != 0 ||
        vertices.size() > kMaxPartedVertices)
        return std::nullopt;
    if (m_samplers[0].address_u != TextureAddress::Clamp ||
        m_samplers[0].address_v != TextureAddress::Clamp || Sampling() != TexelSampling::Nearest)
        return std::nullopt;
    const TargetContents* contents = KnownLitContents(texture);
    if (contents == nullptr) return std::nullopt;
    const PixelRect size = TextureSize(texture);
    const DrawPlacement placement = Placement();
    // What the parts fill: each quad's pixels within each part.
    std::array<TexelCopyQuad, kMaxQuads> copies;
    const size_t quads = vertices.size() / 6;
    int64_t parts_cost = 0;
    for (size_t q = 0; q < quads; ++q) {
        const std::optional<TexelCopyQuad> copy = Quad_TexelCopy(vertices.subspan(q * 6, 6), placement, size);
        if (!copy) return std::nullopt;
        copies[q] = *copy;
        for (size_t i = 0; i < parts.count; ++i)
            parts_cost += PixelRect_Area(PixelRect_Intersect(parts.rects[i], copy->cover));
    }
    parts_cost += static_cast<int64_t>(parts.count) * kPartCost;
    std::array<PixelRect, kMaxCutRuns> runs;
    const size_t run_count = parts.count == 0 ? 0 : contents->lit_tiles.Runs(contents->lit, runs);
    if (run_count == 0) return std::nullopt;
    int64_t cost = 0;
    PixelRect bounds;
    m_cut_vertices.clear();
    for (size_t q = 0; q < quads; ++q) {
        const TexelCopyQuad& copy = copies[q];
        for (size_t i = 0; i < run_count; ++i) {
            const PixelRect& run = runs[i];
            const PixelRect part =
                PixelRect_Intersect({run.x * copy.scale_x + copy.shift_x, run.y * copy.scale_y + copy.shift_y,
                                     run.width * copy.scale_x, run.height * copy.scale_y},
                                    copy.cover);
            if (PixelRect_IsEmpty(part)) continue;
            cost += PixelRect_Area(part) + kCutQuadCost;
            if (cost >= parts_cost || m_cut_vertices.size() + 6 > static_cast<size_t>(kMaxBatchVertices))
                return std::nullopt;
            Quad_AppendCut(vertices.subspan(q * 6, 6), placement, part, m_cut_vertices);
            bounds = PixelRect_Bounds(bounds, part);
        }
    }
    return bounds;
}

} // namespace vornak::gpu
