#include <string>

#include "engine/core/builtins/builtin.h"
#include "engine/physics/world/physics_builtin_support.h"
#include "engine/physics/world/physics_joint.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"

namespace vornak {

namespace {

constexpr const char* kNoJoint = "A joint does not exist";
constexpr std::int32_t kCaller = -1;
constexpr std::int32_t kLastValueCode = static_cast<std::int32_t>(JointValueCode::MaxForce);

/// The instance an argument names: the caller for -1, else the instance with that id; null
/// after reporting.
CInstance* InstanceOrReport(CInstance* self, std::int32_t id) {
    CInstance* instance = id == kCaller ? self : Instance_FindById(id);
    if (instance == nullptr)
        PhysicsBuiltin_Report(("Unable to find instance: " + std::to_string(id)).c_str());
    return instance;
}

/// The bodies of the first two arguments; false after reporting what is missing.
bool BodiesOrReport(CInstance* self, const BuiltinArgs& args, const char* name, PhysicsBody** a,
                    PhysicsBody** b) {
    const CInstance* first = InstanceOrReport(self, args.Int32(0));
    if (first == nullptr) return false;
    const CInstance* second = InstanceOrReport(self, args.Int32(1));
    if (second == nullptr) return false;
    *a = PhysicsWorld_BodyOf(first);
    *b = PhysicsWorld_BodyOf(second);
    if (*a != nullptr && *b != nullptr) return true;
    if (PhysicsBuiltin_CurrentWorld() != nullptr) {
        PhysicsBuiltin_Report(
            (std::string(name) + ": An instance does not have an associated physics representation").c_str());
    } else {
        PhysicsBuiltin_Report(kPhysicsNoWorld);
    }
    return false;
}

/// The checks every creator shares, then make(world, a, b, scale) answers the joint id.
template <class Make>
void CreateJoint(RValue& result, CInstance* self, const BuiltinArgs& args, const char* name, Make make) {
    result = RValue_MakeReal(-1);
    PhysicsBody* a = nullptr;
    PhysicsBody* b = nullptr;
    if (!BodiesOrReport(self, args, name, &a, &b)) return;
    PhysicsWorld* world = PhysicsBuiltin_WorldOrReport();
    if (world == nullptr) return;
    result = RValue_MakeReal(make(*world, *a, *b, world->PixelToMetreScale()));
}

b2Vec2 Point(const BuiltinArgs& args, std::int32_t first, float scale) {
    const auto [x, y] = args.Read<float, float>(first);
    return b2Vec2(x * scale, y * scale);
}

b2Vec2 Axis(const BuiltinArgs& args, std::int32_t first) {
    const auto [x, y] = args.Read<float, float>(first);
    return b2Vec2(x, y);
}

VORNAK_BUILTIN(F_DistanceCreate) {
    const BuiltinArgs args(argc, argv);
    CreateJoint(result, self, args, "physics_joint_distance_create",
                [&](PhysicsWorld& world, PhysicsBody& a, PhysicsBody& b, float scale) {
                    const b2Vec2 anchor1 = Point(args, 2, scale), anchor2 = Point(args, 4, scale);
                    return world.CreateDistanceJoint(a, b, anchor1, anchor2, args.Bool(6));
                });
}

VORNAK_BUILTIN(F_RopeCreate) {
    const BuiltinArgs args(argc, argv);
    CreateJoint(result, self, args, "physics_rope_distance_create",
                [&](PhysicsWorld& world, PhysicsBody& a, PhysicsBody& b, float scale) {
                    const b2Vec2 anchor1 = Point(args, 2, scale), anchor2 = Point(args, 4, scale);
                    const auto [maxLength, collide] = args.Read<float, bool>(6);
                    return world.CreateRopeJoint(a, b, anchor1, anchor2, maxLength * scale, collide);
                });
}

VORNAK_BUILTIN(F_RevoluteCreate) {
    const BuiltinArgs args(argc, argv);
    CreateJoint(result, self, args, "physics_joint_revolute_create",
                [&](PhysicsWorld& world, PhysicsBody& a, PhysicsBody& b, float scale) {
                    const b2Vec2 anchor = Point(args, 2, scale);
                    const auto [lowerDegrees, upperDegrees, enableLimit, maxMotorTorque, motorSpeed,
                                enableMotor, collide] =
                        args.Read<float, float, bool, float, float, bool, bool>(4);
                    return world.CreateRevoluteJoint(a, b, anchor, lowerDegrees, upperDegrees, enableLimit,
                                                     maxMotorTorque, motorSpeed, enableMotor, collide);
                });
}

VORNAK_BUILTIN(F_PrismaticCreate) {
    const BuiltinArgs args(argc, argv);
    CreateJoint(result, self, args, "physics_joint_prismatic_create",
                [&](PhysicsWorld& world, PhysicsBody& a, PhysicsBody& b, float scale) {
                    const b2Vec2 anchor = Point(args, 2, scale), axis = Axis(args, 4);
                    const auto [lower, upper, enableLimit, maxMotorForce, motorSpeed, enableMotor, collide] =
                        args.Read<float, float, bool, float, float, bool, bool>(6);
                    return world.CreatePrismaticJoint(a, b, anchor, axis, lower * scale, upper * scale,
                                                      enableLimit, maxMotorForce, motorSpeed, enableMotor,
                                                      collide);
                });
}

VORNAK_BUILTIN(F_PulleyCreate) {
    const BuiltinArgs args(argc, argv);
    CreateJoint(result, self, args, "physics_joint_pulley_create",
                [&](PhysicsWorld& world, PhysicsBody& a, PhysicsBody& b, float scale) {
                    const b2Vec2 groundAnchor1 = Point(args, 2, scale), groundAnchor2 = Point(args, 4, scale);
                    const b2Vec2 localAnchor1 = Axis(args, 6), localAnchor2 = Axis(args, 8);
                    const auto [ratio, collide] = args.Read<float, bool>(10);
                    return world.CreatePulleyJoint(a, b, groundAnchor1, groundAnchor2, localAnchor1,
                                                   localAnchor2, ratio, collide);
                });
}

VORNAK_BUILTIN(F_WheelCreate) {
    const BuiltinArgs args(argc, argv);
    CreateJoint(result, self, args, "physics_joint_wheel_create",
                [&](PhysicsWorld& world, PhysicsBody& a, PhysicsBody& b, float scale) {
                    const b2Vec2 anchor = Point(args, 2, scale), axis = Axis(args, 4);
                    const auto [enableMotor, maxMotorTorque, motorSpeed, frequency, dampingRatio, collide] =
                        args.Read<bool, float, float, float, float, bool>(6);
                    return world.CreateWheelJoint(a, b, anchor, axis, enableMotor, maxMotorTorque, motorSpeed,
                                                  frequency, dampingRatio, collide);
                });
}

VORNAK_BUILTIN(F_WeldCreate) {
    const BuiltinArgs args(argc, argv);
    CreateJoint(result, self, args, "physics_joint_weld_create",
                [&](PhysicsWorld& world, PhysicsBody& a, PhysicsBody& b, float scale) {
                    const b2Vec2 anchor = Point(args, 2, scale);
                    const auto [referenceDegrees, frequency, dampingRatio, collide] =
                        args.Read<float, float, float, bool>(4);
                    return world.CreateWeldJoint(a, b, anchor, referenceDegrees, frequency, dampingRatio,
                                                 collide);
                });
}

VORNAK_BUILTIN(F_FrictionCreate) {
    const BuiltinArgs args(argc, argv);
    CreateJoint(result, self, args, "physics_joint_friction_create",
                [&](PhysicsWorld& world, PhysicsBody& a, PhysicsBody& b, float scale) {
                    const b2Vec2 anchor = Point(args, 2, scale);
                    const auto [maxForce, maxTorque, collide] = args.Read<float, float, bool>(4);
                    return world.CreateFrictionJoint(a, b, anchor, maxForce, maxTorque, collide);
                });
}

VORNAK_BUILTIN(F_GearCreate) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    PhysicsBody* a = nullptr;
    PhysicsBody* b = nullptr;
    if (!BodiesOrReport(self, args, "physics_joint_gear_create", &a, &b)) return;
    const CPhysicsJoint* joint1 = PhysicsJoint_Find(args.Int32(2));
    const CPhysicsJoint* joint2 = PhysicsJoint_Find(args.Int32(3));
    if (joint1 == nullptr || joint2 == nullptr) {
        PhysicsBuiltin_Report(kNoJoint);
        return;
    }
    PhysicsWorld* world = PhysicsBuiltin_WorldOrReport();
    if (world == nullptr) return;
    result = RValue_MakeReal(world->CreateGearJoint(*a, *b, joint1->Joint(), joint2->Joint(), args.Float(4)));
}

CPhysicsJoint* JointOrReport(std::int32_t id) {
    CPhysicsJoint* joint = PhysicsJoint_Find(id);
    if (joint == nullptr) PhysicsBuiltin_Report(kNoJoint);
    return joint;
}

bool ValidCode(std::int32_t code) {
    return code >= 0 && code <= kLastValueCode;
}

VORNAK_BUILTIN(F_EnableMotor) {
    const BuiltinArgs args(argc, argv);
    if (CPhysicsJoint* joint = JointOrReport(args.Int32(0))) joint->EnableMotor(args.Bool(1));
}

VORNAK_BUILTIN(F_GetValue) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t code = args.Int32(1);
    result = RValue_MakeReal(0);
    const CPhysicsJoint* joint = JointOrReport(args.Int32(0));
    if (joint == nullptr || !ValidCode(code)) return;
    // Readings follow the current room's world; a joint read from elsewhere uses its own.
    const PhysicsWorld* current = PhysicsBuiltin_CurrentWorld();
    const PhysicsWorld& world = current != nullptr ? *current : *joint->World();
    const PhysicsJointUnits units{world.PixelToMetreScale(), 1.0f / static_cast<float>(world.UpdateSpeed())};
    result = RValue_MakeReal(joint->GetValue(static_cast<JointValueCode>(code), units));
}

VORNAK_BUILTIN(F_SetValue) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t code = args.Int32(1);
    const float value = args.Float(2);
    CPhysicsJoint* joint = JointOrReport(args.Int32(0));
    if (joint != nullptr && ValidCode(code)) joint->SetValue(static_cast<JointValueCode>(code), value);
}

VORNAK_BUILTIN(F_JointDelete) {
    const std::int32_t id = BuiltinArgs(argc, argv).Int32(0);
    if (PhysicsBuiltin_WorldOrReport() != nullptr) PhysicsJoint_Delete(id);
}

constexpr BuiltinEntry kJointBuiltins[] = {
    {"physics_joint_distance_create", F_DistanceCreate, 7},
    {"physics_joint_rope_create", F_RopeCreate, 8},
    {"physics_joint_revolute_create", F_RevoluteCreate, 11},
    {"physics_joint_prismatic_create", F_PrismaticCreate, 13},
    {"physics_joint_pulley_create", F_PulleyCreate, 12},
    {"physics_joint_wheel_create", F_WheelCreate, 12},
    {"physics_joint_gear_create", F_GearCreate, 5},
    {"physics_joint_weld_create", F_WeldCreate, 8},
    {"physics_joint_friction_create", F_FrictionCreate, 7},
    {"physics_joint_enable_motor", F_EnableMotor, 2},
    {"physics_joint_get_value", F_GetValue, 2},
    {"physics_joint_set_value", F_SetValue, 3},
    {"physics_joint_delete", F_JointDelete, 1},
};

} // namespace

void Physics_RegisterJointBuiltins() {
    Builtins_AddAll(kJointBuiltins);
}

} // namespace vornak
