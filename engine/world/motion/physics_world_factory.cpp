/*
 * Keeps the one factory pointer through which physics worlds are made; replacing it affects later
 * worlds, not those already made.
 */
#include "engine/world/motion/physics_services.h"

namespace vornak {

namespace {

PhysicsWorldFactory g_factory = nullptr;

} // namespace

PhysicsWorldFactory Physics_SetWorldFactory(PhysicsWorldFactory factory) {
    // Read before the overwrite, so a caller can restore it.
    const PhysicsWorldFactory previous = g_factory;
    g_factory = factory;
    return previous;
}

std::unique_ptr<CPhysicsWorld> Physics_MakeWorld(float scale, float gravityX, float gravityY,
                                                 std::int32_t roomSpeed) {
    return g_factory != nullptr ? g_factory(scale, gravityX, gravityY, roomSpeed) : nullptr;
}

} // namespace vornak
