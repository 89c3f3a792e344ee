/*
 * Keeps the installed room in one slot, through which passes and dispatch reach the current room.
 */
#include "engine/world/objects/event_room.h"

#include "engine/world/objects/service_slot.h"

namespace vornak {
namespace {

ServiceSlot<EventRoom> g_room;

} // namespace

EventRoom* Event_SetRoom(EventRoom* room) {
    return g_room.Install(room);
}

EventRoom& Event_Room() {
    return g_room.Get();
}

} // namespace vornak
