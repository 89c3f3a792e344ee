/*
 * Copies a rectangle of a surface into an RGBA image and makes it either a new one-frame sprite or
 * a further frame of an existing bitmap sprite. Both entries go through Capture, which does the
 * checking and the background removal, so neither touches a sprite until the pixels are complete.
 * A new sprite joins the table only after it has been built; an extended one has its instances'
 * boxes refreshed afterwards.
 */
#include "engine/gfx/sprites/sprite_from_surface.h"

#include "engine/gfx/images/image_loader.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_pages.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/surfaces/surface.h"

#include <memory>
#include <vector>

namespace vornak {

namespace {

/// The rectangle's pixels; false for a missing surface or a rectangle no image may have.
bool Capture(int32_t surface, int32_t x, int32_t y, int32_t width, int32_t height, bool removeBackground,
             RgbaImage* out) {
    // The signs are tested before the casts, since a negative size would turn into a huge unsigned
    // one.
    if (!Surface_Exists(surface) || width <= 0 || height <= 0 ||
        !Image_SizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height)))
        return false;
    const std::vector<uint32_t> pixels = Surface_ReadPixels(surface, x, y, width, height);
    // The background lookup and the loop below both count on exactly width x height pixels.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
    *out = RgbaImage{static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                     std::vector<uint8_t>(pixels.size() * 4)};
    // The background is the colour of the bottom-left pixel, whatever its alpha.
    const uint32_t background = pixels[(pixels.size() - static_cast<size_t>(width))] & 0xFFFFFF;
    // In a 4x3 rectangle the background is pixel 12 - 4 = 8, the first of the last row. A matching
    // pixel keeps its colour and gets alpha 0; the bytes are stored lowest first, so alpha comes
    // fourth.
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = pixels[i];
        if (removeBackground && (p & 0xFFFFFF) == background) p = background;
        for (int c = 0; c < 4; ++c)
            out->pixels[i * 4 + static_cast<size_t>(c)] = static_cast<uint8_t>(p >> (8 * c));
    }
    return true;
}

} // namespace

int32_t Sprite_CreateFromSurface(int32_t surface, int32_t x, int32_t y, int32_t width, int32_t height,
                                 bool removeBackground, bool smooth, int32_t originX, int32_t originY) {
    RgbaImage image;
    if (!Capture(surface, x, y, width, height, removeBackground, &image)) return -1;
    auto sprite = std::make_unique<CSprite>();
    if (!sprite->SetFromStrip(image, 1, false, removeBackground, smooth, true, originX, originY)) return -1;
    return Sprite_Add(std::move(sprite));
}

bool Sprite_AddFromSurface(int32_t index, int32_t surface, int32_t x, int32_t y, int32_t width,
                           int32_t height, bool removeBackground) {
    CSprite* sprite = Sprite_Data(index);
    RgbaImage image;
    if (sprite == nullptr || sprite->kind != kSpriteKindBitmap ||
        !Capture(surface, x, y, width, height, removeBackground, &image))
        return false;
    // Frames without bitmaps have their pixels on texture pages. They are read into a local list
    // first, so a failed read leaves the sprite as it was.
    if (sprite->bitmaps.empty() && sprite->frameCount > 0) {
        std::vector<RgbaImage> frames;
        if (!Sprite_ReadBackFrames(*sprite, &frames)) return false;
        sprite->AdoptBitmaps(std::move(frames));
    }
    sprite->AddFrame(std::move(image));
    Sprite_RefreshInstances(index);
    return true;
}

} // namespace vornak
