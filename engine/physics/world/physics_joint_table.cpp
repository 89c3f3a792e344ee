#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/world/physics_joint.h"
#include "engine/physics/world/physics_world.h"

namespace vornak {

namespace {

struct JointTable {
    std::unordered_map<std::int32_t, std::unique_ptr<CPhysicsJoint>> records;
    std::int32_t lastId = 0;
};

JointTable& JointRecords() {
    static JointTable table;
    return table;
}

/// The gear joints that drive `joint`; they must go before it.
std::vector<std::int32_t> GearsOver(b2World& world, const b2Joint* joint) {
    std::vector<std::int32_t> ids;
    if (joint->GetType() != e_revoluteJoint && joint->GetType() != e_prismaticJoint) return ids;
    for (b2Joint* other = world.GetJointList(); other != nullptr; other = other->GetNext()) {
        if (other->GetType() != e_gearJoint) continue;
        auto* gear = static_cast<b2GearJoint*>(other);
        if (gear->GetJoint1() != joint && gear->GetJoint2() != joint) continue;
        if (const CPhysicsJoint* record = PhysicsJoint_FindByEngineJoint(gear)) ids.push_back(record->Id());
    }
    return ids;
}

} // namespace

CPhysicsJoint* PhysicsJoint_Create(PhysicsWorld* world, const b2JointDef& definition, PhysicsJointKind kind) {
    if (!Physics_Check(!world->Engine().IsLocked(), "IsLocked() == false")) return nullptr;
    b2Joint* joint = world->Engine().CreateJoint(&definition);
    JointTable& table = JointRecords();
    const std::int32_t id = ++table.lastId;
    auto record = std::make_unique<CPhysicsJoint>(world, joint, id, kind);
    joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(record.get());
    return table.records.emplace(id, std::move(record)).first->second.get();
}

CPhysicsJoint* PhysicsJoint_Find(std::int32_t id) {
    const auto it = JointRecords().records.find(id);
    return it != JointRecords().records.end() ? it->second.get() : nullptr;
}

CPhysicsJoint* PhysicsJoint_FindByEngineJoint(const b2Joint* joint) {
    // Only joints made through the table carry user data, and it is their record.
    return reinterpret_cast<CPhysicsJoint*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
}

bool PhysicsJoint_Delete(std::int32_t id) {
    CPhysicsJoint* record = PhysicsJoint_Find(id);
    if (record == nullptr) return false;
    b2World& world = record->World()->Engine();
    if (!Physics_Check(!world.IsLocked(), "IsLocked() == false")) return false;
    for (std::int32_t gear : GearsOver(world, record->Joint()))
        PhysicsJoint_Delete(gear);
    world.DestroyJoint(record->Joint());
    JointRecords().records.erase(id);
    return true;
}

void PhysicsJoint_DeleteAttached(b2Body* body) {
    // Each deletion may take further joints of the body with it (gears), so start over each time.
    for (;;) {
        const CPhysicsJoint* record = nullptr;
        for (b2JointEdge* edge = body->GetJointList(); edge != nullptr && record == nullptr;
             edge = edge->next)
            record = PhysicsJoint_FindByEngineJoint(edge->joint);
        if (record == nullptr || !PhysicsJoint_Delete(record->Id())) return;
    }
}

void PhysicsJoint_DeleteAllOf(const PhysicsWorld* world) {
    std::vector<std::int32_t> ids;
    for (const auto& [id, record] : JointRecords().records) {
        if (record->World() == world) ids.push_back(id);
    }
    for (std::int32_t id : ids)
        PhysicsJoint_Delete(id);
}

} // namespace vornak
