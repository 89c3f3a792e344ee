#include "engine/gfx/sprites/sprite_draw.h"

#include "engine/core/report/console.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/gfx/cameras/camera.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/sprites/vector_draw.h"
#include "engine/world/rooms/sprite_services.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vornak {

namespace {

bool g_culling = true;

/// How far outside the view, in room pixels, a culled sprite's page is decoded ahead of its draw.
constexpr float kPrepareMargin = 1024;

/// Whether the sprite at (x, y) lies wholly outside the view grown by `margin`.
bool Outside(const CSprite& sprite, float x, float y, float xscale, float yscale, float margin = 0) {
    if (!g_culling) return false;
    GR_UpdateLocalVisibleRegion();
    const VisibleRegion& view = GR_GetLocalVisibleRegion();
    const float r =
        std::max(std::fabs(sprite.boundingRadius * xscale), std::fabs(sprite.boundingRadius * yscale)) +
        margin;
    if (!(y + r < view.top || y - r > view.bottom || x + r < view.left || x - r > view.right)) return false;
    // Through a camera that is not a plain 2-D view the rectangle says nothing: draw anyway.
    const CCamera* camera = GR_Version2Mode() ? CameraManager_GetActive() : nullptr;
    return camera == nullptr || camera->is2D();
}

/// Whether the frame drawn at (x, y), culled as outside the view, comes within `margin` of it.
/// Unturned, the frame's own rectangle says it; a turned one has the bounding radius's circle.
bool Near(const CSprite& sprite, float x, float y, float xscale, float yscale, float angle, float margin) {
    if (std::fmod(angle, 360.0f) != 0.0f) return !Outside(sprite, x, y, xscale, yscale, margin);
    const VisibleRegion& view = GR_GetLocalVisibleRegion();
    const float left = x - static_cast<float>(sprite.originX) * xscale;
    const float top = y - static_cast<float>(sprite.originY) * yscale;
    const float right = left + static_cast<float>(sprite.width) * xscale;
    const float bottom = top + static_cast<float>(sprite.height) * yscale;
    return std::max(left, right) + margin >= view.left && std::min(left, right) - margin <= view.right &&
           std::max(top, bottom) + margin >= view.top && std::min(top, bottom) - margin <= view.bottom;
}

void ReportFailure(const CSprite& sprite) {
    DebugConsole().Output("Error attempting to draw sprite %s\n", sprite.name.c_str());
}

} // namespace

void Sprite_SetCulling(bool on) {
    g_culling = on;
}

namespace {

// The part path below is inlined whole into each drawing entry: parts come one per built-in call
// (a silhouette is a call per row), and a call out per step would cost more than its arithmetic.

/// The part of an entry's full frame that its cropped image covers, in frame pixels and in
/// texture coordinates of its page.
struct PagePart {
    float left, top, right, bottom;
    float u0, v0, u1, v1;
};

/// The part (left, top, width, height) of the frame met with the cropped image; false when they
/// do not meet.
[[gnu::always_inline]] inline bool PartOnPage(const TexturePageEntry& entry, const TextureRecord& page,
                                              float left, float top, float width, float height,
                                              PagePart* out) {
    const float cropLeft = entry.cropX, cropTop = entry.cropY;
    out->left = std::max(left, cropLeft);
    out->top = std::max(top, cropTop);
    out->right = std::min(left + width, cropLeft + entry.cropWidth);
    out->bottom = std::min(top + height, cropTop + entry.cropHeight);
    if (out->right <= out->left || out->bottom <= out->top) return false;
    // Page pixels per frame pixel (the entry may be stored at another size than it is drawn).
    const float su = entry.cropWidth > 0 && entry.width != entry.cropWidth
                         ? static_cast<float>(entry.width) / entry.cropWidth
                         : 1.0f;
    const float sv = entry.cropHeight > 0 && entry.height != entry.cropHeight
                         ? static_cast<float>(entry.height) / entry.cropHeight
                         : 1.0f;
    out->u0 = (entry.x + (out->left - cropLeft) * su) * page.inv_width;
    out->v0 = (entry.y + (out->top - cropTop) * sv) * page.inv_height;
    out->u1 = (entry.x + (out->right - cropLeft) * su) * page.inv_width;
    out->v1 = (entry.y + (out->bottom - cropTop) * sv) * page.inv_height;
    return true;
}

/// Two triangles of the page part with corners and colours in the order top-left, top-right,
/// bottom-right, bottom-left. The depth and colours are read into locals first: the vertex stores
/// could otherwise alias them and make the compiler read them again for every vertex.
[[gnu::always_inline]] inline bool EmitQuad(int32_t texture, const PagePart& part,
                                            const std::array<Point, 4>& at,
                                            const std::array<uint32_t, 4>& colours) {
    const float depth = GR_Depth;
    const auto [c0, c1, c2, c3] = colours;
    return VertexBatch_AddQuad(texture, {part.u0, part.v0, c0, at[0].x, at[0].y, depth},
                               {part.u1, part.v0, c1, at[1].x, at[1].y, depth},
                               {part.u1, part.v1, c2, at[2].x, at[2].y, depth},
                               {part.u0, part.v1, c3, at[3].x, at[3].y, depth});
}

/// Sprite_DrawPenPart, inlined into the sprite paths of this file.
[[gnu::always_inline]] inline bool DrawPenPart(const EntryPen& pen, float left, float top, float width,
                                               float height, float originX, float originY, float x, float y,
                                               float xscale, float yscale, Turn turn) {
    PagePart part;
    if (!PartOnPage(*pen.entry, *pen.page, left, top, width, height, &part)) return true;
    const float dx0 = (part.left - left - originX) * xscale, dy0 = (part.top - top - originY) * yscale;
    const float dx1 = (part.right - left - originX) * xscale, dy1 = (part.bottom - top - originY) * yscale;
    const float c = turn.cos, s = turn.sin;
    auto place = [&](float dx, float dy) -> Point { return {x + dx * c + dy * s, y - dx * s + dy * c}; };
    return EmitQuad(pen.entry->texture, part,
                    {place(dx0, dy0), place(dx1, dy0), place(dx1, dy1), place(dx0, dy1)}, pen.colours);
}

/// The part of an entry drawn with the corner colours, its top-left corner of the part rectangle
/// offset by (-originX, -originY), scaled and turned about (x, y).
[[gnu::always_inline]] inline bool DrawEntryPart(const TexturePageEntry& entry, float left, float top,
                                                 float width, float height, float originX, float originY,
                                                 float x, float y, float xscale, float yscale, Turn turn,
                                                 const std::array<uint32_t, 4>& colours) {
    const TextureRecord* page = Texture_Get(entry.texture);
    if (page == nullptr) return false;
    return DrawPenPart({&entry, page, colours}, left, top, width, height, originX, originY, x, y, xscale,
                       yscale, turn);
}

/// The frame's entry, or null (after the console line) when the sprite has none for it.
[[gnu::always_inline]] inline const TexturePageEntry* FrameEntry(const CSprite& sprite, float subimage) {
    if (sprite.frameCount <= 0 || sprite.entries.empty()) return nullptr;
    const auto frame = static_cast<size_t>(sprite.FrameIndex(subimage));
    if (frame < sprite.entries.size()) [[likely]]
        return &sprite.entries[frame];
    ReportFailure(sprite);
    return nullptr;
}

/// Sprite_DrawGeneral with the turn worked out: the one body of the part drawing paths.
[[gnu::always_inline]] inline void DrawFramePart(const CSprite& sprite, float subimage, float left, float top,
                                                 float width, float height, float x, float y, float xscale,
                                                 float yscale, Turn turn,
                                                 const std::array<uint32_t, 4>& colours) {
    if (width <= 0 || height <= 0) return;
    const TexturePageEntry* entry = FrameEntry(sprite, subimage);
    if (entry == nullptr) return;
    if (!DrawEntryPart(*entry, left, top, width, height, 0, 0, x, y, xscale, yscale, turn, colours)) {
        ReportFailure(sprite);
    }
}

/// The edge of the grid through `edge` with cells of `step` that lies in (-step, 0].
float FirstTileEdge(float edge, float step) {
    float first = std::fmod(edge, step);
    if (first > 0) first -= step;
    return first;
}

std::array<uint32_t, 4> Uniform(uint32_t colour, float alpha) {
    const uint32_t packed = Colour_WithAlphaFloat(colour & 0xFFFFFF, alpha);
    return {packed, packed, packed, packed};
}

} // namespace

EntryPen Sprite_EntryPen(const TexturePageEntry& entry, uint32_t colour, float alpha) {
    return {&entry, Texture_Get(entry.texture), Uniform(colour, alpha)};
}

Turn Turn_OfRadians(float radians) {
    // Most frames are drawn unturned: no trigonometry for them.
    return radians == 0 ? Turn{1.0f, 0.0f} : Turn{std::cos(radians), std::sin(radians)};
}

bool Sprite_DrawPenPart(const EntryPen& pen, float left, float top, float width, float height, float originX,
                        float originY, float x, float y, float xscale, float yscale, Turn turn) {
    return DrawPenPart(pen, left, top, width, height, originX, originY, x, y, xscale, yscale, turn);
}

bool Sprite_DrawEntryPart(const TexturePageEntry& entry, float left, float top, float width, float height,
                          float originX, float originY, float x, float y, float xscale, float yscale,
                          float radians, uint32_t colour, float alpha) {
    return DrawEntryPart(entry, left, top, width, height, originX, originY, x, y, xscale, yscale,
                         Turn_OfRadians(radians), Uniform(colour, alpha));
}

void Sprite_DrawFrame(const CSprite& sprite, float subimage, float x, float y, float xscale, float yscale,
                      float angle, uint32_t colour, float alpha) {
    if (sprite.frameCount <= 0) return;
    const ProfileScope timed(kProfileSection, kSectionSpriteDraw);
    const int32_t frame = sprite.FrameIndex(subimage);
    if (sprite.kind == kSpriteKindVector) {
        if (!Outside(sprite, x, y, xscale, yscale))
            Vector_DrawFrame(sprite, frame, x, y, xscale, yscale, angle, colour, alpha);
        return;
    }
    if (sprite.kind == kSpriteKindSkeleton) {
        if (SkeletonSpriteHooks* hooks = SkeletonSprite_Hooks())
            hooks->DrawFrame(sprite, subimage, x, y, xscale, yscale, angle, colour, alpha);
        return;
    }
    if (sprite.entries.empty()) return;
    if (Outside(sprite, x, y, xscale, yscale)) {
        // A ground piece the view comes near: its page is decoded while it is still out of sight.
        if (static_cast<size_t>(frame) < sprite.entries.size() &&
            Near(sprite, x, y, xscale, yscale, angle, kPrepareMargin))
            Texture_PrepareSoon(sprite.entries[static_cast<size_t>(frame)].texture);
        return;
    }
    if (static_cast<size_t>(frame) >= sprite.entries.size()) return ReportFailure(sprite);
    const TexturePageEntry& entry = sprite.entries[static_cast<size_t>(frame)];
    const float radians = angle * 3.1415927f / 180.0f;
    if (!Sprite_DrawEntryPart(entry, 0, 0, entry.frameWidth, entry.frameHeight,
                              static_cast<float>(sprite.originX), static_cast<float>(sprite.originY), x, y,
                              xscale, yscale, radians, colour, alpha)) {
        ReportFailure(sprite);
    }
}

void Sprite_DrawPart(const CSprite& sprite, float subimage, float left, float top, float width, float height,
                     float x, float y, float xscale, float yscale, uint32_t colour, float alpha) {
    // Unturned: the turn of an angle of 0, without the trigonometry.
    DrawFramePart(sprite, subimage, left, top, width, height, x, y, xscale, yscale, Turn{1.0f, 0.0f},
                  Uniform(colour, alpha));
}

void Sprite_DrawGeneral(const CSprite& sprite, float subimage, float left, float top, float width,
                        float height, float x, float y, float xscale, float yscale, float angle,
                        const std::array<uint32_t, 4>& colours) {
    DrawFramePart(sprite, subimage, left, top, width, height, x, y, xscale, yscale,
                  Turn_OfRadians(angle * 3.1415927f / 180.0f), colours);
}

void Sprite_DrawPos(const CSprite& sprite, float subimage, const std::array<Point, 4>& corners, float alpha) {
    const TexturePageEntry* entry = FrameEntry(sprite, subimage);
    if (entry == nullptr) return;
    const TextureRecord* page = Texture_Get(entry->texture);
    if (page == nullptr) return ReportFailure(sprite);
    PagePart part;
    if (!PartOnPage(*entry, *page, 0, 0, entry->frameWidth, entry->frameHeight, &part)) return;
    // The corners belong to the full frame: the cropped image takes its share of the quad.
    const float fw = std::max<float>(entry->frameWidth, 1), fh = std::max<float>(entry->frameHeight, 1);
    auto at = [&](float fx, float fy) -> Point {
        const float u = fx / fw, v = fy / fh;
        const Point top{corners[0].x + (corners[1].x - corners[0].x) * u,
                        corners[0].y + (corners[1].y - corners[0].y) * u};
        const Point bottom{corners[3].x + (corners[2].x - corners[3].x) * u,
                           corners[3].y + (corners[2].y - corners[3].y) * u};
        return {top.x + (bottom.x - top.x) * v, top.y + (bottom.y - top.y) * v};
    };
    if (!EmitQuad(entry->texture, part,
                  {at(part.left, part.top), at(part.right, part.top), at(part.right, part.bottom),
                   at(part.left, part.bottom)},
                  Uniform(0xFFFFFF, alpha))) {
        ReportFailure(sprite);
    }
}

void Sprite_DrawTiled(const CSprite& sprite, float subimage, float x, float y, float xscale, float yscale,
                      uint32_t colour, float alpha, float areaWidth, float areaHeight) {
    const float w = std::fabs(sprite.width * xscale), h = std::fabs(sprite.height * yscale);
    if (!(w > 0) || !(h > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
    // Differs from the script: the grid steps a pixel at least; a tiny scale could hang it, and a
    // tile below one pixel would only repaint its neighbours' pixels. One tile's origin is at
    // (x, y); the grid is laid from there over the area.
    const float stepX = std::max(w, 1.0f), stepY = std::max(h, 1.0f);
    // The tile's left and top edges from its origin (a negative scale mirrors it about the origin).
    const float edgeX = std::min(-sprite.originX * xscale, (sprite.width - sprite.originX) * xscale);
    const float edgeY = std::min(-sprite.originY * yscale, (sprite.height - sprite.originY) * yscale);
    const float firstX = FirstTileEdge(x + edgeX, stepX) - edgeX;
    const float firstY = FirstTileEdge(y + edgeY, stepY) - edgeY;
    for (float ty = firstY; ty + edgeY < areaHeight; ty += stepY) {
        for (float tx = firstX; tx + edgeX < areaWidth; tx += stepX) {
            Sprite_DrawFrame(sprite, subimage, tx, ty, xscale, yscale, 0, colour, alpha);
        }
    }
}

} // namespace vornak
