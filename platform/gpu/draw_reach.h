#pragma once

#include "platform/gpu/draw_coverage.h"

#include <array>
#include <optional>
#include <vector>

namespace vornak::gpu {

/// The pixels of its target a draw can write: the bounds of its primitives on the target, a
/// pixel wider on every side (points and lines have a width), within `bounds`, which is where any
/// draw can write. `bounds` itself when a vertex lies behind the eye.
PixelRect Draw_Reach(std::span<const ColourVertex> vertices, const DrawPlacement& placement,
                     const PixelRect& bounds);
PixelRect Draw_Reach(std::span<const SpriteVertex> vertices, const DrawPlacement& placement,
                     const PixelRect& bounds);

/// Whether every vertex is fully transparent, so that every fragment of the draw is.
template <typename Vertex> bool Vertices_AllTransparent(std::span<const Vertex> vertices) {
    for (const Vertex& v : vertices)
        if ((v.colour >> 24) != 0) return false;
    return true;
}

/// Copies into `kept`, in their order, the triangles of a triangle list that have a vertex that
/// is not fully transparent, when some triangle has none: `kept` is then what the draw comes to
/// (nothing, when no triangle is left). False, with `kept` as it was, when every triangle has
/// one. An incomplete last triangle draws nothing and is left out.
template <typename Vertex>
bool Triangles_DropTransparent(std::span<const Vertex> vertices, std::vector<Vertex>& kept) {
    const size_t whole = vertices.size() - vertices.size() % 3;
    size_t first = 0;
    while (first < whole && !Vertices_AllTransparent(vertices.subspan(first, 3)))
        first += 3;
    if (first >= whole) return false;
    kept.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(first));
    for (size_t i = first + 3; i < whole; i += 3) {
        const std::span<const Vertex> triangle = vertices.subspan(i, 3);
        if (!Vertices_AllTransparent(triangle)) kept.insert(kept.end(), triangle.begin(), triangle.end());
    }
    return true;
}

/// Whether every vertex is opaque.
template <typename Vertex> bool Vertices_AllOpaque(std::span<const Vertex> vertices) {
    for (const Vertex& v : vertices)
        if ((v.colour >> 24) != 0xFF) return false;
    return true;
}

/// The two triangles of a list of six vertices or a strip of four, as a list; nullopt for any
/// other draw.
std::optional<std::array<SpriteVertex, 6>> Draw_TwoTriangles(PrimitiveKind kind,
                                                             std::span<const SpriteVertex> vertices);

/// As Draw_TwoTriangles, and of a fan of a rectangle's four corners too, closed or not, as shapes
/// are drawn (the closing triangle has no area): what a draw's shape is, for callers that do not
/// decide covers by it.
std::optional<std::array<SpriteVertex, 6>> Draw_RectangleTriangles(PrimitiveKind kind,
                                                                   std::span<const SpriteVertex> vertices);

/// The pixels of the target whose centres two triangles (six vertices) cover when they are the
/// halves of one rectangle along the target's axes, within the placement's viewport, scissor and
/// target; nullopt for any other shape.
std::optional<PixelRect> Draw_RectangleCover(std::span<const SpriteVertex> six,
                                             const DrawPlacement& placement);

/// The texture coordinates the pixels of `within` sample of a rectangle of two triangles along
/// the target's axes whose texture coordinates follow them too, as the two opposite corners of
/// that part; nullopt for any other shape, or when the rectangle lies outside `within`.
std::optional<std::array<SpriteVertex, 2>> Draw_RectangleTexelCorners(std::span<const SpriteVertex> six,
                                                                      const DrawPlacement& placement,
                                                                      const PixelRect& within);

/// The texels of a width x height texture (`size`) that a rectangle of two triangles along the
/// target's axes reads sampling the nearest texel, when it copies them one for one onto the
/// pixels it covers: each pixel centre then lands on a texel's centre, far from any other texel,
/// so they are exactly the texels under its corners. Nullopt for any other draw.
std::optional<PixelRect> Draw_CopiedTexels(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                           const DrawPlacement& placement, const PixelRect& size);

/// How a draw reads its texture: the nearest texel alone, or filtered from at most the two
/// nearest texels on each axis.
enum class TexelSampling : uint8_t { Nearest, Filtered };

/// The part of the target where a draw of triangles can sample any texel of `region` of its
/// width x height texture (clamped at its edges). Nullopt when that is not known: for other
/// primitives, for a triangle whose texture coordinates do not follow the target's axes, or one
/// not drawn flat. Sampling the nearest texel, it is the pixels whose centres land on the
/// region, so a region of whole tiles drawn in place reaches no pixel of the tiles around it.
std::optional<PixelRect> Draw_SamplingReach(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                                            const DrawPlacement& placement, const PixelRect& region,
                                            int width, int height, TexelSampling sampling);

} // namespace vornak::gpu
