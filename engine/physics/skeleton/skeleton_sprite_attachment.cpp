/*
 * Builds a region attachment from one frame of a bitmap sprite and hands it to a skeleton
 * instance. The frame's page entry supplies the texture, size and texture coordinates, and the
 * placement supplies the position, scale, rotation and colour. Nothing is added to the skeleton
 * unless the frame's texture is found.
 */
#include "engine/physics/skeleton/skeleton_sprite_attachment.h"

#include <string>

#include "engine/core/report/console.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/physics/skeleton/skeleton_instance.h"

namespace vornak {

bool Skeleton_AttachSpriteFrame(SkeletonInstance& skeleton, std::string_view name, const CSprite& sprite,
                                int32_t frame, const SpriteAttachmentPlacement& placement) {
    // A sprite without entries is caught before FrameIndex is used as an index, and ends in the
    // same error as a missing texture.
    const TexturePageEntry* entry =
        sprite.entries.empty()
            ? nullptr
            : &sprite.entries[static_cast<size_t>(sprite.FrameIndex(static_cast<float>(frame)))];
    const TextureRecord* page = entry != nullptr ? Texture_Get(entry->texture) : nullptr;
    if (page == nullptr) {
        DebugConsole().Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
                              sprite.name.c_str());
        return false;
    }
    // Only a warning: the attachment is still made, at the size stored on the page rather than the
    // full frame size.
    if (entry->cropWidth != entry->frameWidth || entry->cropHeight != entry->frameHeight)
        DebugConsole().Output("WARNING: Sprite '%s' is cropped, sprites used by Spine must be uncropped\n",
                              sprite.name.c_str());
    SkeletonAtlasRegion region;
    region.name = std::string(name);
    region.x = entry->x;
    region.y = entry->y;
    region.width = region.originalWidth = entry->width;
    region.height = region.originalHeight = entry->height;
    // Pixel positions times the page's inverse size give fractions of the page: x = 64 and width
    // 32 with an inverse width of 1/256 give u = 0.25 and u2 = 0.375.
    region.u = static_cast<float>(entry->x) * page->inv_width;
    region.v = static_cast<float>(entry->y) * page->inv_height;
    region.u2 = static_cast<float>(entry->x + entry->width) * page->inv_width;
    region.v2 = static_cast<float>(entry->y + entry->height) * page->inv_height;

    SkeletonAttachment attachment;
    attachment.name = attachment.path = std::string(name);
    // Set on the attachment itself, so drawing uses the sprite's page in place of an atlas page.
    attachment.texture = entry->texture;
    attachment.width = entry->width;
    attachment.height = entry->height;
    // The crop offset is taken off the origin: an xOrigin of 10 with a cropX of 4 gives 6.
    attachment.x = placement.xOrigin - static_cast<float>(entry->cropX);
    attachment.y = placement.yOrigin - static_cast<float>(entry->cropY);
    attachment.scaleX = placement.xscale;
    attachment.scaleY = placement.yscale;
    attachment.rotation = placement.angle;
    // Bytes become fractions with red from the low byte, so 0xFFFFFF gives 1 in the three colour
    // channels; alpha is already a fraction.
    attachment.colour = {static_cast<float>(placement.colour & 0xFF) / 255.0f,
                         static_cast<float>(placement.colour >> 8 & 0xFF) / 255.0f,
                         static_cast<float>(placement.colour >> 16 & 0xFF) / 255.0f, placement.alpha};
    skeleton.AddCreatedAttachment(region, std::move(attachment));
    return true;
}

} // namespace vornak
