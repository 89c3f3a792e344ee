/*
 * Gives scripts setters and getters over the shared GestureSettings object. The templates take a
 * pointer to a member, so one body serves many settings and each table row picks the field it
 * works on. Times cross the script boundary in seconds but are stored as whole microseconds;
 * distances, speeds and angles pass through unchanged.
 */
#include "engine/input/gesture_builtins.h"

#include <algorithm>

#include "engine/app/run/run_state.h"
#include "engine/core/builtins/builtin.h"
#include "engine/input/gesture_settings.h"

namespace vornak {

namespace {

constexpr double kMicrosecondsPerSecond = 1000000.0;

/// A time setting set and read in seconds, kept in microseconds.
/// Differs from the script: spans beyond what 64 bits hold are held at the limit rather than
/// converted out of range.
template <int64_t GestureSettings::*Field> VORNAK_BUILTIN(SetSeconds) {
    const BuiltinArgs args(argc, argv);
    constexpr double kLimit = 9.2e18;
    const double seconds = args.Real(0);
    // Clamping comes before the cast because converting a double outside the int64_t range is
    // undefined; the limit lies just under 2^63, about 9.22e18. The cast drops fractions: 0.16
    // seconds becomes 160000, while 0.0000015 seconds becomes 1 and reads back as 0.000001.
    Gesture_Settings().*Field =
        static_cast<int64_t>(std::clamp(seconds * kMicrosecondsPerSecond, -kLimit, kLimit));
}
template <int64_t GestureSettings::*Field> VORNAK_BUILTIN(GetSeconds) {
    result = RValue_MakeReal(static_cast<double>(Gesture_Settings().*Field) / kMicrosecondsPerSecond);
}

template <double GestureSettings::*Field> VORNAK_BUILTIN(SetValue) {
    const BuiltinArgs args(argc, argv);
    Gesture_Settings().*Field = args.Real(0);
}
template <double GestureSettings::*Field> VORNAK_BUILTIN(GetValue) {
    result = RValue_MakeReal(Gesture_Settings().*Field);
}

VORNAK_BUILTIN(SetTapCount) {
    const BuiltinArgs args(argc, argv);
    Gesture_Settings().tapCount = args.Bool(0);
}
VORNAK_BUILTIN(GetTapCount) {
    // The flag is returned as a real, 1 or 0, like the other getters' results.
    result = RValue_MakeReal(Gesture_Settings().tapCount ? 1 : 0);
}

using S = GestureSettings;

// The last column is the argument count: 1 for setters, 0 for getters. A setter and its getter
// must name the same member and use the same template family, or a time would be read back in the
// wrong unit.
constexpr BuiltinEntry kGestureBuiltins[] = {
    {"gesture_drag_time", SetSeconds<&S::dragTime>, 1},
    {"gesture_drag_distance", SetValue<&S::dragDistance>, 1},
    {"gesture_flick_speed", SetValue<&S::flickSpeed>, 1},
    {"gesture_double_tap_time", SetSeconds<&S::doubleTapTime>, 1},
    {"gesture_double_tap_distance", SetValue<&S::doubleTapDistance>, 1},
    {"gesture_pinch_distance", SetValue<&S::pinchDistance>, 1},
    {"gesture_pinch_angle_towards", SetValue<&S::pinchAngleTowards>, 1},
    {"gesture_pinch_angle_away", SetValue<&S::pinchAngleAway>, 1},
    {"gesture_rotate_time", SetSeconds<&S::rotateTime>, 1},
    {"gesture_rotate_angle", SetValue<&S::rotateAngle>, 1},
    {"gesture_tap_count", SetTapCount, 1},
    {"gesture_get_drag_time", GetSeconds<&S::dragTime>, 0},
    {"gesture_get_drag_distance", GetValue<&S::dragDistance>, 0},
    {"gesture_get_flick_speed", GetValue<&S::flickSpeed>, 0},
    {"gesture_get_double_tap_time", GetSeconds<&S::doubleTapTime>, 0},
    {"gesture_get_double_tap_distance", GetValue<&S::doubleTapDistance>, 0},
    {"gesture_get_pinch_distance", GetValue<&S::pinchDistance>, 0},
    {"gesture_get_pinch_angle_towards", GetValue<&S::pinchAngleTowards>, 0},
    {"gesture_get_pinch_angle_away", GetValue<&S::pinchAngleAway>, 0},
    {"gesture_get_rotate_time", GetSeconds<&S::rotateTime>, 0},
    {"gesture_get_rotate_angle", GetValue<&S::rotateAngle>, 0},
    {"gesture_get_tap_count", GetTapCount, 0},
};

} // namespace

void Builtins_RegisterGestures() {
    if (Run_State().version2) Builtins_AddAll(kGestureBuiltins);
}

} // namespace vornak
