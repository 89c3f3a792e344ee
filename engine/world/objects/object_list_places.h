#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vornak {

class ObjectInstanceList;
struct CObject;

/// An instance's slot in one object instance list.
struct ObjectListPlace {
    ObjectInstanceList* list;
    std::int32_t slot;
};

/// The object instance lists an instance is in, with its slot in each, so that taking it out
/// costs no search: its object's own and descendant-inclusive lists, then its ancestors'
/// descendant-inclusive lists. Kept by the object table; a list that closes up rewrites the
/// slots it moves. Places for objects up to three ancestors deep are kept in the instance, so
/// that listing it allocates nothing; a deeper object's places go to the heap.
class ObjectListPlaces {
  public:
    /// The object whose own list holds the instance; null when it is in none. During a queued
    /// object change this is the previous object, not the instance's current one.
    CObject* object = nullptr;

    /// Own list first, then descendant-inclusive lists from the object's up.
    std::span<ObjectListPlace> Places() {
        return {m_deeper.empty() ? m_kept.data() : m_deeper.data(), m_count};
    }
    void Add(ObjectListPlace place) {
        if (m_deeper.empty() && m_count < kKept) {
            m_kept[m_count++] = place;
        } else {
            AddDeeper(place);
        }
    }
    /// Forgets every place and the object.
    void Clear();
    /// Forgets the place in `list` (whose slots are going away).
    void Forget(const ObjectInstanceList* list);
    /// The instance moved to `slot` of `list`.
    void Moved(const ObjectInstanceList* list, std::int32_t slot);

  private:
    static constexpr std::size_t kKept = 5;
    /// Add past the places kept in the instance.
    void AddDeeper(ObjectListPlace place);

    std::array<ObjectListPlace, kKept> m_kept{};
    /// All the places once there are more than kKept.
    std::vector<ObjectListPlace> m_deeper;
    std::size_t m_count = 0;
};

} // namespace vornak
