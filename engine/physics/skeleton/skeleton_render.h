#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/skeleton/skeleton_atlas.h"
#include "engine/physics/skeleton/skeleton_pose.h"

/// The geometry of a posed skeleton's slots: drawing it into the vertex batch and finding the
/// slots under a point. Main thread only.
namespace vornak {

/// Draws every slot with a region or mesh attachment in drawing order (see
/// CSkeletonSprite::Render); a clipping attachment clips the slots after it up to its end slot.
/// A current shader with the vec4 uniform "tx_SpineTintBlackColour" gets each slot's dark colour
/// (black without one) times the drawing colour, with the drawing alpha.
void SkeletonRender_Draw(const SkeletonPose& pose, const SkeletonAtlas& atlas, uint32_t colour, float alpha,
                         bool premultipliedAlpha);
/// The slots whose region, mesh or bounding box holds the point strictly inside, the last drawn
/// first.
std::vector<int32_t> SkeletonRender_SlotsAt(const SkeletonPose& pose, float x, float y);

/// The blend factors (source, destination) of a slot blend mode.
struct SkeletonBlendFactors {
    uint32_t source, destination;
};
SkeletonBlendFactors SkeletonRender_BlendFactors(SkeletonBlendMode mode, bool premultipliedAlpha);

} // namespace vornak
