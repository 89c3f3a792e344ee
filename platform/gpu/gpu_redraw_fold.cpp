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

/// The colour every vertex of the triangles has; nullopt when they differ.
std::optional<PackedColour> OneColour(const std::array<SpriteVertex, 6>& six) {
    for (const SpriteVertex& v : six)
        if (v.colour != six[0].colour) return std::nullopt;
    return six[0].colour;
}

} // namespace

bool GpuDevice::PlainFixedStates(const DrawState& state) {
    return !state.shader && !state.depth_stencil.depth_test && !state.depth_stencil.stencil_test &&
           !state.alpha_test.enabled && !state.fog.enabled && state.raster == RasterState{} &&
           std::all_of(state.stage_textures.begin(), state.stage_textures.end(),
                       [](TextureHandle stage) { return !stage; });
}

// Why the fold gives the same pixels. The copy waiting last on the target copies each texel of the
// source to a whole block of pixels, sampled nearest, so every pixel it covers holds one texel t
// of the source, unblended and untinted. The redraw covers the same pixels: sampling the source
// with the same blocks, each pixel's fragment is its one colour times the same t; sampling the one
// texel of a 1 x 1 texture, it is the same fragment everywhere. Either way each pixel ends up as a
// blend of that fragment over t. Copied texel for texel into the scratch target, the source's t
// lies under the same blend of the same fragment, so the scratch's t is what the redraw leaves on
// each of those pixels, and the copy, sampling the scratch instead, puts it there. The blend reads
// no destination alpha, which a target without alpha would hold as 1.
bool GpuDevice::FoldRedrawIntoCopy(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                   TextureHandle texture) {
    TextureHandle retired;
    const bool folded = FoldInto(kind, vertices, texture, retired);
    if (retired) (void)DestroyTexture(retired);
    return folded;
}

bool GpuDevice::FoldInto(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture,
                         TextureHandle& retired) {
    if (!texture || !m_blend.enabled || ReadsDestinationAlpha(m_blend)) return false;
    const std::vector<QueuedCommand>& commands = m_queues[m_target_index].commands;
    if (commands.empty()) return false;
    const QueuedCommand& last = commands.back();
    if (!last.is_draw || last.format != VertexFormat::Sprite || !last.texture || last.first_join != kNoJoin ||
        last.count > 6)
        return false;
    const TextureHandle source = last.texture;
    // The redraw samples the copy's source as the copy does, or the one texel of a 1 x 1 texture
    // (a shape's).
    const bool of_source = texture == source;
    if (!of_source && TextureSize(texture) != PixelRect{0, 0, 1, 1}) return false;
    const DrawState& copy_state = m_queued_states[last.state];
    const SamplerState& copy_sampler = copy_state.samplers[0];
    if (copy_state.blend.enabled || copy_state.blend.colour_write_mask != kWriteAll ||
        !PlainFixedStates(copy_state) || copy_sampler.mag_filter != TextureFilter::Point ||
        copy_sampler.min_filter != TextureFilter::Point || (of_source && copy_sampler != m_samplers[0]))
        return false;
    // Every blended sprite draw is asked whether it folds: its states are gathered only now.
    const DrawState redraw = CurrentState(false);
    if (!PlainFixedStates(redraw)) return false;
    std::array<SpriteVertex, 6> copied;
    std::memcpy(copied.data(), m_queued_vertices.data() + last.vertex_offset,
                sizeof(SpriteVertex) * static_cast<size_t>(last.count));
    const std::optional<std::array<SpriteVertex, 6>> copy_six =
        Draw_RectangleTriangles(last.kind, std::span(copied.data(), static_cast<size_t>(last.count)));
    const std::optional<std::array<SpriteVertex, 6>> redraw_six = Draw_RectangleTriangles(kind, vertices);
    if (!copy_six || !redraw_six || OneColour(*copy_six) != 0xFFFFFFFF) return false;
    const std::optional<PackedColour> redraw_colour = OneColour(*redraw_six);
    if (!redraw_colour) return false;
    const PixelRect size = TextureSize(source);
    const std::optional<TexelCopyQuad> copy =
        Quad_TexelCopy(*copy_six,
                       {copy_state.transforms.world_view_projection, copy_state.viewport, last.rect,
                        m_target_width, m_target_height},
                       size);
    if (!copy) return false;
    if (of_source) {
        const std::optional<TexelCopyQuad> again = Quad_TexelCopy(*redraw_six, Placement(), size);
        if (again != copy) return false;
    } else if (Draw_RectangleCover(*redraw_six, Placement()) != copy->cover) {
        return false;
    }
    // Two fills of the source's size in place of the redraw's.
    if (PixelRect_Area(copy->cover) <= 2 * PixelRect_Area(size) + kPartCost) return false;
    DrawState into_scratch = copy_state;
    const size_t copy_offset = last.vertex_offset;
    // Making the scratch target, or issuing what samples it still, may issue this target's queue.
    // Destroying a texture issues every waiting queue, the copy's among them: the scratch target
    // it replaces goes once the fold is made.
    if (!KeepScratchTarget(m_fold_scratch, size, retired)) return false;
    const size_t scratch = *ContentsIndexOf(m_fold_scratch);
    FlushSamplersOf(scratch);
    const std::vector<QueuedCommand>& waiting = m_queues[m_target_index].commands;
    if (waiting.empty() || waiting.back().vertex_offset != copy_offset || waiting.back().texture != source)
        return false;
    into_scratch.viewport = into_scratch.scissor = size;
    into_scratch.transforms = Transforms{};
    m_queued_states.push_back(into_scratch);
    into_scratch.blend = redraw.blend;
    into_scratch.samplers[0] = m_samplers[0];
    m_queued_states.push_back(into_scratch);
    const auto enqueue = [&](TextureHandle sampled, PackedColour colour, size_t state) {
        QueuedCommand draw;
        draw.is_draw = true;
        draw.format = VertexFormat::Sprite;
        draw.count = 6;
        draw.texture = sampled;
        draw.state = static_cast<uint32_t>(state);
        draw.rect = draw.reach = size;
        draw.counted = true;
        draw.covered = m_count_coverage ? PixelRect_Area(size) : 0;
        draw.vertex_offset = m_queued_vertices.size();
        draw.normal_offset = m_queued_normals.size();
        const std::array<SpriteVertex, 6> quad = Quad_WholeTarget(colour);
        const std::span<const std::byte> bytes = std::as_bytes(std::span(quad));
        m_queued_vertices.insert(m_queued_vertices.end(), bytes.begin(), bytes.end());
        const size_t index = *ContentsIndexOf(sampled);
        Enqueue(scratch, draw, std::span(&index, 1));
        ++m_counters.draws;
        m_counters.vertices += 6;
        m_counters.pixels_covered += draw.covered;
    };
    enqueue(source, 0xFFFFFFFF, m_queued_states.size() - 2);
    enqueue(texture, *redraw_colour, m_queued_states.size() - 1);
    Flush(scratch);
    ResetContents(scratch, m_fold_scratch, std::nullopt);
    TargetQueue& queue = m_queues[m_target_index];
    queue.commands.back().texture = m_fold_scratch;
    if (std::find(queue.sampled.begin(), queue.sampled.end(), scratch) == queue.sampled.end())
        queue.sampled.push_back(scratch);
    return true;
}

bool GpuDevice::KeepScratchTarget(TextureHandle& kept, const PixelRect& size, TextureHandle& retired) {
    if (kept && TextureSize(kept) == size) return true;
    PlatformResult<TextureHandle> made =
        CreateTexture({size.width, size.height, TextureFormat::Rgba8, true}, nullptr);
    if (!made) return false;
    retired = kept;
    kept = made.Value();
    return true;
}

} // namespace vornak::gpu
