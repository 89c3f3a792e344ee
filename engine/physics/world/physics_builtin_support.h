#pragma once

#include "engine/physics/world/physics_body.h"
#include "engine/physics/world/physics_world.h"

/// What the physics built-in tables share: the current world, the messages and their channel.
namespace vornak {

class CInstance;

inline constexpr const char* kPhysicsNoWorld =
    "The current room does not have a physics world representation";
inline constexpr const char* kPhysicsNoBody =
    "The instance does not have an associated physics representation";
inline constexpr const char* kPhysicsNoBindWorld =
    "Cannot bind a fixture if no physics world exists for the current room";

/// The physics messages are script errors the run goes on after.
void PhysicsBuiltin_Report(const char* message);
/// The current room's world, or null.
PhysicsWorld* PhysicsBuiltin_CurrentWorld();
/// The caller's body, or null after the no-body message.
PhysicsBody* PhysicsBuiltin_BodyOrReport(const CInstance* self);
/// The current world, or null after the no-world message.
PhysicsWorld* PhysicsBuiltin_WorldOrReport();

/// Registers the body built-ins (forces, impulses, mass, fixture materials and removal, overlaps).
void Physics_RegisterBodyBuiltins();
/// Registers the world and instance debug drawing.
void Physics_RegisterDebugBuiltins();
/// Registers the physics particle built-ins.
void Physics_RegisterParticleBuiltins();
/// Registers the joint creators and the joint value, motor and deletion built-ins.
void Physics_RegisterJointBuiltins();

} // namespace vornak
