/*
 * Turns a frame of a vector sprite into triangles in the vertex batch. For each placed object the
 * frame drawing builds one request, holding the object's full transform and colours, and either
 * draws it or opens it as a clipping mask. A shape is drawn subshape by subshape, the fill before
 * the line, so an outline lies over its own fill. Points are transformed into point tables shared
 * by all drawing and copied from there into the batch before the next part overwrites them. Solid
 * parts carry their colour in the vertices, while textured fills also carry texture coordinates
 * and a tint.
 */
#include "engine/gfx/sprites/vector_draw.h"

#include "engine/core/report/console.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/device/white_texture.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/vector_clip.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace vornak {

namespace {

// 2730 edges make 16 380 vertices, the most whole edges that fit in 16 384.
constexpr int kFringeEdgesPerRequest = 2730; // 16 384 / 6 vertices
// 5461 triangles make 16 383 vertices; one more would pass 16 384.
constexpr int kTrianglesPerRequest = 5461;   // 16 384 / 3 vertices

/// The four point tables shared by every subshape, and the texture coordinates of the fill
/// points and outer fill points for gradient and bitmap fills.
struct PointTables {
    // Each table has 65 536 entries, so a 16-bit index cannot reach past its end.
    std::vector<VectorPoint> fill, line, fillOuter, lineOuter, fillUv, fillOuterUv;
    PointTables()
        : fill(kVectorMaxPoints), line(kVectorMaxPoints), fillOuter(kVectorMaxPoints),
          lineOuter(kVectorMaxPoints), fillUv(kVectorMaxPoints), fillOuterUv(kVectorMaxPoints) {}
};

// The tables are allocated on the first draw and kept until the program ends. Callers must not
// hold their contents across another fill or line.
PointTables& Tables() {
    static PointTables tables;
    return tables;
}

// Clamping comes before the shift, so a channel that is too large or negative cannot spill into
// its neighbours.
uint32_t Channel(int64_t value, int shift) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 255)) << shift;
}

/// Per channel (red low, alpha high): v = c * scale >> 8, then add + (mult * v >> 8), clamped.
uint32_t TransformColour(uint32_t colour, const std::array<int32_t, 4>& scale,
                         const std::array<int32_t, 4>& mult, const std::array<int32_t, 4>& add) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        // A channel of 200 with scale 128 gives v = 100; with mult 256 and add 20 the result is
        // 120. A scale of 255 is slightly less than one, so 255 becomes 254. The 64-bit products
        // hold even for the largest 32-bit multipliers a block can store.
        const int64_t channel = (colour >> (8 * i)) & 0xFF;
        const int64_t v = (channel * scale[i]) >> 8;
        out |= Channel(add[i] + ((int64_t{mult[i]} * v) >> 8), 8 * i);
    }
    return out;
}

/// The tint of a textured fill: per channel add + (mult * scale >> 8), clamped.
uint32_t TintColour(const std::array<int32_t, 4>& scale, const std::array<int32_t, 4>& mult,
                    const std::array<int32_t, 4>& add) {
    // There is no source colour here, since the texture supplies it. With mult 256, a scale of 255
    // stays 255.
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i)
        out |= Channel(add[i] + ((int64_t{mult[i]} * scale[i]) >> 8), 8 * i);
    return out;
}

/// A 2-D affine map in the matrix's row-vector form.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; // x' = a x + c y + tx, y' = b x + d y + ty

    // Only the entries that act on x and y are taken: rows 0 and 1 for the vector part, row 3 for
    // the translation.
    static Affine Of(const VectorMatrix& t) {
        const auto& m = t.m;
        return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]};
    }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    VectorPoint Apply(VectorPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the vector part only.
    VectorPoint Turn(VectorPoint v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
};

/// `first` applied, then `then`.
Affine Compose(const Affine& first, const Affine& then) {
    // Order matters: scaling by 2 and then moving by 3 takes x = 1 to 5, while moving first gives
    // 8.
    return {then.a * first.a + then.c * first.b,
            then.b * first.a + then.d * first.b,
            then.a * first.c + then.c * first.d,
            then.b * first.c + then.d * first.d,
            then.a * first.tx + then.c * first.ty + then.tx,
            then.b * first.tx + then.d * first.ty + then.ty};
}

// The output may be the input array itself, because each point is read whole before its own slot
// is written. DrawFill relies on this for the outer texture coordinates.
void Transform(std::span<const VectorPoint> in, const Affine& t, VectorPoint* out) {
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = t.Apply(in[i]);
}

/// Outer fringe point i: point i pushed along its fringe vector (turned, not moved), with the
/// points and vectors both mapped by `t`.
void Outer(const VectorPoint* inner, std::span<const VectorPoint> vectors, const Affine& t, float scale,
           VectorPoint* out) {
    for (size_t i = 0; i < vectors.size(); ++i) {
        // A fringe vector is a difference between two points, so the translation must not be added
        // to it; the inner point already contains it.
        const VectorPoint v = t.Turn(vectors[i]);
        out[i] = {inner[i].x + scale * v.x, inner[i].y + scale * v.y};
    }
}

/// The inner and outer points of a part with their colours; texture coordinates (and the texture
/// they address) for gradient and bitmap fills, none for solid fills and lines.
struct PartVertices {
    // These pointers borrow from the shared tables and are valid only until the next part is
    // prepared.
    const VectorPoint* inner;
    const VectorPoint* outer; ///< null without fringes
    uint32_t innerColour, outerColour;
    const VectorPoint* innerUv = nullptr;
    const VectorPoint* outerUv = nullptr;
    int32_t texture = -1;
};

/// Writes triangles of inner and outer points into the vertex batch.
class Emitter {
  public:
    // The request is held by reference and must outlive the emitter.
    explicit Emitter(const VectorShapeRequest& request) : m_request(request) {}

    /// Fringes first (two triangles per edge), then the triangles; answers the triangles emitted.
    int32_t Part(const PartVertices& v, std::span<const std::array<uint16_t, 2>> fringeEdges,
                 std::span<const std::array<uint16_t, 3>> triangles) {
        int32_t emitted = 0;
        // A null outer array is how callers turn fringes off; the edge list is then ignored even
        // when it is not empty.
        if (v.outer != nullptr) {
            // Long lists are cut at whole edges: 3000 edges go out as requests of 2730 and 270, so
            // no fringe quad is split between two allocations.
            for (size_t first = 0; first < fringeEdges.size(); first += kFringeEdgesPerRequest) {
                const auto edges = fringeEdges.subspan(
                    first, std::min<size_t>(kFringeEdgesPerRequest, fringeEdges.size() - first));
                // The fill function is generic because the batch hands out one of two vertex
                // types, and Put is overloaded for both.
                Batch(v, static_cast<int>(edges.size()) * 6, [&](auto* out) {
                    for (const auto& [i0, i1] : edges) {
                        // The two triangles of an edge share the diagonal from the second inner
                        // point to the first outer one. The colour fades across them from the
                        // inner to the outer value.
                        Put(out++, v, i0, false);
                        Put(out++, v, i1, false);
                        Put(out++, v, i0, true);
                        Put(out++, v, i0, true);
                        Put(out++, v, i1, false);
                        Put(out++, v, i1, true);
                    }
                });
                emitted += static_cast<int32_t>(edges.size()) * 2;
            }
        }
        // The same splitting applies here, at whole triangles and with inner points only.
        for (size_t first = 0; first < triangles.size(); first += kTrianglesPerRequest) {
            const auto part =
                triangles.subspan(first, std::min<size_t>(kTrianglesPerRequest, triangles.size() - first));
            Batch(v, static_cast<int>(part.size()) * 3, [&](auto* out) {
                for (const auto& triangle : part)
                    for (const uint16_t index : triangle)
                        Put(out++, v, index, false);
            });
            emitted += static_cast<int32_t>(part.size());
        }
        return emitted;
    }

  private:
    template <typename Fill> void Batch(const PartVertices& v, int count, Fill fill) {
        // Texture coordinates decide first: a part that has them uses its own texture. Other parts
        // use the request's solid texture when solids are textured, and otherwise the plain colour
        // vertices with the white texture. When the batch returns null, nothing is written.
        if (v.innerUv != nullptr || m_request.texturedSolids) {
            const int32_t texture = v.innerUv != nullptr ? v.texture : m_request.solidTexture;
            if (auto* out = VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleList, texture, count))
                fill(out);
        } else if (auto* out =
                       VertexBatch_AllocColour(gpu::PrimitiveKind::TriangleList, GR_WhiteTexture(), count)) {
            fill(out);
        }
    }
    void Put(gpu::SpriteVertex* out, const PartVertices& v, uint16_t i, bool outer) const {
        const VectorPoint p = outer ? v.outer[i] : v.inner[i];
        const uint32_t colour = outer ? v.outerColour : v.innerColour;
        // Reached for a solid drawn through a texture. Every vertex gets the same texel, so the
        // texture adds one constant colour over the whole part.
        if (v.innerUv == nullptr) {
            *out = {m_request.solidU, m_request.solidV, colour, p.x, p.y, GR_Depth};
            return;
        }
        const VectorPoint uv = outer ? v.outerUv[i] : v.innerUv[i];
        *out = {uv.x, uv.y, colour, p.x, p.y, GR_Depth};
    }
    static void Put(gpu::ColourVertex* out, const PartVertices& v, uint16_t i, bool outer) {
        const VectorPoint p = outer ? v.outer[i] : v.inner[i];
        *out = {p.x, p.y, GR_Depth, outer ? v.outerColour : v.innerColour};
    }

    const VectorShapeRequest& m_request;
};

/// Stage 0's texture addressing set for a textured fill, put back as it was afterwards.
class AddressingScope {
  public:
    // The old modes are read in the initialisers, before the body replaces them.
    explicit AddressingScope(uint32_t mode)
        : m_u(RenderState_GetSamplerState(0, kSamplerAddressU)),
          m_v(RenderState_GetSamplerState(0, kSamplerAddressV)) {
        RenderState_SetSamplerState(0, kSamplerAddressU, mode);
        RenderState_SetSamplerState(0, kSamplerAddressV, mode);
    }
    /// The fill's open batch still draws with the fill's addressing: the batch is drawn before
    /// the next one sends the states put back here.
    ~AddressingScope() {
        RenderState_SetSamplerState(0, kSamplerAddressU, m_u);
        RenderState_SetSamplerState(0, kSamplerAddressV, m_v);
    }
    AddressingScope(const AddressingScope&) = delete;
    AddressingScope& operator=(const AddressingScope&) = delete;

  private:
    uint32_t m_u, m_v;
};

constexpr uint32_t kAddressWrap = 0, kAddressClamp = 1;

/// The texture and texture mapping of a gradient or bitmap fill.
struct FillTexture {
    int32_t texture = -1;
    Affine mapping;
    uint32_t addressing = kAddressClamp;
};

/// What a fill style draws with.
enum class FillSource { Solid, Textured, Nothing, SkipGroup };

/// The page of a fill's texture-page entry, or null (with `entry` null too) when it is not there.
const TextureRecord* PageOf(const VectorShapeRequest& r, int32_t index, const TexturePageEntry** entry) {
    *entry = static_cast<size_t>(index) < r.pageEntries.size() ? &r.pageEntries[static_cast<size_t>(index)]
                                                               : nullptr;
    // A negative index becomes a huge unsigned value in the size check above, so it counts as
    // missing too. Callers may read the entry only when the page is not null.
    return *entry != nullptr ? Texture_Get((*entry)->texture) : nullptr;
}

// Maps a point through the style's matrix into the gradient square and from there to 0..1. With
// the default gradient space, -16384 gives 0, 0 gives 0.5 and 16384 gives 1.
FillSource GradientTexture(const VectorShapeRequest& r, const FillStyle& style, FillTexture* out) {
    out->addressing = kAddressClamp;
    const Affine mapping = Compose(Affine::Of(style.matrix), Affine::Of(r.gradientSpace));
    // A fill without a page entry uses its own gradient texture, and lacking that only this fill
    // is left out. A missing page below gives up the rest of the style group instead.
    if (style.entryIndex < 0) {
        if (style.gradientTexture.id() < 0) return FillSource::Nothing;
        out->texture = style.gradientTexture.id();
        out->mapping = mapping;
        return FillSource::Textured;
    }
    const TexturePageEntry* e;
    const TextureRecord* page = PageOf(r, style.entryIndex, &e);
    if (page == nullptr) return FillSource::SkipGroup;
    // The 0..1 range goes onto the entry's texels. For an entry at x = 64, 256 wide, on a page
    // 1024 wide, 0 maps to 64/1024 and 1 to 319/1024. Taking width - 1 keeps the end of the
    // gradient on the entry's last texel.
    out->texture = e->texture;
    out->mapping = Compose(
        Compose(mapping, Affine::Scale((e->width - 1) * page->inv_width, (e->height - 1) * page->inv_height)),
        Affine::Translate(e->x * page->inv_width, e->y * page->inv_height));
    return FillSource::Textured;
}

// The style's matrix takes a point to bitmap pixels, and the rest of the mapping takes those
// pixels to texture coordinates.
FillSource BitmapTexture(const VectorShapeRequest& r, const FillStyle& style, FillTexture* out) {
    if (style.bitmapItem < 0 || static_cast<size_t>(style.bitmapItem) >= r.items.size())
        return FillSource::Nothing;
    const VectorItem& bitmap = r.items[static_cast<size_t>(style.bitmapItem)];
    out->addressing = style.bitmapFillKind == 0 || style.bitmapFillKind == 2 ? kAddressWrap : kAddressClamp;
    const Affine matrix = Affine::Of(style.matrix);
    if (bitmap.entryIndex < 0) {
        const TextureRecord* texture = Texture_Get(bitmap.texture.id());
        if (texture == nullptr) return FillSource::Nothing;
        out->texture = bitmap.texture.id();
        out->mapping = Compose(matrix, Affine::Scale(texture->inv_width, texture->inv_height));
        return FillSource::Textured;
    }
    const TexturePageEntry* e;
    const TextureRecord* page = PageOf(r, bitmap.entryIndex, &e);
    if (page == nullptr) return FillSource::SkipGroup;
    // These sizes are divided by below, so a zero must not get through.
    if (e->width <= 0 || e->height <= 0 || e->frameWidth <= 0 || e->frameHeight <= 0)
        return FillSource::Nothing;
    // Frame pixels onto the entry's rectangle of the page.
    const float fw = e->frameWidth, fh = e->frameHeight, ew = e->width, eh = e->height;
    // Take a frame 100 wide stored 50 wide at x = 20 on a page 1000 wide. The shift is 20 * 100 /
    // 50 = 40 and the scale 0.5 / 1000, so pixel 0 maps to 20/1000 and pixel 100 to 70/1000, the
    // two sides of the entry.
    out->texture = e->texture;
    out->mapping = Compose(Compose(matrix, Affine::Translate(e->x * fw / ew, e->y * fh / eh)),
                           Affine::Scale(ew / fw * page->inv_width, eh / fh * page->inv_height));
    return FillSource::Textured;
}

FillSource TextureOf(const VectorShapeRequest& r, const FillStyle& style, FillTexture* out) {
    switch (style.kind) {
    case FillKind::Solid:
        return FillSource::Solid;
    case FillKind::Gradient:
        return GradientTexture(r, style, out);
    case FillKind::Bitmap:
        return BitmapTexture(r, style, out);
    default:
        return FillSource::Nothing;
    }
}

/// How a subshape's fill went.
enum class FillResult { Drawn, SkipSubshape, SkipGroup };

// Drawn means only that the caller should go on to the line; it is also the answer for a subshape
// without a fill and for a fill without its texture. The other two results leave the line out as
// well.
FillResult DrawFill(const VectorShapeRequest& r, const StyleGroup& group, const Subshape& s, Emitter& emit,
                    int32_t* emitted) {
    if (s.fillStyle < 0 || s.triangles.empty()) return FillResult::Drawn;
    // Checked before the first write, because the table has exactly this many entries.
    if (s.points.size() > kVectorMaxPoints) {
        DebugConsole().Output("SWF subshape has too many verts!!");
        return FillResult::SkipSubshape;
    }
    PointTables& t = Tables();
    const Affine transform = Affine::Of(r.transform);
    Transform(s.points, transform, t.fill.data());
    // Without fringe vectors, as in blocks below version 5, the fill is drawn with hard edges.
    const bool fringes = r.antiAlias && !s.fillFringeVectors.empty();
    if (fringes) {
        if (s.fillFringeVectors.size() > kVectorMaxPoints) {
            DebugConsole().Output("SWF subshape has too many aa verts!!");
            return FillResult::SkipSubshape;
        }
        Outer(t.fill.data(), s.fillFringeVectors, transform, r.fringeScale, t.fillOuter.data());
    }
    // The index was checked against its group when the block was read.
    const FillStyle& style = group.fills[static_cast<size_t>(s.fillStyle)];
    FillTexture texture;
    const FillSource source = TextureOf(r, style, &texture);
    if (source == FillSource::SkipGroup) return FillResult::SkipGroup;
    // Only the fill is given up, so the subshape's line is still drawn.
    if (source == FillSource::Nothing) return FillResult::Drawn;
    const VectorPoint* outer = fringes ? t.fillOuter.data() : nullptr;
    if (source == FillSource::Solid) {
        *emitted += emit.Part(
            {t.fill.data(), outer, TransformColour(style.colour, r.fillScale, r.multiplier, r.addend),
             TransformColour(style.colour, r.fringeColourScale, r.multiplier, r.fringeAddend)},
            s.fillFringeEdges, s.triangles);
        return FillResult::Drawn;
    }
    // Texture coordinates come from the untransformed points (and outer points).
    Transform(s.points, texture.mapping, t.fillUv.data());
    if (fringes) {
        // The outer points are rebuilt in shape units with an identity map, then put through the
        // same texture mapping as the inner ones. The texture therefore continues into the fringe
        // without a seam.
        Outer(s.points.data(), s.fillFringeVectors, Affine{}, r.fringeScale, t.fillOuterUv.data());
        Transform({t.fillOuterUv.data(), s.fillFringeVectors.size()}, texture.mapping, t.fillOuterUv.data());
    }
    // Must exist before the vertices are requested, so that they are batched under this fill's
    // addressing, and it lasts until the function returns.
    const AddressingScope addressing(texture.addressing);
    *emitted += emit.Part({t.fill.data(), outer, TintColour(r.fillScale, r.multiplier, r.addend),
                           TintColour(r.fringeColourScale, r.multiplier, r.fringeAddend), t.fillUv.data(),
                           t.fillOuterUv.data(), texture.texture},
                          s.fillFringeEdges, s.triangles);
    return FillResult::Drawn;
}

// Works like a solid fill, with points, triangles and fringes of its own; a line's style is just a
// colour.
void DrawLine(const VectorShapeRequest& r, const StyleGroup& group, const Subshape& s, Emitter& emit,
              int32_t* emitted) {
    if (s.lineStyle < 0 || s.lineTriangles.empty()) return;
    // Lines of more points than the table holds are left out, without a message.
    if (s.linePoints.size() > kVectorMaxPoints) return;
    PointTables& t = Tables();
    const Affine transform = Affine::Of(r.transform);
    Transform(s.linePoints, transform, t.line.data());
    // Too many fringe vectors cost the line only its soft edge, while the triangles are still
    // drawn.
    const bool fringes =
        r.antiAlias && !s.lineFringeVectors.empty() && s.lineFringeVectors.size() <= kVectorMaxPoints;
    if (fringes) Outer(t.line.data(), s.lineFringeVectors, transform, r.fringeScale, t.lineOuter.data());
    const uint32_t colour = group.lines[static_cast<size_t>(s.lineStyle)];
    *emitted += emit.Part({t.line.data(), fringes ? t.lineOuter.data() : nullptr,
                           TransformColour(colour, r.fillScale, r.multiplier, r.addend),
                           TransformColour(colour, r.fringeColourScale, r.multiplier, r.fringeAddend)},
                          s.lineFringeEdges, s.lineTriangles);
}

} // namespace

int32_t Vector_DrawShape(const VectorShapeRequest& request) {
    // Null and items that are not shapes, such as a placed bitmap, draw nothing and answer 0.
    if (request.shape == nullptr || request.shape->kind != VectorItemKind::Shape) return 0;
    Emitter emit(request);
    int32_t emitted = 0;
    for (const StyleGroup& group : request.shape->groups) {
        for (const Subshape& subshape : group.subshapes) {
            const FillResult fill = DrawFill(request, group, subshape, emit, &emitted);
            // The break leaves only this group: what it has already emitted stays, and the next
            // group is still drawn.
            if (fill == FillResult::SkipGroup) break;
            if (fill == FillResult::SkipSubshape) continue;
            DrawLine(request, group, subshape, emit, &emitted);
        }
    }
    return emitted;
}

void Vector_DrawFrame(const CSprite& sprite, int32_t frame, float x, float y, float xscale, float yscale,
                      float angle, uint32_t colour, float alpha) {
    const VectorData* data = sprite.vector.get();
    // A sprite without vector data and a frame number out of range are ignored, before any render
    // state is touched.
    if (data == nullptr || frame < 0 || static_cast<size_t>(frame) >= data->frames.size()) return;
    const float radians = angle * 3.1415927f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float ox = static_cast<float>(sprite.originX), oy = static_cast<float>(sprite.originY);
    // The minus sign makes the turn counter-clockwise where y grows downwards: at 90 degrees the
    // point (1, 0) goes to (0, -1), which is up.
    const float a = cs * xscale, b = -sn * xscale, c = sn * yscale, d = cs * yscale;
    // The translation puts the origin exactly on (x, y). With origin 10, scale 2 and no turn it is
    // x - 20, and the point 10 lands on 20 + x - 20 = x.
    const Affine placed{a, b, c, d, x - a * ox - c * oy, y - b * ox - d * oy};
    VectorShapeRequest request;
    request.items = data->items;
    request.pageEntries = data->pageEntries;
    // Alpha is clamped before it becomes a byte value: 0.5 gives 127, and 2 gives 255.
    const int32_t alphaByte = static_cast<int32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    request.fillScale = {static_cast<int32_t>(colour & 0xFF), static_cast<int32_t>((colour >> 8) & 0xFF),
                         static_cast<int32_t>((colour >> 16) & 0xFF), alphaByte};
    // With an alpha scale of 0, the outer edge's alpha comes from the fringe addend alone, so
    // without one it fades to nothing.
    request.fringeColourScale = {request.fillScale[0], request.fillScale[1], request.fillScale[2], 0};
    // Masks still open when the function ends are closed by the destructor, which draws them
    // again. They keep pointers into the sprite's data, so that data must stay in place until
    // then.
    VectorClipStack clips;
    for (const PlacedObject& object : data->frames[static_cast<size_t>(frame)].objects) {
        const VectorItem& item = data->items[static_cast<size_t>(object.item)];
        // Comes before the object is drawn or opened, so masks that end before this depth neither
        // clip it nor enclose a new mask.
        clips.CloseBelow(object.depth);
        constexpr float k = 0.05f; // twentieths to pixels
        // The twentieths scale follows the object's transform, so its translation shrinks too: 400
        // becomes 20 pixels. The sprite's placement then works in pixels.
        const Affine shape = Compose(Compose(Affine::Of(object.transform), Affine::Scale(k, k)), placed);
        request.shape = &item;
        request.transform = VectorMatrix{};
        request.transform.m[0][0] = shape.a;
        request.transform.m[0][1] = shape.b;
        request.transform.m[1][0] = shape.c;
        request.transform.m[1][1] = shape.d;
        request.transform.m[3][0] = shape.tx;
        request.transform.m[3][1] = shape.ty;
        // Fringe vectors are in shape units: a unit vector grows to about one screen pixel.
        const float scale = std::sqrt(std::fabs(shape.a * shape.d - shape.b * shape.c));
        // The scale is the square root of the area factor, with the sign dropped for mirrored
        // objects. At natural size it is 0.05, so the fringe scale is 20 and a unit vector covers
        // 20 * 0.05 = 1 pixel. A shape flattened to no area gets 0 instead of a division by zero.
        request.fringeScale = scale > 0 ? 1.0f / scale : 0.0f;
        request.multiplier = object.multiplier;
        request.addend = object.addend;
        request.fringeAddend = object.fringeAddend;
        // The request is complete by now, and the mask stack keeps its own copy, so reusing it for
        // the next object is harmless.
        if (object.clipDepth > 0) {
            clips.Open(request, object.clipDepth);
        } else {
            Vector_DrawShape(request);
        }
    }
}

} // namespace vornak
