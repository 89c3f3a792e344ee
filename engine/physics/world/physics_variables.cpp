/*
 * Gives the variable layer access to physics bodies and contacts by turning its abstract pointers
 * into the concrete body record and world. Reading copies a body's state into a plain struct.
 * Writes take one of two routes: rotation, velocities and position go through the body record,
 * while damping and the on/off switches go straight to the Box2D body. Collision queries are
 * handed to the world, which answers them from the contact being dispatched.
 */
#include "engine/physics/world/physics_variables.h"

#include "engine/physics/world/physics_body.h"
#include "engine/physics/world/physics_world.h"

namespace vornak {

namespace {

// The casts in these helpers are unchecked: the pointer must be non-null and really be a
// PhysicsBody or PhysicsWorld.
b2Body* EngineBody(const CPhysicsObject* body) {
    return static_cast<const PhysicsBody*>(body)->Body();
}

PhysicsBody& Record(CPhysicsObject* body) {
    return *static_cast<PhysicsBody*>(body);
}

PhysicsWorld& World(CPhysicsWorld* world) {
    return *static_cast<PhysicsWorld*>(world);
}

} // namespace

bool PhysicsBodyVariables::Body_Read(const CPhysicsObject* object, PhysicsBodyState* state) {
    const PhysicsBody& record = *static_cast<const PhysicsBody*>(object);
    b2Body* body = EngineBody(object);
    const b2Vec2 local = body->GetLocalCenter();
    // Box2D's angle and angular velocity are in radians, unlike the degrees the setters below
    // take.
    state->angle = body->GetAngle();
    state->angularVelocity = body->GetAngularVelocity();
    state->angularDamping = body->GetAngularDamping();
    state->linearDamping = body->GetLinearDamping();
    state->active = body->IsEnabled();
    state->bullet = body->IsBullet();
    state->fixedRotation = body->IsFixedRotation();
    state->awake = body->IsAwake();
    // Box2D numbers the types static 0, kinematic 1, dynamic 2.
    state->type = static_cast<std::int32_t>(body->GetType());
    state->mass = body->GetMass();
    // Box2D answers the inertia about the body origin; the state holds it about the centre.
    state->inertia = body->GetInertia() - state->mass * b2Dot(local, local);
    state->localCentreX = local.x;
    state->localCentreY = local.y;
    state->worldCentreX = body->GetWorldCenter().x;
    state->worldCentreY = body->GetWorldCenter().y;
    state->positionX = body->GetPosition().x;
    state->positionY = body->GetPosition().y;
    state->velocityX = body->GetLinearVelocity().x;
    state->velocityY = body->GetLinearVelocity().y;
    // Box2D has no getter for a previous position, so it comes from the record.
    state->previousX = record.PreviousX();
    state->previousY = record.PreviousY();
    return true;
}

void PhysicsBodyVariables::Body_SetRotation(CPhysicsObject* body, float degrees) {
    Record(body).SetRotation(degrees);
}

void PhysicsBodyVariables::Body_SetAngularVelocity(CPhysicsObject* body, float degreesPerSecond) {
    Record(body).SetAngularVelocity(degreesPerSecond);
}

void PhysicsBodyVariables::Body_SetLinearVelocity(CPhysicsObject* body, float vx, float vy) {
    Record(body).SetLinearVelocity(vx, vy);
}

void PhysicsBodyVariables::Body_SetPosition(CPhysicsObject* body, float x, float y) {
    Record(body).SetPosition(x, y);
}

void PhysicsBodyVariables::Body_SetAngularDamping(CPhysicsObject* body, float damping) {
    // Box2D scales the velocity by 1 / (1 + dt * damping) in a step, so a larger value slows the
    // body sooner and zero leaves it alone.
    EngineBody(body)->SetAngularDamping(damping);
}

void PhysicsBodyVariables::Body_SetLinearDamping(CPhysicsObject* body, float damping) {
    EngineBody(body)->SetLinearDamping(damping);
}

void PhysicsBodyVariables::Body_SetActive(CPhysicsObject* body, bool active) {
    EngineBody(body)->SetEnabled(active);
}

void PhysicsBodyVariables::Body_SetBullet(CPhysicsObject* body, bool bullet) {
    EngineBody(body)->SetBullet(bullet);
}

void PhysicsBodyVariables::Body_SetFixedRotation(CPhysicsObject* body, bool fixed) {
    // When the value changes, Box2D also zeroes the angular velocity and recomputes the mass data.
    EngineBody(body)->SetFixedRotation(fixed);
}

std::int32_t PhysicsBodyVariables::World_CollisionPointCount(CPhysicsWorld* world, CInstance* instance) {
    return World(world).GetCollisionPointCount(instance);
}

bool PhysicsBodyVariables::World_CollisionPoint(CPhysicsWorld* world, CInstance* instance, std::int32_t i,
                                                float* x, float* y) {
    // On false, x and y are left as they were.
    return World(world).GetCollisionPoint(instance, i, x, y);
}

bool PhysicsBodyVariables::World_CollisionNormal(CPhysicsWorld* world, CInstance* instance, std::int32_t i,
                                                 float* x, float* y) {
    return World(world).GetCollisionNormal(instance, i, x, y);
}

PhysicsBodyVariables& PhysicsVariables_Box2D() {
    // Built on the first call and shared by later ones; the methods work on the body or world
    // passed in.
    static PhysicsBodyVariables services;
    return services;
}

} // namespace vornak
