/*
 * Turns a posed skeleton into coloured triangles for the vertex batch and finds the slots under a
 * point. Both jobs walk the pose's drawing order and build regions and meshes through
 * SlotGeometry, which places vertices by the bones' world transforms, so those must be current
 * before either is called. Drawing carries a clip polygon from slot to slot, cuts triangles
 * against it, and sets blend factors and the dark colour before a slot's vertices are emitted. The
 * blend factors are restored on leaving the draw, while the last dark colour sent is remembered
 * between draws.
 */
#include "engine/physics/skeleton/skeleton_render.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/textures/graphics_switches.h"

namespace vornak {

namespace {

// Blend factor codes of the render state.
constexpr uint32_t kOne = 2, kInvSrcColour = 4, kSrcAlpha = 5, kInvSrcAlpha = 6, kDestColour = 9;

/// One slot's triangles: positions and texture coordinates (x, y and u, v pairs) and indices.
struct Geometry {
    std::vector<float> positions;
    std::vector<float> uvs;
    std::vector<int32_t> triangles;
    // Stays -1 when neither the attachment nor an atlas page supplies a texture.
    int32_t texture = -1;
};

const SkeletonBone& SlotBone(const SkeletonPose& pose, size_t slot) {
    return pose.Bones()[static_cast<size_t>(pose.Data().slots[slot].bone)];
}

/// The slot's region or mesh as triangles; false for other attachments.
bool SlotGeometry(const SkeletonPose& pose, const SkeletonAtlas* atlas, size_t slot, Geometry& out) {
    const SkeletonAttachment* a = pose.Slots()[slot].attachment;
    if (a == nullptr) return false;
    const SkeletonAtlasRegion* region = a->region;
    // A negative page index becomes a huge size_t in the cast, so the one comparison rejects both
    // ends of the range and leaves -1.
    out.texture =
        atlas != nullptr && region != nullptr && static_cast<size_t>(region->page) < atlas->pages.size()
            ? atlas->pages[static_cast<size_t>(region->page)].texture
            : -1;
    // The attachment's own texture wins over the atlas page; attachments made from sprite frames
    // rely on this, as their image is not on an atlas page.
    if (a->texture >= 0) out.texture = a->texture;
    if (a->kind == SkeletonAttachmentKind::Region) {
        out.positions.resize(8);
        out.uvs.resize(8);
        SkeletonRegion_WorldVertices(*a, SlotBone(pose, slot), out.positions.data());
        SkeletonRegion_Uvs(*a, out.uvs.data());
        // The corners come as bottom-left, top-left, top-right, bottom-right, so the two triangles
        // share the diagonal from 0 to 2.
        out.triangles = {0, 1, 2, 2, 3, 0};
        return true;
    }
    if (a->kind != SkeletonAttachmentKind::Mesh) return false;
    SkeletonVertices_World(a->vertices, pose, SlotBone(pose, slot), out.positions);
    out.uvs.resize(a->uvs.size());
    // Without a region the offset is 0 and the extent 1, which leaves the mesh's coordinates as
    // they are.
    const float u = region != nullptr ? region->u : 0, v = region != nullptr ? region->v : 0;
    const float w = region != nullptr ? region->u2 - u : 1, h = region != nullptr ? region->v2 - v : 1;
    for (size_t i = 0; i + 1 < a->uvs.size(); i += 2) {
        // Mesh coordinates are in the image's own space; a region stored turned a quarter
        // counter-clockwise has the image's left edge along its bottom.
        const bool turned = region != nullptr && region->rotate;
        // For a turned region spanning u 0.5 to 0.75 and v 0 to 0.5, mesh coordinate (0, 1) lands
        // at u = 0.5 + 1 * 0.25 = 0.75 and v = 0 + (1 - 0) * 0.5 = 0.5.
        out.uvs[i] = u + (turned ? a->uvs[i + 1] : a->uvs[i]) * w;
        out.uvs[i + 1] = v + (turned ? 1 - a->uvs[i] : a->uvs[i + 1]) * h;
    }
    out.triangles = a->triangles;
    return true;
}

// Texture coordinates travel with the position so that a cut edge can interpolate both by the same
// fraction.
struct ClipVertex {
    float x, y, u, v;
};

/// Keeps the part of a triangle inside a convex polygon (x, y pairs, either winding).
std::vector<ClipVertex> ClipTriangle(const std::array<ClipVertex, 3>& triangle,
                                     const std::vector<float>& polygon) {
    // Each polygon edge in turn cuts the shape in `in` and writes what remains to `out`; the two
    // then swap, so the next edge works on the result of the last.
    std::vector<ClipVertex> in(triangle.begin(), triangle.end()), out;
    const size_t n = polygon.size() / 2;
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // The shoelace sum is twice the signed area, of which only the sign is used: the unit
        // square (0,0), (1,0), (1,1), (0,1) gives 2, and the same points reversed give -2.
        area += polygon[2 * i] * polygon[2 * j + 1] - polygon[2 * j] * polygon[2 * i + 1];
    }
    const float side = area < 0 ? -1.0f : 1.0f;
    // Stops as soon as an edge has cut everything away; k + 1 modulo the size below needs a
    // non-empty shape.
    for (size_t i = 0; i < n && !in.empty(); ++i) {
        const size_t j = (i + 1) % n;
        const float ax = polygon[2 * i], ay = polygon[2 * i + 1];
        const float ex = polygon[2 * j] - ax, ey = polygon[2 * j + 1] - ay;
        // Cross product of the edge with the vector to p, flipped by `side` so that inside is
        // positive for both windings. It grows with the distance from the edge, so the ratio of
        // two such values gives the crossing point.
        const auto inner = [&](const ClipVertex& p) { return side * (ex * (p.y - ay) - ey * (p.x - ax)); };
        out.clear();
        for (size_t k = 0; k < in.size(); ++k) {
            const ClipVertex& p = in[k];
            const ClipVertex& q = in[(k + 1) % in.size()];
            const float dp = inner(p), dq = inner(q);
            // A point exactly on the edge counts as inside, so a triangle that shares an edge with
            // the polygon keeps its corners.
            if (dp >= 0) out.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                // One of dp and dq is negative and the other is not, so the divisor cannot be
                // zero. With dp = 3 and dq = -1 the crossing lies at t = 3 / 4 of the way from p
                // to q.
                const float t = dp / (dp - dq);
                out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t,
                               p.v + (q.v - p.v) * t});
            }
        }
        in.swap(out);
    }
    return in;
}

// Sends a triangle list in parts that fit the vertex batch; `count` is a multiple of three, and
// zero sends nothing.
void Emit(int32_t texture, const ClipVertex* vertices, size_t count, uint32_t colour) {
    while (count > 0) {
        // Rounding the capacity down to a multiple of three keeps a triangle from being split
        // between two parts: a capacity of 100 would give parts of 99.
        const size_t part = std::min(count, static_cast<size_t>(kVertexBatchCapacity / 3 * 3));
        gpu::SpriteVertex* out =
            VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleList, texture, static_cast<int>(part));
        // Without room from the batch the remaining vertices are dropped.
        if (out == nullptr) return;
        for (size_t i = 0; i < part; ++i)
            out[i] = {vertices[i].u, vertices[i].v, colour, vertices[i].x, vertices[i].y, GR_Depth};
        vertices += part;
        count -= part;
    }
}

// Clamping first keeps a product above 1 from spilling into the neighbouring byte of the packed
// colour. The fraction is cut off, so 0.5 gives 127.
uint32_t ColourChannel(float value) {
    return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}

/// The drawing colour (red in the low byte) and alpha as fractions.
SkeletonColour DrawingColour(uint32_t colour, float alpha) {
    return {static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>(colour >> 8 & 0xFF) / 255.0f,
            static_cast<float>(colour >> 16 & 0xFF) / 255.0f, alpha};
}

// Multiplies the skeleton, slot, attachment and drawing colours and packs them with red in the low
// byte and alpha in the high one. The slot must have an attachment, which a true result from
// SlotGeometry ensures. Alphas of 1, 0.5, 1 and 0.5 give 0.25, stored as 63.
uint32_t VertexColour(const SkeletonPose& pose, size_t slot, const SkeletonColour& drawing) {
    const SkeletonColour& k = pose.colour;
    const SkeletonColour& s = pose.Slots()[slot].colour;
    const SkeletonColour& a = pose.Slots()[slot].attachment->colour;
    return ColourChannel(k.r * s.r * a.r * drawing.r) | ColourChannel(k.g * s.g * a.g * drawing.g) << 8 |
           ColourChannel(k.b * s.b * a.b * drawing.b) << 16 |
           ColourChannel(k.a * s.a * a.a * drawing.a) << 24;
}

/// The current shader's "tx_SpineTintBlackColour": each slot's dark colour (black without one)
/// times the drawing colour, with the drawing alpha. The uniform is looked up again when the
/// shader changes and set, after the vertices already batched are drawn, only when its value
/// changes.
class TintBlack {
  public:
    // Must run before the slots of a draw call Set, which uses the location found here.
    void Begin() {
        const int32_t shader = Shader_Current();
        if (shader == m_shader) return;
        m_shader = shader;
        m_location = shader >= 0 ? Shader_UniformLocation(shader, "tx_SpineTintBlackColour") : -1;
        // Forces the next Set to send its value even if it equals the last one, since that one
        // went to another shader.
        m_shaderChanged = true;
    }
    void Set(const std::optional<SkeletonColour>& dark, const SkeletonColour& drawing) {
        if (m_shader < 0 || m_location < 0) return;
        const SkeletonColour black{0, 0, 0, 1};
        const SkeletonColour& d = dark ? *dark : black;
        const std::array<float, 4> wanted = {d.r * drawing.r, d.g * drawing.g, d.b * drawing.b, drawing.a};
        if (!m_shaderChanged && wanted == m_value) return;
        // Vertices already batched belong to the previous dark colour and would take on the new
        // one if they were still waiting when the uniform changes.
        VertexBatch_Flush();
        Shader_SetUniform(m_location, 4, std::span<const float>(wanted));
        m_value = wanted;
        m_shaderChanged = false;
    }

  private:
    int32_t m_shader = -1;
    int32_t m_location = -1;
    bool m_shaderChanged = false;
    std::array<float, 4> m_value{};
};

// Lives between draws, so skeletons that share a shader and a dark colour do not flush the batch
// again.
TintBlack g_tintBlack;

/// Holds the four blend factors for the draw and puts them back after it.
class BlendFactorsKept {
  public:
    // The factors are read even when `on` is false, but then neither Set nor the destructor
    // touches the render state and slots draw with the factors already in force.
    explicit BlendFactorsKept(bool on) : m_on(on) {
        for (size_t i = 0; i < kStates.size(); ++i)
            m_saved[i] = RenderState_Get(kStates[i]);
    }
    ~BlendFactorsKept() {
        if (!m_on) return;
        for (size_t i = 0; i < kStates.size(); ++i)
            RenderState_SetState(kStates[i], m_saved[i]);
    }
    BlendFactorsKept(const BlendFactorsKept&) = delete;
    BlendFactorsKept& operator=(const BlendFactorsKept&) = delete;

    void Set(SkeletonBlendFactors factors) const {
        if (!m_on) return;
        // Colour and alpha share the same pair of factors.
        RenderState_SetState(kRsBlendSrc, factors.source);
        RenderState_SetState(kRsBlendSrcAlpha, factors.source);
        RenderState_SetState(kRsBlendDest, factors.destination);
        RenderState_SetState(kRsBlendDestAlpha, factors.destination);
    }

  private:
    // m_saved holds its values in this order, and the destructor relies on the same index to
    // restore them.
    static constexpr std::array<int, 4> kStates = {kRsBlendSrc, kRsBlendDest, kRsBlendSrcAlpha,
                                                   kRsBlendDestAlpha};
    bool m_on;
    std::array<uint32_t, 4> m_saved{};
};

/// Point p strictly on the same side of every edge of a convex polygon (x, y pairs).
bool InsideConvex(const float* points, size_t count, float x, float y) {
    int sign = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t j = (i + 1) % count;
        const float ax = points[2 * i], ay = points[2 * i + 1];
        const float cross = (points[2 * j] - ax) * (y - ay) - (points[2 * j + 1] - ay) * (x - ax);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        // Zero means the point is on the edge's line or the edge has no length; both count as
        // outside, as does a change of sign.
        if (s == 0 || (sign != 0 && s != sign)) return false;
        sign = s;
    }
    // No points leave the sign at 0, so an empty polygon holds nothing.
    return sign != 0;
}

} // namespace

SkeletonBlendFactors SkeletonRender_BlendFactors(SkeletonBlendMode mode, bool premultipliedAlpha) {
    switch (mode) {
    case SkeletonBlendMode::Normal:
        // Premultiplied colours already contain their alpha, so the source factor becomes one;
        // Multiply and Screen use the same factors either way.
        return {premultipliedAlpha ? kOne : kSrcAlpha, kInvSrcAlpha};
    case SkeletonBlendMode::Additive:
        return {premultipliedAlpha ? kOne : kSrcAlpha, kOne};
    case SkeletonBlendMode::Multiply:
        return {kDestColour, kInvSrcAlpha};
    case SkeletonBlendMode::Screen:
        return {kOne, kInvSrcColour};
    }
    return {kSrcAlpha, kInvSrcAlpha};
}

void SkeletonRender_Draw(const SkeletonPose& pose, const SkeletonAtlas& atlas, uint32_t colour, float alpha,
                         bool premultipliedAlpha) {
    // Lives to the end of the function, where its destructor restores the factors.
    const BlendFactorsKept blend(Graphics_Switches().skeletonBlendModes);
    g_tintBlack.Begin();
    const SkeletonColour drawing = DrawingColour(colour, alpha);
    const SkeletonData& data = pose.Data();
    // An empty polygon means no clipping, and -1 for the end slot matches no slot.
    std::vector<float> clip;
    int32_t clipEnd = -1;
    Geometry geometry;
    std::vector<ClipVertex> vertices;
    for (const int32_t slotIndex : pose.DrawOrder()) {
        const auto slot = static_cast<size_t>(slotIndex);
        const SkeletonAttachment* attachment = pose.Slots()[slot].attachment;
        if (attachment != nullptr && attachment->kind == SkeletonAttachmentKind::Clipping) {
            // Replaces a polygon still in force, so one clip at most applies at a time.
            SkeletonVertices_World(attachment->vertices, pose, SlotBone(pose, slot), clip);
            clipEnd = attachment->endSlot;
            continue;
        }
        if (SlotGeometry(pose, &atlas, slot, geometry)) {
            blend.Set(SkeletonRender_BlendFactors(data.slots[slot].blend, premultipliedAlpha));
            g_tintBlack.Set(pose.Slots()[slot].dark, drawing);
            vertices.clear();
            for (size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
                std::array<ClipVertex, 3> triangle;
                for (size_t k = 0; k < 3; ++k) {
                    const auto i = static_cast<size_t>(geometry.triangles[t + k]);
                    triangle[k] = {geometry.positions[2 * i], geometry.positions[2 * i + 1],
                                   geometry.uvs[2 * i], geometry.uvs[2 * i + 1]};
                }
                // Fewer than three points enclose nothing, so such a polygon leaves triangles
                // whole.
                if (clip.size() < 6) {
                    vertices.insert(vertices.end(), triangle.begin(), triangle.end());
                    continue;
                }
                const std::vector<ClipVertex> kept = ClipTriangle(triangle, clip);
                // The clipped shape is convex, so a fan from its first corner covers it: five
                // corners give (0,1,2), (0,2,3) and (0,3,4). Fewer than three corners add nothing.
                for (size_t k = 1; k + 1 < kept.size(); ++k)
                    vertices.insert(vertices.end(), {kept[0], kept[k], kept[k + 1]});
            }
            Emit(geometry.texture, vertices.data(), vertices.size(), VertexColour(pose, slot, drawing));
        }
        // Checked after drawing, so the end slot is itself still clipped; an end slot with nothing
        // to draw closes the clip too.
        if (slotIndex == clipEnd) clip.clear();
    }
}

std::vector<int32_t> SkeletonRender_SlotsAt(const SkeletonPose& pose, float x, float y) {
    std::vector<int32_t> found;
    Geometry geometry;
    std::vector<float> polygon;
    for (const int32_t slotIndex : pose.DrawOrder()) {
        const auto slot = static_cast<size_t>(slotIndex);
        const SkeletonAttachment* a = pose.Slots()[slot].attachment;
        if (a == nullptr) continue;
        bool hit = false;
        if (a->kind == SkeletonAttachmentKind::BoundingBox) {
            SkeletonVertices_World(a->vertices, pose, SlotBone(pose, slot), polygon);
            hit = InsideConvex(polygon.data(), polygon.size() / 2, x, y);
        } else if (a->kind == SkeletonAttachmentKind::Region) {
            // Only positions matter for the hit test, so no atlas is passed and the texture is
            // ignored.
            SlotGeometry(pose, nullptr, slot, geometry);
            hit = InsideConvex(geometry.positions.data(), 4, x, y);
        } else if (a->kind == SkeletonAttachmentKind::Mesh) {
            SlotGeometry(pose, nullptr, slot, geometry);
            // One triangle holding the point is enough, so the search stops there and the slot is
            // listed once.
            for (size_t t = 0; t + 2 < geometry.triangles.size() && !hit; t += 3) {
                float corners[6];
                for (size_t k = 0; k < 3; ++k) {
                    const auto i = static_cast<size_t>(geometry.triangles[t + k]);
                    corners[2 * k] = geometry.positions[2 * i];
                    corners[2 * k + 1] = geometry.positions[2 * i + 1];
                }
                hit = InsideConvex(corners, 3, x, y);
            }
        }
        if (hit) found.push_back(slotIndex);
    }
    // The slots were gathered from back to front; callers expect the topmost first.
    std::reverse(found.begin(), found.end());
    return found;
}

} // namespace vornak
