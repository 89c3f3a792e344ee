/*
 * Edits an instance's record of list slots, kept as one packed run either inline or on the heap.
 */
#include "engine/world/objects/object_list_places.h"

#include <algorithm>

#include "engine/core/report/assert.h"

namespace vornak {

void ObjectListPlaces::AddDeeper(ObjectListPlace place) {
    // The sixth place brings the five kept ones along, so Places can answer one contiguous run.
    if (m_deeper.empty()) m_deeper.assign(m_kept.begin(), m_kept.end());
    m_deeper.push_back(place);
    ++m_count;
}

void ObjectListPlaces::Clear() {
    object = nullptr;
    m_deeper.clear();
    m_count = 0;
}

void ObjectListPlaces::Forget(const ObjectInstanceList* list) {
    const std::span<ObjectListPlace> places = Places();
    const auto end = std::remove_if(places.begin(), places.end(),
                                    [&](const ObjectListPlace& place) { return place.list == list; });
    m_count = static_cast<std::size_t>(end - places.begin());
    // Shrunk to m_count so that the next push_back lands right after the remaining places, which
    // stay on the heap.
    if (!m_deeper.empty()) m_deeper.resize(m_count);
}

void ObjectListPlaces::Moved(const ObjectInstanceList* list, std::int32_t slot) {
    const std::span<ObjectListPlace> places = Places();
    const auto place =
        std::find_if(places.begin(), places.end(), [&](const ObjectListPlace& p) { return p.list == list; });
    VORNAK_ASSERT(place != places.end());
    place->slot = slot;
}

} // namespace vornak
