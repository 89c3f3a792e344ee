/*
 * Provides the event dispatcher used until another is installed: it runs nothing, reports no
 * handlers and counts zero objects. Installing and reading both go through one shared slot.
 */
#include "engine/world/event_services.h"

#include "engine/world/service_slot.h"

namespace vornak {
namespace {

ServiceSlot<EventServices> g_events;

} // namespace

void EventServices::Event_Perform(CInstance*, CInstance*, std::int32_t, std::int32_t) {}

bool EventServices::Object_HasEvent(std::int32_t, std::int32_t, std::int32_t) {
    return false;
}

std::int32_t EventServices::Object_Count() {
    return 0;
}

EventServices* Event_SetServices(EventServices* services) {
    return g_events.Install(services);
}

EventServices& Events() {
    return g_events.Get();
}

} // namespace vornak
