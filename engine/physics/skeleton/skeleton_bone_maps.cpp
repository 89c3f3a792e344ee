/*
 * Exchanges bone values between skeletons and script-visible maps, in both directions. The Get
 * functions clear a map and fill it from the setup data or the current pose; the Set functions
 * copy back whichever known keys the map holds. Table-driven field lists keep key names the same
 * both ways, and map access happens under the data structure lock.
 */
#include "engine/physics/skeleton/skeleton_bone_maps.h"

#include <cmath>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_map_builtins.h"

namespace vornak {

namespace {

constexpr float kDegrees = 57.29577951308232f;

/// The named fields of a bone's local transform, shared by its setup values and its state.
template <class Bone>
constexpr std::pair<const char*, float Bone::*> kLocalFields[] = {{"x", &Bone::x},
                                                                  {"y", &Bone::y},
                                                                  {"angle", &Bone::rotation},
                                                                  {"xscale", &Bone::scaleX},
                                                                  {"yscale", &Bone::scaleY}};

const std::string& ParentName(const SkeletonData& data, int32_t bone) {
    // A static empty name lets the function return a reference for a root bone too, whose parent
    // index is negative.
    static const std::string kNone;
    const int32_t parent = data.bones[static_cast<size_t>(bone)].parent;
    return parent >= 0 ? data.bones[static_cast<size_t>(parent)].name : kNone;
}

/// Runs `fill(map)` on the cleared map of a bone that exists, under the lock.
template <class Fill> bool FillMap(const SkeletonData& data, std::string_view bone, int32_t map, Fill fill) {
    const int32_t index = data.FindBone(bone);
    std::lock_guard lock(DsMutex());
    CDS_Map* target = DS_GetMap(map);
    // Both checks come before the clear, so an unknown bone leaves the map's contents alone.
    if (index < 0 || target == nullptr) return false;
    target->Clear();
    fill(index);
    DsMap_AddString(map, "parent", ParentName(data, index).c_str());
    return true;
}

/// Copies the keys the map has into `fields` of `bone`.
template <class Bone, size_t N>
bool ReadMap(int32_t map, Bone& bone, const std::pair<const char*, float Bone::*> (&fields)[N]) {
    std::lock_guard lock(DsMutex());
    const CDS_Map* source = DS_GetMap(map);
    if (source == nullptr) return false;
    for (const auto& [key, field] : fields) {
        RValue name = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&name, key);
        // A missing key leaves its field unchanged, so a script can set a single value. The call
        // succeeds even when no key matches.
        if (const DsMapEntry* entry = source->FindEntry(&name))
            bone.*field = static_cast<float>(RValue_GetReal(&entry->value));
        // The temporary key is released on every pass, whether or not an entry was found.
        RValue_Free(&name);
    }
    return true;
}

template <class Bone> void AddLocal(int32_t map, const Bone& bone) {
    for (const auto& [key, field] : kLocalFields<Bone>)
        DsMap_AddReal(map, key, bone.*field);
}

} // namespace

bool SkeletonBone_GetData(const SkeletonData& data, std::string_view bone, int32_t map) {
    return FillMap(data, bone, map, [&](int32_t index) {
        const SkeletonBoneData& setup = data.bones[static_cast<size_t>(index)];
        DsMap_AddReal(map, "length", setup.length);
        AddLocal(map, setup);
    });
}

bool SkeletonBone_SetData(SkeletonData& data, std::string_view bone, int32_t map) {
    const int32_t index = data.FindBone(bone);
    if (index < 0) return false;
    // Setup data has a length that the pose's bones do not take from a map, hence a separate
    // table. The "parent" key written by SkeletonBone_GetData is not listed, so the hierarchy
    // cannot be changed this way.
    static const std::pair<const char*, float SkeletonBoneData::*> kFields[] = {
        {"length", &SkeletonBoneData::length}, {"x", &SkeletonBoneData::x},
        {"y", &SkeletonBoneData::y},           {"angle", &SkeletonBoneData::rotation},
        {"xscale", &SkeletonBoneData::scaleX}, {"yscale", &SkeletonBoneData::scaleY}};
    return ReadMap(map, data.bones[static_cast<size_t>(index)], kFields);
}

bool SkeletonBone_GetState(const SkeletonPose& pose, std::string_view bone, int32_t map) {
    return FillMap(pose.Data(), bone, map, [&](int32_t index) {
        const SkeletonBone& b = pose.Bones()[static_cast<size_t>(index)];
        AddLocal(map, b);
        DsMap_AddReal(map, "worldX", b.worldX);
        DsMap_AddReal(map, "worldY", b.worldY);
        DsMap_AddReal(map, "worldAngleX", b.WorldRotationX());
        // The arctangent is in radians; a quarter turn of 1.5708 becomes 90 here.
        DsMap_AddReal(map, "worldAngleY", std::atan2(b.d, b.b) * kDegrees);
        DsMap_AddReal(map, "worldScaleX", b.WorldScaleX());
        DsMap_AddReal(map, "worldScaleY", b.WorldScaleY());
        // This is the same local rotation that AddLocal has stored under "angle".
        DsMap_AddReal(map, "appliedAngle", b.rotation);
    });
}

bool SkeletonBone_SetState(SkeletonPose& pose, std::string_view bone, int32_t map) {
    const int32_t index = pose.Data().FindBone(bone);
    if (index < 0) return false;
    // Just the five local fields are read. A map filled by SkeletonBone_GetState can be passed
    // straight back: its world keys are ignored, and the world values are not recomputed here.
    return ReadMap(map, pose.Bones()[static_cast<size_t>(index)], kLocalFields<SkeletonBone>);
}

} // namespace vornak
