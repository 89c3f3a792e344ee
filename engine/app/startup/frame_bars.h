#pragma once

/// The debug overlay's own part (show_debug_overlay): a bar for each of the last frames, as tall
/// as its work against the frame period (green within it, red past it), under them the frame
/// rates, the runner's version and the "Game : %s v%d.%d" line of the loaded game.
namespace vornak {

inline constexpr int kFrameBarCount = 60;
inline constexpr float kFrameBarWidth = 3, kFrameBarTop = 8, kFrameBarHeight = 32;

/// Takes the frame just worked into the bars, then draws the part. Main thread, in the overlay.
void FrameBars_Draw();

} // namespace vornak
