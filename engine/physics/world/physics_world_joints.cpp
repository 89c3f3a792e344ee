/*
 * Builds the Box2D joints that tie two of the world's bodies together. Each creator fills a
 * definition on the stack, then passes it to one shared step that wakes the bodies and records the
 * joint, and the record's id goes back to the caller. Where Box2D would stop the program on a bad
 * value or joint type, the creator tests it first and answers -1 instead. Joints with a spring get
 * their frequency and damping only after the record exists.
 */
#include "engine/physics/world/physics_angles.h"
#include "engine/physics/world/physics_body.h"
#include "engine/physics/world/physics_joint.h"
#include "engine/physics/world/physics_world.h"

namespace vornak {

namespace {

/// Wakes both bodies, records the joint and answers its id, or -1 when the table refused it.
CPhysicsJoint* Record(PhysicsWorld* world, b2JointDef& definition, PhysicsJointKind kind, bool collide) {
    // Creating a joint does not wake bodies in Box2D, so a sleeping pair would ignore it until
    // something else disturbed them. Both body pointers are dereferenced here, so every creator
    // must have set them, through Initialize or by hand.
    definition.bodyA->SetAwake(true);
    definition.bodyB->SetAwake(true);
    // Set here for all kinds, so a creator need not fill it in; anything it had put there is
    // overwritten.
    definition.collideConnected = collide;
    return PhysicsJoint_Create(world, definition, kind);
}

// Turns a null record into -1, which lets the creators pass on the result of Record without
// testing it.
std::int32_t IdOf(const CPhysicsJoint* record) {
    return record != nullptr ? record->Id() : -1;
}

/// A joint with a spring gets its frequency and damping ratio turned into Box2D's terms.
std::int32_t WithSpring(CPhysicsJoint* record, float frequency, float dampingRatio) {
    // The spring is set on the finished record, not in the definition, so a refused joint has to
    // be skipped here.
    if (record != nullptr) record->SetSpring(frequency, dampingRatio);
    return IdOf(record);
}

// Reads the type through the pointer, so the joint must not be null.
bool Gearable(const b2Joint* joint) {
    return joint->GetType() == e_revoluteJoint || joint->GetType() == e_prismaticJoint;
}

} // namespace

// Initialize takes world anchors and makes their present distance the joint's length. The spring
// is set with frequency and damping of zero.
std::int32_t PhysicsWorld::CreateDistanceJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor1, b2Vec2 anchor2,
                                               bool collide) {
    b2DistanceJointDef definition;
    definition.Initialize(a.Body(), b.Body(), anchor1, anchor2);
    return WithSpring(Record(this, definition, PhysicsJointKind::Distance, collide), 0, 0);
}

std::int32_t PhysicsWorld::CreateRopeJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor1, b2Vec2 anchor2,
                                           float maxLength, bool collide) {
    // Box2D 2.4 has no rope: a distance joint without a spring that only limits the longest length.
    b2DistanceJointDef definition;
    // Filled by hand because Initialize would derive the length from the present distance of the
    // anchors. The world anchors are converted with the bodies' present transforms, so they stick
    // to the points they cover now.
    definition.bodyA = a.Body();
    definition.bodyB = b.Body();
    definition.localAnchorA = a.Body()->GetLocalPoint(anchor1);
    definition.localAnchorB = b.Body()->GetLocalPoint(anchor2);
    // With no least length the anchors may come together freely; at a maxLength of 5 they can be 0
    // to 5 units apart.
    definition.minLength = 0;
    definition.maxLength = maxLength;
    definition.length = maxLength;
    return IdOf(Record(this, definition, PhysicsJointKind::Rope, collide));
}

std::int32_t PhysicsWorld::CreateRevoluteJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor,
                                               float lowerDegrees, float upperDegrees, bool enableLimit,
                                               float maxMotorTorque, float motorSpeed, bool enableMotor,
                                               bool collide) {
    b2RevoluteJointDef definition;
    // Initialize also stores the present angle between the bodies as the reference, so the limits
    // count from the pose at creation: -45 and 45 allow an eighth of a turn either way.
    definition.Initialize(a.Body(), b.Body(), anchor);
    definition.enableLimit = enableLimit;
    definition.lowerAngle = lowerDegrees * kDegreesToRadians;
    definition.upperAngle = upperDegrees * kDegreesToRadians;
    definition.enableMotor = enableMotor;
    // Passed on without conversion, so unlike the limits it is in radians per second.
    definition.motorSpeed = motorSpeed;
    definition.maxMotorTorque = maxMotorTorque;
    return IdOf(Record(this, definition, PhysicsJointKind::Revolute, collide));
}

std::int32_t PhysicsWorld::CreatePrismaticJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor, b2Vec2 axis,
                                                float lowerTranslation, float upperTranslation,
                                                bool enableLimit, float maxMotorForce, float motorSpeed,
                                                bool enableMotor, bool collide) {
    b2PrismaticJointDef definition;
    // The axis is given in world terms and kept relative to the first body, so it turns with that
    // body. Both bodies share one anchor, so the translation starts at zero and the limits count
    // from there.
    definition.Initialize(a.Body(), b.Body(), anchor, axis);
    definition.enableLimit = enableLimit;
    definition.lowerTranslation = lowerTranslation;
    definition.upperTranslation = upperTranslation;
    definition.enableMotor = enableMotor;
    definition.maxMotorForce = maxMotorForce;
    definition.motorSpeed = motorSpeed;
    return IdOf(Record(this, definition, PhysicsJointKind::Prismatic, collide));
}

std::int32_t PhysicsWorld::CreatePulleyJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 groundAnchor1,
                                             b2Vec2 groundAnchor2, b2Vec2 localAnchor1, b2Vec2 localAnchor2,
                                             float ratio, bool collide) {
    // Box2D's own check of the ratio would stop the program.
    a.Body()->SetAwake(true);
    b.Body()->SetAwake(true);
    // This has to come before Initialize, which asserts the same condition. A ratio of 0 is
    // reported and refused, but the bodies have been woken by then.
    if (!Physics_Check(ratio > b2_epsilon, "ratio > b2_epsilon")) return -1;
    b2PulleyJointDef definition;
    // Initialize expects world points, so the local anchors are converted first. It also measures
    // both rope lengths from the present positions, which fixes the total length the pulley keeps.
    definition.Initialize(a.Body(), b.Body(), groundAnchor1, groundAnchor2,
                          a.Body()->GetWorldPoint(localAnchor1), b.Body()->GetWorldPoint(localAnchor2),
                          ratio);
    return IdOf(Record(this, definition, PhysicsJointKind::Pulley, collide));
}

std::int32_t PhysicsWorld::CreateWheelJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor, b2Vec2 axis,
                                            bool enableMotor, float maxMotorTorque, float motorSpeed,
                                            float frequency, float dampingRatio, bool collide) {
    b2WheelJointDef definition;
    definition.Initialize(a.Body(), b.Body(), anchor, axis);
    definition.enableMotor = enableMotor;
    definition.maxMotorTorque = maxMotorTorque;
    definition.motorSpeed = motorSpeed;
    // The frequency and damping ratio act on the suspension along the axis; the motor drives the
    // rotation.
    return WithSpring(Record(this, definition, PhysicsJointKind::Wheel, collide), frequency, dampingRatio);
}

std::int32_t PhysicsWorld::CreateGearJoint(PhysicsBody& a, PhysicsBody& b, b2Joint* joint1, b2Joint* joint2,
                                           float ratio) {
    a.Body()->SetAwake(true);
    b.Body()->SetAwake(true);
    // Box2D asserts these two types, so any other is refused first. This refusal is not reported
    // through Physics_Check, and both joints must be non-null.
    if (!Gearable(joint1) || !Gearable(joint2)) return -1;
    b2GearJointDef definition;
    // Box2D takes the geared bodies from the two joints, but Record still needs these pointers to
    // wake the pair.
    definition.bodyA = a.Body();
    definition.bodyB = b.Body();
    definition.joint1 = joint1;
    definition.joint2 = joint2;
    definition.ratio = ratio;
    return IdOf(Record(this, definition, PhysicsJointKind::Gear, false));
}

std::int32_t PhysicsWorld::CreateWeldJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor,
                                           float referenceDegrees, float frequency, float dampingRatio,
                                           bool collide) {
    b2WeldJointDef definition;
    definition.Initialize(a.Body(), b.Body(), anchor);
    // Must follow Initialize, which stores the present angle between the bodies here. The sign is
    // flipped as well: 90 degrees becomes about -1.57 radians.
    definition.referenceAngle = -referenceDegrees * kDegreesToRadians;
    return WithSpring(Record(this, definition, PhysicsJointKind::Weld, collide), frequency, dampingRatio);
}

std::int32_t PhysicsWorld::CreateFrictionJoint(PhysicsBody& a, PhysicsBody& b, b2Vec2 anchor, float maxForce,
                                               float maxTorque, bool collide) {
    a.Body()->SetAwake(true);
    b.Body()->SetAwake(true);
    // The force is tested first, so when both values are negative only the force is reported. NaN
    // fails the comparison too and is refused.
    if (!Physics_Check(maxForce >= 0, "b2IsValid(force) && force >= 0.0f") ||
        !Physics_Check(maxTorque >= 0, "b2IsValid(torque) && torque >= 0.0f"))
        return -1;
    b2FrictionJointDef definition;
    definition.Initialize(a.Body(), b.Body(), anchor);
    definition.maxForce = maxForce;
    definition.maxTorque = maxTorque;
    return IdOf(Record(this, definition, PhysicsJointKind::Friction, collide));
}

} // namespace vornak
