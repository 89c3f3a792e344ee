#include "engine/world/event_services.h"

#include "engine/world/service_slot.h"

namespace vornak {

void EventServices::Event_Perform(CInstance*, CInstance*, std::int32_t, std::int32_t) {}

void EventServices::Event_PerformObject(CInstance*, CInstance*, std::int32_t, std::int32_t, std::int32_t) {}

namespace {
ServiceSlot<EventServices> g_events;
}

EventServices* Event_SetServices(EventServices* services) {
    return g_events.Install(services);
}

EventServices& Events() {
    return g_events.Get();
}

} // namespace vornak
