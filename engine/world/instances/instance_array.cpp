/*
 * Searches the vector linearly for each add, removal and membership test; erasing shifts later
 * entries down, so their order holds but their indices change.
 */
#include "engine/world/instances/instance_array.h"

#include <algorithm>

namespace vornak {

void InstanceArray::AddUnique(CInstance* instance) {
    if (!Contains(instance)) m_items.push_back(instance);
}

void InstanceArray::Remove(CInstance* instance) {
    const auto it = std::find(m_items.begin(), m_items.end(), instance);
    if (it != m_items.end()) m_items.erase(it);
}

bool InstanceArray::Contains(const CInstance* instance) const {
    return std::find(m_items.begin(), m_items.end(), instance) != m_items.end();
}

} // namespace vornak
