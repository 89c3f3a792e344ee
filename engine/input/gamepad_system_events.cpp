/*
 * Packs the event text and slot into a new ds_map and posts it as a system event; the null text in
 * the second pair marks a numeric value.
 */
#include "engine/input/gamepad_system_events.h"

#include "engine/ds/ds_map.h"
#include "engine/net/async/async_posted_event.h"
#include "engine/net/async/async_request.h"

#include <iterator>

namespace vornak {

void Gamepad_PostSystemEvent(const char* eventType, int32_t slot) {
    const DsMapPair pairs[] = {
        {"event_type", 0.0, eventType},
        {"pad_index", static_cast<double>(slot), nullptr},
    };
    Async_PostEvent(DS_CreateMapFromPairs(pairs, static_cast<int32_t>(std::size(pairs))), ev_system_event);
}

} // namespace vornak
