/*
 * Gathers contacts into one record per fixture pair and gives them back newest first. The listener
 * passes Box2D's callbacks to the world, while the stack merges repeated recordings of a pair,
 * which it finds through a hash index over its records. The record count decides which records are
 * live, so index slots may outlast the records they name.
 */
#include "engine/physics/world/physics_contacts.h"

#include <algorithm>

#include "engine/core/report/console.h"
#include "engine/physics/world/physics_world.h"

namespace vornak {

void PhysicsContactRecord::AppendManifold(const b2Manifold& manifold, const WorldManifold& world) {
    if (manifoldCount >= kMaxManifolds) {
        DebugConsole().Output("WARNING: Too many manifolds in collision\n");
        return;
    }
    manifolds[manifoldCount] = manifold;
    worldManifolds[manifoldCount] = world;
    ++manifoldCount;
}

// A Box2D manifold holds at most two points, so eight recordings give at most 16.
std::int32_t PhysicsContactRecord::PointCount() const {
    std::int32_t points = 0;
    for (std::int32_t i = 0; i < manifoldCount; ++i)
        points += manifolds[i].pointCount;
    return points;
}

namespace {

bool SamePair(const PhysicsContactRecord& record, const b2Fixture* a, const b2Fixture* b) {
    return (record.fixtureA == a && record.fixtureB == b) || (record.fixtureA == b && record.fixtureB == a);
}

/// The pair's first slot in an index of `size` (a power of two) slots; either order gives the same.
std::size_t FirstSlot(const b2Fixture* a, const b2Fixture* b, std::size_t size) {
    const auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
    // The exclusive or makes the key independent of fixture order. The multiplication spreads the
    // address bits, and the upper half is used because the low bits of aligned addresses vary
    // little.
    const std::uint64_t key = static_cast<std::uint64_t>(x ^ y) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(key >> 32) & (size - 1);
}

} // namespace

// The first block backs the initial capacity of ten, so the first Add needs no growth.
PhysicsContactStack::PhysicsContactStack() {
    m_blocks.push_back(std::make_unique<PhysicsContactRecord[]>(kGrowth));
}

PhysicsContactRecord* PhysicsContactStack::Find(const b2Fixture* a, const b2Fixture* b) const {
    if (m_index.empty()) return nullptr;
    const std::size_t mask = m_index.size() - 1;
    for (std::size_t slot = FirstSlot(a, b, m_index.size()); m_index[slot] != -1; slot = (slot + 1) & mask) {
        const std::int32_t i = m_index[slot];
        // A slot may name a popped record, or one since refilled for another pair. The count test
        // rejects the first and the pair test the second, and probing goes on.
        if (i < m_count && SamePair(Record(i), a, b)) return &Record(i);
    }
    return nullptr;
}

void PhysicsContactStack::IndexRecord(std::int32_t index) {
    const auto wanted = static_cast<std::size_t>(m_capacity) * 2;
    if (m_index.size() < wanted) {
        std::size_t size = 32;
        while (size < wanted)
            size *= 2;
        m_index.assign(size, -1);
        // Files the earlier records again, since their slots depend on the index size. The nested
        // calls find the index large enough and do not resize. Capacity 10 wants 20 slots and gets
        // 32; capacity 20 wants 40 and gets 64.
        for (std::int32_t i = 0; i < index; ++i)
            IndexRecord(i);
    }
    const std::size_t mask = m_index.size() - 1;
    const PhysicsContactRecord& record = Record(index);
    std::size_t slot = FirstSlot(record.fixtureA, record.fixtureB, m_index.size());
    while (m_index[slot] != -1)
        slot = (slot + 1) & mask;
    m_index[slot] = index;
    m_indexInUse = true;
}

void PhysicsContactStack::Add(b2Fixture* a, b2Fixture* b, const b2Manifold& manifold,
                              const PhysicsContactRecord::WorldManifold& world) {
    if (m_count == 0 && m_indexInUse) {
        std::fill(m_index.begin(), m_index.end(), -1);
        m_indexInUse = false;
    }
    if (PhysicsContactRecord* record = Find(a, b)) {
        record->AppendManifold(manifold, world);
        return;
    }
    if (m_count == m_capacity) {
        // With ten records in use, this adds block 1, and record 10 becomes its item 0. It must
        // come before Record(m_count) is taken.
        m_blocks.push_back(std::make_unique<PhysicsContactRecord[]>(kGrowth));
        m_capacity += kGrowth;
    }
    PhysicsContactRecord& record = Record(m_count);
    record.manifoldCount = 1;
    record.fixtureA = a;
    record.fixtureB = b;
    record.manifolds[0] = manifold;
    record.worldManifolds[0] = world;
    // Comes last because filing reads the fixtures from the record.
    IndexRecord(m_count++);
}

// The index is left alone, and manifolds in the caller's record beyond the copied count keep their
// old contents.
bool PhysicsContactStack::Pop(PhysicsContactRecord* record) {
    if (m_count == 0) return false;
    // Only the recorded manifolds are copied: the full arrays are most of the record.
    const PhysicsContactRecord& top = Record(--m_count);
    record->manifoldCount = top.manifoldCount;
    record->fixtureA = top.fixtureA;
    record->fixtureB = top.fixtureB;
    std::copy(top.manifolds, top.manifolds + top.manifoldCount, record->manifolds);
    std::copy(top.worldManifolds, top.worldManifolds + top.manifoldCount, record->worldManifolds);
    return true;
}

// The record stays on the stack, so a popped record can carry a null fixture. A new fixture at the
// same address then starts its own record instead of joining the old one.
void PhysicsContactStack::Forget(const b2Fixture* fixture) {
    for (std::int32_t i = 0; i < m_count; ++i) {
        PhysicsContactRecord& record = Record(i);
        if (record.fixtureA == fixture) record.fixtureA = nullptr;
        if (record.fixtureB == fixture) record.fixtureB = nullptr;
    }
}

void CRunnerContactListener::BeginContact(b2Contact* contact) {
    // Box2D does not solve sensor contacts, so PostSolve never reports them and this is where they
    // are caught.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
        m_world->AddContact(contact);
}

// Box2D calls this for each solve, so a pair that keeps touching over several sub-steps is
// recorded several times and its manifolds add up.
void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    m_world->AddContact(contact);
}

} // namespace vornak
