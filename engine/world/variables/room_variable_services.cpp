#include "engine/world/variables/room_variable_services.h"

#include "engine/core/report/error_context.h"
#include "engine/world/layers/layer.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/objects/event_dispatch.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"

namespace vornak {

std::int32_t RoomTableVariables::Room_Current() {
    return Room_CurrentIndex();
}

RoomSettings* RoomTableVariables::Room_CurrentSettings() {
    return vornak::Room_Current();
}

std::int32_t RoomTableVariables::Room_First() {
    return vornak::Room_First();
}

std::int32_t RoomTableVariables::Room_Last() {
    return vornak::Room_Last();
}

void RoomTableVariables::Room_GotoChecked(std::int32_t index) {
    vornak::Room_GotoChecked(index);
}

void RoomTableVariables::Event_PerformAll(std::int32_t type, std::int32_t number) {
    vornak::Event_PerformAll(type, number);
}

CurrentEventInfo RoomTableVariables::CurrentEvent() {
    const ErrorEventContext& context = Error_EventContext();
    return CurrentEventInfo{context.eventType, context.eventNumber, context.eventObject};
}

bool RoomTableVariables::Layer_Find(std::int32_t id, bool* engineMade) {
    const CLayer* layer = Layer_FindById(vornak::Room_Current(), id);
    if (layer == nullptr) return false;
    if (engineMade != nullptr) *engineMade = layer->dynamic;
    return true;
}

void RoomTableVariables::Layer_RemoveInstance(CInstance* instance) {
    if (CRoom* room = vornak::Room_Current()) vornak::Layer_RemoveInstance(room, instance);
}

void RoomTableVariables::Layer_AddInstance(std::int32_t id, CInstance* instance) {
    CRoom* room = vornak::Room_Current();
    if (room == nullptr) return;
    if (CLayer* layer = Layer_FindById(room, id)) Layer_AddInstanceToLayer(room, layer, instance);
}

void RoomTableVariables_Install() {
    static RoomTableVariables variables;
    Variable_SetRoomServices(&variables);
}

} // namespace vornak
