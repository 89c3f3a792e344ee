#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/world/physics_particle_system.h"

/// A physics world's particles as scripts see them: pixels and degrees in, the group slots that
/// stand for groups, the group definition that the group built-ins fill piece by piece, and the
/// particle data written into buffers. Main thread only.
namespace vornak {

class IBuffer;

/// The bits of the particle data built-ins, written per particle in this order.
enum ParticleDataFlag : std::uint32_t {
    kParticleDataFlags = 1,
    kParticleDataPosition = 2,
    kParticleDataVelocity = 4,
    kParticleDataColour = 8,
    kParticleDataCategory = 16,
};

/// The engine's polygon conditions, checked before Box2D sees the points (its own checks stop the
/// program): 3 to 8 points whose hull has an area. A failure is reported and answers false.
bool Physics_CheckPolygon(std::span<const b2Vec2> points);

class PhysicsWorldParticles final : public PhysicsParticleGroupListener {
  public:
    /// `scale` is the world's metres per pixel, read at each call.
    explicit PhysicsWorldParticles(const float* scale);
    PhysicsWorldParticles(const PhysicsWorldParticles&) = delete;
    PhysicsWorldParticles& operator=(const PhysicsWorldParticles&) = delete;

    PhysicsParticleSystem& System() { return m_system; }
    const PhysicsParticleSystem& System() const { return m_system; }

    /// Colour is 24-bit with red in the low byte; alpha 0..1. Answers the particle index.
    std::int32_t CreateParticle(std::uint32_t flags, float x, float y, float vx, float vy,
                                std::uint32_t colour, float alpha, std::int32_t category);
    void DestroyParticle(std::int32_t index) { m_system.DestroyParticle(index); }
    void DestroyParticlesInCircle(float x, float y, float radius);
    void DestroyParticlesInBox(float x, float y, float halfWidth, float halfHeight);
    /// The first 8 points at most; fewer than 3 are reported and nothing is destroyed.
    void DestroyParticlesInPolygon(std::span<const b2Vec2> pixelPoints);

    /// Fills the pending group definition; its shape is kept.
    void BeginParticleGroup(std::uint32_t flags, std::uint32_t groupFlags, float x, float y, float angle,
                            float vx, float vy, float angularVelocity, std::uint32_t colour, float alpha,
                            float strength, std::int32_t category);
    /// A zero half extent counts as 1 pixel.
    void SetGroupBoxShape(float halfWidth, float halfHeight);
    void SetGroupCircleShape(float radius);
    void SetGroupPolygonShape();
    /// Appends a vertex while the pending shape is a polygon of fewer than 8 vertices.
    void AddGroupPoint(float x, float y);
    /// Makes a group of the pending definition and answers its slot; -1 (reported, nothing made)
    /// for a polygon the engine cannot take.
    std::int32_t EndParticleGroup();
    /// When both slots hold groups the source joins the target and its slot is emptied.
    void JoinParticleGroups(std::int32_t target, std::int32_t source);
    /// Destroys the group's particles and empties its slot.
    void DeleteParticleGroup(std::int32_t handle);
    /// The first empty slot, growing the slots from n to (3n + 3) / 2 when none is empty.
    std::int32_t FreeGroupSlot();
    /// The group in a slot, or null for an empty slot or a handle outside the slots.
    PhysicsParticleGroup* Group(std::int32_t handle) const;
    std::int32_t SlotCount() const { return static_cast<std::int32_t>(m_slots.size()); }

    /// Only for 0 <= index < count.
    void SetParticleFlags(std::int32_t index, std::uint32_t flags);
    /// Every particle of the category; of all particles for category 0.
    void SetCategoryFlags(std::int32_t category, std::uint32_t flags);

    /// Writes the fields `flags` selects for particles first .. end - 1 and puts the buffer's
    /// position back; nothing unless 0 <= first < count and first <= end <= count.
    void WriteParticleData(IBuffer& buffer, std::uint32_t flags, std::int32_t first, std::int32_t end) const;

    /// Empties the slot of a group that the system removed once its particles were gone.
    void GroupRemoved(PhysicsParticleGroup* group) override;

  private:
    enum class PendingShape { None, Circle, Polygon };

    float Scale() const { return *m_scale; }

    const float* m_scale;
    PhysicsParticleSystem m_system;
    PhysicsParticleGroupDef m_pending;
    PendingShape m_shape = PendingShape::None;
    float m_circleRadius = 0;
    std::vector<b2Vec2> m_polygon;
    std::vector<PhysicsParticleGroup*> m_slots;
};

} // namespace vornak
