#pragma once

#include <cstdint>

/// Vertical sync through the display's swap interval. A display that refuses an interval is
/// paced by sleeping from then on, and the refusal is said once per display made, so a game
/// relaunched in the same process says it again. Main thread only.
namespace vornak {

struct FrameClocks;

/// Right after the display is made: whether it takes a swap interval at all, tried once; nothing
/// has been said of a refusal on it yet. A display that takes one waits for a vertical blank a
/// frame from then on while the vsync switch is on (as it is at start).
void Vsync_StartDisplay(FrameClocks& clocks, bool displayMade);

/// Before a frame's wait: asks the display for `interval` blanks per frame while it takes them
/// ("Swap interval %d" on the debug console each time the interval changes), and says once that
/// frames are paced by sleeping when the game wants vsync but cannot have it.
void Vsync_ApplyInterval(FrameClocks& clocks, int32_t interval);

} // namespace vornak
