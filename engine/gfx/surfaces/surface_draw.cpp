/*
 * Turns surfaces into textured quads for the vertex batch. The drawing functions resolve the id
 * through FindSurfaceSource, and the quads are built in Quad, which works out texture coordinates,
 * scale and rotation; Surface_Draw and Surface_DrawStretched get there by way of Surface_DrawExt.
 * Nothing is kept here between calls, but the current draw alpha and GR_Depth are read at the time
 * of the call. Surface_Copy also switches the render target and render states around its quad, so
 * its steps must stay in order.
 */
#include "engine/gfx/surfaces/surface_draw.h"

#include "engine/core/report/error_report.h"
#include "engine/gfx/device/angle_units.h"
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/surfaces/render_target_stack.h"
#include "engine/gfx/surfaces/surface.h"

#include <array>
#include <cmath>

namespace vornak {

namespace {

using Corners = std::array<std::uint32_t, 4>; ///< top-left, top-right, bottom-right, bottom-left

struct Source {
    const CSurface* surface;
    const TextureRecord* texture;
};

// A null surface gives a null texture too, so callers that test only `texture` may then use
// `surface` freely. A surface that exists without a texture gives a non-null `surface` and a null
// `texture`.
Source FindSurfaceSource(std::int32_t id) {
    const CSurface* surface = Surface_GetRecord(id);
    const TextureRecord* texture = surface != nullptr ? Texture_Get(surface->texture) : nullptr;
    return {surface, texture};
}

/// The part (left, top, width, height) of the surface's texture as a quad whose top-left corner
/// is at (x, y), scaled and turned by `radians` about (x, y) counter-clockwise on screen.
void Quad(std::int32_t textureId, const TextureRecord& texture, float left, float top, float width,
          float height, float x, float y, float xscale, float yscale, float radians, const Corners& colours) {
    // Only the source size is tested: a negative scale passes and mirrors the quad about (x, y).
    if (width <= 0 || height <= 0) return;
    // Texels become texture coordinates: with inv_width 1/256, left 64 and width 32 give u0 = 0.25
    // and u1 = 0.375.
    const float u0 = left * texture.inv_width, v0 = top * texture.inv_height;
    const float u1 = (left + width) * texture.inv_width, v1 = (top + height) * texture.inv_height;
    const float w = width * xscale, h = height * yscale;
    const float c = std::cos(radians), s = std::sin(radians);
    auto place = [&](float dx, float dy, float u, float v, std::uint32_t colour) -> gpu::SpriteVertex {
        // Screen y grows downwards, hence the minus before dx * s: at 90 degrees the top-right
        // corner (w, 0) lands at (x, y - w), straight above the pivot.
        return {u, v, colour, x + dx * c + dy * s, y - dx * s + dy * c, GR_Depth};
    };
    (void)VertexBatch_AddQuad(textureId, place(0, 0, u0, v0, colours[0]), place(w, 0, u1, v0, colours[1]),
                              place(w, h, u1, v1, colours[2]), place(0, h, u0, v1, colours[3]));
}

Corners SurfaceCorners(std::uint32_t colour, float alpha) {
    // The mask drops the colour's top byte, so opacity comes from `alpha` alone.
    const std::array<std::uint32_t, 4> c = Draw_CornerColours(colour & 0xFFFFFF, alpha);
    // The last two entries are swapped to go round the quad in the order Corners uses.
    return {c[0], c[1], c[3], c[2]};
}

/// First tile start on one axis: at `position` when not tiled, else the last start at or before
/// the area's beginning that lines up with `position`.
float FirstTile(float position, float size, bool tiled, float areaStart) {
    if (!tiled) return position;
    // With position 10, size 32 and areaStart 0, ceil(0.3125) is 1 and the first tile starts at
    // -22; with position -70, ceil(-2.1875) is -2 and it starts at -6. `size` must not be 0, which
    // Surface_DrawTiled checks first.
    return position - std::ceil((position - areaStart) / size) * size;
}

} // namespace

void Surface_Draw(std::int32_t id, float x, float y) {
    Surface_DrawExt(id, x, y, 1, 1, 0, kColourWhite, Draw_GetAlpha());
}

void Surface_DrawExt(std::int32_t id, float x, float y, float xscale, float yscale, float angle,
                     std::uint32_t colour, float alpha) {
    const Source s = FindSurfaceSource(id);
    if (s.texture == nullptr) return;
    Quad(s.surface->texture, *s.texture, 0, 0, static_cast<float>(s.surface->width),
         static_cast<float>(s.surface->height), x, y, xscale, yscale, angle * kDegreesToRadians,
         SurfaceCorners(colour, alpha));
}

void Surface_DrawStretched(std::int32_t id, float x, float y, float width, float height, std::uint32_t colour,
                           float alpha) {
    const Source s = FindSurfaceSource(id);
    // Written as !(width > 0) so that NaN is refused as well; the surface size tests keep the
    // divisions below from dividing by zero.
    if (s.texture == nullptr || !(width > 0) || !(height > 0) || s.surface->width <= 0 ||
        s.surface->height <= 0)
        return;
    // The size becomes a scale: a surface 64 wide stretched to 160 is drawn with xscale 2.5.
    Surface_DrawExt(id, x, y, width / static_cast<float>(s.surface->width),
                    height / static_cast<float>(s.surface->height), 0, colour, alpha);
}

bool Surface_DrawPartExt(std::int32_t id, float left, float top, float width, float height, float x, float y,
                         float xscale, float yscale, std::uint32_t colour, float alpha) {
    const Source s = FindSurfaceSource(id);
    // Tests the surface rather than the texture: a surface lacking only its texture draws nothing,
    // raises no error and still returns true.
    if (s.surface == nullptr) {
        Error_ShowFatal("Trying to use non-existing surface.", true);
        return false;
    }
    if (s.texture != nullptr)
        Quad(s.surface->texture, *s.texture, left, top, width, height, x, y, xscale, yscale, 0,
             SurfaceCorners(colour, alpha));
    return true;
}

void Surface_DrawGeneral(std::int32_t id, float left, float top, float width, float height, float x, float y,
                         float xscale, float yscale, float angle, std::uint32_t c1, std::uint32_t c2,
                         std::uint32_t c3, std::uint32_t c4, float alpha) {
    const Source s = FindSurfaceSource(id);
    if (s.texture == nullptr) return;
    // These already follow the order of Corners, so no swap is needed as in SurfaceCorners.
    const Corners colours = {Colour_WithAlphaFloat(c1, alpha), Colour_WithAlphaFloat(c2, alpha),
                             Colour_WithAlphaFloat(c3, alpha), Colour_WithAlphaFloat(c4, alpha)};
    Quad(s.surface->texture, *s.texture, left, top, width, height, x, y, xscale, yscale,
         angle * kDegreesToRadians, colours);
}

void Surface_DrawTiled(std::int32_t id, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                       float areaLeft, float areaTop, float areaWidth, float areaHeight, std::uint32_t colour,
                       float alpha) {
    const Source s = FindSurfaceSource(id);
    if (s.texture == nullptr) return;
    const float width = static_cast<float>(s.surface->width), height = static_cast<float>(s.surface->height);
    const float stepX = width * xscale, stepY = height * yscale;
    // The loops advance by these steps and would never end on a zero or negative one, so such
    // scales draw nothing.
    if (!(stepX > 0) || !(stepY > 0)) return;
    const Corners colours = SurfaceCorners(colour, alpha);
    // An axis that is not tiled ends half a step past its start, so its loop runs once: from x =
    // 10 with step 32 the limit is 26 and the next start, 42, is beyond it.
    const float right = tileX ? areaLeft + areaWidth : x + stepX / 2;
    const float bottom = tileY ? areaTop + areaHeight : y + stepY / 2;
    for (float ty = FirstTile(y, stepY, tileY, areaTop); ty < bottom; ty += stepY)
        for (float tx = FirstTile(x, stepX, tileX, areaLeft); tx < right; tx += stepX)
            Quad(s.surface->texture, *s.texture, 0, 0, width, height, tx, ty, xscale, yscale, 0, colours);
}

bool Surface_Copy(std::int32_t destination, float x, float y, std::int32_t source, bool part, float xs,
                  float ys, float ws, float hs) {
    const Source from = FindSurfaceSource(source);
    // The source is checked before the target is set, so a source without a texture returns false
    // with the target untouched.
    if (from.texture == nullptr || !Surface_SetTarget(destination)) return false;
    RenderState_Push();
    // With blending off the source's alpha replaces the destination's instead of mixing with it,
    // and the white corners leave the texels unchanged.
    RenderState_SetState(kRsBlendEnable, 0);
    RenderState_SetState(kRsDepthTest, 0);
    const float width = static_cast<float>(from.surface->width),
                height = static_cast<float>(from.surface->height);
    const Corners white = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    if (part)
        Quad(from.surface->texture, *from.texture, xs, ys, ws, hs, x, y, 1, 1, 0, white);
    else
        Quad(from.surface->texture, *from.texture, 0, 0, width, height, x, y, 1, 1, 0, white);
    // The quad is only queued until this flush; it must be drawn before the states and the target
    // are put back, or it would be drawn with the restored ones.
    VertexBatch_Flush();
    RenderState_Pop();
    Surface_ResetTarget();
    return true;
}

} // namespace vornak
