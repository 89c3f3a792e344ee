#include <cmath>

#include "engine/core/report/runtime_error.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/variables/builtin_variable_values.h"
#include "engine/world/variables/instance_builtin_variables.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.1415927;

/// The body's state, or false (value undefined) without a physics object.
bool ReadBody(CInstance* self, VarValue value, PhysicsBodyState* state) {
    if (self->physicsBody == nullptr || !PhysicsVariables().Body_Read(self->physicsBody.get(), state)) {
        VarOut_Undefined(value);
        return false;
    }
    return true;
}

/// Reads a field of the body; undefined without a physics object.
template <typename Field> bool BodyGet(CInstance* self, VarValue value, Field field) {
    PhysicsBodyState state;
    if (!ReadBody(self, value, &state)) return true;
    return VarOut(value, field(state));
}

double StepsPerSecond() {
    ShellVariableServices& shell = ShellVariables();
    if (shell.HeaderVersion2()) return shell.FrameTimer_GetFPS();
    const RoomSettings* room = RoomVariables().Room_CurrentSettings();
    return room != nullptr ? room->speed : 0;
}

/// Reads a field in room units: also undefined without the room's physics world; fields that
/// need it get the steps per second.
template <typename Field> bool BodyGetScaled(CInstance* self, VarValue value, Field field) {
    CPhysicsWorld* world = Rooms().Room_PhysicsWorld();
    PhysicsBodyState state;
    if (!ReadBody(self, value, &state)) return true;
    if (world == nullptr) return VarOut_Undefined(value);
    return VarOut(value, field(state, world->PixelToMetreScale(), StepsPerSecond()));
}

bool NoPhysicsObject(CInstance* self) {
    if (self->physicsBody != nullptr) return false;
    const CObject* object = self->GetObject();
    Code_RuntimeError("Can not set the physics property for object \"%s\", as physics have not been enabled "
                      "for this object.",
                      object != nullptr ? object->name.c_str() : "<undefined>");
    return true;
}

/// A setter on the body: the physics-object check only.
template <typename Apply> bool BodySet(CInstance* self, Apply apply) {
    if (NoPhysicsObject(self)) return false;
    apply(PhysicsVariables(), self->physicsBody.get());
    return true;
}

/// A setter that needs the room's world; that check comes first.
template <typename Apply> bool BodySetInWorld(CInstance* self, Apply apply) {
    CPhysicsWorld* world = Rooms().Room_PhysicsWorld();
    if (world == nullptr) {
        Code_RuntimeError("Can not set any physics properties as physics has not been in this room.");
        return false;
    }
    if (NoPhysicsObject(self)) return false;
    PhysicsBodyState state;
    PhysicsVariables().Body_Read(self->physicsBody.get(), &state);
    apply(PhysicsVariables(), self->physicsBody.get(), state, world->PixelToMetreScale());
    return true;
}

/// A contact point or normal coordinate: undefined without a world, unset without the contact.
template <bool (PhysicsVariableServices::*Read)(CPhysicsWorld*, CInstance*, std::int32_t, float*, float*),
          bool axisY>
bool Contact(VarSelf self, VarIndex i, VarValue value) {
    CPhysicsWorld* world = Rooms().Room_PhysicsWorld();
    if (world == nullptr) return VarOut_Undefined(value);
    float x = 0;
    float y = 0;
    if ((PhysicsVariables().*Read)(world, self, i, &x, &y)) VarOut(value, axisY ? y : x);
    return true;
}

using State = const PhysicsBodyState&;
using P = PhysicsBodyState;
using S = PhysicsVariableServices;

template <auto Field> bool GetBodyField(VarSelf s, VarIndex, VarValue v) {
    return BodyGet(s, v, [](State b) { return static_cast<double>(b.*Field); });
}

template <auto Field> bool GetDegrees(VarSelf s, VarIndex, VarValue v) {
    return BodyGet(s, v, [](State b) { return b.*Field * kDegreesPerRadian; });
}

template <auto Field> bool GetRoomUnits(VarSelf s, VarIndex, VarValue v) {
    return BodyGetScaled(s, v, [](State b, double scale, double) { return b.*Field / scale; });
}

template <auto Field> bool GetPerStep(VarSelf s, VarIndex, VarValue v) {
    return BodyGetScaled(s, v, [](State b, double scale, double f) { return b.*Field / scale / f; });
}

template <void (S::*Set)(CPhysicsObject*, float)> bool SetNumber(VarSelf s, VarIndex, VarValue v) {
    const float n = VarIn_Float(v);
    return BodySet(s, [n](S& p, CPhysicsObject* body) { (p.*Set)(body, n); });
}

template <void (S::*Set)(CPhysicsObject*, bool)> bool SetSwitch(VarSelf s, VarIndex, VarValue v) {
    const bool on = VarIn_Number(v) > 0.5;
    return BodySet(s, [on](S& p, CPhysicsObject* body) { (p.*Set)(body, on); });
}

/// Sets one axis of the position or linear velocity in room units (per step with `perStep`),
/// keeping the other axis.
template <void (S::*Set)(CPhysicsObject*, float, float), float P::*X, float P::*Y, bool axisY,
          bool perStep = false>
bool SetAxis(VarSelf s, VarIndex, VarValue v) {
    const double n = perStep ? VarIn_Number(v) * StepsPerSecond() : VarIn_Number(v);
    return BodySetInWorld(s, [n](S& p, CPhysicsObject* body, State b, double scale) {
        const auto scaled = static_cast<float>(n * scale);
        (p.*Set)(body, axisY ? b.*X : scaled, axisY ? scaled : b.*Y);
    });
}

template <bool flagValue, auto Field> bool GetFlag(VarSelf s, VarIndex, VarValue v) {
    return BodyGet(s, v, [](State b) { return (b.*Field == flagValue) ? 1.0 : 0.0; });
}

template <std::int32_t type> bool GetIsType(VarSelf s, VarIndex, VarValue v) {
    return BodyGet(s, v, [](State b) { return b.type == type ? 1.0 : 0.0; });
}

bool GetInertia(VarSelf s, VarIndex, VarValue v) {
    return BodyGet(s, v, [](State b) {
        return b.inertia + b.mass * (b.localCentreX * b.localCentreX + b.localCentreY * b.localCentreY);
    });
}

bool GetSpeed(VarSelf s, VarIndex, VarValue v) {
    return BodyGetScaled(s, v, [](State b, double scale, double f) {
        return std::hypot(b.velocityX / scale / f, b.velocityY / scale / f);
    });
}

bool GetCollisionPoints(VarSelf s, VarIndex, VarValue v) {
    return VarOut(v, PhysicsVariables().World_CollisionPointCount(Rooms().Room_PhysicsWorld(), s));
}

constexpr auto kSetPosition = &S::Body_SetPosition;
constexpr auto kSetVelocity = &S::Body_SetLinearVelocity;

const BuiltinVariableEntry kPhysics[] = {
    {"phy_rotation", GetDegrees<&P::angle>, SetNumber<&S::Body_SetRotation>},
    {"phy_position_x", GetRoomUnits<&P::positionX>,
     SetAxis<kSetPosition, &P::positionX, &P::positionY, false>},
    {"phy_position_y", GetRoomUnits<&P::positionY>,
     SetAxis<kSetPosition, &P::positionX, &P::positionY, true>},
    {"phy_angular_velocity", GetDegrees<&P::angularVelocity>, SetNumber<&S::Body_SetAngularVelocity>},
    {"phy_linear_velocity_x", GetRoomUnits<&P::velocityX>,
     SetAxis<kSetVelocity, &P::velocityX, &P::velocityY, false>},
    {"phy_linear_velocity_y", GetRoomUnits<&P::velocityY>,
     SetAxis<kSetVelocity, &P::velocityX, &P::velocityY, true>},
    {"phy_speed_x", GetPerStep<&P::velocityX>,
     SetAxis<kSetVelocity, &P::velocityX, &P::velocityY, false, true>},
    {"phy_speed_y", GetPerStep<&P::velocityY>,
     SetAxis<kSetVelocity, &P::velocityX, &P::velocityY, true, true>},
    {"phy_angular_damping", GetBodyField<&P::angularDamping>, SetNumber<&S::Body_SetAngularDamping>},
    {"phy_linear_damping", GetBodyField<&P::linearDamping>, SetNumber<&S::Body_SetLinearDamping>},
    {"phy_bullet", GetFlag<true, &P::bullet>, SetSwitch<&S::Body_SetBullet>},
    {"phy_fixed_rotation", GetFlag<true, &P::fixedRotation>, SetSwitch<&S::Body_SetFixedRotation>},
    {"phy_active", GetFlag<true, &P::active>, SetSwitch<&S::Body_SetActive>},
    {"phy_mass", GetBodyField<&P::mass>, nullptr},
    {"phy_inertia", GetInertia, nullptr},
    {"phy_com_x", GetRoomUnits<&P::worldCentreX>, nullptr},
    {"phy_com_y", GetRoomUnits<&P::worldCentreY>, nullptr},
    {"phy_speed", GetSpeed, nullptr},
    {"phy_dynamic", GetIsType<2>, nullptr},
    {"phy_kinematic", GetIsType<1>, nullptr},
    {"phy_sleeping", GetFlag<false, &P::awake>, nullptr},
    {"phy_position_xprevious", GetRoomUnits<&P::previousX>, nullptr},
    {"phy_position_yprevious", GetRoomUnits<&P::previousY>, nullptr},
    {"phy_collision_points", GetCollisionPoints, nullptr},
    {"phy_collision_x", Contact<&S::World_CollisionPoint, false>, nullptr},
    {"phy_collision_y", Contact<&S::World_CollisionPoint, true>, nullptr},
    {"phy_col_normal_x", Contact<&S::World_CollisionNormal, false>, nullptr},
    {"phy_col_normal_y", Contact<&S::World_CollisionNormal, true>, nullptr},
};

} // namespace

void InstanceVariables_RegisterPhysics() {
    BuiltinVariables_Register(kPhysics);
}

} // namespace vornak
