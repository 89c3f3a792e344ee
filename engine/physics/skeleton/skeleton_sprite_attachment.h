#pragma once

#include <cstdint>
#include <string_view>

/// Region attachments made at run time from the frames of bitmap sprites.
namespace vornak {

class CSprite;
class SkeletonInstance;

/// Where and how a sprite frame sits on its slot's bone: the frame's origin point in the
/// bone's space, its scale and rotation, and its colour (red in the low byte) and alpha.
struct SpriteAttachmentPlacement {
    float xOrigin = 0, yOrigin = 0;
    float xscale = 1, yscale = 1, angle = 0;
    uint32_t colour = 0xFFFFFF;
    float alpha = 1;
};

/// Makes attachment `name` of the skeleton from frame `frame` (wrapped into the frames) of the
/// sprite, drawn from the frame's texture page. A sprite without page frames writes "ERROR:
/// Sprite '<name>' is not valid for use as an attachment" and makes nothing (false); a cropped
/// frame writes a warning and is used as stored.
bool Skeleton_AttachSpriteFrame(SkeletonInstance& skeleton, std::string_view name, const CSprite& sprite,
                                int32_t frame, const SpriteAttachmentPlacement& placement);

} // namespace vornak
