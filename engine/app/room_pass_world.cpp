#include "engine/app/room_pass_world.h"

#include "engine/app/view_ports.h"
#include "engine/gfx/draw_pass.h"
#include "engine/world/room.h"
#include "engine/world/room_switch.h"

namespace vornak {

namespace {

/// The view-port records of the room's visible views, for the window's coordinate conversion.
void RecordViewPorts(const CRoom* room) {
    for (int32_t index = 0; index < kRoomViewCount; ++index) {
        const RoomViewSlot* view = room != nullptr && room->enableViews ? &room->views[index] : nullptr;
        if (view == nullptr || !view->visible) {
            ViewPort_Clear(index);
            continue;
        }
        auto f = [](int32_t value) { return static_cast<float>(value); };
        ViewPort_Set(index, {f(view->xport), f(view->yport), f(view->wport), f(view->hport), view->xview, view->yview,
                             view->wview, view->hview, view->angle, 0, view->camera});
    }
}

} // namespace

void RoomPassWorld::StartFirstRoom() { Room_StartGame(); }

void RoomPassWorld::GotoRoom(int32_t index) { Room_Switch(index); }

void RoomPassWorld::LeaveRoomForGameEnd() { Room_Leave(true); }

void RoomPassWorld::FreeRooms() { Room_FreeLiveRooms(); }

int32_t* RoomPassWorld::CurrentRoomSpeed() {
    CRoom* room = Room_Current();
    return room != nullptr ? &room->speed : nullptr;
}

void RoomPassWorld::RunPass(StepPass pass) {
    if (pass != StepPass::Draw) {
        EventPassWorld::RunPass(pass);
        return;
    }
    CRoom* room = Room_Current();
    RecordViewPorts(room);
    Draw_Frame(room);
}

} // namespace vornak
