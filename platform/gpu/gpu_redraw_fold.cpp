#include "platform/gpu/gpu.h"

#include "platform/gpu/draw_reach.h"
#include "platform/gpu/part_costs.h"
#include "platform/gpu/pixel_rects.h"
#include "platform/gpu/quad_cut.h"

#include <algorithm>
#include <cstring>

// The device's fold of a blended redraw of a scaled-up copy into the copy's own size.
namespace vornak::gpu {

namespace {

/// The blend reads the destination's alpha, which a target without alpha holds as 1 while the
/// copy's source holds its own.
bool ReadsDestinationAlpha(const BlendState& blend) {
    const auto reads = [](BlendFactor f) {
        return f == BlendFactor::DestAlpha || f == BlendFactor::InvDestAlpha ||
               f == BlendFactor::SrcAlphaSaturate;
    };
    return reads(blend.src) || reads(blend.dest) || reads(blend.src_alpha) || reads(blend.dest_alpha);
}

/// The quad of a draw of two triangles as the copy it makes of a `size` texture, with its colour.
std::optional<TexelCopyQuad> CopyOf(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                    const DrawPlacement& placement, const PixelRect& size,
                                    PackedColour& colour) {
    const std::optional<std::array<SpriteVertex, 6>> six = Draw_TwoTriangles(kind, vertices);
    if (!six) return std::nullopt;
    colour = (*six)[0].colour;
    return Quad_TexelCopy(*six, placement, size);
}

bool SameCopy(const TexelCopyQuad& a, const TexelCopyQuad& b) {
    return a.cover == b.cover && a.scale_x == b.scale_x && a.scale_y == b.scale_y && a.shift_x == b.shift_x &&
           a.shift_y == b.shift_y;
}

/// Two triangles over a whole target in clip space, under identity transforms: each pixel samples
/// the texel under it.
std::array<SpriteVertex, 6> WholeTargetQuad(PackedColour colour) {
    const SpriteVertex top_left{0, 0, colour, -1, 1, 0}, top_right{1, 0, colour, 1, 1, 0},
        bottom_left{0, 1, colour, -1, -1, 0}, bottom_right{1, 1, colour, 1, -1, 0};
    return {top_left, top_right, bottom_left, top_right, bottom_right, bottom_left};
}

} // namespace

bool GpuDevice::PlainFixedStates(const DrawState& state) {
    return !state.shader && !state.depth_stencil.depth_test && !state.depth_stencil.stencil_test &&
           !state.alpha_test.enabled && !state.fog.enabled && state.raster == RasterState{} &&
           std::all_of(state.stage_textures.begin(), state.stage_textures.end(),
                       [](TextureHandle stage) { return !stage; });
}

// Why the fold gives the same pixels. The copy waiting last on the target and the redraw both copy
// each texel of the source to the same whole block of pixels, sampled nearest, so every pixel they
// cover samples one texel t of the source in both. The copy, unblended and untinted, leaves the
// source's t there; the redraw then blends its one colour times t over it. Copied texel for texel
// into the scratch target, the source's t lies under the same blend of the same values, so the
// scratch's t is what the redraw leaves on each of those pixels, and the copy, sampling the
// scratch instead, puts it there. The blend reads no destination alpha, which a target without
// alpha would hold as 1.
bool GpuDevice::FoldRedrawIntoCopy(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                   TextureHandle texture) {
    TextureHandle retired;
    const bool folded = FoldInto(kind, vertices, texture, retired);
    if (retired) (void)DestroyTexture(retired);
    return folded;
}

bool GpuDevice::FoldInto(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture,
                         TextureHandle& retired) {
    if (!texture || !FindTexture(texture)->render_target || !m_blend.enabled ||
        ReadsDestinationAlpha(m_blend))
        return false;
    const DrawState redraw = CurrentState(false);
    if (!PlainFixedStates(redraw) || Sampling() != TexelSampling::Nearest) return false;
    const std::vector<QueuedCommand>& commands = m_queues[m_target_index].commands;
    if (commands.empty()) return false;
    const QueuedCommand& last = commands.back();
    if (!last.is_draw || last.format != VertexFormat::Sprite || last.texture != texture ||
        last.first_join != kNoJoin || last.count > 6)
        return false;
    const DrawState& copy_state = m_queued_states[last.state];
    if (copy_state.blend.enabled || copy_state.blend.colour_write_mask != kWriteAll ||
        !PlainFixedStates(copy_state) || copy_state.samplers[0] != m_samplers[0])
        return false;
    std::array<SpriteVertex, 6> copied;
    std::memcpy(copied.data(), m_queued_vertices.data() + last.vertex_offset,
                sizeof(SpriteVertex) * static_cast<size_t>(last.count));
    const PixelRect size = TextureSize(texture);
    PackedColour copy_colour = 0, redraw_colour = 0;
    const std::optional<TexelCopyQuad> copy =
        CopyOf(last.kind, std::span(copied.data(), static_cast<size_t>(last.count)),
               {copy_state.transforms.world_view_projection, copy_state.viewport, last.rect, m_target_width,
                m_target_height},
               size, copy_colour);
    const std::optional<TexelCopyQuad> again = CopyOf(kind, vertices, Placement(), size, redraw_colour);
    if (!copy || !again || !SameCopy(*copy, *again) || copy_colour != 0xFFFFFFFF) return false;
    // Two fills of the source's size in place of the redraw's.
    if (PixelRect_Area(copy->cover) <= 2 * PixelRect_Area(size) + kPartCost) return false;
    DrawState into_scratch = copy_state;
    const size_t copy_offset = last.vertex_offset;
    // Making the scratch target, or issuing what samples it still, may issue this target's queue.
    const std::optional<size_t> scratch = FoldScratch(size, retired);
    if (!scratch) return false;
    FlushSamplersOf(*scratch);
    const std::vector<QueuedCommand>& waiting = m_queues[m_target_index].commands;
    if (waiting.empty() || waiting.back().vertex_offset != copy_offset || waiting.back().texture != texture)
        return false;
    const size_t source = *ContentsIndexOf(texture);
    into_scratch.viewport = into_scratch.scissor = size;
    into_scratch.transforms = Transforms{};
    m_queued_states.push_back(into_scratch);
    into_scratch.blend = redraw.blend;
    m_queued_states.push_back(into_scratch);
    const auto enqueue = [&](PackedColour colour, size_t state) {
        QueuedCommand draw;
        draw.is_draw = true;
        draw.format = VertexFormat::Sprite;
        draw.count = 6;
        draw.texture = texture;
        draw.state = static_cast<uint32_t>(state);
        draw.rect = draw.reach = size;
        draw.counted = true;
        draw.covered = m_count_coverage ? PixelRect_Area(size) : 0;
        draw.vertex_offset = m_queued_vertices.size();
        draw.normal_offset = m_queued_normals.size();
        const std::array<SpriteVertex, 6> quad = WholeTargetQuad(colour);
        const std::span<const std::byte> bytes = std::as_bytes(std::span(quad));
        m_queued_vertices.insert(m_queued_vertices.end(), bytes.begin(), bytes.end());
        Enqueue(*scratch, draw, std::span(&source, 1));
        ++m_counters.draws;
        m_counters.vertices += 6;
        m_counters.pixels_covered += draw.covered;
    };
    enqueue(0xFFFFFFFF, m_queued_states.size() - 2);
    enqueue(redraw_colour, m_queued_states.size() - 1);
    Flush(*scratch);
    ResetContents(*scratch, m_fold_scratch, std::nullopt);
    TargetQueue& queue = m_queues[m_target_index];
    queue.commands.back().texture = m_fold_scratch;
    if (std::find(queue.sampled.begin(), queue.sampled.end(), *scratch) == queue.sampled.end())
        queue.sampled.push_back(*scratch);
    return true;
}

std::optional<size_t> GpuDevice::FoldScratch(const PixelRect& size, TextureHandle& retired) {
    if (m_fold_scratch && TextureSize(m_fold_scratch) == size) return ContentsIndexOf(m_fold_scratch);
    PlatformResult<TextureHandle> made =
        CreateTexture({size.width, size.height, TextureFormat::Rgba8, true}, nullptr);
    if (!made) return std::nullopt;
    // Destroying a texture issues every waiting queue, the copy's among them: the old scratch
    // goes once the fold is made.
    retired = m_fold_scratch;
    m_fold_scratch = made.Value();
    return ContentsIndexOf(m_fold_scratch);
}

} // namespace vornak::gpu
