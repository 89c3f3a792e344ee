/*
 * Keeps the particle storage and the groups that sit on top of it. A particle is one index into
 * parallel vectors, and a group is a run of consecutive indices, so adding, joining and removing
 * must keep each group's particles side by side. Removal has two stages: the destroy calls set a
 * zombie bit, then RemoveZombies compacts the vectors through Reorder, which also refreshes the
 * group ranges. Indices therefore hold until a reorder and go stale after it. The group getters
 * compute their results from the system's vectors on each call.
 */
#include "engine/physics/world/physics_particle_system.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

// Rebuilds the vector as values[order[0]], values[order[1]] and so on. An index left out of the
// order is dropped, so {a, b, c, d} with order {0, 3} becomes {a, d}.
template <class T> void Permute(std::vector<T>& values, const std::vector<std::int32_t>& order) {
    std::vector<T> moved;
    moved.reserve(order.size());
    for (const std::int32_t index : order)
        moved.push_back(values[static_cast<std::size_t>(index)]);
    values.swap(moved);
}

} // namespace

float PhysicsParticleGroup::Mass() const {
    // With radius 1 and density 1 the stride is 1.5 and a particle weighs 2.25, so a group of four
    // weighs 9.
    return m_system->ParticleMass() * static_cast<float>(m_count);
}

b2Vec2 PhysicsParticleGroup::Centre() const {
    return MeanOf(m_system->m_positions);
}

b2Vec2 PhysicsParticleGroup::LinearVelocity() const {
    return MeanOf(m_system->m_velocities);
}

b2Vec2 PhysicsParticleGroup::MeanOf(const std::vector<b2Vec2>& values) const {
    // An empty group answers zero instead of dividing by its count.
    if (m_count == 0) return b2Vec2(0, 0);
    b2Vec2 sum(0, 0);
    for (std::int32_t i = m_first; i < m_first + m_count; ++i)
        sum += values[static_cast<std::size_t>(i)];
    return (1.0f / static_cast<float>(m_count)) * sum;
}

float PhysicsParticleGroup::Inertia() const {
    const b2Vec2 centre = Centre();
    float sum = 0;
    for (std::int32_t i = m_first; i < m_first + m_count; ++i)
        sum += b2DistanceSquared(m_system->m_positions[static_cast<std::size_t>(i)], centre);
    return m_system->ParticleMass() * sum;
}

float PhysicsParticleGroup::AngularVelocity() const {
    const float inertia = Inertia();
    // Covers the empty group and the single particle, whose distance from its own centre is zero,
    // before the division below.
    if (inertia <= 0) return 0;
    const b2Vec2 centre = Centre(), velocity = LinearVelocity();
    float sum = 0;
    for (std::int32_t i = m_first; i < m_first + m_count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Positions and velocities are taken relative to the group's own, so drift of the whole
        // group does not count as spin. Unit masses at (-1, 0) and (1, 0) moving at (0, -1) and
        // (0, 1) sum to 2 over an inertia of 2, which gives 1 radian per second.
        sum += b2Cross(m_system->m_positions[at] - centre, m_system->m_velocities[at] - velocity);
    }
    return m_system->ParticleMass() * sum / inertia;
}

// The vectors must grow together, one entry each, since they share an index; a new per-particle
// vector needs a line here and in Reorder.
void PhysicsParticleSystem::Append(const PhysicsParticleDef& def, PhysicsParticleGroup* group) {
    m_flags.push_back(def.flags);
    m_positions.push_back(def.position);
    m_velocities.push_back(def.velocity);
    m_colours.push_back(def.colour);
    m_categories.push_back(def.category);
    m_groupOf.push_back(group);
    if (!def.colour.IsZero()) m_hasColours = true;
}

std::int32_t PhysicsParticleSystem::CreateParticle(const PhysicsParticleDef& def) {
    // Zombies not yet swept still count towards the limit.
    if (m_maxCount > 0 && Count() >= m_maxCount) return -1;
    Append(def, nullptr);
    return Count() - 1;
}

void PhysicsParticleSystem::DestroyParticle(std::int32_t index) {
    if (index >= 0 && index < Count()) m_flags[static_cast<std::size_t>(index)] |= kParticleZombie;
}

std::int32_t PhysicsParticleSystem::DestroyParticlesInShape(const b2Shape& shape,
                                                            const b2Transform& transform) {
    std::int32_t destroyed = 0;
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        if (shape.TestPoint(transform, m_positions[i])) {
            m_flags[i] |= kParticleZombie;
            ++destroyed;
        }
    }
    return destroyed;
}

PhysicsParticleGroup* PhysicsParticleSystem::CreateGroup(const PhysicsParticleGroupDef& def) {
    // The constructor is private, so make_unique could not reach it.
    auto owned = std::unique_ptr<PhysicsParticleGroup>(new PhysicsParticleGroup(this));
    PhysicsParticleGroup* group = owned.get();
    // New particles go on the end, so starting at Count() makes the group's range contiguous.
    group->m_first = Count();
    group->m_flags = def.groupFlags;
    group->m_position = def.position;
    group->m_angle = def.angle;
    group->m_destroyAutomatically = def.destroyAutomatically;
    m_groups.push_back(std::move(owned));
    const float stride = Stride();
    // Differs from the script: a radius of zero or less gives an empty group; its grid would
    // never get past its first row.
    if (def.shape == nullptr || !(stride > 0)) return group;
    // Grid points one stride apart over the shape's box that fall inside it, then placed and
    // set spinning with the group.
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    const b2Transform placed(def.position, b2Rot(def.angle));
    b2AABB box;
    def.shape->ComputeAABB(&box, identity, 0);
    PhysicsParticleDef particle;
    particle.flags = def.flags;
    particle.colour = def.colour;
    particle.category = def.category;
    // The grid starts on a multiple of the stride at or below the box's edge: with a lower bound
    // of -2 and stride 1.5 it starts at -3. Points outside the shape are dropped by TestPoint.
    for (float y = std::floor(box.lowerBound.y / stride) * stride; y < box.upperBound.y; y += stride) {
        for (float x = std::floor(box.lowerBound.x / stride) * stride; x < box.upperBound.x; x += stride) {
            if (!def.shape->TestPoint(identity, b2Vec2(x, y))) continue;
            if (m_maxCount > 0 && Count() >= m_maxCount) break;
            particle.position = b2Mul(placed, b2Vec2(x, y));
            particle.velocity =
                def.linearVelocity + b2Cross(def.angularVelocity, particle.position - def.position);
            Append(particle, group);
            ++group->m_count;
        }
    }
    return group;
}

void PhysicsParticleSystem::Reorder(const std::vector<std::int32_t>& order) {
    Permute(m_flags, order);
    Permute(m_positions, order);
    Permute(m_velocities, order);
    Permute(m_colours, order);
    Permute(m_categories, order);
    Permute(m_groupOf, order);
    // The ranges are rebuilt from m_groupOf, so this must follow its permutation.
    RecomputeRanges();
}

void PhysicsParticleSystem::RecomputeRanges() {
    for (const auto& group : m_groups)
        group->m_count = 0;
    // Walking backwards leaves m_first at the lowest index of each group. A group without
    // particles keeps its old m_first with a count of 0.
    for (std::int32_t i = Count() - 1; i >= 0; --i) {
        if (PhysicsParticleGroup* group = m_groupOf[static_cast<std::size_t>(i)]) {
            group->m_first = i;
            ++group->m_count;
        }
    }
}

void PhysicsParticleSystem::JoinGroups(PhysicsParticleGroup* target, PhysicsParticleGroup* source) {
    if (target == source) return;
    const std::int32_t sourceEnd = source->m_first + source->m_count;
    // The source's particles come to follow the target's last one; the rest keep their order.
    // An empty target takes the source's particles where they are.
    m_order.clear();
    if (target->m_count > 0) {
        const std::int32_t targetLast = target->m_first + target->m_count - 1;
        // With the target at 0..1, the source at 4..5 and others at 2..3, the order becomes 0, 1,
        // 4, 5, 2, 3.
        for (std::int32_t i = 0; i < Count(); ++i) {
            if (m_groupOf[static_cast<std::size_t>(i)] != source) m_order.push_back(i);
            if (i == targetLast) {
                for (std::int32_t j = source->m_first; j < sourceEnd; ++j)
                    m_order.push_back(j);
            }
        }
    }
    // Ownership changes while the old indices still apply; Reorder then carries the new owners
    // along and counts them for the target.
    for (std::int32_t j = source->m_first; j < sourceEnd; ++j)
        m_groupOf[static_cast<std::size_t>(j)] = target;
    if (target->m_count > 0) {
        Reorder(m_order);
    } else {
        RecomputeRanges();
    }
    RemoveGroup(source, false);
}

void PhysicsParticleSystem::DestroyParticlesInGroup(PhysicsParticleGroup* group) {
    for (std::int32_t i = group->m_first; i < group->m_first + group->m_count; ++i)
        m_flags[static_cast<std::size_t>(i)] |= kParticleZombie;
}

void PhysicsParticleSystem::RemoveGroup(PhysicsParticleGroup* group, bool notify) {
    // Owners are cleared first so that no particle points at a freed group. The listener runs
    // before the erase, while its pointer is still valid.
    for (PhysicsParticleGroup*& owner : m_groupOf) {
        if (owner == group) owner = nullptr;
    }
    if (notify && m_listener != nullptr) m_listener->GroupRemoved(group);
    std::erase_if(m_groups, [group](const auto& owned) { return owned.get() == group; });
}

void PhysicsParticleSystem::RemoveZombies() {
    const bool anyZombie = std::any_of(m_flags.begin(), m_flags.end(),
                                       [](std::uint32_t f) { return (f & kParticleZombie) != 0; });
    if (anyZombie) {
        m_order.clear();
        for (std::int32_t i = 0; i < Count(); ++i) {
            if ((m_flags[static_cast<std::size_t>(i)] & kParticleZombie) == 0) m_order.push_back(i);
        }
        Reorder(m_order);
    }
    // Groups that destroy themselves go once empty; walk a copy, removal edits the list.
    std::vector<PhysicsParticleGroup*> empty;
    for (const auto& group : m_groups) {
        if (group->m_count == 0 && group->m_destroyAutomatically) empty.push_back(group.get());
    }
    for (PhysicsParticleGroup* group : empty)
        RemoveGroup(group, true);
}

} // namespace vornak
