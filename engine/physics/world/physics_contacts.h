#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

namespace vornak {

/// One fixture pair's contacts gathered over the sub-steps of a frame, one manifold per recording.
struct PhysicsContactRecord {
    static constexpr int kMaxManifolds = 8;
    /// The world manifold in metres: unit normal then the two points.
    struct WorldManifold {
        float normalX, normalY;
        float point1X, point1Y;
        float point2X, point2Y;
    };

    /// Stores one more recording; past the eighth it warns and keeps the first eight.
    void AppendManifold(const b2Manifold& manifold, const WorldManifold& world);
    std::int32_t PointCount() const;

    std::int32_t manifoldCount = 0;
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    b2Manifold manifolds[kMaxManifolds];
    WorldManifold worldManifolds[kMaxManifolds];
};

/// The records of one frame; grows by ten records at a time and never shrinks, so a steady
/// frame allocates nothing. Each growth adds a block of ten: records never move, so a frame of
/// thousands of contacts does not copy the whole stack at every growth.
class PhysicsContactStack {
  public:
    static constexpr std::int32_t kGrowth = 10;

    PhysicsContactStack();
    /// Appends to the pair's record, or starts a record for a new pair.
    void Add(b2Fixture* a, b2Fixture* b, const b2Manifold& manifold,
             const PhysicsContactRecord::WorldManifold& world);
    /// Takes the last record off the stack (copied out, so events may record again); false when empty.
    bool Pop(PhysicsContactRecord* record);
    /// Clears a removed fixture from the waiting records.
    void Forget(const b2Fixture* fixture);
    std::int32_t Count() const { return m_count; }
    std::int32_t Capacity() const { return m_capacity; }
    const PhysicsContactRecord& At(std::int32_t i) const { return Record(i); }

  private:
    PhysicsContactRecord& Record(std::int32_t i) const { return m_blocks[i / kGrowth][i % kGrowth]; }
    /// The record of the pair, found through the pair index, or null.
    PhysicsContactRecord* Find(const b2Fixture* a, const b2Fixture* b) const;
    /// Files record `index` under its pair, first making the index twice the capacity when smaller.
    void IndexRecord(std::int32_t index);

    std::vector<std::unique_ptr<PhysicsContactRecord[]>> m_blocks;
    std::int32_t m_count = 0;
    std::int32_t m_capacity = kGrowth;
    /// Open-addressed slots of record numbers (-1 empty) keyed by the unordered fixture pair, so
    /// a frame of many contacts does not search every record per recording. Records are always
    /// compared, so slots left behind by popped records only cost a probe; the slots are cleared
    /// when a frame starts recording on an empty stack.
    std::vector<std::int32_t> m_index;
    bool m_indexInUse = false;
};

class PhysicsWorld;

/// Records solid contacts after each solve and sensor contacts when they begin.
class CRunnerContactListener final : public b2ContactListener {
  public:
    explicit CRunnerContactListener(PhysicsWorld* world) : m_world(world) {}
    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  private:
    PhysicsWorld* m_world;
};

} // namespace vornak
