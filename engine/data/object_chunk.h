#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;

/// One event handler of an object: the subtype under its event type, and the code id of its
/// first action (-1 for none).
struct ObjectEvent {
    int32_t subtype = 0;
    int32_t codeId = -1;
    bool operator==(const ObjectEvent&) const = default;
};

/// A shape vertex of an object's physics body.
struct PhysicsVertex {
    float x = 0;
    float y = 0;
    bool operator==(const PhysicsVertex&) const = default;
};

/// An object's physics body settings. Data version 5 and below carries none (these defaults
/// stay); versions 6 to 8 carry no friction, awake or kinematic field (their defaults stay).
struct ObjectPhysics {
    bool enabled = false;
    bool sensor = false;
    int32_t shapeKind = 0;
    float density = 0;
    float restitution = 0;
    int32_t group = 0;
    float linearDamping = 0;
    float angularDamping = 0;
    float friction = 0.2f;
    bool awake = true;
    bool kinematic = false;
    std::vector<PhysicsVertex> vertices;
    bool operator==(const ObjectPhysics&) const = default;
};

/// One record of the object chunk ("OBJT").
struct ObjectRecord {
    std::string_view name;
    int32_t spriteIndex = -1;
    /// Bit 31 of a sprite word whose bits 28-30 are clear: taken off the index and kept here.
    bool spriteMarker = false;
    bool visible = true;
    bool solid = false;
    int32_t depth = 0;
    bool persistent = false;
    int32_t parentIndex = -1; ///< negative or above kMaxParentIndex: no parent
    int32_t maskIndex = -1;
    ObjectPhysics physics;
    /// The event table: one list per event type, in event-type order (entry 0 is create).
    std::vector<std::vector<ObjectEvent>> events;
    bool operator==(const ObjectRecord&) const = default;
};

/// The object chunk's layout, shared by reader and writer.
namespace object_layout {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kSprite = 4;
inline constexpr uint32_t kVisible = 8;
inline constexpr uint32_t kSolid = 12;
inline constexpr uint32_t kDepth = 16;
inline constexpr uint32_t kPersistent = 20;
inline constexpr uint32_t kParent = 24;
inline constexpr uint32_t kMask = 28;
inline constexpr uint32_t kNoPhysicsSize = 32; // data version 5 and below
// Physics fields, data version 6 and above.
inline constexpr uint32_t kUsesPhysics = 32;
inline constexpr uint32_t kSensor = 36;
inline constexpr uint32_t kShapeKind = 40;
inline constexpr uint32_t kDensity = 44;
inline constexpr uint32_t kRestitution = 48;
inline constexpr uint32_t kGroup = 52;
inline constexpr uint32_t kLinearDamping = 56;
inline constexpr uint32_t kAngularDamping = 60;
inline constexpr uint32_t kVertexCount = 64;
inline constexpr uint32_t kPhysicsSize = 68; // versions 6 to 8: the vertices follow
inline constexpr uint32_t kFriction = 68;    // version 9 and above
inline constexpr uint32_t kAwake = 72;
inline constexpr uint32_t kKinematic = 76;
inline constexpr uint32_t kFullPhysicsSize = 80;
inline constexpr uint32_t kVertexSize = 8; // x, y

// An event record: the subtype, then its action list (code_ids.h).
inline constexpr uint32_t kEventSubtype = 0;
inline constexpr uint32_t kEventActions = 4;
inline constexpr uint32_t kEventSize = 12;

/// The sprite word's marker bit and the bits that make the word count whole.
inline constexpr uint32_t kSpriteMarker = 0x80000000u;
inline constexpr uint32_t kSpriteWholeBits = 0x70000000u;
/// Parent indices above this never name an object.
inline constexpr int32_t kMaxParentIndex = 99999;
/// The event type whose subtypes are object indices: a collision with that object.
inline constexpr size_t kCollisionEventType = 4;

/// The fixed part of a record for this data version (the vertices and the event table follow).
uint32_t FixedSize(uint8_t dataVersion);
} // namespace object_layout

/// Reads the object chunk; `dataVersion` is the header's bytecode version, and event code ids
/// must be -1 or below `codeCount`. A parent chain that comes back to an object is refused.
/// Throws DataError.
std::vector<std::optional<ObjectRecord>> ReadObjects(const ChunkReader& chunk, uint8_t dataVersion,
                                                     uint32_t codeCount);

} // namespace vornak
