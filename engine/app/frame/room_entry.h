#pragma once

#include <cstdint>

/// The pass's way into its rooms and out of them: the first room (at the start and for a
/// restart), a room by index, and the game's end. Main thread only.
namespace vornak {

/// Enters the first room, or the room `index`; in headless mode the process then ends with
/// the exit code, the room's creation events having run.
void Runner_EnterFirstRoom();
void Runner_EnterRoom(int32_t index);
/// Leaves the room as a game end and frees the rooms (after the pass loop and for a restart).
void Run_EndGame();

} // namespace vornak
