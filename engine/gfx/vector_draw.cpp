/*
 * Turns vector shapes into triangles in the vertex batch. A frame is drawn object by object: the
 * placement matrices are combined into one, colour and fringe settings go into a request, and each
 * subshape of the shape then has its fill and its line transformed into shared point tables and
 * emitted. Soft edges come from fringes, thin strips between the outline and points pushed
 * outwards, which change from an inner to an outer colour. The tables are overwritten by the next
 * part, so a part must be emitted before another is transformed.
 */
#include "engine/gfx/vector_draw.h"

#include "engine/core/console.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/graphics_display.h"
#include "engine/gfx/vertex_batch.h"
#include "engine/gfx/view_projection.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace vornak {

namespace {

// 2730 edges make 16 380 vertices; one edge more would pass 16 384.
constexpr int kFringeEdgesPerRequest = 2730; // 16 384 / 6 vertices
// 5461 triangles make 16 383 vertices. Cutting at whole triangles keeps one from being split over
// two requests.
constexpr int kTrianglesPerRequest = 5461;   // 16 384 / 3 vertices

/// The four point tables shared by every subshape.
struct PointTables {
    // Sized once to kVectorMaxPoints and not grown later, so the point counts have to be checked
    // before writing.
    std::vector<VectorPoint> fill, line, fillOuter, lineOuter;
    PointTables()
        : fill(kVectorMaxPoints), line(kVectorMaxPoints), fillOuter(kVectorMaxPoints), lineOuter(kVectorMaxPoints) {}
};

// Built at the first use and kept, which saves an allocation per subshape. The contents are
// scratch data and belong to one drawing at a time.
PointTables& Tables() {
    static PointTables tables;
    return tables;
}

/// Per channel (red low, alpha high): v = c * scale >> 8, then add + (mult * v >> 8), clamped.
uint32_t TransformColour(uint32_t colour, const std::array<int32_t, 4>& scale, const std::array<int32_t, 4>& mult,
                         const std::array<int32_t, 4>& add) {
    // Example for one channel: colour 200, scale 128, mult 256, add 10 gives v = 100 and then 110.
    // A factor of 256 leaves a value as it is, while 255 takes 255 to 254.
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const int64_t channel = (colour >> (8 * i)) & 0xFF;
        const int64_t v = (channel * scale[i]) >> 8;
        // Addends and multipliers may be negative or large; the 64-bit product has room for them,
        // and the clamp keeps the result from spilling into the next channel.
        const int64_t value = std::clamp<int64_t>(add[i] + ((int64_t{mult[i]} * v) >> 8), 0, 255);
        out |= static_cast<uint32_t>(value) << (8 * i);
    }
    return out;
}

// Points are row vectors, so row 3 holds the translation. `out` needs room for as many points as
// `in` has.
void Transform(std::span<const VectorPoint> in, const VectorMatrix& t, VectorPoint* out) {
    const auto& m = t.m;
    for (size_t i = 0; i < in.size(); ++i) {
        out[i] = {m[0][0] * in[i].x + m[1][0] * in[i].y + m[3][0], m[0][1] * in[i].x + m[1][1] * in[i].y + m[3][1]};
    }
}

/// Outer fringe point i: inner point i pushed along its fringe vector (turned, not moved).
void Outer(const VectorPoint* inner, std::span<const VectorPoint> vectors, const VectorMatrix& t, float scale,
           VectorPoint* out) {
    // Vectors and inner points pair up by index, and the inner points must already be transformed.
    // The translation row is left out because a direction has no position.
    const auto& m = t.m;
    for (size_t i = 0; i < vectors.size(); ++i) {
        const VectorPoint v = vectors[i];
        out[i] = {inner[i].x + scale * (m[0][0] * v.x + m[1][0] * v.y),
                  inner[i].y + scale * (m[0][1] * v.x + m[1][1] * v.y)};
    }
}

/// Writes triangles of inner and outer points into the vertex batch, with the white texture or
/// request's solid texel.
class Emitter {
  public:
    // Keeps a reference, so the request must outlive the emitter.
    explicit Emitter(const VectorShapeRequest& request) : request_(request) {}

    /// Fringes first (two triangles per edge), then the triangles; answers the triangles emitted.
    int32_t Part(const VectorPoint* inner, const VectorPoint* outer,
                 std::span<const std::array<uint16_t, 2>> fringeEdges,
                 std::span<const std::array<uint16_t, 3>> triangles, uint32_t innerColour, uint32_t outerColour) {
        int32_t emitted = 0;
        // A null `outer` is how callers ask for a part without fringes.
        if (outer != nullptr) {
            for (size_t first = 0; first < fringeEdges.size(); first += kFringeEdgesPerRequest) {
                const auto edges = fringeEdges.subspan(first, std::min<size_t>(kFringeEdgesPerRequest,
                                                                                fringeEdges.size() - first));
                Batch(static_cast<int>(edges.size()) * 6, [&](auto* out) {
                    for (const auto& [i0, i1] : edges) {
                        // The edge's strip is two triangles, inner0 inner1 outer0 and outer0
                        // inner1 outer1, sharing a diagonal. The colours blend across them from
                        // inner to outer.
                        Put(out++, inner[i0], innerColour);
                        Put(out++, inner[i1], innerColour);
                        Put(out++, outer[i0], outerColour);
                        Put(out++, outer[i0], outerColour);
                        Put(out++, inner[i1], innerColour);
                        Put(out++, outer[i1], outerColour);
                    }
                });
                emitted += static_cast<int32_t>(edges.size()) * 2;
            }
        }
        // The batch takes a plain triangle list, so points shared between triangles are written
        // again for each index.
        for (size_t first = 0; first < triangles.size(); first += kTrianglesPerRequest) {
            const auto part = triangles.subspan(first, std::min<size_t>(kTrianglesPerRequest, triangles.size() - first));
            Batch(static_cast<int>(part.size()) * 3, [&](auto* out) {
                for (const auto& triangle : part)
                    for (const uint16_t index : triangle) Put(out++, inner[index], innerColour);
            });
            emitted += static_cast<int32_t>(part.size());
        }
        return emitted;
    }

  private:
    // The fill function is generic because the two branches hand it different vertex types; the
    // matching Put overload is chosen at compile time. When the batch gives no room, nothing is
    // written.
    template <typename Fill>
    void Batch(int count, Fill fill) {
        if (request_.texturedSolids) {
            if (auto* out = VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleList, request_.solidTexture, count))
                fill(out);
        } else if (auto* out = VertexBatch_AllocColour(gpu::PrimitiveKind::TriangleList, GR_WhiteTexture(), count)) {
            fill(out);
        }
    }
    // All vertices carry the same texture coordinate, so the texture adds one constant texel and
    // the colour comes from the vertex.
    void Put(gpu::SpriteVertex* out, VectorPoint p, uint32_t colour) const {
        *out = {request_.solidU, request_.solidV, colour, p.x, p.y, GR_Depth};
    }
    static void Put(gpu::ColourVertex* out, VectorPoint p, uint32_t colour) { *out = {p.x, p.y, GR_Depth, colour}; }

    const VectorShapeRequest& request_;
};

/// Draws the fill part; false when the whole subshape is to be skipped.
bool DrawFill(const VectorShapeRequest& r, const StyleGroup& group, const Subshape& s, Emitter& emit,
              int32_t* emitted) {
    // A subshape without a fill answers true, because its line is still to be drawn.
    if (s.fillStyle < 0 || s.triangles.empty()) return true;
    if (s.points.size() > kVectorMaxPoints) {
        DebugConsole().Output("SWF subshape has too many verts!!");
        // False also drops the subshape's line, see the loop in Vector_DrawShape.
        return false;
    }
    PointTables& t = Tables();
    Transform(s.points, r.transform, t.fill.data());
    const bool fringes = r.antiAlias && !s.fillFringeVectors.empty();
    if (fringes) {
        // The fringe vectors have their own count, which must fit the outer table just as the
        // points fit theirs.
        if (s.fillFringeVectors.size() > kVectorMaxPoints) {
            DebugConsole().Output("SWF subshape has too many aa verts!!");
            return false;
        }
        Outer(t.fill.data(), s.fillFringeVectors, r.transform, r.fringeScale, t.fillOuter.data());
    }
    // fillStyle is known to be 0 or more here; the shape data must keep it below the number of
    // fills in the group.
    const FillStyle& style = group.fills[static_cast<size_t>(s.fillStyle)];
    // Gradient and bitmap fills need the textures their decoders make; until then they draw nothing.
    if (style.kind != FillKind::Solid) return true;
    const uint32_t inner = TransformColour(style.colour, r.fillScale, r.multiplier, r.addend);
    // The outer colour goes through the same formula with its own scale and addend.
    // Vector_DrawFrame sets that alpha scale to 0, which lets the edge fade out.
    const uint32_t outer = TransformColour(style.colour, r.fringeColourScale, r.multiplier, r.fringeAddend);
    *emitted += emit.Part(t.fill.data(), fringes ? t.fillOuter.data() : nullptr, s.fillFringeEdges, s.triangles,
                          inner, outer);
    return true;
}

void DrawLine(const VectorShapeRequest& r, const StyleGroup& group, const Subshape& s, Emitter& emit,
              int32_t* emitted) {
    if (s.lineStyle < 0 || s.lineTriangles.empty()) return;
    // Lines of more points than the table holds are left out, without a message.
    if (s.linePoints.size() > kVectorMaxPoints) return;
    PointTables& t = Tables();
    Transform(s.linePoints, r.transform, t.line.data());
    // Too many fringe vectors cost a line just its soft edge, whereas in a fill they skip the
    // whole subshape.
    const bool fringes = r.antiAlias && !s.lineFringeVectors.empty() && s.lineFringeVectors.size() <= kVectorMaxPoints;
    if (fringes) Outer(t.line.data(), s.lineFringeVectors, r.transform, r.fringeScale, t.lineOuter.data());
    // A line style is a plain colour, so there is no kind to test as there is for fills.
    const uint32_t colour = group.lines[static_cast<size_t>(s.lineStyle)];
    const uint32_t inner = TransformColour(colour, r.fillScale, r.multiplier, r.addend);
    const uint32_t outer = TransformColour(colour, r.fringeColourScale, r.multiplier, r.fringeAddend);
    *emitted += emit.Part(t.line.data(), fringes ? t.lineOuter.data() : nullptr, s.lineFringeEdges, s.lineTriangles,
                          inner, outer);
}

/// A 2-D affine map in the matrix's row-vector form.
struct Affine {
    float a, b, c, d, tx, ty; // x' = a x + c y + tx, y' = b x + d y + ty
};

/// `first` applied, then `then`.
Affine Compose(const Affine& first, const Affine& then) {
    // Order matters: moving by 10 and then scaling by 2 with a shift of 5 puts x = 0 at 2 * 10 + 5
    // = 25; the other way round it would land at 15.
    return {then.a * first.a + then.c * first.b,
            then.b * first.a + then.d * first.b,
            then.a * first.c + then.c * first.d,
            then.b * first.c + then.d * first.d,
            then.a * first.tx + then.c * first.ty + then.tx,
            then.b * first.tx + then.d * first.ty + then.ty};
}

} // namespace

int32_t Vector_DrawShape(const VectorShapeRequest& request) {
    // Other item kinds draw nothing and count as 0 triangles.
    if (request.shape == nullptr || request.shape->kind != VectorItemKind::Shape) return 0;
    Emitter emit(request);
    int32_t emitted = 0;
    for (const StyleGroup& group : request.shape->groups) {
        for (const Subshape& subshape : group.subshapes) {
            // The fill is emitted before the line, so the line lies on top where the two overlap.
            if (!DrawFill(request, group, subshape, emit, &emitted)) continue;
            DrawLine(request, group, subshape, emit, &emitted);
        }
    }
    return emitted;
}

void Vector_DrawFrame(const CSprite& sprite, int32_t frame, float x, float y, float xscale, float yscale,
                      float angle, uint32_t colour, float alpha) {
    const VectorData* data = sprite.vector.get();
    // Frames do not wrap here: a number outside the list draws nothing.
    if (data == nullptr || frame < 0 || static_cast<size_t>(frame) >= data->frames.size()) return;
    const float radians = angle * 3.1415927f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float ox = static_cast<float>(sprite.originX), oy = static_cast<float>(sprite.originY);
    // The sine signs set the turning direction: at 90 degrees with scale 1, the point (1, 0) goes
    // to (0, -1).
    const float a = cs * xscale, b = -sn * xscale, c = sn * yscale, d = cs * yscale;
    // The shift is chosen so that the sprite's origin lands exactly on (x, y): a * ox + c * oy is
    // added by the map and taken off here.
    const Affine placed{a, b, c, d, x - a * ox - c * oy, y - b * ox - d * oy};
    VectorShapeRequest request;
    // Alpha is clamped first and then truncated, so 0.5 becomes 127 and 3.0 becomes 255.
    const int32_t alphaByte = static_cast<int32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    request.fillScale = {static_cast<int32_t>(colour & 0xFF), static_cast<int32_t>((colour >> 8) & 0xFF),
                         static_cast<int32_t>((colour >> 16) & 0xFF), alphaByte};
    // Same tint but alpha scale 0: the style's own alpha drops out and the fringe keeps what
    // fringeAddend gives it.
    request.fringeColourScale = {request.fillScale[0], request.fillScale[1], request.fillScale[2], 0};
    for (const PlacedObject& object : data->frames[static_cast<size_t>(frame)].objects) {
        const VectorItem& item = data->items[static_cast<size_t>(object.item)];
        // Objects with a clip depth are masks, not pictures. They are passed over, and this
        // function does not clip by them.
        if (object.clipDepth > 0 || item.kind != VectorItemKind::Shape) continue;
        const auto& m = object.transform.m;
        constexpr float k = 0.05f; // twentieths to pixels
        // The object's matrix applies first and the sprite's placement second. Scaling its shift
        // by k as well turns a move of 200 into 10 pixels.
        const Affine shape = Compose({m[0][0] * k, m[0][1] * k, m[1][0] * k, m[1][1] * k, m[3][0] * k, m[3][1] * k},
                                     placed);
        // One request serves the whole loop: the tint stays, and the shape, matrix and colour
        // change are set anew for each object drawn.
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
        // The root of the determinant is the mean scale. At sprite scale 2 with an unscaled object
        // it is 2 * 0.05 = 0.1, so the vectors are stretched by 10 and a unit vector comes out 1
        // pixel long. A flattened shape has determinant 0; its fringes get no width, and the
        // division is avoided.
        request.fringeScale = scale > 0 ? 1.0f / scale : 0.0f;
        request.multiplier = object.multiplier;
        request.addend = object.addend;
        request.fringeAddend = object.fringeAddend;
        Vector_DrawShape(request);
    }
}

} // namespace vornak
