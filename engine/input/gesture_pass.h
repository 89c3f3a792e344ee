#pragma once

/// The gesture recogniser's pass: run once per step at the start of the mouse-event pass, it
/// follows the pressed mouse/touch devices, turns their movement into taps, double taps, drags,
/// flicks, pinches and rotations, and delivers the gesture events (type 13) they raise. Only
/// version-2 games have gestures. Time comes from the engine's clock. Main thread only.
namespace vornak {

void Gesture_Pass();
/// Frees every recogniser, touch and queued event with its map (shutdown).
void Gesture_Shutdown();

} // namespace vornak
