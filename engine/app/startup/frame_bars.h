#pragma once

/// The debug overlay's own part (show_debug_overlay): a bar for each of the last frames, as tall
/// as its work against the frame period (green within it, red past it), under them the last
/// frame's sections as coloured timing bars over one frame period (timing_bars.h), then the frame
/// rates, the runner's version (ending in "*" when a loaded object's sprite word carried the
/// marker bit) and the "Game : %s v%d.%d" line of the loaded game.
namespace vornak {

inline constexpr int kFrameBarCount = 60;
inline constexpr float kFrameBarWidth = 3, kFrameBarTop = 8, kFrameBarHeight = 32;
inline constexpr float kTimingBarTop = kFrameBarTop + kFrameBarHeight + 2, kTimingBarHeight = 4;

/// Takes the frame just worked into the bars, then draws the part. Main thread, in the overlay.
void FrameBars_Draw();

} // namespace vornak
