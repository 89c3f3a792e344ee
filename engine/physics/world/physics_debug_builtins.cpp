/*
 * Registers two drawing built-ins, one for the whole world by script flags and one for the calling
 * instance's body.
 */
#include "engine/core/builtins/builtin.h"
#include "engine/physics/world/physics_builtin_support.h"

namespace vornak {

namespace {

VORNAK_BUILTIN(F_WorldDrawDebug) {
    const std::uint32_t flags = BuiltinArgs(argc, argv).UInt32(0);
    if (PhysicsWorld* world = PhysicsBuiltin_WorldOrReport()) world->DrawDebug(flags);
}

VORNAK_BUILTIN(F_DrawDebug) {
    PhysicsWorld* world = PhysicsBuiltin_WorldOrReport();
    if (world == nullptr || self == nullptr) return;
    // An instance without a body has nothing to show and nothing to report.
    if (const PhysicsBody* body = PhysicsWorld_BodyOf(self)) {
        // Uses the world renderer's canvas, so a canvas set there receives this drawing too. The
        // reciprocal turns metres into pixels: a scale of 0.1 gives 10 pixels per metre.
        PhysicsDebug_DrawBody(*body, world->DebugRender().Canvas(), 1.0f / world->PixelToMetreScale());
    }
}

constexpr BuiltinEntry kDebugBuiltins[] = {
    {"physics_world_draw_debug", F_WorldDrawDebug, 1},
    {"physics_draw_debug", F_DrawDebug, 0},
};

} // namespace

void Physics_RegisterDebugBuiltins() {
    Builtins_AddAll(kDebugBuiltins);
}

} // namespace vornak
