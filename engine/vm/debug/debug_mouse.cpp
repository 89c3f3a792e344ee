/*
 * Answers which instance the mouse points at, searching the room only when the hook's position
 * differs from the one last looked at. The found id is kept in the link state, so repeated looks
 * at one spot reuse it until the position changes or is forgotten.
 */
#include "engine/vm/debug/debug_mouse.h"

#include <optional>
#include <utility>

#include "engine/vm/debug/debug_hooks.h"
#include "engine/vm/debug/debug_link_state.h"
#include "engine/world/collision/instance_collision.h"
#include "engine/world/instances/instance.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"

namespace vornak {
namespace {

std::optional<std::pair<float, float>>& LastPosition() {
    static std::optional<std::pair<float, float>> position;
    return position;
}

int32_t InstanceAt(float x, float y) {
    const CRoom* room = Room_Current();
    if (room == nullptr) return -1;
    for (CInstance* instance = room->activeInstances.head; instance != nullptr;
         instance = instance->listNext) {
        if ((instance->instanceFlags & kInstanceInDeactivatedList) != 0) continue;
        if (CInstance_CollisionPoint(instance, x, y, true)) return instance->id;
    }
    return -1;
}

} // namespace

bool Debug_InstanceUnderMouse() {
    int32_t& under = detail::DebugLink().instanceUnderMouse;
    const auto mouseInRoom = Debugger_Hooks().mouseInRoom;
    if (mouseInRoom != nullptr) {
        std::pair<float, float> position;
        mouseInRoom(&position.first, &position.second);
        // An empty optional differs from any position, so the first look, and the first after a
        // reset, does search.
        if (LastPosition() != position) {
            LastPosition() = position;
            under = InstanceAt(position.first, position.second);
        }
    }
    // Without a mouse hook the id found earlier still decides the answer.
    return under >= 0;
}

void Debug_ForgetMousePosition() {
    LastPosition().reset();
    detail::DebugLink().instanceUnderMouse = -1;
}

} // namespace vornak
