#include "engine/physics/world/physics_joint.h"

#include <limits>

#include "engine/physics/world/physics_angles.h"
#include "engine/physics/world/physics_world.h"

namespace vornak {

namespace {

template <class Joint> Joint* As(b2Joint* joint) {
    return static_cast<Joint*>(joint);
}

/// A distance joint without a spring holds its length rigidly; with one it swings freely
/// between no length and any length around its rest length (Box2D 2.4 only runs the spring
/// while the two limits differ). The minimum goes first: each limit is clamped by the other.
void SetDistanceLimits(b2DistanceJoint* joint, bool spring) {
    joint->SetMinLength(0);
    joint->SetMaxLength(spring ? std::numeric_limits<float>::max() : joint->GetLength());
    if (!spring) joint->SetMinLength(joint->GetLength());
}

} // namespace

CPhysicsJoint::CPhysicsJoint(PhysicsWorld* world, b2Joint* joint, std::int32_t id, PhysicsJointKind kind)
    : m_world(world), m_joint(joint), m_id(id), m_kind(kind) {}

void CPhysicsJoint::EnableMotor(bool enable) {
    switch (m_kind) {
    case PhysicsJointKind::Revolute:
        As<b2RevoluteJoint>(m_joint)->EnableMotor(enable);
        break;
    case PhysicsJointKind::Prismatic:
        As<b2PrismaticJoint>(m_joint)->EnableMotor(enable);
        break;
    case PhysicsJointKind::Wheel:
        As<b2WheelJoint>(m_joint)->EnableMotor(enable);
        break;
    default:
        break;
    }
}

void CPhysicsJoint::SetSpring(float frequency, float dampingRatio) {
    m_frequency = frequency;
    m_dampingRatio = dampingRatio;
    b2Body* a = m_joint->GetBodyA();
    b2Body* b = m_joint->GetBodyB();
    float stiffness = 0, damping = 0;
    if (m_kind == PhysicsJointKind::Weld) {
        b2AngularStiffness(stiffness, damping, frequency, dampingRatio, a, b);
    } else {
        b2LinearStiffness(stiffness, damping, frequency, dampingRatio, a, b);
    }
    switch (m_kind) {
    case PhysicsJointKind::Distance: {
        auto* distance = As<b2DistanceJoint>(m_joint);
        distance->SetStiffness(stiffness);
        distance->SetDamping(damping);
        SetDistanceLimits(distance, frequency > 0);
        break;
    }
    case PhysicsJointKind::Wheel:
        As<b2WheelJoint>(m_joint)->SetStiffness(stiffness);
        As<b2WheelJoint>(m_joint)->SetDamping(damping);
        break;
    case PhysicsJointKind::Weld:
        As<b2WeldJoint>(m_joint)->SetStiffness(stiffness);
        As<b2WeldJoint>(m_joint)->SetDamping(damping);
        break;
    default:
        break;
    }
}

float CPhysicsJoint::GetValue(JointValueCode code, const PhysicsJointUnits& units) const {
    using K = PhysicsJointKind;
    using C = JointValueCode;
    const K kind = m_kind;
    b2Joint* joint = m_joint;
    switch (code) {
    case C::Anchor1X:
        return joint->GetAnchorA().x / units.scale;
    case C::Anchor1Y:
        return joint->GetAnchorA().y / units.scale;
    case C::Anchor2X:
        return joint->GetAnchorB().x / units.scale;
    case C::Anchor2Y:
        return joint->GetAnchorB().y / units.scale;
    case C::ReactionForceX:
        return joint->GetReactionForce(units.inverseStep).x;
    case C::ReactionForceY:
        return joint->GetReactionForce(units.inverseStep).y;
    case C::ReactionTorque:
        return joint->GetReactionTorque(units.inverseStep);
    case C::MotorSpeed:
        if (kind == K::Revolute) return As<b2RevoluteJoint>(joint)->GetMotorSpeed();
        if (kind == K::Prismatic) return As<b2PrismaticJoint>(joint)->GetMotorSpeed();
        if (kind == K::Wheel) return As<b2WheelJoint>(joint)->GetMotorSpeed();
        return 0;
    case C::Angle:
        if (kind == K::Revolute) return As<b2RevoluteJoint>(joint)->GetJointAngle();
        if (kind == K::Weld) return As<b2WeldJoint>(joint)->GetReferenceAngle();
        return 0;
    case C::MotorTorque:
        if (kind == K::Revolute) return As<b2RevoluteJoint>(joint)->GetMotorTorque(units.inverseStep);
        if (kind == K::Wheel) return As<b2WheelJoint>(joint)->GetMotorTorque(units.inverseStep);
        return 0;
    case C::MaxMotorTorque:
        if (kind == K::Revolute) return As<b2RevoluteJoint>(joint)->GetMaxMotorTorque();
        if (kind == K::Wheel) return As<b2WheelJoint>(joint)->GetMaxMotorTorque();
        return 0;
    case C::Translation:
        if (kind == K::Prismatic) return As<b2PrismaticJoint>(joint)->GetJointTranslation() / units.scale;
        if (kind == K::Wheel) return As<b2WheelJoint>(joint)->GetJointTranslation() / units.scale;
        return 0;
    case C::Speed:
        if (kind == K::Prismatic) return As<b2PrismaticJoint>(joint)->GetJointSpeed();
        if (kind == K::Wheel) return As<b2WheelJoint>(joint)->GetJointLinearSpeed();
        return 0;
    case C::MotorForce:
        return kind == K::Prismatic ? As<b2PrismaticJoint>(joint)->GetMotorForce(units.inverseStep) : 0;
    case C::MaxMotorForce:
        return kind == K::Prismatic ? As<b2PrismaticJoint>(joint)->GetMaxMotorForce() : 0;
    case C::Length1:
        if (kind == K::Distance) return As<b2DistanceJoint>(joint)->GetLength() / units.scale;
        if (kind == K::Pulley) return As<b2PulleyJoint>(joint)->GetLengthA() / units.scale;
        return 0;
    case C::Length2:
        return kind == K::Pulley ? As<b2PulleyJoint>(joint)->GetLengthB() / units.scale : 0;
    case C::DampingRatio:
    case C::Frequency:
        if (kind != K::Distance && kind != K::Wheel && kind != K::Weld) return 0;
        return code == C::Frequency ? m_frequency : m_dampingRatio;
    case C::LowerAngleLimit:
        return kind == K::Revolute ? As<b2RevoluteJoint>(joint)->GetLowerLimit() * kPhysicsRadiansToDegrees
                                   : 0;
    case C::UpperAngleLimit:
        return kind == K::Revolute ? As<b2RevoluteJoint>(joint)->GetUpperLimit() * kPhysicsRadiansToDegrees
                                   : 0;
    case C::LimitEnabled:
        return kind == K::Revolute && As<b2RevoluteJoint>(joint)->IsLimitEnabled() ? 1 : 0;
    case C::RopeMaxLength:
        return kind == K::Rope ? As<b2DistanceJoint>(joint)->GetMaxLength() / units.scale : 0;
    case C::MaxTorque:
        return kind == K::Friction ? As<b2FrictionJoint>(joint)->GetMaxTorque() : 0;
    case C::MaxForce:
        return kind == K::Friction ? As<b2FrictionJoint>(joint)->GetMaxForce() : 0;
    }
    return 0;
}

void CPhysicsJoint::SetValue(JointValueCode code, float value) {
    using K = PhysicsJointKind;
    using C = JointValueCode;
    const K kind = m_kind;
    b2Joint* joint = m_joint;
    switch (code) {
    case C::MotorSpeed:
        if (kind == K::Revolute) As<b2RevoluteJoint>(joint)->SetMotorSpeed(value);
        if (kind == K::Prismatic) As<b2PrismaticJoint>(joint)->SetMotorSpeed(value);
        if (kind == K::Wheel) {
            joint->GetBodyA()->SetAwake(true);
            joint->GetBodyB()->SetAwake(true);
            As<b2WheelJoint>(joint)->SetMotorSpeed(value);
        }
        break;
    case C::MaxMotorTorque:
        if (kind == K::Revolute) As<b2RevoluteJoint>(joint)->SetMaxMotorTorque(value);
        if (kind == K::Wheel) As<b2WheelJoint>(joint)->SetMaxMotorTorque(value);
        break;
    case C::MaxMotorForce:
        if (kind == K::Prismatic) As<b2PrismaticJoint>(joint)->SetMaxMotorForce(value);
        break;
    case C::Length1:
        if (kind == K::Distance) {
            As<b2DistanceJoint>(joint)->SetLength(value);
            SetDistanceLimits(As<b2DistanceJoint>(joint), m_frequency > 0);
        }
        break;
    case C::DampingRatio:
        if (kind == K::Distance || kind == K::Wheel || kind == K::Weld) SetSpring(m_frequency, value);
        break;
    case C::Frequency:
        if (kind == K::Distance || kind == K::Wheel || kind == K::Weld) SetSpring(value, m_dampingRatio);
        break;
    case C::LowerAngleLimit:
    case C::UpperAngleLimit:
        if (kind == K::Revolute) {
            auto* revolute = As<b2RevoluteJoint>(joint);
            const float angle = value * kDegreesToRadians;
            const float lower = code == C::LowerAngleLimit ? angle : revolute->GetLowerLimit();
            const float upper = code == C::UpperAngleLimit ? angle : revolute->GetUpperLimit();
            if (Physics_Check(lower <= upper, "lower <= upper")) revolute->SetLimits(lower, upper);
        }
        break;
    case C::LimitEnabled:
        if (kind == K::Revolute) As<b2RevoluteJoint>(joint)->EnableLimit(value > 0.5f);
        break;
    case C::RopeMaxLength:
        if (kind == K::Rope) {
            As<b2DistanceJoint>(joint)->SetMaxLength(value);
            As<b2DistanceJoint>(joint)->SetLength(value);
        }
        break;
    case C::MaxTorque:
        if (kind == K::Friction && Physics_Check(value >= 0, "b2IsValid(torque) && torque >= 0.0f"))
            As<b2FrictionJoint>(joint)->SetMaxTorque(value);
        break;
    case C::MaxForce:
        if (kind == K::Friction && Physics_Check(value >= 0, "b2IsValid(force) && force >= 0.0f"))
            As<b2FrictionJoint>(joint)->SetMaxForce(value);
        break;
    default:
        break;
    }
}

} // namespace vornak
