#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/motion/physics_services.h"
#include "engine/world/objects/event_map.h"
#include "engine/world/objects/object_instance_list.h"

namespace vornak {

/// Object flag bits read by instances.
constexpr std::uint32_t kObjectSolid = 1u << 0;
constexpr std::uint32_t kObjectVisible = 1u << 1;
constexpr std::uint32_t kObjectPersistent = 1u << 2;
/// Takes part in collision events (has one or is the target of one).
constexpr std::uint32_t kObjectInCollisionEvents = 1u << 3;
/// Bits 3 and 5: the object's instances stay in the collision tree.
constexpr std::uint32_t kObjectKeepInCollisionTree = (1u << 3) | (1u << 5);
/// Its instances may enter the collision tree; set when the object is made.
constexpr std::uint32_t kObjectCollisionIndexed = 1u << 4;
/// Collision events aimed at its ancestors' targets were spread to it.
constexpr std::uint32_t kObjectCollisionSpread = 1u << 6;

/// An object's physics settings, copied into an instance's fixture.
struct ObjectPhysicsSettings {
    bool usesPhysics = false;
    std::uint8_t settingBytes[3] = {}; ///< the room system gives these their meaning
    PhysicsShapeKind shapeKind = PhysicsShapeKind::Circle;
    std::vector<PhysicsPoint> shapePoints;
    PhysicsProperties properties;
};

class CInstance;

/// An object: the kind of an instance, with its defaults, parent, handlers and instance lists.
/// The object table owns the records and fills them from the game data.
struct CObject {
    std::int32_t index = 0;
    std::string name;
    std::int32_t parentIndex = -1;
    std::uint32_t flags = 0;
    std::int32_t spriteIndex = -1;
    std::int32_t maskIndex = -1;
    float depth = 0;
    ObjectPhysicsSettings physics;

    CObject* parent = nullptr;
    /// Direct children, in the order they were linked.
    std::vector<CObject*> children;
    /// Own and inherited handlers (flattened after loading).
    CEventMap events;
    /// The handlers this object defines.
    std::vector<std::unique_ptr<CEvent>> ownEvents;
    /// Live instances whose object is exactly this one, in the order they were added.
    ObjectInstanceList ownInstances;
    /// Live instances of this object and its descendants, in the order they were added.
    ObjectInstanceList allInstances;
};

} // namespace vornak
