#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/physics_services.h"

namespace vornak {

/// Object flag bits read by instances.
constexpr std::uint32_t kObjectSolid = 1u << 0;
constexpr std::uint32_t kObjectVisible = 1u << 1;
constexpr std::uint32_t kObjectPersistent = 1u << 2;
/// Bits 3 and 5: the object's instances stay in the collision tree.
constexpr std::uint32_t kObjectKeepInCollisionTree = (1u << 3) | (1u << 5);

/// An object's physics settings, copied into an instance's fixture.
struct ObjectPhysics {
    bool usesPhysics = false;
    std::uint8_t settingBytes[3] = {}; ///< the room system gives these their meaning
    PhysicsShapeKind shapeKind = PhysicsShapeKind::Circle;
    std::vector<PhysicsPoint> shapePoints;
    PhysicsProperties properties;
};

/// The object record as instances read it. The room system owns the records (in its object
/// map) and fills them from the game data.
struct CObject {
    std::int32_t index = 0;
    std::string name;
    std::int32_t parentIndex = -1;
    std::uint32_t flags = 0;
    std::int32_t spriteIndex = -1;
    std::int32_t maskIndex = -1;
    float depth = 0;
    ObjectPhysics physics;
};

} // namespace vornak
