#include "engine/app/frame/room_pass_world.h"

#include "engine/app/frame/frame_timer.h"
#include "engine/app/run/run_state.h"
#include "engine/app/window/view_ports.h"
#include "engine/app/window/window_operations.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/draw/draw_pass.h"
#include "engine/gfx/draw/room_animation.h"
#include "engine/gfx/surfaces/app_surface_settings.h"
#include "engine/physics/particles/particle_update.h"
#include "engine/physics/world/physics_world.h"
#include "engine/world/collision/collision_events.h"
#include "engine/world/instances/step_instances.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/saved/saved_game.h"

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
        ViewPort_Set(index, {f(view->xport), f(view->yport), f(view->wport), f(view->hport), view->xview,
                             view->yview, view->wview, view->hview, view->angle, 0, view->camera});
    }
}

} // namespace

void RoomPassWorld::StartFirstRoom() {
    // Every start and restart counts steps from 0 with the default cursor and the header's
    // texture interpolation and the application surface on and drawn by the frame; a version-2
    // game draws in opaque black and runs at the header's game speed.
    Run_State().stepCounter = 0;
    AppSurface_ResetSettings();
    Window_SetCursor(0);
    GR_SetInterpolation(Run_State().interpolatePixels);
    if (Run_State().version2) {
        g_drawState.colour = 0xFF000000;
        FrameTimer_SetFPS(Run_State().gameSpeed);
    }
    Room_StartGame();
}

void RoomPassWorld::GotoRoom(int32_t index) {
    Room_Switch(index);
}

void RoomPassWorld::LeaveRoomForGameEnd() {
    Room_Leave(true);
}

void RoomPassWorld::FreeRooms() {
    Game_ForgetPendingLoad();
    Room_FreeLiveRooms();
}

void RoomPassWorld::RunGameEndCode() {
    Game_RunEndCode();
}

int32_t* RoomPassWorld::CurrentRoomSpeed() {
    CRoom* room = Room_Current();
    return room != nullptr ? &room->speed : nullptr;
}

InstanceScan RoomPassWorld::PrepareInstances() {
    AnimationClock clock;
    clock.version2 = Run_State().version2;
    if (clock.version2) clock.framesPerSecond = FrameTimer_GetFPS();
    const InstancesPrepared found = Run_PrepareInstances(clock);
    return InstanceScan{found.anyTimeline, found.anyPath};
}

void RoomPassWorld::RunPass(StepPass pass) {
    switch (pass) {
    case StepPass::GameSaveLoad:
        Game_ApplyPendingLoad();
        break;
    case StepPass::Collision:
        Collision_DoEvents();
        break;
    case StepPass::Particles:
        Particle_UpdateAll();
        break;
    case StepPass::RemoveMarked:
        if (CRoom* room = Room_Current()) Room_RemoveMarkedInstances(*room);
        break;
    case StepPass::LayerAnimation:
        if (CRoom* room = Room_Current()) Room_AnimateLayers(*room, FrameTimer_GetFPS());
        break;
    case StepPass::Scroll:
        if (CRoom* room = Room_Current()) Room_ScrollBackgrounds(*room);
        break;
    case StepPass::Draw:
        RecordViewPorts(Room_Current());
        Draw_Frame(Room_Current(), Window_GetColour());
        break;
    default:
        EventPassWorld::RunPass(pass);
        break;
    }
}

bool RoomPassWorld::MotionPass(bool anyPath) {
    CRoom* room = Room_Current();
    if (room == nullptr || room->physicsWorld == nullptr) {
        Run_MotionPass();
        return false;
    }
    // The world moves the instances, and its contacts replace the ordinary collision pass.
    // The frame rate follows the same rule as the worlds' update speed.
    room->physicsWorld->Update(PhysicsWorld_UpdateSpeedFor(room->speed), anyPath);
    return true;
}

} // namespace vornak
