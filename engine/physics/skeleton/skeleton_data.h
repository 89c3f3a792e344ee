#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/skeleton/skeleton_atlas.h"

/// The setup data of a skeleton as the skeleton JSON text describes it: bones, slots, skins with
/// their attachments, events and animations. Shared by every instance of a skeleton sprite.
/// IK, transform and path constraints are not kept. Main thread only.
namespace vornak {

struct SkeletonColour {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const SkeletonColour&) const = default;
};

struct SkeletonBoneData {
    std::string name;
    int32_t parent = -1;
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

enum class SkeletonBlendMode : int32_t { Normal = 0, Additive = 1, Multiply = 2, Screen = 3 };

struct SkeletonSlotData {
    std::string name;
    int32_t bone = 0;
    SkeletonColour colour;
    std::optional<SkeletonColour> dark;
    std::string attachment; ///< the setup attachment; empty: none
    SkeletonBlendMode blend = SkeletonBlendMode::Normal;
};

enum class SkeletonAttachmentKind : int32_t { Region, Mesh, BoundingBox, Clipping };

/// Vertices of a mesh, bounding box or clipping polygon: plain (x, y) pairs in the slot's bone
/// space, or weighted by bones.
struct SkeletonVertices {
    int32_t count = 0;
    /// Plain: 2 per vertex. Weighted: for each vertex and each of its bones (x, y, weight).
    std::vector<float> values;
    /// Weighted only: for each vertex its bone count, then that many bone indices.
    std::vector<int32_t> bones;
    bool Weighted() const { return !bones.empty(); }
};

struct SkeletonAttachment {
    SkeletonAttachmentKind kind = SkeletonAttachmentKind::Region;
    std::string name;
    /// The atlas region's name (the attachment's name unless the text gives a path).
    std::string path;
    const SkeletonAtlasRegion* region = nullptr;
    SkeletonColour colour;
    // Region attachments.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // Meshes, bounding boxes and clipping polygons.
    SkeletonVertices vertices;
    std::vector<float> uvs; ///< meshes: 2 per vertex, in the region's space
    std::vector<int32_t> triangles;
    int32_t endSlot = -1; ///< clipping: the last slot it clips, -1 to the end
    /// Made from a sprite frame: the frame's texture page, in place of the atlas page.
    int32_t texture = -1;
};

struct SkeletonSkinEntry {
    int32_t slot;
    SkeletonAttachment attachment;
};

struct SkeletonSkin {
    std::string name;
    std::vector<SkeletonSkinEntry> entries;
    const SkeletonAttachment* Find(int32_t slot, std::string_view name) const;
};

struct SkeletonEventData {
    std::string name;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// How a key's value goes to the next key's: straight, held, or along a cubic Bézier curve from
/// (0, 0) to (1, 1) through (cx1, cy1) and (cx2, cy2).
struct SkeletonCurve {
    enum Kind : uint8_t { Linear, Stepped, Bezier } kind = Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    /// The eased share at `t` (0..1) of the way to the next key.
    float Ease(float t) const;
};

/// Keys of one bone or slot property: a time, a curve to the next key and `width` values each.
struct SkeletonKeys {
    std::vector<float> times;
    std::vector<SkeletonCurve> curves;
    std::vector<float> values;
    int32_t width = 1;
    /// Angles in degrees: each step goes the short way round.
    bool angular = false;
    /// The values at `time` (held before the first key and after the last) into `out`.
    void Sample(float time, float* out) const;
};

enum class SkeletonBoneProperty : uint8_t { Rotate, Translate, Scale };

struct SkeletonBoneTimeline {
    int32_t bone;
    SkeletonBoneProperty property;
    SkeletonKeys keys;
};

struct SkeletonSlotColourTimeline {
    int32_t slot;
    SkeletonKeys keys; ///< width 4: r, g, b, a
};

struct SkeletonAttachmentTimeline {
    int32_t slot;
    std::vector<float> times;
    std::vector<std::optional<std::string>> names;
};

struct SkeletonEventKey {
    float time;
    int32_t event;
    int32_t intValue;
    float floatValue;
    std::string stringValue;
};

struct SkeletonDrawOrderKey {
    float time;
    /// Slot indices in drawing order; empty: the setup order.
    std::vector<int32_t> order;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotColourTimeline> colours;
    std::vector<SkeletonAttachmentTimeline> attachments;
    std::vector<SkeletonEventKey> events;
    std::vector<SkeletonDrawOrderKey> drawOrder;
};

struct SkeletonData {
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    std::vector<SkeletonSkin> skins;
    int32_t defaultSkin = -1;
    std::vector<SkeletonEventData> events;
    std::vector<SkeletonAnimation> animations;

    int32_t FindBone(std::string_view name) const;
    int32_t FindSlot(std::string_view name) const;
    int32_t FindSkin(std::string_view name) const;
    int32_t FindEvent(std::string_view name) const;
    const SkeletonAnimation* FindAnimation(std::string_view name) const;
};

/// What reading a skeleton text gave: the data, or the reason it could not be read; and whether
/// constraints were met and left out.
struct SkeletonReadResult {
    std::optional<SkeletonData> data;
    std::string error;
    bool constraintsIgnored = false;
};

/// Reads the skeleton JSON text; region and mesh attachments take their regions from `atlas`
/// (one missing from it is an error).
SkeletonReadResult SkeletonData_ReadJson(std::string_view text, const SkeletonAtlas& atlas);

} // namespace vornak
