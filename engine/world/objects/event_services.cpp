/*
 * Forwards the event calls of the instance life cycle and the collision pass to the object table
 * and the dispatcher, unless a replacement is installed in the slot.
 */
#include "engine/world/objects/event_services.h"

#include "engine/world/objects/event_dispatch.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/service_slot.h"

namespace vornak {
namespace {

ServiceSlot<EventServices> g_events;

} // namespace

void EventServices::Event_Perform(CInstance* self, CInstance* other, std::int32_t type,
                                  std::int32_t subtype) {
    // The qualifier is needed: the bare name would find this member and call itself without end.
    vornak::Event_Perform(self, other, type, subtype);
}

bool EventServices::Object_HasEvent(std::int32_t objectIndex, std::int32_t type, std::int32_t subtype) {
    return vornak::Object_HasEvent(Object_Get(objectIndex), type, subtype);
}

std::int32_t EventServices::Object_Count() {
    return vornak::Object_Count();
}

EventServices* Event_SetServices(EventServices* services) {
    return g_events.Install(services);
}

EventServices& Events() {
    return g_events.Get();
}

} // namespace vornak
