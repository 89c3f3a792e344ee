/*
 * Keeps an object's instances in slots that become holes on removal, so indices held by a walk
 * stay valid until the list is tidied. Tidying moves instances and tells each its new slot.
 */
#include "engine/world/objects/object_instance_list.h"

#include "engine/core/report/assert.h"
#include "engine/world/instances/instance.h"

namespace vornak {

void ObjectInstanceList::Vacate(std::int32_t slot) {
    CInstance*& entry = m_slots[static_cast<std::size_t>(slot)];
    VORNAK_ASSERT(entry != nullptr);
    if (entry == m_first) m_first = nullptr;
    entry = nullptr;
    ++m_holes;
}

void ObjectInstanceList::Tidy() {
    while (!m_slots.empty() && m_slots.back() == nullptr) {
        m_slots.pop_back();
        --m_holes;
    }
    // Ten slots with 5 holes stay as they are; 6 holes trigger the move.
    if (m_holes * 2 <= m_slots.size()) return;
    std::size_t kept = 0;
    for (CInstance* instance : m_slots) {
        if (instance == nullptr) continue;
        instance->objectListPlaces.Moved(this, static_cast<std::int32_t>(kept));
        // Writing never overtakes reading, so order is kept and no unread slot is overwritten.
        m_slots[kept++] = instance;
    }
    m_slots.resize(kept);
    m_holes = 0;
}

void ObjectInstanceList::Clear() {
    m_slots.clear();
    m_holes = 0;
    m_first = nullptr;
}

CInstance* ObjectInstanceList::FindFirst() const {
    const Iterator first = begin();
    return first == end() ? nullptr : *first;
}

} // namespace vornak
