#pragma once

#include <array>
#include <cstdint>

namespace vornak {

/// One of a world's 32 collision categories: the object owning it, its bit and the bits of the
/// categories it collides with.
struct CollisionCategory {
    std::int32_t objectIndex = -1;
    std::uint32_t categoryBit = 0;
    std::uint32_t mask = 0;
};

/// The 32-bit category table of a world. Objects get a slot the first time one of their
/// instances gets a body; slots are never freed while the world lives.
class PhysicsCategories {
  public:
    static constexpr int kSlotCount = 32;

    /// Slot of the object's representative with the masks linked to its partners' slots, or -1
    /// when the object is in no collision pair or no slot is left (reported).
    std::int32_t CategoryForObject(std::int32_t objectIndex);
    /// The ancestor that shares all of the object's collision pairs, or the object itself.
    std::int32_t CategoryRepresentative(std::int32_t objectIndex, std::int32_t pairCount) const;
    std::int32_t FindOrAddCategory(std::int32_t objectIndex);

    const CollisionCategory& Slot(std::int32_t slot) const { return m_slots[static_cast<std::size_t>(slot)]; }

  private:
    std::array<CollisionCategory, kSlotCount> m_slots{};
};

/// The number of collision partners an object has in the object table's pair list.
std::int32_t PhysicsCategories_PairCount(std::int32_t objectIndex);

} // namespace vornak
