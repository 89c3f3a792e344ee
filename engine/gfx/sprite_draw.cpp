/*
 * Turns a sprite frame, or a rectangle of one, into two textured triangles in the vertex batch.
 * The whole-frame and part calls choose the page entry for the subimage and hand it to
 * Sprite_DrawEntryPart, which clips to the stored image, works out texture coordinates and places
 * the corners. Only the whole-frame call is tested against the visible region first. A failed draw
 * is reported on the console and otherwise ignored.
 */
#include "engine/gfx/sprite_draw.h"

#include "engine/core/console.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/texture_table.h"
#include "engine/gfx/vertex_batch.h"
#include "engine/gfx/view_projection.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

bool g_culling = true;

bool Outside(const CSprite& sprite, float x, float y, float xscale, float yscale) {
    if (!g_culling) return false;
    GR_UpdateLocalVisibleRegion();
    const VisibleRegion& view = GR_GetLocalVisibleRegion();
    // The radius reaches from the origin to the furthest corner, so the test holds at any angle.
    // Mirrored scales are negative, hence fabs: radius 10 at scales -2 and 1 gives 20.
    const float r = std::max(std::fabs(sprite.boundingRadius * xscale), std::fabs(sprite.boundingRadius * yscale));
    return y + r < view.top || y - r > view.bottom || x + r < view.left || x - r > view.right;
}

void ReportFailure(const CSprite& sprite) {
    DebugConsole().Output("Error attempting to draw sprite %s\n", sprite.name.c_str());
}

} // namespace

void Sprite_SetCulling(bool on) {
    g_culling = on;
}

bool Sprite_DrawEntryPart(const TexturePageEntry& entry, float left, float top, float width, float height,
                          float originX, float originY, float x, float y, float xscale, float yscale, float radians,
                          uint32_t colour, float alpha) {
    const TextureRecord* page = Texture_Get(entry.texture);
    if (page == nullptr) return false;
    // The requested part of the full frame, met with the cropped image inside it.
    const float cropLeft = entry.cropX, cropTop = entry.cropY;
    const float partLeft = std::max(left, cropLeft), partTop = std::max(top, cropTop);
    const float partRight = std::min(left + width, cropLeft + entry.cropWidth);
    const float partBottom = std::min(top + height, cropTop + entry.cropHeight);
    // A part that lies wholly in the trimmed margin has nothing to draw; that counts as success,
    // so callers report no error.
    if (partRight <= partLeft || partBottom <= partTop) return true;
    // Page pixels per frame pixel (the entry may be stored at another size than it is drawn).
    const float su = entry.cropWidth > 0 ? static_cast<float>(entry.width) / entry.cropWidth : 1.0f;
    const float sv = entry.cropHeight > 0 ? static_cast<float>(entry.height) / entry.cropHeight : 1.0f;
    // With x 100, cropLeft 8 and a 32 wide crop stored 16 wide, su is 0.5, so a part starting at
    // frame column 16 reads from page column 100 + 8 * 0.5 = 104.
    const float u0 = (entry.x + (partLeft - cropLeft) * su) * page->inv_width;
    const float v0 = (entry.y + (partTop - cropTop) * sv) * page->inv_height;
    const float u1 = (entry.x + (partRight - cropLeft) * su) * page->inv_width;
    const float v1 = (entry.y + (partBottom - cropTop) * sv) * page->inv_height;
    // Measured from the requested corner, not the clipped one, so trimmed margins still take up
    // their space and the image does not shift.
    const float dx0 = (partLeft - left - originX) * xscale, dy0 = (partTop - top - originY) * yscale;
    const float dx1 = (partRight - left - originX) * xscale, dy1 = (partBottom - top - originY) * yscale;
    const float c = std::cos(radians), s = std::sin(radians);
    auto place = [&](float dx, float dy, float u, float v) -> gpu::SpriteVertex {
        // Positive angles turn counterclockwise on screen, as y grows downwards: at 90 degrees the
        // offset (10, 0) lands at (0, -10).
        return {u, v, Colour_WithAlphaFloat(colour, alpha), x + dx * c + dy * s, y - dx * s + dy * c, GR_Depth};
    };
    gpu::SpriteVertex* out = VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleList, entry.texture, 6);
    if (out == nullptr) return false;
    const gpu::SpriteVertex tl = place(dx0, dy0, u0, v0), tr = place(dx1, dy0, u1, v0);
    const gpu::SpriteVertex bl = place(dx0, dy1, u0, v1), br = place(dx1, dy1, u1, v1);
    out[0] = tl;
    out[1] = tr;
    out[2] = br;
    out[3] = br;
    out[4] = bl;
    out[5] = tl;
    return true;
}

void Sprite_DrawFrame(const CSprite& sprite, float subimage, float x, float y, float xscale, float yscale,
                      float angle, uint32_t colour, float alpha) {
    if (sprite.frameCount <= 0 || sprite.entries.empty()) return;
    if (Outside(sprite, x, y, xscale, yscale)) return;
    const auto frame = static_cast<size_t>(sprite.FrameIndex(subimage));
    // FrameIndex wraps by frameCount, which says nothing about how many entries there are, so the
    // index is checked against them too.
    if (frame >= sprite.entries.size()) return ReportFailure(sprite);
    const TexturePageEntry& entry = sprite.entries[frame];
    const float radians = angle * 3.1415927f / 180.0f;
    if (!Sprite_DrawEntryPart(entry, 0, 0, entry.frameWidth, entry.frameHeight, static_cast<float>(sprite.originX),
                              static_cast<float>(sprite.originY), x, y, xscale, yscale, radians, colour & 0xFFFFFF,
                              alpha)) {
        ReportFailure(sprite);
    }
}

void Sprite_DrawPart(const CSprite& sprite, float subimage, float left, float top, float width, float height,
                     float x, float y, float xscale, float yscale, uint32_t colour, float alpha) {
    if (sprite.frameCount <= 0 || sprite.entries.empty() || width <= 0 || height <= 0) return;
    const auto frame = static_cast<size_t>(sprite.FrameIndex(subimage));
    if (frame >= sprite.entries.size()) return ReportFailure(sprite);
    // Origin and angle are 0: (x, y) is where the requested part's own top left corner goes,
    // whatever the sprite's origin.
    if (!Sprite_DrawEntryPart(sprite.entries[frame], left, top, width, height, 0, 0, x, y, xscale, yscale, 0,
                              colour & 0xFFFFFF, alpha)) {
        ReportFailure(sprite);
    }
}

} // namespace vornak
