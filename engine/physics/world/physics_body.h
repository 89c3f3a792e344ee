#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <box2d/box2d.h>

#include "engine/world/motion/physics_services.h"

namespace vornak {

/// Our filter of one engine fixture: 32-bit category and mask and the 16-bit group, which
/// Box2D's own 16-bit filter cannot hold. The fixture's user data points at it.
struct PhysicsFixtureFilter {
    std::uint32_t categoryBits = 0;
    std::uint32_t maskBits = 0;
    std::int16_t group = 0;
};

/// The rule of the 32-bit filter: a shared positive group always collides, a shared negative
/// group never does, else each mask must hold the other's category bit.
bool PhysicsFilter_ShouldCollide(const PhysicsFixtureFilter& a, const PhysicsFixtureFilter& b);

/// An instance's engine body with its per-instance fixture ids. Fixture ids start at 0 and are
/// never reused on the instance.
class PhysicsWorld;

class PhysicsBody final : public CPhysicsObject {
  public:
    PhysicsBody(PhysicsWorld* world, b2Body* body, std::int32_t category, float offsetX, float offsetY);
    /// Takes the engine body (and its joints) out of the world, when the world still lives.
    ~PhysicsBody() override;
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    b2Body* Body() const { return m_body; }
    std::int32_t Category() const { return m_category; }
    float OffsetX() const { return m_offsetX; }
    float OffsetY() const { return m_offsetY; }
    float PreviousX() const { return m_previousX; }
    float PreviousY() const { return m_previousY; }
    void RememberPosition();

    /// Creates the engine fixture with its filter record and gives it the next id.
    std::int32_t AddFixture(const b2FixtureDef& definition, const PhysicsFixtureFilter& filter);
    b2Fixture* FindFixture(std::int32_t id) const;
    /// Destroys one fixture, clearing it from the world's waiting contacts; false when absent.
    bool RemoveFixture(std::int32_t id);

    float GetDensity(std::int32_t id) const;
    float GetFriction(std::int32_t id) const;
    float GetRestitution(std::int32_t id) const;
    void SetDensity(std::int32_t id, float value);
    void SetFriction(std::int32_t id, float value);
    void SetRestitution(std::int32_t id, float value);

    /// Velocities in metres (and degrees) per second; a static body given a speed becomes kinematic.
    void SetLinearVelocity(float vx, float vy);
    void SetAngularVelocity(float degreesPerSecond);
    void SetPosition(float x, float y);
    void SetRotation(float degrees);
    /// Mass data on dynamic bodies only; a mass of 0 or less becomes 1.
    void SetMassProperties(float mass, float centreX, float centreY, float inertia);
    /// Whether any fixture of this body, placed at `at`, overlaps any fixture of `other` where it
    /// is (the first child of chains only).
    bool Overlaps(const PhysicsBody& other, const b2Transform& at) const;
    /// Gives every fixture the filter of the category slot (kept group).
    void SetCategoryFilter(std::uint32_t categoryBits, std::uint32_t maskBits);

  private:
    struct FixtureEntry {
        b2Fixture* fixture;
        std::unique_ptr<PhysicsFixtureFilter> filter;
    };

    PhysicsWorld* m_world;
    b2Body* m_body;
    std::int32_t m_category;
    float m_offsetX, m_offsetY;
    float m_previousX = 0, m_previousY = 0;
    std::int32_t m_nextFixtureId = 0;
    std::unordered_map<std::int32_t, FixtureEntry> m_fixtures;
};

/// The filter record of an engine fixture made by us.
inline PhysicsFixtureFilter* PhysicsFixture_Filter(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsFixtureFilter*>(fixture->GetUserData().pointer);
}

} // namespace vornak
