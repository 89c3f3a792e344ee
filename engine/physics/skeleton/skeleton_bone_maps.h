#pragma once

#include <cstdint>
#include <string_view>

#include "engine/physics/skeleton/skeleton_pose.h"

/// A bone's setup values and current state to and from data-structure maps, keyed as game code
/// reads them ("x", "angle", "worldX"...). Each holds the data-structure lock while it touches
/// the map and answers false when the bone or the map does not exist. Main thread only.
namespace vornak {

/// Clears the map, then "length", "x", "y", "angle", "xscale", "yscale" and "parent" (the
/// parent's name, empty for the root) of the bone's setup values.
bool SkeletonBone_GetData(const SkeletonData& data, std::string_view bone, int32_t map);
/// Copies those of "length", "x", "y", "angle", "xscale" and "yscale" the map has into the
/// bone's setup values, which every skeleton of the data shares.
bool SkeletonBone_SetData(SkeletonData& data, std::string_view bone, int32_t map);
/// Clears the map, then the current "x", "y", "angle", "xscale", "yscale", the world "worldX",
/// "worldY", "worldAngleX", "worldAngleY", "worldScaleX", "worldScaleY", the "appliedAngle" and
/// the "parent".
bool SkeletonBone_GetState(const SkeletonPose& pose, std::string_view bone, int32_t map);
/// Copies those of "x", "y", "angle", "xscale" and "yscale" the map has into the bone's
/// current values.
bool SkeletonBone_SetState(SkeletonPose& pose, std::string_view bone, int32_t map);

} // namespace vornak
