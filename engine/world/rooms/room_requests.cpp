/*
 * Keeps the pending room, the current room index and the game-end code in one state object that
 * the functions here share. A goto, restart or neighbour call only writes the pending room, so a
 * later request replaces an earlier one. Failed requests end as a quit request, and running the
 * end code finishes by requesting the game end.
 */
#include "engine/world/rooms/room_requests.h"

#include "engine/core/code/code_record.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/variables/global_builtin_variables.h"

namespace vornak {
namespace {

struct RequestState {
    std::int32_t pendingRoom = kPendingRoomNone;
    std::int32_t currentIndex = -1;
    std::vector<std::int32_t> endCodeIds;
    bool endCodeDone = false;
    bool endCodeRunning = false;
    CInstance* globals = nullptr;
};

RequestState& Requests() {
    static RequestState state;
    return state;
}

/// Requests `index`; without such a room, a runtime error and a quit request.
void RequestRoom(std::int32_t index) {
    // Stored before the check, so the pending room already holds `index` while an error is
    // reported; the quit code replaces it afterwards.
    Requests().pendingRoom = index;
    Legacy_State().transitionKind = 0;
    if (!Room_Exists(index)) {
        Code_RuntimeError("Unexisting room number: %d", index);
        Requests().pendingRoom = kPendingRoomQuit;
    }
}

// `limit` is the end of the room order in the direction asked. With the order 4, 7, 2, a next
// request from 7 asks for 2, while one from 2 reports `failure` and quits.
void RequestNeighbour(std::int32_t limit, std::int32_t (*neighbour)(std::int32_t), const char* failure) {
    const std::int32_t current = Requests().currentIndex;
    if (current == limit) {
        Code_RuntimeError("%s", failure);
        Requests().pendingRoom = kPendingRoomQuit;
        return;
    }
    RequestRoom(neighbour(current));
}

} // namespace

std::int32_t Room_PendingRoom() {
    return Requests().pendingRoom;
}
void Room_SetPendingRoom(std::int32_t code) {
    Requests().pendingRoom = code;
}
const std::int32_t* Room_PendingRoomCode() {
    // The state is a function-local static, so this address stays the same for the whole run.
    return &Requests().pendingRoom;
}
std::int32_t Room_CurrentIndex() {
    return Requests().currentIndex;
}
void Room_SetCurrentIndex(std::int32_t index) {
    Requests().currentIndex = index;
}

void Room_GotoChecked(std::int32_t index) {
    RequestRoom(index);
}

void Room_RequestRestart() {
    RequestRoom(Requests().currentIndex);
}

void Room_RequestNext() {
    RequestNeighbour(Room_Last(), Room_Next, "Moving to next room after the last room.");
}

void Room_RequestPrevious() {
    RequestNeighbour(Room_First(), Room_Previous, "Moving to previous room before the first room.");
}

void Game_Restart() {
    Requests().pendingRoom = kPendingRoomRestart;
}

void Game_SetEndCode(std::vector<std::int32_t> codeIds, CInstance* globals) {
    RequestState& state = Requests();
    state.endCodeIds = std::move(codeIds);
    state.endCodeDone = false;
    state.globals = globals;
}

void Game_RunEndCode() {
    RequestState& state = Requests();
    // A call made by the end code itself stops here, which prevents recursion and leaves the
    // pending room as it is.
    if (state.endCodeRunning) return;
    if (!state.endCodeDone) {
        state.endCodeRunning = true;
        state.endCodeDone = true;
        for (std::int32_t id : state.endCodeIds) {
            CCode code(id, 0);
            code.Detach();
            RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
            Code_ExecuteChecked(state.globals, state.globals, &code, &result, nullptr);
            RValue_Free(&result);
        }
        state.endCodeRunning = false;
    }
    // Also reached when the end code has already run, and it replaces a room that the end code
    // asked for.
    state.pendingRoom = kPendingRoomEndGame;
}

bool Game_EndCodeRunning() {
    return Requests().endCodeRunning;
}

} // namespace vornak
