/*
 * Checks what callers ask of the graphics device, keeps the state they set, and passes accepted
 * work to the backend through the Do methods. Viewport, scissor, sampler, shader and stage texture
 * setters only record; a draw reads that state, first tries to prove itself needless or smaller,
 * and is then usually queued. Because draws wait, whatever changes or reads something they use
 * must flush them first. What is known of each target's or texture's pixels lives in m_contents,
 * where index 0 is the back buffer and a texture has its slot plus one.
 */
#include "platform/gpu/gpu.h"

#include "platform/gpu/draw_coverage.h"
#include "platform/gpu/draw_profile.h"
#include "platform/gpu/draw_reach.h"
#include "platform/gpu/null/null_device.h"
#include "platform/gpu/opengl/gl_context.h"
#include "platform/gpu/opengl/gl_device.h"
#include "platform/gpu/opengl/rasterizer_threads.h"
#include "platform/gpu/pixel_rects.h"
#include "platform/gpu/translucent_tiles.h"

#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

namespace vornak::gpu {

namespace {

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string RectText(const PixelRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + SizeText(r.width, r.height) + ")";
}

// Subtracting the origin, already known not to be negative, avoids the overflow that x + width
// could have. In a width of 64, x 60 and width 10 fail as 10 > 4. Empty rectangles fail too, which
// CheckReadBack relies on.
bool RectInside(const PixelRect& r, int width, int height) {
    return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.width <= width - r.x &&
           r.height <= height - r.y;
}

// The message starts in lower case, as callers put the subject before it: "Texture " gives
// "Texture size 0x16 is outside 1..4096" for a limit of 4096.
PlatformStatus CheckSize(int width, int height, int max_size) {
    if (width < 1 || height < 1 || width > max_size || height > max_size)
        return PlatformStatus::Failure("size " + SizeText(width, height) + " is outside 1.." +
                                       std::to_string(max_size));
    return PlatformStatus::Success();
}

// Takes the context as a result, so that a failure to create it comes back unchanged and the
// callers need no check of their own. On success the context's ownership moves on into the device.
PlatformResult<std::unique_ptr<GpuDevice>> MakeGlDevice(PlatformResult<std::unique_ptr<GlContext>> context,
                                                        int width, int height) {
    if (!context) return context.Status();
    PlatformResult<std::unique_ptr<GlDevice>> device =
        GlDevice::Make(std::move(context).Value(), width, height);
    if (!device) return device.Status();
    return std::unique_ptr<GpuDevice>(std::move(device).Value());
}

PlatformResult<std::unique_ptr<GpuDevice>> MakeDevice(const DeviceConfig& config) {
    switch (config.backend) {
    case GpuBackend::Window:
        return MakeGlDevice(CreateSdlGlContext(config.window), config.width, config.height);
    case GpuBackend::Offscreen:
        return MakeGlDevice(CreateEglSurfacelessContext(), config.width, config.height);
    case GpuBackend::Null:
        return std::unique_ptr<GpuDevice>(NullDevice::Make(config.width, config.height));
    }
    // Reached when the value matches none of the cases, such as a number cast to the enum.
    return PlatformStatus::Failure("Unknown graphics backend");
}

/// What is left of a batch once its fully transparent triangles are taken out, kept from draw
/// to draw so that the cut allocates nothing once it has seen the largest batch (one device per
/// process, used from the main thread alone).
template <typename Vertex> std::vector<Vertex>& KeptVertices() {
    // There is one vector for each vertex type. A span over it holds only until the next cut of
    // the same type refills it.
    static std::vector<Vertex> kept;
    return kept;
}

} // namespace

GpuDevice::GpuDevice(GpuBackend backend, int max_texture_size)
    : m_backend(backend), m_max_texture_size(max_texture_size) {}

GpuDevice::~GpuDevice() = default;

void GpuDevice::InitBackBuffer(int width, int height) {
    m_back_buffer_width = width;
    m_back_buffer_height = height;
    // A null target handle and index 0 both stand for the back buffer, and the two members must
    // change together.
    m_target = m_bound_target = {};
    m_target_index = 0;
    NewContents(0, {}, ClearValues{});
    ResetViewportAndScissor(width, height);
    // From here on the backend is handed only the states that change.
    ApplyState(CurrentState(false), m_scissor, true);
}

// Also discards the viewport and scissor the caller had set, so they have to be set again after a
// change of target.
void GpuDevice::ResetViewportAndScissor(int width, int height) {
    m_target_width = width;
    m_target_height = height;
    m_viewport = m_scissor = PixelRect{0, 0, width, height};
}

PlatformStatus GpuDevice::CheckBackBufferSize(int width, int height) const {
    if (PlatformStatus s = CheckSize(width, height, m_max_texture_size); !s)
        return PlatformStatus::Failure("Back buffer " + s.Message());
    return PlatformStatus::Success();
}

PlatformStatus GpuDevice::ResizeBackBuffer(int width, int height) {
    if (PlatformStatus s = CheckBackBufferSize(width, height); !s) return s;
    // Waiting draws were asked for at the old size, so they run before the backend replaces the
    // buffer. The new size is stored only once the backend has succeeded.
    FlushAll();
    if (PlatformStatus s = DoResizeBackBuffer(width, height); !s) return s;
    m_back_buffer_width = width;
    m_back_buffer_height = height;
    ResetContents(0, {}, ClearValues{});
    // The backend made a depth and stencil buffer it had again, cleared as a new one.
    m_contents[0].planes = {m_contents[0].planes.made};
    // While a texture is the target, its own size, viewport and scissor stay; the new back buffer
    // size is picked up when SetRenderTarget goes back to it.
    if (!m_target) ResetViewportAndScissor(width, height);
    return PlatformStatus::Success();
}

// Null for a handle the table does not know, which is how the public methods detect a texture that
// does not exist.
const TextureDesc* GpuDevice::FindTexture(TextureHandle texture) const {
    std::optional<uint32_t> slot = m_textures.Find(texture.value);
    return slot ? &m_textures.InfoOf(*slot) : nullptr;
}

PixelRect GpuDevice::TextureSize(TextureHandle texture) const {
    const TextureDesc* desc = FindTexture(texture);
    return desc ? PixelRect{0, 0, desc->width, desc->height} : PixelRect{};
}

PlatformResult<TextureHandle> GpuDevice::CreateTexture(const TextureDesc& desc, const uint8_t* pixels) {
    if (PlatformStatus s = CheckSize(desc.width, desc.height, m_max_texture_size); !s)
        return PlatformStatus::Failure("Texture " + s.Message());
    if (desc.depth_stencil && !desc.render_target)
        return PlatformStatus::Failure("Only a render target can have a depth and stencil buffer");
    if (desc.render_target && desc.format != TextureFormat::Rgba8)
        return PlatformStatus::Failure("A render target holds RGBA8 pixels");
    // The slot is reserved first because the backend creates the texture under that number. If it
    // fails, the slot is given back and no handle gets out.
    std::optional<HandleTable<TextureDesc>::Entry> entry = m_textures.Add(desc);
    if (!entry) return PlatformStatus::Failure("Too many textures");
    if (PlatformStatus s = DoCreateTexture(entry->slot, desc, pixels); !s) {
        m_textures.Remove(entry->slot);
        return s;
    }
    const TextureHandle texture{entry->handle};
    if (desc.render_target) ++m_counters.surfaces_made;
    const size_t index = size_t{entry->slot} + 1;
    // Without pixels the contents are recorded as cleared to the default values; with pixels no
    // single clear value describes them, hence nullopt.
    NewContents(index, texture, pixels ? std::nullopt : std::optional<ClearValues>(ClearValues{}));
    // Only a plain texture that starts with pixels gets the two alpha records here. They are made
    // first, because RecordTexelAlpha skips a record that is absent.
    if (pixels && !desc.render_target) {
        m_contents[index].translucent.emplace(desc.width, desc.height);
        m_contents[index].visible.emplace(desc.width, desc.height);
        RecordTexelAlpha(index, {0, 0, desc.width, desc.height}, pixels, desc.format);
    }
    return texture;
}

PlatformStatus GpuDevice::UpdateTexture(TextureHandle texture, const PixelRect& rect, const uint8_t* pixels) {
    const TextureDesc* desc = FindTexture(texture);
    if (!desc) return PlatformStatus::Failure("Update of a texture that does not exist");
    if (!RectInside(rect, desc->width, desc->height))
        return PlatformStatus::Failure("Texture update rectangle " + RectText(rect) + " is not inside the " +
                                       SizeText(desc->width, desc->height) + " texture");
    if (!pixels) return PlatformStatus::Failure("Texture update without pixels");
    const size_t index = size_t{SlotOf(texture)} + 1;
    // The order matters: blocks, draws waiting into the texture and draws waiting to sample it
    // were all asked for before this update, so they must be finished with the old pixels. Only
    // then are the alpha record and the pixels themselves replaced.
    ComposeBlocksOf(texture);
    if (desc->render_target) PrepareWrite(index, rect);
    Flush(index);
    FlushSamplersOf(index);
    RecordTexelAlpha(index, rect, pixels, desc->format);
    DoUpdateTexture(SlotOf(texture), rect, pixels);
    return PlatformStatus::Success();
}

// Keeps the alpha records in step with the pixels, so it has to accompany each upload. A texture
// without records costs two tests.
void GpuDevice::RecordTexelAlpha(size_t index, const PixelRect& rect, const uint8_t* pixels,
                                 TextureFormat format) {
    TargetContents& contents = m_contents[index];
    if (contents.translucent)
        TranslucentTiles_Record(*contents.translucent, rect, pixels, BytesPerPixel(format));
    if (contents.visible) VisibleTiles_Record(*contents.visible, rect, pixels, BytesPerPixel(format));
}

PlatformStatus GpuDevice::DestroyTexture(TextureHandle texture) {
    const TextureDesc* desc = FindTexture(texture);
    if (!desc) return PlatformStatus::Failure("Destroy of a texture that does not exist");
    if (desc->render_target) ++m_counters.surfaces_freed;
    // What a target composed in blocks held is gone with it.
    if (m_blocks.target == texture) m_blocks = {};
    // Waiting draws may still write or sample the texture, so they run while it exists.
    FlushAll();
    // Drawing falls back to the whole back buffer, with viewport and scissor reset to its size.
    if (m_target == texture) {
        m_target = {};
        m_target_index = 0;
        ResetViewportAndScissor(m_back_buffer_width, m_back_buffer_height);
    }
    // The backend never keeps a destroyed target bound.
    if (m_bound_target == texture) BindTarget({});
    // A dead handle left on a stage would reach the next draw, which looks up the contents of each
    // stage that is set and dereferences the result.
    for (TextureHandle& stage : m_stage_textures)
        if (stage == texture) stage = {};
    // Read before the handle is removed, after which it could no longer be looked up. The slot is
    // freed last, so that it cannot be given to a new texture while the backend still holds the
    // old one.
    uint32_t slot = SlotOf(texture);
    NewContents(size_t{slot} + 1, {}, std::nullopt);
    DoDestroyTexture(slot);
    m_textures.Remove(slot);
    return PlatformStatus::Success();
}

PlatformStatus GpuDevice::SetRenderTarget(TextureHandle target) {
    int width = m_back_buffer_width;
    int height = m_back_buffer_height;
    // A null handle selects the back buffer. All checks come before the first member changes, so a
    // refused target leaves the current one in place.
    if (target) {
        const TextureDesc* desc = FindTexture(target);
        if (!desc) return PlatformStatus::Failure("Render target texture does not exist");
        if (!desc->render_target)
            return PlatformStatus::Failure("Texture was not created as a render target");
        width = desc->width;
        height = desc->height;
    }
    m_target = target;
    m_target_index = target ? size_t{SlotOf(target)} + 1 : 0;
    // With elision on, binding waits until something needs the target, as ReadPixels does by
    // binding it itself; a target that is set and never used then costs no bind here.
    if (!m_elide) BindTarget(target);
    ResetViewportAndScissor(width, height);
    return PlatformStatus::Success();
}

// A rectangle of zero size is accepted, as is one that reaches beyond the target: CoverageMeter
// and DrawBounds users work with the overlap.
PlatformStatus GpuDevice::SetViewport(const PixelRect& rect) {
    if (rect.width < 0 || rect.height < 0)
        return PlatformStatus::Failure("Viewport " + RectText(rect) + " has a negative size");
    m_viewport = rect;
    return PlatformStatus::Success();
}

PlatformStatus GpuDevice::SetScissor(const PixelRect& rect) {
    if (rect.width < 0 || rect.height < 0)
        return PlatformStatus::Failure("Scissor " + RectText(rect) + " has a negative size");
    m_scissor = rect;
    return PlatformStatus::Success();
}

// The stage is checked before it becomes an unsigned index, where a negative number would turn
// into a huge one.
PlatformStatus GpuDevice::SetSampler(int stage, const SamplerState& state) {
    if (stage < 0 || stage >= kSamplerStages)
        return PlatformStatus::Failure("Sampler stage " + std::to_string(stage) + " does not exist");
    m_samplers[static_cast<size_t>(stage)] = state;
    return PlatformStatus::Success();
}

PlatformResult<ShaderHandle> GpuDevice::CreateShader(const ShaderSource& source) {
    std::optional<HandleTable<NoInfo>::Entry> entry = m_shaders.Add({});
    if (!entry) return PlatformStatus::Failure("Too many shaders");
    // As with textures, a slot whose shader the backend refuses is given back before the failure
    // is returned.
    if (PlatformStatus s = DoCreateShader(entry->slot, source); !s) {
        m_shaders.Remove(entry->slot);
        return s;
    }
    return ShaderHandle{entry->handle};
}

PlatformStatus GpuDevice::DestroyShader(ShaderHandle shader) {
    std::optional<uint32_t> slot = m_shaders.Find(shader.value);
    if (!slot) return PlatformStatus::Failure("Destroy of a shader that does not exist");
    FlushAll();
    // The applied shader is the one the backend has now, m_shader the one later draws will ask
    // for; they can differ, so each is cleared on its own. The backend lets go of the shader
    // before it is destroyed.
    if (m_applied.shader == shader) {
        DoSetShader({});
        m_applied.shader = {};
    }
    if (m_shader == shader) m_shader = {};
    DoDestroyShader(*slot);
    m_shaders.Remove(*slot);
    return PlatformStatus::Success();
}

// A null handle is accepted and unsets the shader, after which setting uniforms fails.
PlatformStatus GpuDevice::SetShader(ShaderHandle shader) {
    if (shader && !m_shaders.Find(shader.value)) return PlatformStatus::Failure("Shader does not exist");
    m_shader = shader;
    return PlatformStatus::Success();
}

// Gives -1 for an unknown shader; CheckUniform refuses negative locations, so passing that on ends
// in a failure and not in a backend call.
int GpuDevice::ShaderUniformLocation(ShaderHandle shader, std::string_view name) const {
    std::optional<uint32_t> slot = m_shaders.Find(shader.value);
    return slot ? DoShaderUniformLocation(*slot, name) : -1;
}

PlatformStatus GpuDevice::CheckUniform(int location, int components, size_t values) const {
    if (!m_shader) return PlatformStatus::Failure("No shader is set");
    if (location < 0)
        return PlatformStatus::Failure("Uniform location " + std::to_string(location) + " is not one");
    // The range test comes first, so the remainder is never taken by zero. Eight values of 4
    // components are two elements; six leave a remainder of 2 and are refused.
    if (components < 1 || components > 4 || values == 0 || values % static_cast<size_t>(components) != 0)
        return PlatformStatus::Failure(std::to_string(values) + " values are not whole elements of " +
                                       std::to_string(components));
    return PlatformStatus::Success();
}

PlatformStatus GpuDevice::SetShaderUniform(int location, int components, std::span<const float> values) {
    if (PlatformStatus s = CheckUniform(location, components, values.size()); !s) return s;
    // The draws waiting with the shader were asked for with its values as they were.
    FlushShaderUsers(m_shader);
    // The uniform is set on the applied shader, so the current one has to be applied first, and
    // after the flush, which may itself apply state. Eight floats of 4 components are passed as a
    // count of 2.
    ApplyShader();
    DoSetUniform(location, components, static_cast<int>(values.size()) / components, values.data());
    return PlatformStatus::Success();
}

PlatformStatus GpuDevice::SetShaderUniform(int location, int components, std::span<const int32_t> values) {
    if (PlatformStatus s = CheckUniform(location, components, values.size()); !s) return s;
    // The draws waiting with the shader were asked for with its values as they were.
    FlushShaderUsers(m_shader);
    // The same steps as for floats; the element type of the span picks the backend's integer
    // overload.
    ApplyShader();
    DoSetUniform(location, components, static_cast<int>(values.size()) / components, values.data());
    return PlatformStatus::Success();
}

PlatformStatus GpuDevice::SetStageTexture(int stage, TextureHandle texture) {
    // Stage 0 is refused because its texture comes with each Draw call. A null handle empties a
    // stage.
    if (stage < 1 || stage >= kSamplerStages)
        return PlatformStatus::Failure("Texture stage " + std::to_string(stage) + " cannot be set");
    if (texture && FindTexture(texture) == nullptr) return PlatformStatus::Failure("Texture does not exist");
    m_stage_textures[static_cast<size_t>(stage)] = texture;
    return PlatformStatus::Success();
}

PlatformStatus GpuDevice::CheckDraw(PrimitiveKind kind, size_t count) const {
    // Only the two ends are compared, so PointList must stay the lowest kind and TriangleFan the
    // highest.
    if (kind < PrimitiveKind::PointList || kind > PrimitiveKind::TriangleFan)
        return PlatformStatus::Failure("Unknown primitive kind " + std::to_string(static_cast<int>(kind)));
    if (count > static_cast<size_t>(kMaxBatchVertices))
        return PlatformStatus::Failure("Draw of " + std::to_string(count) +
                                       " vertices exceeds the batch limit of " +
                                       std::to_string(kMaxBatchVertices));
    return PlatformStatus::Success();
}

// Grows the drawable bounds by the margin on all four sides: 100x100 at (0, 0) with a margin of 8
// becomes 116x116 at (-8, -8). With a vertex behind the eye Draw_Reach returns that whole area, so
// the answer leans towards true.
bool GpuDevice::DrawLandsNear(std::span<const SpriteVertex> vertices, int margin) const {
    const PixelRect bounds = DrawBounds();
    const PixelRect near{bounds.x - margin, bounds.y - margin, bounds.width + 2 * margin,
                         bounds.height + 2 * margin};
    return !PixelRect_IsEmpty(Draw_Reach(vertices, Placement(), near));
}

// The result refers to the device's own matrix and does not copy it, so it is meant for immediate
// use, not to be kept across a change of transforms.
DrawPlacement GpuDevice::Placement() const {
    return {m_transforms.world_view_projection, m_viewport, m_scissor, m_target_width, m_target_height};
}

// One filter other than Point is enough for Filtered, the wider assumption: it takes in
// neighbouring texels, so a reach worked out from it does not leave out pixels that sample them.
TexelSampling GpuDevice::Sampling() const {
    return m_samplers[0].mag_filter == TextureFilter::Point &&
                   m_samplers[0].min_filter == TextureFilter::Point
               ? TexelSampling::Nearest
               : TexelSampling::Filtered;
}

// The common path of both Draw overloads, whose checks it relies on. In order, it brings sampled
// textures up to date, cuts away what would change nothing, updates what is known of the target,
// and queues the rest. An early success means the draw had no effect to queue or was taken by the
// blocks.
template <typename Vertex>
PlatformStatus GpuDevice::DrawVertices(PrimitiveKind kind, VertexFormat format,
                                       std::span<const Vertex> vertices, TextureHandle texture) {
    if (m_blocks.target) {
        // The draw is about to read these textures, so one whose pixels still sit in blocks must
        // be composed first.
        ComposeBlocksOf(texture);
        for (TextureHandle stage : m_stage_textures)
            ComposeBlocksOf(stage);
    }
    if constexpr (std::is_same_v<Vertex, SpriteVertex>)
        if (const std::optional<PlatformStatus> drawn = DrawInBlocks(kind, vertices, texture)) return *drawn;
    // A draw that does not land in the blocks needs the target's pixels, unless it changes none.
    if (m_blocks.target && m_blocks.target == m_target) {
        // Checked before composing, so that a draw which is wholly transparent or lands nowhere
        // does not end the blocks for nothing.
        if (m_elide && ((TransparentLeavesTarget() && Vertices_AllTransparent(vertices)) ||
                        PixelRect_IsEmpty(Draw_Reach(vertices, Placement(), DrawBounds()))))
            return PlatformStatus::Success();
        ComposeBlocks();
    }
    if (m_pending_clears > 0) SettleSampled(texture);
    if (m_waiting_queues > 0) {
        // Draws waiting into a texture must be carried out before this draw samples it.
        if (texture) Flush(*ContentsIndexOf(texture));
        for (TextureHandle stage : m_stage_textures)
            if (stage) Flush(*ContentsIndexOf(stage));
    }
    const PixelRect bounds = DrawBounds();
    PixelRect reach = bounds;
    // Within the reach of its vertices a draw is left whole: only what sampling, or the target's
    // transparent pixels, leave out is cut.
    DrawParts parts;
    if (m_elide) {
        const bool transparent_is_nothing = TransparentLeavesTarget();
        // A batch often holds quads faded out to nothing beside visible ones.
        if (transparent_is_nothing && kind == PrimitiveKind::TriangleList &&
            Triangles_DropTransparent(vertices, KeptVertices<Vertex>()))
            vertices = KeptVertices<Vertex>();
        // Also catches a batch the cut above left empty, as a loop over no vertices reports all
        // transparent.
        if (transparent_is_nothing && Vertices_AllTransparent(vertices)) return PlatformStatus::Success();
        reach = Draw_Reach(vertices, Placement(), bounds);
        PixelRect whole = reach;
        parts = {{reach}, 1};
        if constexpr (std::is_same_v<Vertex, SpriteVertex>)
            if (transparent_is_nothing && texture) {
                // Narrows the draw to where it samples texels that can show. If it can then be
                // rebuilt as smaller quads, those replace the vertices, and their bounds become
                // the new whole.
                parts = SampledParts(kind, vertices, texture, reach);
                // Its sub-quads reach exactly their pixels, and are the draw from here on.
                if (const std::optional<PixelRect> cut = CutToSampledLit(kind, vertices, texture, parts)) {
                    // The span now points into a member vector, so that must stay untouched until
                    // the draw is queued.
                    vertices = m_cut_vertices;
                    whole = *cut;
                    parts = {{whole}, 1};
                }
            }
        if (ChangesOnlyLitPixels()) parts = PartsWithin(parts, TargetLitParts(reach));
        reach = {};
        // The reach becomes the bounds of the parts that are left. With none left it stays empty,
        // and the draw ends below.
        for (size_t i = 0; i < parts.count; ++i)
            reach = PixelRect_Bounds(reach, parts.rects[i]);
        // A single part equal to the whole reach cuts nothing. A count of 0 marks the draw as
        // uncut from here on, which keeps the cover and fold steps open to it.
        if (parts.count == 1 && parts.rects[0] == whole) parts.count = 0;
        if (reach.width <= 0 || reach.height <= 0 || LeavesZeroedTarget(reach))
            return PlatformStatus::Success();
    }
    // Comes after the early returns, so a draw that turns out to do nothing does not make the
    // target a depth and stencil buffer.
    if (m_depth_stencil.depth_test || m_depth_stencil.stencil_test)
        if (PlatformStatus s = MakeTargetDepthStencil(); !s) return s;
    bool zeroes_black = false;
    PixelRect opaque;
    if constexpr (std::is_same_v<Vertex, SpriteVertex>) {
        // A draw cut into parts covers only those.
        if (m_elide && parts.count == 0)
            if (const std::optional<PixelRect> cover = OpaqueCover(kind, vertices, texture)) {
                // What an opaque draw hides need not be cleared or drawn before it. This happens
                // before the draw itself is queued, so it cannot drop itself.
                DropClearUnderCover(*cover);
                DropDrawsUnderCover(*cover);
                if (MakesOpaque(kind, vertices, texture)) opaque = *cover;
            }
        // Asked now, while the target's record is still the one from before this draw; the answer
        // is used after queueing.
        zeroes_black = m_elide && ZeroesBlackUnderOpaque(kind, texture);
    }
    PrepareWrite(m_target_index, reach, false, false);
    const bool parted = parts.count > 0;
    // Each part serves as a scissor for the same vertices, while an uncut draw keeps the caller's
    // scissor. The span refers to the local parts or to the member, so it is only good within this
    // call.
    const std::span<const PixelRect> scissors =
        parted ? std::span<const PixelRect>(parts.rects.data(), parts.count) : std::span(&m_scissor, 1);
    const bool writes_alpha = (m_blend.colour_write_mask & kWriteAlpha) != 0;
    const bool lights = !m_elide || !KeepsTransparentAlpha();
    if (!m_elide || !parted) {
        MarkPrimitives(kind, vertices, reach, writes_alpha, lights);
    } else {
        // A draw cut into parts lights only the tiles under its primitives within them.
        for (const PixelRect& part : scissors) {
            // Alpha is marked over the full part, but lit tiles only under the primitives, so the
            // call below passes false for alpha to avoid marking it again.
            if (writes_alpha) MarkAlphaWritten(m_target_index, part);
            if (lights) MarkPrimitives(kind, vertices, part, false, true);
        }
    }
    bool folded = false;
    // A redraw that can be merged into a copy already waiting is not queued again; the records
    // updated above and below apply either way.
    if constexpr (std::is_same_v<Vertex, SpriteVertex>)
        folded = m_elide && !parted && FoldRedrawIntoCopy(kind, vertices, texture);
    if (!folded) EnqueueDraw(kind, format, vertices, texture, scissors, reach);
    // Of two opaque parts the device keeps the larger; the draw's alpha took any it met away.
    PixelRect& known = m_contents[m_target_index].opaque;
    // An empty rectangle has area 0 and never replaces a known one. A known 100x50 part, 5000
    // pixels, stays when a 64x64 one of 4096 comes.
    if (PixelRect_Area(opaque) > PixelRect_Area(known)) known = opaque;
    if constexpr (std::is_same_v<Vertex, SpriteVertex>) {
        NarrowLitUnderOpaque(kind, vertices, texture, parted ? reach : m_scissor);
        if (zeroes_black) ZeroBlackUnderOpaque(vertices, texture, parted ? reach : m_scissor);
    }
    return PlatformStatus::Success();
}

// The template's body is in this source file, so the sprite version is instantiated by name for
// callers elsewhere. The colour version comes about through its use in Draw below.
template PlatformStatus GpuDevice::DrawVertices(PrimitiveKind, VertexFormat, std::span<const SpriteVertex>,
                                                TextureHandle);

PlatformStatus GpuDevice::Draw(PrimitiveKind kind, std::span<const ColourVertex> vertices) {
    if (PlatformStatus s = CheckDraw(kind, vertices.size()); !s) return s;
    // Tested after CheckDraw, so an unknown kind fails even without vertices.
    if (vertices.empty()) return PlatformStatus::Success();
    return DrawVertices(kind, VertexFormat::Colour, vertices, {});
}

PlatformStatus GpuDevice::Draw(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                               TextureHandle texture) {
    if (PlatformStatus s = CheckDraw(kind, vertices.size()); !s) return s;
    if (texture) {
        if (!FindTexture(texture)) return PlatformStatus::Failure("Draw with a texture that does not exist");
        // Reading and writing one texture in a single draw has no defined result in OpenGL. A null
        // texture is allowed and draws without one.
        if (texture == m_target) return PlatformStatus::Failure("Draw samples the texture it renders into");
    }
    if (vertices.empty()) return PlatformStatus::Success();
    return DrawVertices(kind, VertexFormat::Sprite, vertices, texture);
}

PlatformStatus GpuDevice::CheckReadBack(const PixelRect& rect, int width, int height,
                                        std::span<uint8_t> out) {
    if (!RectInside(rect, width, height))
        return PlatformStatus::Failure("Read-back rectangle " + RectText(rect) + " is not inside the " +
                                       SizeText(width, height) + " image");
    // Dividing the buffer's size, at 4 bytes a pixel, avoids an overflow in width * height * 4.
    // For 10x10, 400 bytes give 10 rows and pass, while 396 give 9 and fail. RectInside has
    // already ruled out a width of 0.
    if (out.size() / 4 / static_cast<size_t>(rect.width) < static_cast<size_t>(rect.height))
        return PlatformStatus::Failure("Read-back buffer of " + std::to_string(out.size()) +
                                       " bytes is too small");
    return PlatformStatus::Success();
}

PlatformStatus GpuDevice::ReadPixels(const PixelRect& rect, std::span<uint8_t> out) {
    if (PlatformStatus s = CheckReadBack(rect, m_target_width, m_target_height, out); !s) return s;
    // Blocks, pending clears and waiting draws are all carried out before the read, so the caller
    // sees the results of everything asked for so far. Binding comes last, as the steps before it
    // may bind another target.
    ComposeBlocksOf(m_target);
    Settle(m_target_index);
    Flush(m_target_index);
    BindTarget(m_target);
    DoReadPixels(rect, out.data());
    return PlatformStatus::Success();
}

PlatformStatus GpuDevice::ReadTexturePixels(TextureHandle texture, const PixelRect& rect,
                                            std::span<uint8_t> out) {
    const TextureDesc* desc = FindTexture(texture);
    if (desc == nullptr) return PlatformStatus::Failure("Read-back from a texture that does not exist");
    if (PlatformStatus s = CheckReadBack(rect, desc->width, desc->height, out); !s) return s;
    // The same settling as in ReadPixels, but the backend reads by slot, so the current target and
    // its viewport are left alone.
    ComposeBlocksOf(texture);
    Settle(size_t{SlotOf(texture)} + 1);
    Flush(size_t{SlotOf(texture)} + 1);
    DoReadTexturePixels(SlotOf(texture), rect, out.data());
    return PlatformStatus::Success();
}

PlatformResult<std::unique_ptr<GpuDevice>> GpuDevice_Make(const DeviceConfig& config) {
    // Refused here, before a driver is prepared or a context created for a size that cannot work.
    if (config.width < 1 || config.height < 1)
        return PlatformStatus::Failure("The back buffer needs a size of at least 1x1");
    // Has to come before MakeDevice, which creates the OpenGL context; the null device needs no
    // driver.
    if (config.backend != GpuBackend::Null) GpuDevice_PrepareDriver();
    PlatformResult<std::unique_ptr<GpuDevice>> device = MakeDevice(config);
    if (!device) return device;
    // Profiling is switched on by the variable being present at all; atoi turns text that is not a
    // number into 0.
    if (const char* every = std::getenv("VORNAK_DRAW_PROFILE"))
        device.Value()->ProfileDraws(true, std::atoi(every));
    return device;
}

void GpuDevice_PrepareDriver() {
    RasterizerThreads_Apply();
}

} // namespace vornak::gpu
