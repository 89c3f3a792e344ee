#pragma once

#include <cstdint>

#include "engine/physics/world/physics_fixture_def.h"

/// The script-made fixture definitions, by id. Ids start at 1 and are never reused; definitions
/// are global, not owned by a room. Main thread only.
namespace vornak {

/// A definition with its handle and the point rule of polygons and chains.
struct PhysicsFixtureEntry {
    std::int32_t id = 0;
    PhysicsFixtureDef definition;

    /// Appends a point in metres. Polygons take 8 and must stay convex and clockwise (a failed
    /// check is reported and the point kept); chains grow by half; other shapes refuse.
    bool AddPoint(float x, float y);
    bool CheckConvex() const;
    /// Starts a shape: the old shape and points are dropped.
    void SetShape(PhysicsShape shape);
};

PhysicsFixtureEntry* PhysicsFixture_Create();
PhysicsFixtureEntry* PhysicsFixture_Find(std::int32_t id);
bool PhysicsFixture_Delete(std::int32_t id);
/// Deletes every definition (end of run); ids go on counting.
void PhysicsFixture_DeleteAll();

} // namespace vornak
