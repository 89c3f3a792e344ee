/*
 * Collects contacts reported by Box2D into records keyed by fixture pair, which are later popped
 * one at a time from the end. The listener forwards contacts to the world, and the stack merges
 * repeated reports of one pair into a single record with several manifolds. A fixture can be
 * forgotten while records still refer to it.
 */
#include "engine/physics/physics_contacts.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/physics/physics_world.h"

namespace vornak {

void PhysicsContactRecord::AppendManifold(const b2Manifold& manifold, const WorldManifold& world) {
    // Once full, further manifolds are dropped with a warning and the stored ones stay as they
    // are.
    if (manifoldCount >= kMaxManifolds) {
        DebugConsole().Output("WARNING: Too many manifolds in collision\n");
        return;
    }
    manifolds[manifoldCount] = manifold;
    worldManifolds[manifoldCount] = world;
    ++manifoldCount;
}

std::int32_t PhysicsContactRecord::PointCount() const {
    std::int32_t points = 0;
    for (std::int32_t i = 0; i < manifoldCount; ++i)
        points += manifolds[i].pointCount;
    return points;
}

PhysicsContactStack::PhysicsContactStack() : m_records(std::make_unique<PhysicsContactRecord[]>(kGrowth)) {}

void PhysicsContactStack::Add(b2Fixture* a, b2Fixture* b, const b2Manifold& manifold,
                              const PhysicsContactRecord::WorldManifold& world) {
    for (std::int32_t i = 0; i < m_count; ++i) {
        PhysicsContactRecord& record = m_records[i];
        // The pair matches in either order, so A-B and B-A share a record.
        if ((record.fixtureA == a && record.fixtureB == b) ||
            (record.fixtureA == b && record.fixtureB == a)) {
            record.AppendManifold(manifold, world);
            return;
        }
    }
    if (m_count == m_capacity) {
        auto grown = std::make_unique<PhysicsContactRecord[]>(static_cast<std::size_t>(m_capacity + kGrowth));
        std::copy(m_records.get(), m_records.get() + m_count, grown.get());
        m_records = std::move(grown);
        m_capacity += kGrowth;
    }
    PhysicsContactRecord& record = m_records[m_count++];
    // The slot may still hold a popped record, so its count restarts at 1 instead of growing.
    record.manifoldCount = 1;
    record.fixtureA = a;
    record.fixtureB = b;
    record.manifolds[0] = manifold;
    record.worldManifolds[0] = world;
}

bool PhysicsContactStack::Pop(PhysicsContactRecord* record) {
    if (m_count == 0) return false;
    *record = m_records[--m_count];
    return true;
}

void PhysicsContactStack::Forget(const b2Fixture* fixture) {
    for (std::int32_t i = 0; i < m_count; ++i) {
        // The record stays in the stack, so Pop can hand out null fixtures.
        if (m_records[i].fixtureA == fixture) m_records[i].fixtureA = nullptr;
        if (m_records[i].fixtureB == fixture) m_records[i].fixtureB = nullptr;
    }
}

void CRunnerContactListener::BeginContact(b2Contact* contact) {
    // Box2D never solves sensor contacts, so PostSolve would not report them.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
        m_world->AddContact(contact);
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    m_world->AddContact(contact);
}

} // namespace vornak
