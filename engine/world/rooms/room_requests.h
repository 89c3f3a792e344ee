#pragma once

#include <cstdint>
#include <vector>

/// Room change requests. Game code never changes rooms at once: it sets the pending room, and
/// the frame loop acts on it after the frame. Main thread only.
namespace vornak {

constexpr std::int32_t kPendingRoomNone = -1;
constexpr std::int32_t kPendingRoomEndGame = -100;
constexpr std::int32_t kPendingRoomRestart = -200;
constexpr std::int32_t kPendingRoomQuit = -400;

/// -1 none; 0 or more a room index; -100 end the game; -200 restart; -400 quit.
std::int32_t Room_PendingRoom();
void Room_SetPendingRoom(std::int32_t code);
/// Where the pending room code is kept, for a reader that asks it at every turn of a loop.
const std::int32_t* Room_PendingRoomCode();

/// The index of the current room, -1 without one.
std::int32_t Room_CurrentIndex();
void Room_SetCurrentIndex(std::int32_t index);

/// Requests room `index`; a missing room is a runtime error and a quit request.
void Room_GotoChecked(std::int32_t index);
void Room_RequestRestart();
/// The next (previous) room of the order; past the last (before the first) room it is a
/// runtime error and a quit request.
void Room_RequestNext();
void Room_RequestPrevious();
void Game_Restart();

class CInstance;

/// The game-end code ids (from the game data), run once by Game_RunEndCode with `globals` as
/// self and other (may be null).
void Game_SetEndCode(std::vector<std::int32_t> codeIds, CInstance* globals);
/// Runs the game-end code once (self and other: the global instance) and requests the game end.
void Game_RunEndCode();
bool Game_EndCodeRunning();

} // namespace vornak
