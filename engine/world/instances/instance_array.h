#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vornak {

class CInstance;

/// A growable list of instances, each at most once (room for 32 at first, doubling).
class InstanceArray {
  public:
    InstanceArray() { m_items.reserve(32); }

    /// Adds the instance unless it is already listed.
    void AddUnique(CInstance* instance);
    /// Removes the instance when listed.
    void Remove(CInstance* instance);
    bool Contains(const CInstance* instance) const;
    void Clear() { m_items.clear(); }

    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }
    CInstance* operator[](std::int32_t i) const { return m_items[static_cast<std::size_t>(i)]; }

  private:
    std::vector<CInstance*> m_items;
};

} // namespace vornak
