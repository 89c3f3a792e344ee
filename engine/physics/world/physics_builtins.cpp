/*
 * Script functions that create and tune the current room's physics world, build fixture
 * definitions and bind them to instances. A definition is found by id, filled in by the setters,
 * given a shape, and then bound, which yields a fixture id on the instance. Sizes are stored in
 * metres, so the world must exist before a circle, box, edge or point is set. The lookups at the
 * end are shared with the other physics tables, and one function registers them all.
 */
#include "engine/physics/world/physics_builtins.h"

#include <string>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/error_report.h"
#include "engine/physics/world/physics_builtin_support.h"
#include "engine/physics/world/physics_fixture_table.h"
#include "engine/physics/world/physics_world.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/target_walk.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"

namespace vornak {

namespace {

constexpr const char* kNoWorld = kPhysicsNoWorld;
constexpr const char* kNoRoom = "No room is available to create a physics world for";
constexpr const char* kNoFixture = "The physics fixture does not exist";
constexpr const char* kNoBindWorld = kPhysicsNoBindWorld;

void Report(const char* message) {
    PhysicsBuiltin_Report(message);
}

PhysicsWorld* CurrentWorld() {
    return PhysicsBuiltin_CurrentWorld();
}

/// The current room's world, or null after reporting which of the two is missing.
PhysicsWorld* WorldOrReport() {
    // Tells a missing room from a missing world; PhysicsBuiltin_WorldOrReport gives the no-world
    // message for both.
    if (Room_Current() == nullptr) {
        Report(kNoRoom);
        return nullptr;
    }
    PhysicsWorld* world = CurrentWorld();
    if (world == nullptr) Report(kNoWorld);
    return world;
}

// A null result has already been reported, so callers just stop.
PhysicsFixtureEntry* FixtureOrReport(std::int32_t id) {
    PhysicsFixtureEntry* entry = PhysicsFixture_Find(id);
    if (entry == nullptr) Report(kNoFixture);
    return entry;
}

VORNAK_BUILTIN(F_WorldCreate) {
    const float scale = BuiltinArgs(argc, argv).Float(0);
    CRoom* room = Room_Current();
    if (room == nullptr) {
        Report(kNoRoom);
        return;
    }
    // A second call in the same room keeps the world and its bodies and only replaces the scale
    // and update speed.
    if (PhysicsWorld* world = CurrentWorld()) {
        // Existing bodies keep their engine positions; their instances move at the next write-back.
        world->SetScale(scale);
        // The speed is derived from the room again, so a value set earlier through
        // physics_world_update_speed is overwritten.
        world->SetUpdateSpeed(PhysicsWorld_UpdateSpeedFor(room->speed));
        return;
    }
    // The room owns the world, so its lifetime follows the room's pointer.
    room->physicsWorld = std::make_unique<PhysicsWorld>(scale, PhysicsWorld_UpdateSpeedFor(room->speed));
}

VORNAK_BUILTIN(F_WorldGravity) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1);
    // Gravity is passed on as given, with no pixel scaling here.
    if (PhysicsWorld* world = WorldOrReport()) world->SetGravity(x, y);
}

// The setter is a template argument, so settings that take one integer share this handler.
template <void (PhysicsWorld::*Set)(std::int32_t)> VORNAK_BUILTIN(F_WorldSetting) {
    const std::int32_t value = BuiltinArgs(argc, argv).Int32(0);
    if (PhysicsWorld* world = WorldOrReport()) (world->*Set)(value);
}

VORNAK_BUILTIN(F_PauseEnable) {
    const bool paused = BuiltinArgs(argc, argv).Bool(0);
    // Uses the silent lookup, because the message here carries the function's name in front.
    // Without a room the same text appears.
    if (PhysicsWorld* world = CurrentWorld()) {
        world->SetPaused(paused);
    } else {
        // The joined string is a temporary that is gone once Report returns.
        Report((std::string("physics_pause_enable() ") + kNoWorld).c_str());
    }
}

VORNAK_BUILTIN(F_FixtureCreate) {
    // The returned id is the handle that the other fixture functions take as their first argument.
    result = RValue_MakeReal(PhysicsFixture_Create()->id);
}

VORNAK_BUILTIN(F_FixtureDelete) {
    if (!PhysicsFixture_Delete(BuiltinArgs(argc, argv).Int32(0))) Report(kNoFixture);
}

VORNAK_BUILTIN(F_FixtureSetKinematic) {
    // Takes no on/off value: the flag is only ever switched on here.
    if (PhysicsFixtureEntry* entry = FixtureOrReport(BuiltinArgs(argc, argv).Int32(0)))
        entry->definition.kinematic = true;
}

/// A plain setting of the definition from the second argument.
template <class Apply> void SetOnFixture(std::int32_t argc, RValue* argv, Apply apply) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0);
    const double value = args.Real(1);
    // Only the stored definition changes; nothing here reaches fixtures that are already bound.
    // Values on a bound fixture are changed through the physics_set functions of the body table.
    if (PhysicsFixtureEntry* entry = FixtureOrReport(id)) apply(entry->definition, value);
}

VORNAK_BUILTIN(F_FixtureSetAwake) {
    // Script numbers serve as booleans with a strict threshold: 0.5 is false, 0.6 is true.
    SetOnFixture(argc, argv, [](PhysicsFixtureDef& d, double v) { d.awake = v > 0.5; });
}
VORNAK_BUILTIN(F_FixtureSetDensity) {
    SetOnFixture(argc, argv, [](PhysicsFixtureDef& d, double v) { d.density = static_cast<float>(v); });
}
VORNAK_BUILTIN(F_FixtureSetRestitution) {
    SetOnFixture(argc, argv, [](PhysicsFixtureDef& d, double v) { d.restitution = static_cast<float>(v); });
}
VORNAK_BUILTIN(F_FixtureSetFriction) {
    // A negative friction becomes 0, the same rule physics_set_friction applies to bound fixtures.
    SetOnFixture(argc, argv,
                 [](PhysicsFixtureDef& d, double v) { d.friction = v < 0 ? 0.0f : static_cast<float>(v); });
}
VORNAK_BUILTIN(F_FixtureSetGroup) {
    SetOnFixture(argc, argv, [](PhysicsFixtureDef& d, double v) {
        // The fraction is cut toward zero, then the value is narrowed to 16 bits: -2.7 gives group
        // -2, and 40000 wraps to -25536. The sign matters, since a shared positive group collides
        // and a shared negative one does not.
        d.group = static_cast<std::int16_t>(static_cast<std::int32_t>(v));
    });
}
VORNAK_BUILTIN(F_FixtureSetSensor) {
    SetOnFixture(argc, argv, [](PhysicsFixtureDef& d, double v) { d.sensor = v > 0.5; });
}
VORNAK_BUILTIN(F_FixtureSetLinearDamping) {
    SetOnFixture(argc, argv, [](PhysicsFixtureDef& d, double v) { d.linearDamping = static_cast<float>(v); });
}
VORNAK_BUILTIN(F_FixtureSetAngularDamping) {
    SetOnFixture(argc, argv,
                 [](PhysicsFixtureDef& d, double v) { d.angularDamping = static_cast<float>(v); });
}

/// The definition and world scale of a shape built-in, or null after reporting.
PhysicsFixtureEntry* ShapeTarget(std::int32_t id, float* scale) {
    // The definition is checked first, so only one message appears when the world is missing too.
    // The scale is the one in force at this call and is left unwritten on failure.
    PhysicsFixtureEntry* entry = FixtureOrReport(id);
    if (entry == nullptr) return nullptr;
    const PhysicsWorld* world = CurrentWorld();
    if (world == nullptr) {
        Report(kNoWorld);
        return nullptr;
    }
    *scale = world->PixelToMetreScale();
    return entry;
}

VORNAK_BUILTIN(F_FixtureSetCircle) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0);
    const float radius = args.Float(1);
    float scale = 0;
    if (PhysicsFixtureEntry* entry = ShapeTarget(id, &scale)) {
        // The shape kind is selected before its data is filled in; the other shape functions keep
        // this order.
        entry->SetShape(PhysicsShape::Circle);
        entry->definition.circle.m_p.SetZero();
        // A radius of 20 pixels at scale 0.05 is stored as 1 metre.
        entry->definition.circle.m_radius = radius * scale;
    }
}

VORNAK_BUILTIN(F_FixtureSetBox) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0);
    const float halfWidth = args.Float(1), halfHeight = args.Float(2);
    float scale = 0;
    if (PhysicsFixtureEntry* entry = ShapeTarget(id, &scale)) {
        entry->SetShape(PhysicsShape::Box);
        // SetAsBox takes half extents, and so does the script call: 32 and 16 at scale 0.1 give
        // 3.2 and 1.6, a box of 6.4 by 3.2 metres.
        entry->definition.box.SetAsBox(halfWidth * scale, halfHeight * scale);
    }
}

VORNAK_BUILTIN(F_FixtureSetEdge) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0);
    const float x1 = args.Float(1), y1 = args.Float(2), x2 = args.Float(3), y2 = args.Float(4);
    float scale = 0;
    if (PhysicsFixtureEntry* entry = ShapeTarget(id, &scale)) {
        entry->SetShape(PhysicsShape::Edge);
        // Two-sided edges collide from both sides, so the order of the end points does not matter
        // for that.
        entry->definition.edge.SetTwoSided(b2Vec2(x1 * scale, y1 * scale), b2Vec2(x2 * scale, y2 * scale));
    }
}

VORNAK_BUILTIN(F_FixtureSetPolygon) {
    // Choosing a polygon involves no length, so it works without a world. The corners follow
    // through physics_fixture_add_point, which does need one.
    if (PhysicsFixtureEntry* entry = FixtureOrReport(BuiltinArgs(argc, argv).Int32(0))) {
        entry->SetShape(PhysicsShape::Polygon);
    }
}

VORNAK_BUILTIN(F_FixtureSetChain) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0);
    const bool loop = args.Bool(1);
    if (PhysicsFixtureEntry* entry = FixtureOrReport(id)) {
        entry->SetShape(PhysicsShape::Chain);
        // Records whether the chain is to be closed; its points are also added one by one.
        entry->definition.chainLoop = loop;
    }
}

VORNAK_BUILTIN(F_FixtureAddPoint) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0);
    const float x = args.Float(1), y = args.Float(2);
    float scale = 0;
    PhysicsFixtureEntry* entry = ShapeTarget(id, &scale);
    // A null entry was reported by ShapeTarget, so this message is left for points that AddPoint
    // refuses.
    if (entry != nullptr && !entry->AddPoint(x * scale, y * scale)) {
        Report(
            "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points");
    }
}

/// Binds the definition to every active, unmarked instance of the target; the last fixture id.
std::int32_t BindFixture(CInstance* self, std::int32_t id, std::int32_t target, float offsetX,
                         float offsetY) {
    // The definition is looked up before the world, and either failure returns -1 after one
    // message.
    const PhysicsFixtureEntry* entry = FixtureOrReport(id);
    if (entry == nullptr) return -1;
    PhysicsWorld* world = CurrentWorld();
    if (world == nullptr) {
        Report(kNoBindWorld);
        return -1;
    }
    std::int32_t last = -1;
    Target_ForEachActive(self, self, target, [&](CInstance* instance) {
        // Each instance overwrites the result. Fixture ids are counted per instance, so targets
        // that get ids 0, 0 and 2 return 2, which need not be valid on the other two. With no
        // active target the result stays -1.
        last = world->BindFixture(entry->definition, instance, offsetX, offsetY);
    });
    return last;
}

VORNAK_BUILTIN(F_FixtureBind) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0), target = args.Int32(1);
    result = RValue_MakeReal(BindFixture(self, id, target, 0, 0));
}

VORNAK_BUILTIN(F_FixtureBindExt) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0), target = args.Int32(1);
    const float offsetX = args.Float(2), offsetY = args.Float(3);
    // Offsets are handed over as the script gave them; no scaling happens on this side.
    result = RValue_MakeReal(BindFixture(self, id, target, offsetX, offsetY));
}

// The number in each row is the argument count its handler reads, so a handler that takes another
// argument needs its row changed as well.
constexpr BuiltinEntry kPhysicsBuiltins[] = {
    {"physics_world_create", F_WorldCreate, 1},
    {"physics_world_gravity", F_WorldGravity, 2},
    {"physics_world_update_speed", F_WorldSetting<&PhysicsWorld::SetUpdateSpeed>, 1},
    {"physics_world_update_iterations", F_WorldSetting<&PhysicsWorld::SetIterations>, 1},
    {"physics_pause_enable", F_PauseEnable, 1},
    {"physics_fixture_create", F_FixtureCreate, 0},
    {"physics_fixture_delete", F_FixtureDelete, 1},
    {"physics_fixture_set_kinematic", F_FixtureSetKinematic, 1},
    {"physics_fixture_set_awake", F_FixtureSetAwake, 2},
    {"physics_fixture_set_density", F_FixtureSetDensity, 2},
    {"physics_fixture_set_restitution", F_FixtureSetRestitution, 2},
    {"physics_fixture_set_friction", F_FixtureSetFriction, 2},
    {"physics_fixture_set_collision_group", F_FixtureSetGroup, 2},
    {"physics_fixture_set_sensor", F_FixtureSetSensor, 2},
    {"physics_fixture_set_linear_damping", F_FixtureSetLinearDamping, 2},
    {"physics_fixture_set_angular_damping", F_FixtureSetAngularDamping, 2},
    {"physics_fixture_set_circle_shape", F_FixtureSetCircle, 2},
    {"physics_fixture_set_box_shape", F_FixtureSetBox, 3},
    {"physics_fixture_set_edge_shape", F_FixtureSetEdge, 5},
    {"physics_fixture_set_polygon_shape", F_FixtureSetPolygon, 1},
    {"physics_fixture_set_chain_shape", F_FixtureSetChain, 2},
    {"physics_fixture_add_point", F_FixtureAddPoint, 3},
    {"physics_fixture_bind", F_FixtureBind, 2},
    {"physics_fixture_bind_ext", F_FixtureBindExt, 4},
};

} // namespace

void PhysicsBuiltin_Report(const char* message) {
    Error_Show(message, false);
}

PhysicsWorld* PhysicsBuiltin_CurrentWorld() {
    CRoom* room = Room_Current();
    // The room holds the world through a base type. The cast relies on PhysicsWorld being the type
    // stored there, as F_WorldCreate does. The room is looked up on each call, so the answer
    // follows a room change.
    return room != nullptr ? static_cast<PhysicsWorld*>(room->physicsWorld.get()) : nullptr;
}

PhysicsBody* PhysicsBuiltin_BodyOrReport(const CInstance* self) {
    // A call without an instance is treated like an instance without a body.
    PhysicsBody* body = self != nullptr ? PhysicsWorld_BodyOf(self) : nullptr;
    if (body == nullptr) Report(kPhysicsNoBody);
    return body;
}

PhysicsWorld* PhysicsBuiltin_WorldOrReport() {
    // Having no room also ends in the no-world message here.
    PhysicsWorld* world = CurrentWorld();
    if (world == nullptr) Report(kNoWorld);
    return world;
}

void Physics_RegisterFunctions() {
    // Adds this table first, then the body, joint, debug and particle tables, so a single call
    // makes the whole set available.
    Builtins_AddAll(kPhysicsBuiltins);
    Physics_RegisterBodyBuiltins();
    Physics_RegisterJointBuiltins();
    Physics_RegisterDebugBuiltins();
    Physics_RegisterParticleBuiltins();
}

} // namespace vornak
