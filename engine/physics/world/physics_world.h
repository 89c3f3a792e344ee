#pragma once

#include <cstdint>
#include <memory>

#include <box2d/box2d.h>

#include "engine/physics/world/physics_categories.h"
#include "engine/physics/world/physics_contacts.h"
#include "engine/physics/world/physics_debug_render.h"
#include "engine/physics/world/physics_fixture_def.h"
#include "engine/physics/world/physics_world_particles.h"
#include "engine/world/motion/physics_services.h"

namespace vornak {

class PhysicsBody;

/// Calls `step` with the length of each engine step of one frame: whole steps of 1/updateSpeed
/// while more than one remains, then the fraction that is left.
template <class Step>
void PhysicsWorld_ForEachSubStep(std::int32_t updateSpeed, std::int32_t frameRate, Step&& step) {
    if (frameRate <= 0 || updateSpeed <= 0) return;
    const float dt = 1.0f / static_cast<float>(updateSpeed);
    for (float n = static_cast<float>(updateSpeed) / static_cast<float>(frameRate); n > 0; n -= 1) {
        step(n > 1 ? dt : n * dt);
    }
}

/// A room's physics world over a Box2D world: the sub-stepped update, the write-back into
/// instances, the contact stack and its collision events, and the 32 collision categories.
/// Main thread only.
class PhysicsWorld final : public CPhysicsWorld {
  public:
    PhysicsWorld(float scale, std::int32_t updateSpeed);
    /// Destroys the bodies of the instances first, while the engine world still holds them.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The live room's copy of a stored room's world: same settings and gravity, nothing in it.
    static std::unique_ptr<PhysicsWorld> CopyFrom(const PhysicsWorld& source);

    float PixelToMetreScale() const override { return m_scale; }
    std::unique_ptr<CPhysicsObject> CreateBody(const CPhysicsFixture& fixture, CInstance* instance,
                                               float offsetX, float offsetY) override;
    void DestroyBody(std::unique_ptr<CPhysicsObject> body) override;

    /// Binds a definition: a new body at the first binding, another fixture afterwards. Answers
    /// the instance's new fixture id.
    std::int32_t BindFixture(const PhysicsFixtureDef& definition, CInstance* instance, float offsetX,
                             float offsetY);

    /// The joint creators take engine units and degrees, wake both bodies and answer the joint id,
    /// -1 when refused (a failed engine check, or a gear over joints that are neither revolute nor
    /// prismatic).
    std::int32_t CreateDistanceJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor1, b2Vec2 anchor2,
                                     bool collide);
    std::int32_t CreateRopeJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor1, b2Vec2 anchor2,
                                 float maxLength, bool collide);
    std::int32_t CreateRevoluteJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor, float lowerDegrees,
                                     float upperDegrees, bool enableLimit, float maxMotorTorque,
                                     float motorSpeed, bool enableMotor, bool collide);
    std::int32_t CreatePrismaticJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor, b2Vec2 axis,
                                      float lowerTranslation, float upperTranslation, bool enableLimit,
                                      float maxMotorForce, float motorSpeed, bool enableMotor, bool collide);
    /// The local anchors are in engine units already.
    std::int32_t CreatePulleyJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 groundAnchor1, b2Vec2 groundAnchor2,
                                   b2Vec2 localAnchor1, b2Vec2 localAnchor2, float ratio, bool collide);
    std::int32_t CreateWheelJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor, b2Vec2 axis,
                                  bool enableMotor, float maxMotorTorque, float motorSpeed, float frequency,
                                  float dampingRatio, bool collide);
    std::int32_t CreateGearJoint(PhysicsBody& a, PhysicsBody& b, b2Joint* joint1, b2Joint* joint2,
                                 float ratio);
    std::int32_t CreateWeldJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor, float referenceDegrees,
                                 float frequency, float dampingRatio, bool collide);
    std::int32_t CreateFrictionJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor, float maxForce,
                                     float maxTorque, bool collide);

    /// Box2D's debug walk with the script's draw flags, and the particles with the shapes; the
    /// flags are cleared again afterwards.
    void DrawDebug(std::uint32_t scriptFlags);
    CPhysicsDebugRender& DebugRender() { return m_debugRender; }

    /// Non-zero gravity wakes every sleeping dynamic body.
    void SetGravity(float x, float y);
    /// One frame: previous positions, sub-steps (bodies, then particles), write-back and collision
    /// events.
    void Update(std::int32_t frameRate, bool anyPath) override;

    void SetScale(float scale) { m_scale = scale; }
    void SetUpdateSpeed(std::int32_t speed) { m_updateSpeed = speed; }
    void SetIterations(std::int32_t iterations) { m_iterations = iterations; }
    void SetPaused(bool paused) { m_paused = paused; }
    std::int32_t UpdateSpeed() const { return m_updateSpeed; }
    std::int32_t Iterations() const { return m_iterations; }
    bool Paused() const { return m_paused; }

    b2World& Engine() { return *m_world; }
    PhysicsContactStack& Contacts() { return m_contacts; }
    PhysicsCategories& Categories() { return m_categories; }
    PhysicsWorldParticles& Particles() { return m_particles; }

    /// Called by the contact listener inside a step.
    void AddContact(b2Contact* contact);
    /// Clears a removed fixture from the waiting records and from the one whose events run now (an
    /// event may change an instance's object or remove its fixture before the partner's event).
    void ForgetFixture(const b2Fixture* fixture);
    /// Pops every record and runs both instances' collision events, last recorded first.
    void DispatchCollisions();

    /// The record whose events run now, or null.
    const PhysicsContactRecord* CurrentContact() const { return m_currentContact; }
    /// The queries behind the collision variables while an event of `instance` runs.
    std::int32_t GetCollisionPointCount(const CInstance* instance) const;
    bool GetCollisionPoint(const CInstance* instance, std::int32_t n, float* x, float* y) const;
    bool GetCollisionNormal(const CInstance* instance, std::int32_t n, float* x, float* y) const;

  private:
    class ContactFilter final : public b2ContactFilter {
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };

    std::unique_ptr<PhysicsBody> NewBody(const PhysicsFixtureDef& definition, CInstance* instance,
                                         float offsetX, float offsetY, std::int32_t* fixtureId);
    /// Builds the definition's shape and adds it to the body; -1 (reported) without a usable shape.
    std::int32_t AddShapedFixture(PhysicsBody& body, const PhysicsFixtureDef& definition,
                                  const CInstance* instance);
    void RefreshFilters();
    void DestroyMarkedAndRememberPositions();
    void PathPass();
    void WriteBack();
    const PhysicsContactRecord* ContactOf(const CInstance* instance) const;

    float m_scale;
    PhysicsWorldParticles m_particles{&m_scale};
    std::int32_t m_updateSpeed;
    std::int32_t m_iterations = 10;
    bool m_paused = false;
    PhysicsContactStack m_contacts;
    PhysicsContactRecord m_dispatched;
    const PhysicsContactRecord* m_currentContact = nullptr;
    PhysicsCategories m_categories;
    CRunnerContactListener m_listener{this};
    ContactFilter m_filter;
    CPhysicsDebugRender m_debugRender{this};
    std::unique_ptr<b2World> m_world;
};

/// Where the game speed comes from: games stepping at a fixed game speed answer it, others 0
/// (then worlds step at the room speed). Installed by the program.
void PhysicsWorld_SetGameSpeedSource(std::int32_t (*gameSpeed)());
/// The update speed of a new world in a room of the given speed.
std::int32_t PhysicsWorld_UpdateSpeedFor(std::int32_t roomSpeed);
/// The room world factory: a world with that scale and gravity stepping at the update speed.
std::unique_ptr<CPhysicsWorld> PhysicsWorld_MakeForRoom(float scale, float gravityX, float gravityY,
                                                        std::int32_t roomSpeed);

/// The engine-check hook: a failed check is reported as its expression followed by one space, a
/// non-fatal error, and the caller refuses the call. Answers the condition.
bool Physics_Check(bool condition, const char* expression);

/// The body record of an instance, or null.
PhysicsBody* PhysicsWorld_BodyOf(const CInstance* instance);
/// The instance owning an engine body, or null.
CInstance* PhysicsWorld_InstanceOf(b2Body* body);

} // namespace vornak
