/*
 * Sorts objects that appear in collision pairs into 32 category bits and builds the mask of bits
 * each slot collides with. CategoryForObject counts the object's pairs, climbs to an ancestor with
 * the same count, finds or claims a slot for it and links the masks. Links depend on the order in
 * which objects arrive, since a mask can only take the bit of a partner that already holds a slot.
 */
#include "engine/physics/world/physics_categories.h"

#include <string>

#include "engine/core/report/error_report.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"

namespace vornak {

namespace {

/// Calls `visit` with each partner of the object in pair-table order.
template <class Visit> void ForEachPartner(std::int32_t objectIndex, Visit&& visit) {
    // A pair of an object with itself matches the first test only, so it is visited once, with the
    // object as its own partner.
    for (const PhysicsCollisionPair& pair : ObjectLists_PhysicsPairs()) {
        std::int32_t partner = -1;
        if (pair.first == objectIndex) {
            partner = pair.second;
        } else if (pair.second == objectIndex) {
            partner = pair.first;
        } else {
            continue;
        }
        if (partner != -1) visit(partner);
    }
}

} // namespace

// Counts list entries, not distinct partners, so a pair listed twice counts as two.
std::int32_t PhysicsCategories_PairCount(std::int32_t objectIndex) {
    std::int32_t count = 0;
    ForEachPartner(objectIndex, [&](std::int32_t) { ++count; });
    return count;
}

std::int32_t PhysicsCategories::CategoryRepresentative(std::int32_t objectIndex,
                                                       std::int32_t pairCount) const {
    std::int32_t current = objectIndex;
    for (;;) {
        const CObject* object = Object_Get(current);
        // The climb ends at the topmost existing parent with an equal count: with counts 3, 3 and
        // 5 up the chain, the middle object is returned.
        if (object == nullptr || object->parentIndex < 0 || !Object_Exists(object->parentIndex)) break;
        if (PhysicsCategories_PairCount(object->parentIndex) != pairCount) break;
        current = object->parentIndex;
    }
    return current;
}

std::int32_t PhysicsCategories::FindOrAddCategory(std::int32_t objectIndex) {
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        if (m_slots[static_cast<std::size_t>(slot)].objectIndex == objectIndex) return slot;
    }
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        CollisionCategory& category = m_slots[static_cast<std::size_t>(slot)];
        if (category.objectIndex != -1) continue;
        // The bit follows from the slot number, so slot 5 gets 0x20. The mask starts empty and is
        // filled by CategoryForObject.
        category = CollisionCategory{objectIndex, 1u << slot, 0};
        return slot;
    }
    const CObject* object = Object_Get(objectIndex);
    const std::string message = "Unable to assign a collision category for object " +
                                (object != nullptr ? object->name : std::string()) +
                                ".\nConsider using parenting to reduce collision overheads where possible.";
    Error_Show(message.c_str(), false);
    return -1;
}

std::int32_t PhysicsCategories::CategoryForObject(std::int32_t objectIndex) {
    const std::int32_t pairCount = PhysicsCategories_PairCount(objectIndex);
    // Leaves before a slot is claimed, so objects without pairs use up none of the 32.
    if (pairCount == 0) return -1;
    const std::int32_t slot = FindOrAddCategory(CategoryRepresentative(objectIndex, pairCount));
    if (slot == -1) return -1;
    CollisionCategory& own = m_slots[static_cast<std::size_t>(slot)];
    ForEachPartner(objectIndex, [&](std::int32_t partner) {
        // Partners without a slot yet are linked when their own first body is made.
        for (CollisionCategory& other : m_slots) {
            if (other.objectIndex != partner) continue;
            // Both sides are updated, as the partner was set up earlier. With own slot 2 and
            // partner slot 0, own gains bit 1 and the partner gains bit 4; repeating it changes
            // nothing.
            own.mask |= other.categoryBit;
            other.mask |= own.categoryBit;
        }
    });
    return slot;
}

} // namespace vornak
