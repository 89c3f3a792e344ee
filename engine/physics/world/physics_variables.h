/*
 * Declares the Box2D-backed implementation of the variable layer's physics interface, together
 * with the accessor for its one shared instance.
 */
#pragma once

#include "engine/world/variables/variable_services.h"

/// The body and contact state behind the phy_* built-in variables, read from our Box2D bodies
/// and worlds. Main thread only.
namespace vornak {

// Holds no data of its own, so one object can serve any number of worlds and bodies.
class PhysicsBodyVariables final : public PhysicsVariableServices {
  public:
    bool Body_Read(const CPhysicsObject* body, PhysicsBodyState* state) override;
    void Body_SetRotation(CPhysicsObject* body, float degrees) override;
    void Body_SetAngularVelocity(CPhysicsObject* body, float degreesPerSecond) override;
    void Body_SetLinearVelocity(CPhysicsObject* body, float vx, float vy) override;
    void Body_SetPosition(CPhysicsObject* body, float x, float y) override;
    void Body_SetAngularDamping(CPhysicsObject* body, float damping) override;
    void Body_SetLinearDamping(CPhysicsObject* body, float damping) override;
    void Body_SetActive(CPhysicsObject* body, bool active) override;
    void Body_SetBullet(CPhysicsObject* body, bool bullet) override;
    void Body_SetFixedRotation(CPhysicsObject* body, bool fixed) override;
    // Collision queries have an answer during a collision event that involves the instance; at
    // other times the count is 0 and the two calls below return false.
    std::int32_t World_CollisionPointCount(CPhysicsWorld* world, CInstance* instance) override;
    // The index i runs on across the contact's manifolds.
    bool World_CollisionPoint(CPhysicsWorld* world, CInstance* instance, std::int32_t i, float* x,
                              float* y) override;
    bool World_CollisionNormal(CPhysicsWorld* world, CInstance* instance, std::int32_t i, float* x,
                               float* y) override;
};

/// The services the program installs.
PhysicsBodyVariables& PhysicsVariables_Box2D();

} // namespace vornak
