/*
 * Takes particle requests in pixels, scales them to engine units for the particle system, and
 * scales them back when particle data is written to a buffer. A group is built in steps: its
 * settings are stored, a shape is chosen, points are added if it is a polygon, and the final call
 * creates it. Callers hold groups by slot number, and a slot is emptied when its group is joined
 * into another, deleted or reported as removed. Polygons are checked before Box2D sees them, since
 * its own checks would stop the program.
 */
#include "engine/physics/world/physics_world_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/io/buffers/buffer.h"
#include "engine/physics/world/physics_angles.h"
#include "engine/physics/world/physics_world.h"

namespace vornak {

namespace {

constexpr std::size_t kMaxPolygonPoints = b2_maxPolygonVertices;

/// A 24-bit colour (red in the low byte) and an alpha of 0..1 as particle colour bytes; alphas
/// outside 0..1 are held to it.
PhysicsParticleColour ColourBytes(std::uint32_t colour, float alpha) {
    // Fractions are cut, not rounded: an alpha of 0.5 gives 127.5 and is stored as 127. The clamp
    // comes before the cast because converting an out-of-range float to a byte is undefined.
    const float scaled = std::trunc(alpha * 255.0f);
    return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>(colour >> 8 & 0xFF),
            static_cast<std::uint8_t>(colour >> 16 & 0xFF),
            static_cast<std::uint8_t>(std::clamp(scaled, 0.0f, 255.0f))};
}

/// The points as Box2D keeps them: a point closer than half its linear slop to an earlier one
/// is dropped.
std::vector<b2Vec2> Welded(std::span<const b2Vec2> points) {
    constexpr float kWeld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> kept;
    for (const b2Vec2& point : points) {
        // Compares with the kept points only, not with dropped ones. With a weld distance of
        // 0.0025, points at 0, 0.002 and 0.004 on a line keep the first and the third.
        const bool unique = std::none_of(kept.begin(), kept.end(), [&](const b2Vec2& other) {
            return b2DistanceSquared(point, other) < kWeld * kWeld;
        });
        if (unique) kept.push_back(point);
    }
    return kept;
}

/// The largest triangle of three of the points: the hull holds at least that much area.
float LargestTriangle(std::span<const b2Vec2> points) {
    // Stays 0 for fewer than three points or for points on one line, which is how the caller
    // detects a flat shape. Trying every triple is cheap, as eight points give only 56.
    float largest = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            for (std::size_t k = j + 1; k < points.size(); ++k)
                largest = std::max(largest,
                                   0.5f * std::fabs(b2Cross(points[j] - points[i], points[k] - points[i])));
    return largest;
}

} // namespace

// Reports the first failed condition and answers false. The points themselves are not changed;
// callers hand the full list to Box2D, which welds it again.
bool Physics_CheckPolygon(std::span<const b2Vec2> points) {
    const std::size_t count = points.size();
    if (!Physics_Check(3 <= count && count <= kMaxPolygonPoints,
                       "3 <= count && count <= b2_maxPolygonVertices"))
        return false;
    // Box2D's hull of the kept points needs an area; its checks would stop the program.
    const std::vector<b2Vec2> kept = Welded(points);
    return Physics_Check(kept.size() >= 3 && LargestTriangle(kept) > b2_epsilon, "area > b2_epsilon");
}

// Keeps the pointer, not the value, so the float must outlive this object. The system also holds
// this object's address as its listener, so the object must stay where it is.
PhysicsWorldParticles::PhysicsWorldParticles(const float* scale) : m_scale(scale) {
    m_system.SetGroupListener(this);
    m_polygon.reserve(kMaxPolygonPoints);
}

std::int32_t PhysicsWorldParticles::CreateParticle(std::uint32_t flags, float x, float y, float vx, float vy,
                                                   std::uint32_t colour, float alpha, std::int32_t category) {
    PhysicsParticleDef def;
    def.flags = flags;
    // Positions and velocities share one factor: at a scale of 0.1, x = 100 pixels becomes 10.
    def.position.Set(x * Scale(), y * Scale());
    def.velocity.Set(vx * Scale(), vy * Scale());
    def.colour = ColourBytes(colour, alpha);
    def.category = category;
    return m_system.CreateParticle(def);
}

void PhysicsWorldParticles::DestroyParticlesInCircle(float x, float y, float radius) {
    b2CircleShape circle;
    circle.m_radius = radius * Scale();
    // The circle sits at its own origin and the transform carries it to the place asked for; the
    // box below works the same way.
    m_system.DestroyParticlesInShape(circle, b2Transform(b2Vec2(x * Scale(), y * Scale()), b2Rot(0)));
}

void PhysicsWorldParticles::DestroyParticlesInBox(float x, float y, float halfWidth, float halfHeight) {
    b2PolygonShape box;
    box.SetAsBox(halfWidth * Scale(), halfHeight * Scale());
    m_system.DestroyParticlesInShape(box, b2Transform(b2Vec2(x * Scale(), y * Scale()), b2Rot(0)));
}

void PhysicsWorldParticles::DestroyParticlesInPolygon(std::span<const b2Vec2> pixelPoints) {
    std::vector<b2Vec2> points;
    // Points past Box2D's limit are dropped silently, so too many never fail the check, while
    // fewer than three do.
    for (const b2Vec2& point : pixelPoints.first(std::min(pixelPoints.size(), kMaxPolygonPoints)))
        points.push_back(Scale() * point);
    if (!Physics_CheckPolygon(points)) return;
    b2PolygonShape polygon;
    polygon.Set(points.data(), static_cast<std::int32_t>(points.size()));
    // The points are already world positions, so the transform is the identity.
    m_system.DestroyParticlesInShape(polygon, b2Transform(b2Vec2(0, 0), b2Rot(0)));
}

// Stores the settings only; nothing exists until EndParticleGroup. The chosen shape and its points
// are left as they were.
void PhysicsWorldParticles::BeginParticleGroup(std::uint32_t flags, std::uint32_t groupFlags, float x,
                                               float y, float angle, float vx, float vy,
                                               float angularVelocity, std::uint32_t colour, float alpha,
                                               float strength, std::int32_t category) {
    m_pending.flags = flags;
    m_pending.groupFlags = groupFlags;
    m_pending.position.Set(x * Scale(), y * Scale());
    // Negated as well as converted: 90 degrees becomes about -1.57 radians.
    m_pending.angle = -angle * kDegreesToRadians;
    m_pending.linearVelocity.Set(vx * Scale(), vy * Scale());
    // Not negated, unlike the angle.
    m_pending.angularVelocity = angularVelocity * kDegreesToRadians;
    m_pending.colour = ColourBytes(colour, alpha);
    m_pending.strength = strength;
    m_pending.destroyAutomatically = true;
    m_pending.category = category;
}

void PhysicsWorldParticles::SetGroupBoxShape(float halfWidth, float halfHeight) {
    // A half size of zero counts as one pixel, which keeps the box from being flat and refused
    // later.
    const float hw = (halfWidth == 0 ? 1.0f : halfWidth) * Scale();
    const float hh = (halfHeight == 0 ? 1.0f : halfHeight) * Scale();
    m_shape = PendingShape::Polygon;
    // Corners lie around the group's origin and replace any points collected before.
    m_polygon.assign({b2Vec2(-hw, -hh), b2Vec2(hw, -hh), b2Vec2(hw, hh), b2Vec2(-hw, hh)});
}

void PhysicsWorldParticles::SetGroupCircleShape(float radius) {
    m_shape = PendingShape::Circle;
    // A negative radius gives the same circle as its positive value.
    m_circleRadius = std::fabs(radius * Scale());
}

// Call this before adding points: it empties the list and selects the shape for which
// AddGroupPoint accepts them.
void PhysicsWorldParticles::SetGroupPolygonShape() {
    m_shape = PendingShape::Polygon;
    m_polygon.clear();
}

void PhysicsWorldParticles::AddGroupPoint(float x, float y) {
    // Points for another shape, or beyond the limit, are ignored without a report.
    if (m_shape == PendingShape::Polygon && m_polygon.size() < kMaxPolygonPoints)
        m_polygon.emplace_back(x * Scale(), y * Scale());
}

std::int32_t PhysicsWorldParticles::EndParticleGroup() {
    // Both shapes live at function level because m_pending points at one of them while the group
    // is created.
    b2CircleShape circle;
    b2PolygonShape polygon;
    m_pending.shape = nullptr;
    if (m_shape == PendingShape::Circle) {
        circle.m_radius = m_circleRadius;
        m_pending.shape = &circle;
    } else if (m_shape == PendingShape::Polygon) {
        // Refusing here creates no group and takes no slot. The settings and points remain stored.
        if (!Physics_CheckPolygon(m_polygon)) return -1;
        polygon.Set(m_polygon.data(), static_cast<std::int32_t>(m_polygon.size()));
        m_pending.shape = &polygon;
    }
    PhysicsParticleGroup* group = m_system.CreateGroup(m_pending);
    // The shape is a local, so the pointer is cleared before it can dangle in the stored settings.
    m_pending.shape = nullptr;
    const std::int32_t slot = FreeGroupSlot();
    m_slots[static_cast<std::size_t>(slot)] = group;
    return slot;
}

void PhysicsWorldParticles::JoinParticleGroups(std::int32_t target, std::int32_t source) {
    PhysicsParticleGroup* into = Group(target);
    PhysicsParticleGroup* from = Group(source);
    // Covers handles out of range and emptied slots; joining a group to itself is ignored.
    if (into == nullptr || from == nullptr || into == from) return;
    m_system.JoinGroups(into, from);
    // The source handle now names nothing and its number can be given to a later group, so callers
    // should keep only the target.
    m_slots[static_cast<std::size_t>(source)] = nullptr;
}

void PhysicsWorldParticles::DeleteParticleGroup(std::int32_t handle) {
    if (PhysicsParticleGroup* group = Group(handle)) {
        m_system.DestroyParticlesInGroup(group);
        // The slot is freed at once, so this number may soon name a different group.
        m_slots[static_cast<std::size_t>(handle)] = nullptr;
    }
}

// Answers the lowest empty slot but does not claim it: the caller must store a group there before
// asking again.
std::int32_t PhysicsWorldParticles::FreeGroupSlot() {
    const auto empty = std::find(m_slots.begin(), m_slots.end(), nullptr);
    if (empty != m_slots.end()) return static_cast<std::int32_t>(empty - m_slots.begin());
    const std::size_t first = m_slots.size();
    // Grows by about half, running 0, 1, 3, 6, 10. The added 3 lets an empty table grow at all.
    m_slots.resize((first * 3 + 3) / 2, nullptr);
    return static_cast<std::int32_t>(first);
}

// A -1 from a refused EndParticleGroup gives null here, so joining or deleting with it does
// nothing.
PhysicsParticleGroup* PhysicsWorldParticles::Group(std::int32_t handle) const {
    return handle >= 0 && handle < SlotCount() ? m_slots[static_cast<std::size_t>(handle)] : nullptr;
}

void PhysicsWorldParticles::GroupRemoved(PhysicsParticleGroup* group) {
    // Without this the slot would keep a pointer to a group that is gone. The cast gives both
    // values the same type, which std::replace requires.
    std::replace(m_slots.begin(), m_slots.end(), group, static_cast<PhysicsParticleGroup*>(nullptr));
}

void PhysicsWorldParticles::SetParticleFlags(std::int32_t index, std::uint32_t flags) {
    if (index >= 0 && index < m_system.Count()) m_system.SetFlags(index, flags);
}

void PhysicsWorldParticles::SetCategoryFlags(std::int32_t category, std::uint32_t flags) {
    const std::vector<std::int32_t>& categories = m_system.Categories();
    for (std::int32_t i = 0; i < m_system.Count(); ++i) {
        // Category 0 selects all particles, not just those whose category is 0.
        if (category == 0 || categories[static_cast<std::size_t>(i)] == category) m_system.SetFlags(i, flags);
    }
}

void PhysicsWorldParticles::WriteParticleData(IBuffer& buffer, std::uint32_t flags, std::int32_t first,
                                              std::int32_t end) const {
    const std::int32_t count = m_system.Count();
    // The range is half open. With 5 particles, 0 to 5 writes all of them, 2 to 2 writes none, and
    // a first of 5 is refused.
    if (first < 0 || first >= count || end < first || end > count) return;
    const std::int32_t start = buffer.Position();
    const float inverseScale = 1.0f / Scale();
    const auto writeReal = [&](float value) { buffer.Write(buffer_f32, BufferValue::FromReal(value)); };
    for (std::int32_t i = first; i < end; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Each particle is written whole before the next, its chosen fields in the order of these
        // tests. With all five flags that is seven values, so a reader must use the same flags.
        if ((flags & kParticleDataFlags) != 0)
            buffer.Write(buffer_u32, BufferValue::FromInt64(m_system.Flags()[at]));
        if ((flags & kParticleDataPosition) != 0) {
            writeReal(m_system.Positions()[at].x * inverseScale);
            writeReal(m_system.Positions()[at].y * inverseScale);
        }
        if ((flags & kParticleDataVelocity) != 0) {
            writeReal(m_system.Velocities()[at].x * inverseScale);
            writeReal(m_system.Velocities()[at].y * inverseScale);
        }
        if ((flags & kParticleDataColour) != 0) {
            const PhysicsParticleColour& c = m_system.Colours()[at];
            // Alpha is on top and red above green and blue, unlike the incoming colour with red in
            // the low byte: opaque red becomes 0xFFFF0000. Widening first keeps the alpha shift
            // out of a signed int's sign bit.
            const std::uint32_t packed =
                std::uint32_t{c.a} << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
            buffer.Write(buffer_u32, BufferValue::FromInt64(packed));
        }
        if ((flags & kParticleDataCategory) != 0)
            buffer.Write(buffer_s32, BufferValue::FromInt32(m_system.Categories()[at]));
    }
    // Returns to where writing began, so the caller can read the data straight away; a later write
    // from here would overwrite it.
    buffer.Seek(buffer_seek_start, start);
}

} // namespace vornak
