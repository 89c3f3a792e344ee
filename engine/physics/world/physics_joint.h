#pragma once

#include <cstdint>

#include <box2d/box2d.h>

/// Joint records: a global id per engine joint, the value codes scripts read and write, and the
/// table that outlives rooms. Main thread only.
namespace vornak {

class PhysicsWorld;

/// The kinds as scripts number them. The rope is ours: Box2D builds it as a distance joint.
enum class PhysicsJointKind : std::int32_t {
    Revolute = 1,
    Prismatic = 2,
    Distance = 3,
    Pulley = 4,
    Gear = 6,
    Wheel = 7,
    Weld = 8,
    Friction = 9,
    Rope = 10,
};

/// The codes of the value built-ins.
enum class JointValueCode : std::int32_t {
    Anchor1X = 0,
    Anchor1Y,
    Anchor2X,
    Anchor2Y,
    ReactionForceX,
    ReactionForceY,
    ReactionTorque,
    MotorSpeed,
    Angle,
    MotorTorque,
    MaxMotorTorque,
    Translation,
    Speed,
    MotorForce,
    MaxMotorForce,
    Length1,
    Length2,
    DampingRatio,
    Frequency,
    LowerAngleLimit,
    UpperAngleLimit,
    LimitEnabled,
    RopeMaxLength,
    MaxTorque,
    MaxForce,
};

/// What lengths and motor readings are converted by: the current room's world scale and the
/// inverse time step the engine reports at.
struct PhysicsJointUnits {
    float scale = 1;
    float inverseStep = 1;
};

class CPhysicsJoint {
  public:
    CPhysicsJoint(PhysicsWorld* world, b2Joint* joint, std::int32_t id, PhysicsJointKind kind);

    PhysicsWorld* World() const { return m_world; }
    b2Joint* Joint() const { return m_joint; }
    std::int32_t Id() const { return m_id; }
    PhysicsJointKind Kind() const { return m_kind; }

    /// Revolute, prismatic and wheel joints only.
    void EnableMotor(bool enable);
    /// Zero for codes the kind does not answer.
    float GetValue(JointValueCode code, const PhysicsJointUnits& units) const;
    /// Codes the kind does not take change nothing; a failed engine check refuses the change.
    void SetValue(JointValueCode code, float value);

    /// Box2D 2.4 springs take stiffness and damping: the frequency and damping ratio scripts give
    /// are kept here (getters answer them) and turned into those whenever either changes.
    void SetSpring(float frequency, float dampingRatio);
    float Frequency() const { return m_frequency; }
    float DampingRatio() const { return m_dampingRatio; }

  private:
    PhysicsWorld* m_world;
    b2Joint* m_joint;
    std::int32_t m_id;
    PhysicsJointKind m_kind;
    float m_frequency = 0;
    float m_dampingRatio = 0;
};

/// Creates the engine joint, gives it the next id (the first is 1; ids are never reused) and
/// records it. Null (reported) when the world is inside a step.
CPhysicsJoint* PhysicsJoint_Create(PhysicsWorld* world, const b2JointDef& definition, PhysicsJointKind kind);
CPhysicsJoint* PhysicsJoint_Find(std::int32_t id);
/// The record of an engine joint made through the table, or null.
CPhysicsJoint* PhysicsJoint_FindByEngineJoint(const b2Joint* joint);
/// Destroys the engine joint with its record, in the world that made it (another room's world
/// would not hold it), and first every gear joint over it (a gear left over a destroyed joint
/// would read freed memory). False when the id names no joint.
bool PhysicsJoint_Delete(std::int32_t id);
/// Deletes the records of every joint attached to the body, destroying their engine joints.
void PhysicsJoint_DeleteAttached(b2Body* body);
/// Deletes the records of every joint of a world that is going away.
void PhysicsJoint_DeleteAllOf(const PhysicsWorld* world);

} // namespace vornak
