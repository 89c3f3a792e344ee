#pragma once

#include <cstdint>

/// An unpaced run (--unpaced): the frames follow each other without waiting for their time
/// slots, and the engine's clock moves on by exactly one frame period a frame, so the game sees
/// the time pass as in a paced run whatever the machine's speed. Main thread.
namespace vornak {

/// Installs the clock that follows the frames for the rest of the process (a relaunched game
/// keeps it) and makes HTTP answers awaited at the step after their request; before anything
/// reads the clock.
void Unpaced_Begin();

/// In place of the frame's wait: the clock moves on by one frame period at `rate` frames a second.
void Unpaced_NextFrame(int32_t rate);

} // namespace vornak
