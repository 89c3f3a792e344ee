#pragma once

#include <cstdint>

/// The thresholds of the gesture recogniser, adjustable through the gesture_* built-ins. Times
/// are microseconds, distances inches, speeds inches per second, angles degrees. Main thread only.
namespace vornak {

struct GestureSettings {
    int64_t dragTime = 160000;
    double dragDistance = 0.1;
    double flickSpeed = 2.0;
    int64_t doubleTapTime = 100000;
    double doubleTapDistance = 0.1;
    double pinchDistance = 0.1;
    double pinchAngleTowards = 45;
    double pinchAngleAway = 45;
    double pinchOppositionAngle = 45; ///< fixed: no built-in sets it
    double rotateAngle = 5;
    int64_t rotateTime = 160000;
    bool tapCount = true; ///< taps in a row count up instead of waiting out the double tap time
};

GestureSettings& Gesture_Settings();

/// The screen's dots per inch, which turn pixel distances into inches; 96 without a screen.
struct ScreenDpi {
    double x = 96, y = 96;
};
ScreenDpi Gesture_ScreenDpi();

} // namespace vornak
