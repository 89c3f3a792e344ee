/*
 * Script functions that push, weigh, query and test the physics bodies of instances. A handler
 * reads its arguments, finds the body through the shared lookups that report a missing one, and
 * hands the work to PhysicsBody or straight to Box2D. Positions arrive in pixels and are scaled to
 * metres, while forces, impulses, torque, mass and inertia pass through as given. The table at the
 * end ties script names to handlers.
 */
#include <numbers>

#include "engine/core/builtins/builtin.h"
#include "engine/physics/world/physics_builtin_support.h"
#include "engine/world/instances/target_walk.h"

namespace vornak {

namespace {

/// The caller's body and world scale for the built-ins that take pixels; false after reporting.
bool BodyInWorld(const CInstance* self, PhysicsBody** body, float* scale) {
    *body = PhysicsBuiltin_BodyOrReport(self);
    // The body is checked before the world, so a call that lacks both gives one message. The scale
    // is written only on success.
    if (*body == nullptr) return false;
    const PhysicsWorld* world = PhysicsBuiltin_WorldOrReport();
    if (world == nullptr) return false;
    *scale = world->PixelToMetreScale();
    return true;
}

/// Forces and impulses move dynamic bodies only, waking them first.
b2Body* DynamicAwake(PhysicsBody* body) {
    b2Body* engine = body->Body();
    // Static and kinematic bodies give null without being woken, and callers then stop without a
    // message.
    if (engine->GetType() != b2_dynamicBody) return nullptr;
    engine->SetAwake(true);
    return engine;
}

enum class Frame { World, Local };
enum class Kind { Force, Impulse };

// Frame and kind are template arguments, so four script functions share this code and the branches
// are settled at compile time.
template <Frame F, Kind K> VORNAK_BUILTIN(F_Apply) {
    const BuiltinArgs args(argc, argv);
    const float px = args.Float(0), py = args.Float(1), vx = args.Float(2), vy = args.Float(3);
    PhysicsBody* record = nullptr;
    float scale = 0;
    if (!BodyInWorld(self, &record, &scale)) return;
    b2Body* body = DynamicAwake(record);
    if (body == nullptr) return;
    b2Vec2 point(px * scale, py * scale);
    b2Vec2 vector(vx, vy);
    if constexpr (F == Frame::Local) {
        // The point is rotated and translated, the vector only rotated. With the body at (10, 0)
        // turned 90 degrees, local point (1, 0) becomes (10, 1) and local vector (1, 0) becomes
        // (0, 1).
        point = body->GetWorldPoint(point);
        vector = body->GetWorldVector(vector);
    }
    if constexpr (K == Kind::Force) {
        // The false leaves waking to DynamicAwake, which has already done it.
        body->ApplyForce(vector, point, false);
    } else {
        body->ApplyLinearImpulse(vector, point, false);
    }
}

// No length is involved, so only the body is looked up and no world message can appear.
VORNAK_BUILTIN(F_ApplyTorque) {
    const float torque = BuiltinArgs(argc, argv).Float(0);
    PhysicsBody* record = PhysicsBuiltin_BodyOrReport(self);
    if (record == nullptr) return;
    if (b2Body* body = DynamicAwake(record)) body->ApplyTorque(torque, false);
}

VORNAK_BUILTIN(F_ApplyAngularImpulse) {
    const float impulse = BuiltinArgs(argc, argv).Float(0);
    PhysicsBody* record = nullptr;
    float scale = 0;
    if (!BodyInWorld(self, &record, &scale)) return;
    if (b2Body* body = DynamicAwake(record)) body->ApplyAngularImpulse(impulse, false);
}

VORNAK_BUILTIN(F_MassProperties) {
    const BuiltinArgs args(argc, argv);
    const float mass = args.Float(0), cx = args.Float(1), cy = args.Float(2), inertia = args.Float(3);
    PhysicsBody* body = nullptr;
    float scale = 0;
    // Only the centre is a length and gets scaled.
    if (BodyInWorld(self, &body, &scale)) body->SetMassProperties(mass, cx * scale, cy * scale, inertia);
}

template <float (PhysicsBody::*Get)(std::int32_t) const> VORNAK_BUILTIN(F_GetMaterial) {
    const std::int32_t id = BuiltinArgs(argc, argv).Int32(0);
    const PhysicsBody* body = PhysicsBuiltin_BodyOrReport(self);
    // -1 means the caller has no body. An id unknown to the body gives 0 from the getter, the same
    // as a real value of 0.
    result = RValue_MakeReal(body != nullptr ? (body->*Get)(id) : -1.0);
}

template <void (PhysicsBody::*Set)(std::int32_t, float), bool kNonNegative> VORNAK_BUILTIN(F_SetMaterial) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0);
    float value = args.Float(1);
    // Used for friction: -0.5 is stored as 0. Density and restitution are registered without this
    // clamp.
    if (kNonNegative && value < 0) value = 0;
    PhysicsBody* body = PhysicsBuiltin_BodyOrReport(self);
    if (body != nullptr) (body->*Set)(id, value);
    result = RValue_MakeReal(0);
}

VORNAK_BUILTIN(F_RemoveFixture) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t target = args.Int32(0), id = args.Int32(1);
    // -1 remains when no targeted instance has a body. Otherwise the last one visited decides: 1
    // if it removed the fixture, 0 if it had no such id. Ids are counted per instance, so the same
    // id can name different fixtures on different targets.
    result = RValue_MakeReal(-1);
    if (PhysicsBuiltin_CurrentWorld() == nullptr) {
        PhysicsBuiltin_Report(kPhysicsNoBindWorld);
        return;
    }
    Target_ForEachActive(self, self, target, [&](CInstance* instance) {
        if (PhysicsBody* body = PhysicsWorld_BodyOf(instance))
            result = RValue_MakeReal(body->RemoveFixture(id));
    });
}

VORNAK_BUILTIN(F_TestOverlap) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1), degrees = args.Float(2);
    const std::int32_t target = args.Int32(3);
    result = RValue_MakeReal(0);
    PhysicsBody* body = nullptr;
    float scale = 0;
    if (!BodyInWorld(self, &body, &scale)) return;
    // A trial placement in metres and radians: x = 200 at scale 0.1 becomes 20, and 90 degrees
    // becomes pi / 2. It replaces the body's own transform for the test only.
    const b2Transform at(b2Vec2(x * scale, y * scale), b2Rot(degrees * std::numbers::pi_v<float> / 180.0f));
    Target_ForEachActive(self, self, target, [&](CInstance* instance) {
        const PhysicsBody* other = PhysicsWorld_BodyOf(instance);
        // Instances without a body count as a miss. The callback returns true after a miss and
        // false on the first hit, which already settles the answer.
        if (other == nullptr || !body->Overlaps(*other, at)) return true;
        result = RValue_MakeReal(1);
        return false;
    });
}

// The number in each row equals the count of arguments its handler reads; change both together.
constexpr BuiltinEntry kBodyBuiltins[] = {
    {"physics_apply_force", F_Apply<Frame::World, Kind::Force>, 4},
    {"physics_apply_impulse", F_Apply<Frame::World, Kind::Impulse>, 4},
    {"physics_apply_local_force", F_Apply<Frame::Local, Kind::Force>, 4},
    {"physics_apply_local_impulse", F_Apply<Frame::Local, Kind::Impulse>, 4},
    {"physics_apply_torque", F_ApplyTorque, 1},
    {"physics_apply_angular_impulse", F_ApplyAngularImpulse, 1},
    {"physics_mass_properties", F_MassProperties, 4},
    {"physics_get_density", F_GetMaterial<&PhysicsBody::GetDensity>, 1},
    {"physics_get_friction", F_GetMaterial<&PhysicsBody::GetFriction>, 1},
    {"physics_get_restitution", F_GetMaterial<&PhysicsBody::GetRestitution>, 1},
    {"physics_set_density", F_SetMaterial<&PhysicsBody::SetDensity, false>, 2},
    {"physics_set_friction", F_SetMaterial<&PhysicsBody::SetFriction, true>, 2},
    {"physics_set_restitution", F_SetMaterial<&PhysicsBody::SetRestitution, false>, 2},
    {"physics_remove_fixture", F_RemoveFixture, 2},
    {"physics_test_overlap", F_TestOverlap, 4},
};

} // namespace

void Physics_RegisterBodyBuiltins() {
    Builtins_AddAll(kBodyBuiltins);
}

} // namespace vornak
