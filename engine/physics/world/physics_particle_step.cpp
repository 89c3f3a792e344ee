#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>

#include "engine/physics/world/physics_particle_system.h"

// One step of the particle solver. Kept deliberately small: liquid behaviour comes from a
// pressure push between overlapping particles and a damping of their approach; fixtures stop
// particles by a ray cast along each particle's motion.
namespace vornak {

namespace {

/// The contact weight a particle has at rest (particles one stride apart); only crowding beyond
/// it, up to a bound, makes pressure.
constexpr float kRestWeight = 1.0f;
constexpr float kMaxWeight = 4.0f;
/// Pressure per unit of crowding, in particle radii per step.
constexpr float kPressureStrength = 0.05f;

/// Cells one diameter wide, keyed row-major so that a row's cells sort together.
std::uint64_t CellKey(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(y) ^ 0x80000000u) << 32 |
           (static_cast<std::uint32_t>(x) ^ 0x80000000u);
}

/// Far-off particles share the outermost cells rather than overflow the cell numbers.
std::int32_t CellOf(float coordinate, float inverseCell) {
    constexpr float kLimit = 1 << 30;
    return static_cast<std::int32_t>(std::clamp(std::floor(coordinate * inverseCell), -kLimit, kLimit));
}

/// The closest non-sensor fixture a ray meets.
class ClosestHit final : public b2RayCastCallback {
  public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (fixture->IsSensor()) return -1;
        hit = true;
        body = fixture->GetBody();
        this->point = point;
        this->normal = normal;
        return fraction;
    }

    bool hit = false;
    b2Body* body = nullptr;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
};

/// The non-sensor fixtures within a radius of a point (centres inside a fixture are left to the
/// ray of the next motion): the nearest point of each, its distance and the normal towards the
/// point. A few are kept; a particle seldom touches more.
class Nearby final : public b2QueryCallback {
  public:
    struct Surface {
        b2Body* body;
        b2Vec2 point;
        b2Vec2 normal;
        float distance;
    };
    static constexpr std::int32_t kMaxSurfaces = 4;

    Nearby(const b2Vec2& centre, float radius) : m_centre(centre), m_radius(radius) {}

    b2AABB Box() const {
        b2AABB box;
        box.lowerBound = m_centre - b2Vec2(m_radius, m_radius);
        box.upperBound = m_centre + b2Vec2(m_radius, m_radius);
        return box;
    }

    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->IsSensor()) return true;
        b2DistanceInput input;
        input.proxyB.Set(&m_centre, 1, 0);
        input.transformA = fixture->GetBody()->GetTransform();
        input.transformB.SetIdentity();
        input.useRadii = true;
        for (std::int32_t child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            input.proxyA.Set(fixture->GetShape(), child);
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance <= 0 || output.distance >= m_radius) continue;
            const b2Vec2 normal = (1.0f / output.distance) * (m_centre - output.pointA);
            surfaces[count++] = {fixture->GetBody(), output.pointA, normal, output.distance};
            if (count == kMaxSurfaces) return false;
        }
        return true;
    }

    Surface surfaces[kMaxSurfaces];
    std::int32_t count = 0;

  private:
    b2Vec2 m_centre;
    float m_radius;
};

} // namespace

void PhysicsParticleSystem::Step(b2World& world, float dt) {
    if (dt <= 0) return;
    RemoveZombies();
    if (m_positions.empty()) return;
    const b2Vec2 gravity = dt * m_gravityScale * world.GetGravity();
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        if ((m_flags[i] & kParticleWall) != 0) {
            m_velocities[i].SetZero();
        } else {
            m_velocities[i] += gravity;
        }
    }
    // Particles without a size never touch one another.
    if (m_radius > 0) {
        FindContacts();
        SolvePressureAndDamping(dt);
    }
    SolveCollisions(world, dt);
    MoveGroups(dt);
}

void PhysicsParticleSystem::FindContacts() {
    const float diameter = 2 * m_radius;
    const float inverseCell = 1.0f / diameter;
    m_proxies.clear();
    for (std::int32_t i = 0; i < Count(); ++i) {
        const b2Vec2& p = m_positions[static_cast<std::size_t>(i)];
        m_proxies.emplace_back(CellKey(CellOf(p.x, inverseCell), CellOf(p.y, inverseCell)), i);
    }
    std::sort(m_proxies.begin(), m_proxies.end());
    m_contacts.clear();
    const auto addIfClose = [&](std::int32_t a, std::int32_t b) {
        const b2Vec2 d = m_positions[static_cast<std::size_t>(b)] - m_positions[static_cast<std::size_t>(a)];
        const float distanceSquared = d.LengthSquared();
        if (distanceSquared >= diameter * diameter) return;
        const float distance = std::sqrt(distanceSquared);
        // Particles at the same place are pushed apart sideways.
        const b2Vec2 normal = distance > 0 ? (1.0f / distance) * d : b2Vec2(1, 0);
        m_contacts.push_back({a, b, 1 - distance / diameter, normal});
    };
    const auto begin = m_proxies.begin(), end = m_proxies.end();
    for (auto it = begin; it != end; ++it) {
        const b2Vec2& p = m_positions[static_cast<std::size_t>(it->second)];
        const std::int32_t cx = CellOf(p.x, inverseCell), cy = CellOf(p.y, inverseCell);
        // The rest of this cell and the next one in the row, then three cells of the next row.
        for (auto other = it + 1; other != end && other->first <= CellKey(cx + 1, cy); ++other)
            addIfClose(it->second, other->second);
        const std::uint64_t lastBelow = CellKey(cx + 1, cy + 1);
        for (auto other = std::lower_bound(it, end, std::make_pair(CellKey(cx - 1, cy + 1), INT32_MIN));
             other != end && other->first <= lastBelow; ++other) {
            addIfClose(it->second, other->second);
        }
    }
}

void PhysicsParticleSystem::SolvePressureAndDamping(float dt) {
    // Each particle's crowding: the weights of its contacts beyond what it has at rest, one stride
    // from its neighbours.
    m_weights.assign(m_positions.size(), 0.0f);
    for (const Contact& contact : m_contacts) {
        m_weights[static_cast<std::size_t>(contact.a)] += contact.weight;
        m_weights[static_cast<std::size_t>(contact.b)] += contact.weight;
    }
    for (float& weight : m_weights)
        weight = std::clamp(weight - kRestWeight, 0.0f, kMaxWeight);
    const float pressure = kPressureStrength * m_radius / dt;
    const float damping = std::clamp(m_damping, 0.0f, 1.0f);
    for (const Contact& contact : m_contacts) {
        const auto a = static_cast<std::size_t>(contact.a), b = static_cast<std::size_t>(contact.b);
        const bool wallA = (m_flags[a] & kParticleWall) != 0, wallB = (m_flags[b] & kParticleWall) != 0;
        if (wallA && wallB) continue;
        // Crowded pairs are pushed apart, and the damping takes away part of their approach; a
        // wall particle stops all of it, as a fixture would.
        const float approach = std::min(b2Dot(m_velocities[b] - m_velocities[a], contact.normal), 0.0f);
        const float braking = wallA || wallB ? -approach : -damping * contact.weight * approach;
        const float change = contact.weight * pressure * (m_weights[a] + m_weights[b]) + braking;
        if (change <= 0) continue;
        // A wall particle does not give way: its partner takes the whole change.
        const float shareA = wallA ? 0.0f : (wallB ? 1.0f : 0.5f);
        const float shareB = wallB ? 0.0f : 1.0f - shareA;
        m_velocities[a] -= (shareA * change) * contact.normal;
        m_velocities[b] += (shareB * change) * contact.normal;
    }
}

void PhysicsParticleSystem::SolveCollisions(b2World& world, float dt) {
    const float particleMass = ParticleMass();
    // Velocity into a surface is taken away, and given to a dynamic body as an impulse.
    const auto stop = [particleMass](b2Vec2& velocity, b2Body* body, const b2Vec2& normal, const b2Vec2& at) {
        const float normalSpeed = b2Dot(velocity, normal);
        if (normalSpeed >= 0) return;
        velocity -= normalSpeed * normal;
        if (body->GetType() == b2_dynamicBody)
            body->ApplyLinearImpulse(particleMass * normalSpeed * normal, at, true);
    };
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        if ((m_flags[i] & kParticleWall) != 0) continue;
        b2Vec2& position = m_positions[i];
        b2Vec2& velocity = m_velocities[i];
        // The centre's path first, so that fast particles cannot pass through thin fixtures.
        // Box2D stops the program on a ray of no length, which a tiny motion can round to.
        const b2Vec2 end = position + dt * velocity;
        if ((end - position).LengthSquared() > 0) {
            ClosestHit hit;
            world.RayCast(&hit, position, end);
            if (hit.hit) {
                position = hit.point + m_radius * hit.normal;
                stop(velocity, hit.body, hit.normal, hit.point);
            } else {
                position = end;
            }
        }
        // Then the particle's edge: surfaces closer than a radius push it out.
        Nearby nearby(position, m_radius);
        world.QueryAABB(&nearby, nearby.Box());
        for (std::int32_t n = 0; n < nearby.count; ++n) {
            const Nearby::Surface& surface = nearby.surfaces[n];
            position += (m_radius - surface.distance) * surface.normal;
            stop(velocity, surface.body, surface.normal, surface.point);
        }
    }
}

void PhysicsParticleSystem::MoveGroups(float dt) {
    for (const auto& group : m_groups) {
        if (group->m_count == 0) continue;
        group->m_position += dt * group->LinearVelocity();
        group->m_angle += dt * group->AngularVelocity();
    }
}

} // namespace vornak
