#pragma once

#include <cstdint>

/// The ds_maps gesture events carry. Every value is a real; positions come in window ("raw"),
/// room ("pos", through the gesture's view, or the default conversion for view -1) and GUI
/// coordinates. Main thread only.
namespace vornak {

struct GesturePixel {
    int32_t x = 0, y = 0;
    bool operator==(const GesturePixel&) const = default;
};

/// A named extra value of a map, such as "tapcount"; a null key adds nothing.
struct GestureExtra {
    const char* key = nullptr;
    double value = 0;
};

/// A single-finger map: "gesture", "touch" and the position (x, y), its difference from the
/// previous position and the start position in the three coordinate systems (20 keys), plus
/// the extra value.
struct SingleFingerMapArgs {
    int32_t gestureId = 0;
    int32_t device = 0;
    int32_t view = -1;
    GesturePixel position, previous, start;
    GestureExtra extra;
};
int32_t Gesture_MakeSingleFingerMap(const SingleFingerMapArgs& args);

/// A two-finger map: "gesture", "touch1", "touch2", both positions, the centre (keys named
/// after `centreName`: "midpoint" for a pinch, "pivot" for a rotation) and two values (23 keys).
struct TwoFingerMapArgs {
    int32_t gestureId = 0;
    int32_t device1 = 0, device2 = 0;
    int32_t view = -1;
    GesturePixel position1, position2;
    double centreX = 0, centreY = 0;
    const char* centreName = "midpoint";
    GestureExtra first, second;
};
int32_t Gesture_MakeTwoFingerMap(const TwoFingerMapArgs& args);

} // namespace vornak
