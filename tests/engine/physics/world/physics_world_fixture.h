#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/world/physics_body.h"
#include "engine/physics/world/physics_world.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak::test {

/// Objects with events in a room with a physics world of 0.1 metres per pixel stepped at 60.
class PhysicsWorldTest : public EventTest {
  protected:
    static constexpr float kScale = 0.1f;

    /// A box definition of the given half size in pixels.
    static PhysicsFixtureDef Box(float halfWidth, float halfHeight, float density) {
        PhysicsFixtureDef definition;
        definition.shape = PhysicsShape::Box;
        definition.box.SetAsBox(halfWidth * kScale, halfHeight * kScale);
        definition.density = density;
        return definition;
    }

    /// Loads the objects with the collision pairs the world reads.
    void LoadWithPairs() {
        Load();
        ObjectLists_Rebuild(true);
    }

    PhysicsBody* Body(const CInstance* instance) const { return PhysicsWorld_BodyOf(instance); }

    std::unique_ptr<PhysicsWorld> m_world = std::make_unique<PhysicsWorld>(kScale, 60);
};

} // namespace vornak::test
