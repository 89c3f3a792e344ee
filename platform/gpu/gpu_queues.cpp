/*
 * Commands wait in one queue per target, while their vertices, normals, states and joins lie in
 * arenas shared by all the queues and are named by offset or index. EnqueueDraw first issues the
 * queues that sample the target, then joins the draw to a waiting one or appends it; Flush binds
 * the target and issues its commands in order, sending only state that differs from m_applied.
 * m_waiting_queues counts the queues that hold commands, and when it reaches zero the arenas are
 * emptied, so no offset or index may be kept beyond that. With m_elide off, each command is
 * flushed as soon as it is queued.
 */
#include "platform/gpu/gpu.h"

#include "platform/gpu/draw_coverage.h"
#include "platform/gpu/draw_profile.h"
#include "platform/gpu/draw_reach.h"
#include "platform/gpu/pixel_rects.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <type_traits>

// The device's per-target queues: clears and draws wait until something depends on their target,
// so that coming back to a target does not bind it again, and a draw that an opaque one overwrites
// before anything looks at it is never made.
namespace vornak::gpu {

// QueuedStateIndex lets draws share a stored state on the strength of this, so a field left out
// here would have a draw issued with its predecessor's value.
bool GpuDevice::DrawState::operator==(const DrawState& other) const {
    // Bit for bit: a matrix entry of -0 is handed over as it was set.
    return viewport == other.viewport && scissor == other.scissor &&
           std::memcmp(&transforms, &other.transforms, sizeof(Transforms)) == 0 && blend == other.blend &&
           depth_stencil == other.depth_stencil && raster == other.raster && alpha_test == other.alpha_test &&
           fog == other.fog && samplers == other.samplers && shader == other.shader &&
           stage_textures == other.stage_textures;
}

// The state a draw is queued with: the current settings, less a test or blend that cannot alter
// its pixels. Passing opaque_fragments as true promises that each fragment's alpha is exactly 1.
GpuDevice::DrawState GpuDevice::CurrentState(bool opaque_fragments) const {
    // Without the test or the blend the rasterizer can take its faster paths, which give the same
    // pixels.
    const AlphaTestState alpha_test =
        m_elide && AlphaTestChangesNothing(opaque_fragments) ? AlphaTestState{} : m_alpha_test;
    BlendState blend = m_blend;
    // Only the enable flag is cleared; the colour write mask in the same struct still holds.
    if (m_elide && BlendGivesTheSource(opaque_fragments)) blend.enabled = false;
    // Filled by position, so the order has to match the members of DrawState.
    return {m_viewport, m_scissor, m_transforms, blend,    m_depth_stencil, m_raster,
            alpha_test, m_fog,     m_samplers,   m_shader, m_stage_textures};
}

// Colour and alpha factors must both qualify. With SrcAlpha and InvSrcAlpha at alpha 1, the result
// is source * 1 + destination * 0. A shader rules the shortcut out, whatever the factors.
bool GpuDevice::BlendGivesTheSource(bool opaque_fragments) const {
    if (!m_blend.enabled || m_shader) return false;
    // The source weighed whole and the destination by nothing: by its alpha and one minus it too,
    // when that alpha is exactly 1.
    const auto whole = [&](BlendFactor f) {
        return f == BlendFactor::One || (opaque_fragments && f == BlendFactor::SrcAlpha);
    };
    const auto none = [&](BlendFactor f) {
        return f == BlendFactor::Zero || (opaque_fragments && f == BlendFactor::InvSrcAlpha);
    };
    return whole(m_blend.src) && none(m_blend.dest) && whole(m_blend.src_alpha) && none(m_blend.dest_alpha);
}

// Two separate grounds: every fragment passes, or those that fail would have left the pixel as it
// was anyway.
bool GpuDevice::AlphaTestChangesNothing(bool opaque_fragments) const {
    if (!m_alpha_test.enabled || m_shader) return false;
    // An alpha of exactly 1 passes every reference below the top one.
    if (opaque_fragments && m_alpha_test.reference != 0xFF) return true;
    if (m_alpha_test.reference != 0) return false;
    // Under a depth or stencil test a discarded fragment also leaves those buffers alone, which a
    // blended one need not do.
    if (m_depth_stencil.depth_test || m_depth_stencil.stencil_test || !m_blend.enabled) return false;
    // A fragment the test discards has an alpha under half a step: weighed by it, the source
    // moves no channel by half a step, and a destination weighed whole or by one minus it
    // rounds to what the pixel held.
    const auto keeps = [](BlendFactor f) { return f == BlendFactor::One || f == BlendFactor::InvSrcAlpha; };
    // For example, alpha 0.4/255 with source 1 over a channel at 200 gives 0.4 + 200 * (1 -
    // 0.4/255), about 200.09, which is stored as 200.
    return m_blend.src == BlendFactor::SrcAlpha && m_blend.src_alpha == BlendFactor::SrcAlpha &&
           keeps(m_blend.dest) && keeps(m_blend.dest_alpha);
}

// Sends the backend only what differs from m_applied, or everything when whole is set. The scissor
// comes separately because a draw may be split into parts, each with its own rectangle under one
// shared state.
void GpuDevice::ApplyState(const DrawState& state, const PixelRect& scissor, bool whole) {
    if (whole || state.viewport != m_applied.viewport) DoSetViewport(state.viewport);
    if (whole || scissor != m_applied.scissor) DoSetScissor(scissor);
    if (whole || std::memcmp(&state.transforms, &m_applied.transforms, sizeof(Transforms)) != 0)
        DoSetTransforms(state.transforms);
    if (whole || state.blend != m_applied.blend) DoSetBlend(state.blend);
    if (whole || state.depth_stencil != m_applied.depth_stencil) DoSetDepthStencil(state.depth_stencil);
    if (whole || state.raster != m_applied.raster) DoSetRaster(state.raster);
    if (whole || state.alpha_test != m_applied.alpha_test) DoSetAlphaTest(state.alpha_test);
    if (whole || state.fog != m_applied.fog) DoSetFog(state.fog);
    for (int stage = 0; stage < kSamplerStages; ++stage) {
        const size_t i = static_cast<size_t>(stage);
        if (whole || state.samplers[i] != m_applied.samplers[i]) DoSetSampler(stage, state.samplers[i]);
        // Stage 0 is left out: its texture goes to DoDraw as an argument.
        if (stage > 0 && (whole || state.stage_textures[i] != m_applied.stage_textures[i]))
            DoSetStageTexture(stage, state.stage_textures[i]);
    }
    if (whole || state.shader != m_applied.shader) DoSetShader(state.shader);
    m_applied = state;
    // Records the scissor really set. With state.scissor left here, the next draw could match it
    // and skip a DoSetScissor it needs.
    m_applied.scissor = scissor;
}

// Brings just the shader up to the current setting, outside any queued draw, and records it so
// that the next ApplyState compares against the truth.
void GpuDevice::ApplyShader() {
    if (m_applied.shader == m_shader) return;
    DoSetShader(m_shader);
    m_applied.shader = m_shader;
}

// Vertex alpha settles it for coloured vertices; sprites also need the texels they sample to be
// opaque. A shader may output any alpha, so the answer is then no.
template <typename Vertex>
bool GpuDevice::FragmentsOpaque(PrimitiveKind kind, std::span<const Vertex> vertices,
                                TextureHandle texture) const {
    if (m_shader || !Vertices_AllOpaque(vertices)) return false;
    if constexpr (std::is_same_v<Vertex, SpriteVertex>) return SamplesOpaqueTexels(kind, vertices, texture);
    return true;
}

// Compares with the newest state only. Draws in states A, B, A store three entries, and the third
// draw gets index 2 rather than 0, so JoinWaitingDraw, which compares indices, will not match it
// to the first.
uint32_t GpuDevice::QueuedStateIndex(bool opaque_fragments) {
    const DrawState state = CurrentState(opaque_fragments);
    if (m_queued_states.empty() || !(m_queued_states.back() == state)) m_queued_states.push_back(state);
    return static_cast<uint32_t>(m_queued_states.size() - 1);
}

void GpuDevice::Enqueue(size_t index, const QueuedCommand& command, std::span<const size_t> sampled) {
    TargetQueue& queue = m_queues[index];
    // Counts the step from empty to waiting; ForgetQueue takes it back when the queue empties.
    if (queue.commands.empty()) ++m_waiting_queues;
    queue.commands.push_back(command);
    for (size_t texture : sampled)
        if (std::find(queue.sampled.begin(), queue.sampled.end(), texture) == queue.sampled.end())
            queue.sampled.push_back(texture);
}

void GpuDevice::Flush(size_t index) {
    TargetQueue& queue = m_queues[index];
    // An empty queue was never counted as waiting, so going on to ForgetQueue would lower the
    // count wrongly.
    if (queue.commands.empty()) return;
    BindTarget(m_contents[index].target);
    // IssueDraw points m_vertex_normals at each queued draw's own normals; the caller's span is
    // put back after the loop.
    const std::span<const float> normals = m_vertex_normals;
    for (const QueuedCommand& command : queue.commands) {
        if (!command.is_draw) {
            DoClear(command.values, command.rect);
            continue;
        }
        IssueDraw(index, command);
    }
    m_vertex_normals = normals;
    queue.commands.clear();
    ForgetQueue(queue);
}

void GpuDevice::IssueDraw(size_t index, const QueuedCommand& draw) {
    const DrawState& state = m_queued_states[draw.state];
    // The command's rect is the scissor of this part of the draw.
    ApplyState(state, draw.rect);
    m_vertex_normals =
        std::span<const float>(m_queued_normals).subspan(draw.normal_offset, draw.normal_count);
    int count = draw.count;
    const std::byte* vertices = IssuedVertices(draw, count);
    if (!m_profiler) {
        DoDraw(draw.kind, draw.format, vertices, count, draw.texture);
        return;
    }
    // Finishing before the clock starts keeps earlier work out of the figure, and finishing again
    // before it stops brings this draw's work in. Coverage is counted afterwards, outside the
    // timed span.
    DoFinish();
    const auto start = std::chrono::steady_clock::now();
    DoDraw(draw.kind, draw.format, vertices, count, draw.texture);
    DoFinish();
    const auto end = std::chrono::steady_clock::now();
    const PixelRect size = TargetRect(index);
    const DrawPlacement placement{state.transforms.world_view_projection, state.viewport, draw.rect,
                                  size.width, size.height};
    const auto vertex_count = static_cast<size_t>(count);
    const int64_t covered =
        draw.format == VertexFormat::Sprite
            ? Draw_CoveredPixels(draw.kind, {reinterpret_cast<const SpriteVertex*>(vertices), vertex_count},
                                 placement)
            : Draw_CoveredPixels(draw.kind, {reinterpret_cast<const ColourVertex*>(vertices), vertex_count},
                                 placement);
    m_profiler->Entries().push_back(
        {m_contents[index].target, draw.texture, state.shader, state.blend, state.alpha_test.enabled,
         state.depth_stencil.depth_test, state.depth_stencil.stencil_test, draw.rect, count, covered,
         DoLastDrawPath(), std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()});
}

// Gives a draw's vertices as one contiguous run. Without joins that is a pointer into the arena;
// otherwise the pieces are copied in chain order, so 6 own vertices with joins of 3 and 3 make a
// count of 12. The copy lasts until the next joined draw overwrites it.
const std::byte* GpuDevice::IssuedVertices(const QueuedCommand& draw, int& count) {
    const std::byte* own = m_queued_vertices.data() + draw.vertex_offset;
    count = draw.count;
    if (draw.first_join == kNoJoin) return own;
    const size_t stride = draw.format == VertexFormat::Sprite ? sizeof(SpriteVertex) : sizeof(ColourVertex);
    m_joined_vertices.assign(own, own + stride * static_cast<size_t>(draw.count));
    for (uint32_t j = draw.first_join; j != kNoJoin; j = m_queued_joins[j].next) {
        const QueuedJoin& join = m_queued_joins[j];
        const std::byte* first = m_queued_vertices.data() + join.vertex_offset;
        m_joined_vertices.insert(m_joined_vertices.end(), first,
                                 first + stride * static_cast<size_t>(join.count));
        count += join.count;
    }
    return m_joined_vertices.data();
}

// To be called once each time a queue's last command goes, whether issued or dropped. The arenas
// are cleared only when no queue waits, since commands elsewhere still hold offsets into them.
void GpuDevice::ForgetQueue(TargetQueue& queue) {
    queue.sampled.clear();
    // The arenas keep their storage, so a steady frame allocates nothing.
    if (--m_waiting_queues > 0) return;
    m_queued_states.clear();
    m_queued_vertices.clear();
    m_queued_normals.clear();
    m_queued_joins.clear();
}

void GpuDevice::FlushAll() {
    if (m_waiting_queues == 0) return;
    // The waiting queues sample nothing another one writes, so any order gives the same pixels.
    Flush(*ContentsIndexOf(m_bound_target));
    for (size_t index = 0; index < m_queues.size(); ++index)
        Flush(index);
}

// Run before a target is written, so that waiting draws which sample it still read the old
// contents. If B's queue samples A, a new draw into A first issues B's queue.
void GpuDevice::FlushSamplersOf(size_t index) {
    for (size_t i = 0; i < m_queues.size() && m_waiting_queues > 0; ++i) {
        const std::vector<size_t>& sampled = m_queues[i].sampled;
        if (std::find(sampled.begin(), sampled.end(), index) != sampled.end()) Flush(i);
    }
}

// A queued draw holds only the shader's handle until it is issued, so this issues each queue with
// a draw that names it. Clears are passed over because their state index means nothing.
void GpuDevice::FlushShaderUsers(ShaderHandle shader) {
    for (size_t i = 0; i < m_queues.size() && m_waiting_queues > 0; ++i) {
        const std::vector<QueuedCommand>& commands = m_queues[i].commands;
        if (std::any_of(commands.begin(), commands.end(), [&](const QueuedCommand& command) {
                return command.is_draw && m_queued_states[command.state].shader == shader;
            }))
            Flush(i);
    }
}

void GpuDevice::QueueClear(size_t index, const ClearValues& values, const PixelRect& rect) {
    FlushSamplersOf(index);
    QueuedCommand clear;
    clear.values = values;
    clear.rect = rect;
    Enqueue(index, clear, {});
    if (!m_elide) Flush(index);
}

namespace {

/// How many waiting commands a draw looks back over for one to join.
constexpr size_t kJoinLookBack = 8;

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return !PixelRect_IsEmpty(PixelRect_Intersect(a, b));
}

} // namespace

// The command's count stays that of its own vertices when others join, so the total has to be
// summed along the chain.
int GpuDevice::VertexCount(const QueuedCommand& draw) const {
    int count = draw.count;
    for (uint32_t j = draw.first_join; j != kNoJoin; j = m_queued_joins[j].next)
        count += m_queued_joins[j].count;
    return count;
}

// The joined bounds serve as a quick rejection, then each piece is tried. Pieces spanning x 0 to
// 10 and 90 to 100 have bounds of 0 to 100, yet a rectangle at 40 to 50 touches neither.
bool GpuDevice::Reaches(const QueuedCommand& command, const PixelRect& rect) const {
    if (!command.is_draw) return Overlap(command.rect, rect);
    if (!Overlap(command.reach, rect)) return false;
    // own_reach is filled in only at the first join; until then reach is exact.
    if (command.first_join == kNoJoin) return true;
    if (Overlap(command.own_reach, rect)) return true;
    for (uint32_t j = command.first_join; j != kNoJoin; j = m_queued_joins[j].next)
        if (Overlap(m_queued_joins[j].reach, rect)) return true;
    return false;
}

// Appends the draw to an earlier waiting one of the same kind, format, state and scissor. That
// moves it ahead of the commands in between, so the search gives up at the first of them that
// touches its reach. On false nothing has been changed.
bool GpuDevice::JoinWaitingDraw(PrimitiveKind kind, VertexFormat format, std::span<const std::byte> bytes,
                                int count, uint32_t state, const PixelRect& scissor, const PixelRect& reach,
                                int64_t covered) {
    std::vector<QueuedCommand>& commands = m_queues[m_target_index].commands;
    const size_t oldest = commands.size() > kJoinLookBack ? commands.size() - kJoinLookBack : 0;
    // Runs from the newest command back: with 20 waiting, indices 19 down to 12. The decrement
    // follows the comparison, so the unsigned index does not wrap inside the loop.
    for (size_t i = commands.size(); i-- > oldest;) {
        QueuedCommand& earlier = commands[i];
        const bool joins = earlier.joinable && earlier.kind == kind && earlier.format == format &&
                           earlier.state == state && earlier.rect == scissor;
        if (!joins) {
            if (Reaches(earlier, reach)) return false;
            continue;
        }
        if (VertexCount(earlier) + count > kMaxBatchVertices) return false;
        QueuedJoin join;
        join.vertex_offset = m_queued_vertices.size();
        join.count = count;
        join.reach = reach;
        m_queued_vertices.insert(m_queued_vertices.end(), bytes.begin(), bytes.end());
        const auto at = static_cast<uint32_t>(m_queued_joins.size());
        m_queued_joins.push_back(join);
        if (earlier.first_join == kNoJoin) {
            // Saved before reach is widened below, or the first piece's own bounds would be lost
            // to Reaches.
            earlier.own_reach = earlier.reach;
            earlier.first_join = at;
        } else {
            // Linked at the tail, so the pieces are issued in the order they were drawn.
            m_queued_joins[earlier.last_join].next = at;
        }
        earlier.last_join = at;
        earlier.reach = PixelRect_Bounds(earlier.reach, reach);
        // Summed here so that dropping the command takes back the coverage of its joins too.
        earlier.covered += covered;
        return true;
    }
    return false;
}

// Queues one command per scissor rectangle, all sharing a single copy of the vertices and normals.
// A draw that joins another adds to the vertex and coverage counters but not to the draw count.
template <typename Vertex>
void GpuDevice::EnqueueDraw(PrimitiveKind kind, VertexFormat format, std::span<const Vertex> vertices,
                            TextureHandle texture, std::span<const PixelRect> scissors,
                            const PixelRect& reach) {
    // Before the arenas take the draw: issuing the last waiting queue empties them.
    FlushSamplersOf(m_target_index);
    QueuedCommand draw;
    draw.is_draw = true;
    draw.kind = kind;
    draw.format = format;
    draw.count = static_cast<int>(vertices.size());
    draw.texture = texture;
    draw.reach = reach;
    // Only an alpha test or a blend asks whether the fragments are opaque.
    draw.state = QueuedStateIndex((m_alpha_test.enabled || m_blend.enabled) &&
                                  FragmentsOpaque(kind, vertices, texture));
    const std::span<const std::byte> bytes = std::as_bytes(vertices);
    // Untextured lists only: the backend picks a textured draw's path by all its vertices.
    draw.joinable = m_elide && scissors.size() == 1 && format == VertexFormat::Colour && !texture &&
                    (kind == PrimitiveKind::PointList || kind == PrimitiveKind::LineList ||
                     kind == PrimitiveKind::TriangleList);
    const auto coverage = [&](const PixelRect& scissor) {
        return m_count_coverage ? Draw_CoveredPixels(kind, vertices,
                                                     {m_transforms.world_view_projection, m_viewport, scissor,
                                                      m_target_width, m_target_height})
                                : 0;
    };
    if (draw.joinable) {
        const int64_t covered = coverage(scissors[0]);
        if (JoinWaitingDraw(kind, format, bytes, draw.count, draw.state, scissors[0], reach, covered)) {
            m_counters.vertices += static_cast<int64_t>(vertices.size());
            m_counters.pixels_covered += covered;
            return;
        }
    }
    // Taken before the insertion, while the arena's size is still where this draw's bytes will
    // start.
    draw.vertex_offset = m_queued_vertices.size();
    m_queued_vertices.insert(m_queued_vertices.end(), bytes.begin(), bytes.end());
    const std::span<const float> normals = VertexNormals(draw.count);
    draw.normal_offset = m_queued_normals.size();
    draw.normal_count = normals.size();
    m_queued_normals.insert(m_queued_normals.end(), normals.begin(), normals.end());
    std::array<size_t, kSamplerStages> sampled;
    size_t sampled_count = 0;
    // Sampled textures are noted by contents index, the key FlushSamplersOf searches for.
    if (texture) sampled[sampled_count++] = *ContentsIndexOf(texture);
    for (TextureHandle stage : m_stage_textures)
        if (stage) sampled[sampled_count++] = *ContentsIndexOf(stage);
    ++m_counters.draws;
    m_counters.vertices += static_cast<int64_t>(vertices.size());
    for (size_t part = 0; part < scissors.size(); ++part) {
        draw.rect = scissors[part];
        // Only the first part stands for the draw in the counters: two scissors make two commands
        // but one draw, and dropping the second part must not lower the draw count.
        draw.counted = part == 0;
        draw.covered = coverage(draw.rect);
        m_counters.pixels_covered += draw.covered;
        Enqueue(m_target_index, draw, std::span(sampled.data(), sampled_count));
    }
    if (!m_elide) Flush(m_target_index);
}

// The template's body is in a source file, so callers elsewhere link against these two
// instantiations.
template void GpuDevice::EnqueueDraw(PrimitiveKind, VertexFormat, std::span<const ColourVertex>,
                                     TextureHandle, std::span<const PixelRect>, const PixelRect&);
template void GpuDevice::EnqueueDraw(PrimitiveKind, VertexFormat, std::span<const SpriteVertex>,
                                     TextureHandle, std::span<const PixelRect>, const PixelRect&);

// Removes waiting draws whose pixels the cover will replace, and takes them out of the counters.
// It may empty the arenas, so the covering draw must not have stored anything there yet.
void GpuDevice::DropDrawsUnderCover(const PixelRect& cover) {
    // A culled or outlined rectangle does not cover what it bounds.
    if (!(m_raster == RasterState{})) return;
    TargetQueue& queue = m_queues[m_target_index];
    if (queue.commands.empty()) return;
    // Without depth and stencil tests a draw writes colours alone, all of which the cover replaces.
    const auto overwritten = [&](const QueuedCommand& command) {
        // The reach must lie wholly inside: a 10x10 reach within a 20x20 cover goes, one sticking
        // out by a pixel stays. Clears are kept.
        if (!command.is_draw || PixelRect_Intersect(command.reach, cover) != command.reach) return false;
        const DepthStencilState& tests = m_queued_states[command.state].depth_stencil;
        if (tests.depth_test || tests.stencil_test) return false;
        if (command.counted) {
            --m_counters.draws;
            m_counters.vertices -= VertexCount(command);
        }
        m_counters.pixels_covered -= command.covered;
        return true;
    };
    // The predicate runs once per command, so the counters are adjusted once each. The queue's
    // sampled list may now name textures no remaining draw uses, which costs at most an early
    // flush.
    std::erase_if(queue.commands, overwritten);
    if (queue.commands.empty()) ForgetQueue(queue);
}

} // namespace vornak::gpu
