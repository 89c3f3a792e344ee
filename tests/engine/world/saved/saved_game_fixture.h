/*
 * Builds a small running game for the saved-game tests and gives them ways to compare it before
 * and after a load. The constructor sets up global engine state in dependency order, from variable
 * counts and objects to rooms, and the destructor takes it down again, so each test starts from
 * the same world. State and Indexed read the world from different sides: the room's active list
 * with the id map, and the collision tree itself.
 */
#pragma once

#include "tests/engine/world/event_fixture.h"
#include "tests/engine/world/room_world_fixture.h"

#include "engine/core/objects/global_variables.h"
#include "engine/core/values/value_convert.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/io/files/save_area.h"
#include "engine/world/collision/collision_index.h"
#include "engine/world/collision/rtree.h"
#include "engine/world/instances/game_builtins.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/rooms/room_world_services.h"
#include "engine/world/saved/saved_game.h"
#include "engine/world/variables/global_builtin_variables.h"
#include "engine/world/variables/variable_access.h"

namespace vornak::test {

/// Rooms 0 {1, 2} and 1 persistent {3} of solid object 0 (an 8 x 8 sprite); the game has
/// been in room 1 and is now in room 0. Instances have two variables, the game two globals.
class SavedGameTest : public EventTest {
  protected:
    // The old count is kept before the body overwrites it, and the destructor puts it back.
    SavedGameTest() : m_previousVariableCount(g_instanceVariableCount) {
        g_instanceVariableCount = 2;
        Variable_CreateGlobalObject(2);
        m_sprites.Add(5, 8, 8);
        Object(0, -1, {}, 5);
        Load();
        // Set before the rooms make their instances, which the tests expect to find in the
        // collision tree.
        Object_Get(0)->flags |= kObjectSolid | kObjectCollisionIndexed;
        RoomRecord first;
        first.name = "r0";
        first.instances = {RoomInstance{.x = 10, .objectIndex = 0, .instanceId = 100001},
                           RoomInstance{.x = 40, .objectIndex = 0, .instanceId = 100002}};
        RoomRecord second;
        second.name = "r1";
        second.persistent = true;
        second.instances = {RoomInstance{.x = 70, .objectIndex = 0, .instanceId = 100003}};
        Room_LoadAll({first, second});
        // Room 1 comes first in the order, so the game starts there; the switch to room 0 then
        // leaves it parked but live, because it is persistent.
        Room_LoadOrder({1, 0});
        Room_StartGame();
        Room_Switch(0);
        // Clears what starting the game may have left, so tests begin with a score of 0.
        Legacy_Reset();
        m_buffer = Buffer_Create(64, 1 /* buffer_grow */, 1);
    }
    ~SavedGameTest() override {
        // A test may end with a load still queued on a buffer, so the request is dropped before
        // the buffers are freed.
        Game_ForgetPendingLoad();
        Buffer_FreeAll();
        Legacy_Reset();
        Room_FreeLiveRooms();
        Variable_FreeGlobalObject();
        g_instanceVariableCount = m_previousVariableCount;
    }

    IBuffer& Buffer() { return *Buffer_Get(m_buffer); }

    /// The running game as a comparable text: room, pending room, score, the current room's
    /// instances and what the id map and the collision index hold of them.
    static std::string State() {
        std::string text = "room " + std::to_string(Room_CurrentIndex()) + " pending " +
                           std::to_string(Room_PendingRoom()) + " score " +
                           std::to_string(Legacy_State().score);
        const CRoom* room = Room_Current();
        if (room == nullptr) return text + " no room";
        // Only the active list is walked, so a deactivated instance is missing from the text.
        for (CInstance* instance = room->activeInstances.head; instance != nullptr;
             instance = instance->listNext) {
            // Instance 100002 at x 44 gives " 2@44mt": m when the id map returns this very object,
            // t when its collision tree flag is set. Fractions of x are dropped and y is not
            // shown.
            text += " " + std::to_string(instance->id - 100000) + "@" +
                    std::to_string(static_cast<int>(instance->GetX())) +
                    (Instance_FindById(instance->id) == instance ? "m" : "") +
                    ((instance->instanceFlags & kInstanceInCollisionTree) != 0 ? "t" : "");
        }
        return text;
    }

    static std::int32_t Indexed() {
        // Moved instances wait in a list of changes; without the flush the search would see the
        // tree as it was before them.
        Collision_FlushChanged();
        // The callback accepts every hit, so the result counts the instances within 1000 units of
        // the origin.
        return Collision_Tree()->Search(
            RTreeRect{-1000, -1000, 1000, 1000}, [](CInstance*, void*) { return true; }, nullptr);
    }

    static double Variable(CInstance* instance, std::int32_t slot) {
        return RValue_GetReal(Instance_VariableSlot(instance, slot));
    }
    static void SetVariable(CInstance* instance, std::int32_t slot, double value) {
        RValue* target = Instance_VariableSlot(instance, slot);
        // The old value is released first, since the plain assignment would drop its reference.
        RValue_Free(target);
        *target = RValue_MakeReal(value);
    }
    static RValue* Global(std::int32_t slot) { return WZObjectBase_SlotPtr(Variable_GlobalObject(), slot); }

    std::int32_t m_previousVariableCount;
    InstalledRoomWorld m_rooms;
    std::int32_t m_buffer = -1;
};

} // namespace vornak::test
