#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

/// The physics world's liquid particles, our own small solver beside Box2D (which has none):
/// gravity, pressure between particles closer than a diameter, damping of their approach,
/// collision with the world's fixtures, wall particles that stay put and zombie particles that
/// go at the next step. Groups hold contiguous index ranges. Engine units; main thread only.
namespace vornak {

/// Particle behaviour bits; the others are kept for scripts and change nothing here.
inline constexpr std::uint32_t kParticleZombie = 1u << 1;
inline constexpr std::uint32_t kParticleWall = 1u << 2;

struct PhysicsParticleColour {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool IsZero() const { return r == 0 && g == 0 && b == 0 && a == 0; }
};

struct PhysicsParticleDef {
    std::uint32_t flags = 0;
    b2Vec2 position{0, 0};
    b2Vec2 velocity{0, 0};
    PhysicsParticleColour colour;
    std::int32_t category = 0;
};

struct PhysicsParticleGroupDef {
    std::uint32_t flags = 0;
    std::uint32_t groupFlags = 0;
    b2Vec2 position{0, 0};
    float angle = 0;
    b2Vec2 linearVelocity{0, 0};
    float angularVelocity = 0;
    PhysicsParticleColour colour;
    float strength = 1;
    /// Filled with particles one stride apart; null makes an empty group.
    const b2Shape* shape = nullptr;
    bool destroyAutomatically = true;
    std::int32_t category = 0;
};

class PhysicsParticleSystem;

/// A group's members are the particles first .. first + count - 1; its mass, centre, velocities
/// and inertia are worked out from them, its position and angle follow them step by step.
class PhysicsParticleGroup {
  public:
    std::int32_t First() const { return m_first; }
    std::int32_t Count() const { return m_count; }
    std::uint32_t Flags() const { return m_flags; }
    void SetFlags(std::uint32_t flags) { m_flags = flags; }
    b2Vec2 Position() const { return m_position; }
    float Angle() const { return m_angle; }

    float Mass() const;
    b2Vec2 Centre() const;
    b2Vec2 LinearVelocity() const;
    /// About the centre of mass.
    float Inertia() const;
    float AngularVelocity() const;

  private:
    friend class PhysicsParticleSystem;
    explicit PhysicsParticleGroup(const PhysicsParticleSystem* system) : m_system(system) {}
    /// The members' average of one of the system's per-particle vectors.
    b2Vec2 MeanOf(const std::vector<b2Vec2>& values) const;

    const PhysicsParticleSystem* m_system;
    std::int32_t m_first = 0;
    std::int32_t m_count = 0;
    std::uint32_t m_flags = 0;
    b2Vec2 m_position{0, 0};
    float m_angle = 0;
    bool m_destroyAutomatically = true;
};

/// Told when the system removes a group of its own accord (its particles are all gone).
class PhysicsParticleGroupListener {
  public:
    virtual ~PhysicsParticleGroupListener() = default;
    virtual void GroupRemoved(PhysicsParticleGroup* group) = 0;
};

class PhysicsParticleSystem {
  public:
    PhysicsParticleSystem() = default;
    PhysicsParticleSystem(const PhysicsParticleSystem&) = delete;
    PhysicsParticleSystem& operator=(const PhysicsParticleSystem&) = delete;

    void SetGroupListener(PhysicsParticleGroupListener* listener) { m_listener = listener; }

    /// The new particle's index, or -1 when the maximum count is reached.
    std::int32_t CreateParticle(const PhysicsParticleDef& def);
    /// Marks the particle a zombie; it goes at the next step. Bad indices do nothing.
    void DestroyParticle(std::int32_t index);
    /// Marks the particles whose centre lies in the shape; answers how many.
    std::int32_t DestroyParticlesInShape(const b2Shape& shape, const b2Transform& transform);
    /// A group of the shape's particles (none without a shape), appended after the others.
    PhysicsParticleGroup* CreateGroup(const PhysicsParticleGroupDef& def);
    /// Moves the source's particles into the target and removes the source.
    void JoinGroups(PhysicsParticleGroup* target, PhysicsParticleGroup* source);
    /// Marks every member a zombie; the group goes once they have (when it destroys itself).
    void DestroyParticlesInGroup(PhysicsParticleGroup* group);

    /// One engine step of the particles against the world's fixtures and gravity.
    void Step(b2World& world, float dt);

    std::int32_t Count() const { return static_cast<std::int32_t>(m_positions.size()); }
    const std::vector<std::uint32_t>& Flags() const { return m_flags; }
    void SetFlags(std::int32_t index, std::uint32_t flags) {
        m_flags[static_cast<std::size_t>(index)] = flags;
    }
    const std::vector<b2Vec2>& Positions() const { return m_positions; }
    const std::vector<b2Vec2>& Velocities() const { return m_velocities; }
    const std::vector<PhysicsParticleColour>& Colours() const { return m_colours; }
    const std::vector<std::int32_t>& Categories() const { return m_categories; }
    /// True once any particle was given a colour (the debug drawing then uses the colours).
    bool HasColours() const { return m_hasColours; }

    std::int32_t MaxCount() const { return m_maxCount; }
    void SetMaxCount(std::int32_t count) { m_maxCount = count; }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float Density() const { return m_density; }
    void SetDensity(float density) { m_density = density; }
    float Damping() const { return m_damping; }
    void SetDamping(float damping) { m_damping = damping; }
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale) { m_gravityScale = scale; }

    /// Particles are laid out this far apart in groups; each weighs density times its square.
    float Stride() const { return 0.75f * 2 * m_radius; }
    float ParticleMass() const { return m_density * Stride() * Stride(); }

  private:
    friend class PhysicsParticleGroup;

    /// A pair of particles closer than a diameter: weight 1 at the same place, 0 a diameter apart;
    /// the unit normal points from a to b.
    struct Contact {
        std::int32_t a, b;
        float weight;
        b2Vec2 normal;
    };

    void Append(const PhysicsParticleDef& def, PhysicsParticleGroup* group);
    /// Keeps the particles order[0], order[1], ... in that order and recomputes the group ranges.
    void Reorder(const std::vector<std::int32_t>& order);
    void RecomputeRanges();
    void RemoveGroup(PhysicsParticleGroup* group, bool notify);
    void RemoveZombies();
    void FindContacts();
    void SolvePressureAndDamping(float dt);
    void SolveCollisions(b2World& world, float dt);
    void MoveGroups(float dt);

    std::vector<std::uint32_t> m_flags;
    std::vector<b2Vec2> m_positions;
    std::vector<b2Vec2> m_velocities;
    std::vector<PhysicsParticleColour> m_colours;
    std::vector<std::int32_t> m_categories;
    std::vector<PhysicsParticleGroup*> m_groupOf;
    std::vector<std::unique_ptr<PhysicsParticleGroup>> m_groups;
    bool m_hasColours = false;

    // Scratch of the step, kept between steps so that stepping allocates nothing once warm.
    std::vector<std::int32_t> m_order;
    std::vector<std::pair<std::uint64_t, std::int32_t>> m_proxies;
    std::vector<Contact> m_contacts;
    std::vector<float> m_weights;

    PhysicsParticleGroupListener* m_listener = nullptr;
    std::int32_t m_maxCount = 0; ///< 0: no limit
    float m_radius = 1;
    float m_density = 1;
    float m_damping = 1;
    float m_gravityScale = 1;
};

} // namespace vornak
