#pragma once

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

/// What the physics built-in tables share: the current world, the messages and their channel.
namespace vornak {

class CInstance;

inline constexpr const char* kPhysicsNoWorld =
    "The current room does not have a physics world representation";
inline constexpr const char* kPhysicsNoBody =
    "The instance does not have an associated physics representation";

/// The physics messages are script errors the run goes on after.
void PhysicsBuiltin_Report(const char* message);
/// The current room's world, or null.
PhysicsWorld* PhysicsBuiltin_CurrentWorld();
/// The caller's body, or null after the no-body message.
PhysicsBody* PhysicsBuiltin_BodyOrReport(const CInstance* self);
/// The current world, or null after the no-world message.
PhysicsWorld* PhysicsBuiltin_WorldOrReport();

/// Registers the body built-ins (forces, impulses, mass and fixture materials).
void Physics_RegisterBodyBuiltins();

} // namespace vornak
