#pragma once

#include <cstdint>

/// One frame of the pass loop: pacing, the step, the present and the pending room code.
/// Main thread only.
namespace vornak {

/// Waits for the frame's time slot, runs one step, presents and applies the room code.
/// Answers the frame rate for the next frame.
int32_t Run_Frame();

/// Applies the pending room code after a frame: end game and quit clear the running flag, a
/// restart ends the game and enters the first room again, a room index enters that room.
void Run_ApplyRoomCode();

} // namespace vornak
