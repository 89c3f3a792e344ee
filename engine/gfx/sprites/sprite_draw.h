#pragma once

#include "engine/gfx/sprites/sprite.h"

#include <array>
#include <cstdint>

/// Drawing sprite frames into the vertex batch. Main thread only.
namespace vornak {

struct TextureRecord;

struct Point {
    float x, y;
};

/// Draws the part (left, top, width, height) of an entry's full frame, clipped to its cropped
/// image, as a quad: corners at ((offset - origin) x scale) rotated by `radians` about (x, y),
/// where a positive angle turns counter-clockwise on screen. `colour` is 24-bit, tinting every
/// vertex with `alpha`. False when the entry's texture does not exist.
bool Sprite_DrawEntryPart(const TexturePageEntry& entry, float left, float top, float width, float height,
                          float originX, float originY, float x, float y, float xscale, float yscale,
                          float radians, uint32_t colour, float alpha);

/// An entry with its page and tint looked up once, for drawing many parts of it (the tiles of a
/// map). `page` is null when the entry's texture does not exist.
struct EntryPen {
    const TexturePageEntry* entry;
    const TextureRecord* page;
    std::array<uint32_t, 4> colours;
};
EntryPen Sprite_EntryPen(const TexturePageEntry& entry, uint32_t colour, float alpha);

/// A turn by its cosine and sine; an angle of 0 is exactly (1, 0).
struct Turn {
    float cos, sin;
};
Turn Turn_OfRadians(float radians);

/// Sprite_DrawEntryPart with the page, tint and turn resolved: the pen's page must exist.
/// False when the batch could not take the quad.
bool Sprite_DrawPenPart(const EntryPen& pen, float left, float top, float width, float height, float originX,
                        float originY, float x, float y, float xscale, float yscale, Turn turn);

/// Draws one frame: floor(subimage) modulo the frame count, culled against the visible region
/// by the bounding radius; the angle is in degrees. Writes "Error attempting to draw sprite %s"
/// to the console when the frame cannot be drawn.
void Sprite_DrawFrame(const CSprite& sprite, float subimage, float x, float y, float xscale, float yscale,
                      float angle, uint32_t colour, float alpha);

/// The part (left, top, width, height) of a frame with its top-left corner at (x, y), unrotated.
void Sprite_DrawPart(const CSprite& sprite, float subimage, float left, float top, float width, float height,
                     float x, float y, float xscale, float yscale, uint32_t colour, float alpha);

/// The part (left, top, width, height) of a frame with its top-left corner at (x, y), scaled
/// and turned by `angle` degrees about (x, y), with the corner colours (alpha included) in the
/// order top-left, top-right, bottom-right, bottom-left.
void Sprite_DrawGeneral(const CSprite& sprite, float subimage, float left, float top, float width,
                        float height, float x, float y, float xscale, float yscale, float angle,
                        const std::array<uint32_t, 4>& colours);

/// The whole frame stretched onto four corners (top-left, top-right, bottom-right, bottom-left),
/// white with `alpha`.
void Sprite_DrawPos(const CSprite& sprite, float subimage, const std::array<Point, 4>& corners, float alpha);

/// The frame repeated over (0, 0)-(areaWidth, areaHeight) on a grid through (x, y), where one
/// tile has its origin.
void Sprite_DrawTiled(const CSprite& sprite, float subimage, float x, float y, float xscale, float yscale,
                      uint32_t colour, float alpha, float areaWidth, float areaHeight);

/// Culling switch (off while the frame drawing draws unculled passes); on at start.
void Sprite_SetCulling(bool on);

} // namespace vornak
