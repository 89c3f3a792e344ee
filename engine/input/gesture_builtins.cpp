#include "engine/input/gesture_builtins.h"

#include <algorithm>

#include "engine/input/gesture_settings.h"
#include "engine/app/run_state.h"
#include "engine/builtins/builtin_call.h"

namespace vornak {

namespace {

constexpr double kMicrosecondsPerSecond = 1000000.0;

/// A time setting set and read in seconds, kept in microseconds. Spans beyond what 64 bits
/// hold are held at the limit rather than converted out of range.
template <int64_t GestureSettings::*Field> void SetSeconds(double seconds) {
    constexpr double kLimit = 9.2e18;
    Gesture_Settings().*Field = static_cast<int64_t>(std::clamp(seconds * kMicrosecondsPerSecond, -kLimit, kLimit));
}
template <int64_t GestureSettings::*Field> double GetSeconds() {
    return static_cast<double>(Gesture_Settings().*Field) / kMicrosecondsPerSecond;
}

template <double GestureSettings::*Field> void SetValue(double value) {
    Gesture_Settings().*Field = value;
}
template <double GestureSettings::*Field> double GetValue() {
    return Gesture_Settings().*Field;
}

void SetTapCount(bool on) {
    Gesture_Settings().tapCount = on;
}
double GetTapCount() {
    return Gesture_Settings().tapCount ? 1 : 0;
}

using S = GestureSettings;

const BuiltinEntry kGestureBuiltins[] = {
    {"gesture_drag_time", Builtin_Call<SetSeconds<&S::dragTime>>, 1},
    {"gesture_drag_distance", Builtin_Call<SetValue<&S::dragDistance>>, 1},
    {"gesture_flick_speed", Builtin_Call<SetValue<&S::flickSpeed>>, 1},
    {"gesture_double_tap_time", Builtin_Call<SetSeconds<&S::doubleTapTime>>, 1},
    {"gesture_double_tap_distance", Builtin_Call<SetValue<&S::doubleTapDistance>>, 1},
    {"gesture_pinch_distance", Builtin_Call<SetValue<&S::pinchDistance>>, 1},
    {"gesture_pinch_angle_towards", Builtin_Call<SetValue<&S::pinchAngleTowards>>, 1},
    {"gesture_pinch_angle_away", Builtin_Call<SetValue<&S::pinchAngleAway>>, 1},
    {"gesture_rotate_time", Builtin_Call<SetSeconds<&S::rotateTime>>, 1},
    {"gesture_rotate_angle", Builtin_Call<SetValue<&S::rotateAngle>>, 1},
    {"gesture_tap_count", Builtin_Call<SetTapCount>, 1},
    {"gesture_get_drag_time", Builtin_Call<GetSeconds<&S::dragTime>>, 0},
    {"gesture_get_drag_distance", Builtin_Call<GetValue<&S::dragDistance>>, 0},
    {"gesture_get_flick_speed", Builtin_Call<GetValue<&S::flickSpeed>>, 0},
    {"gesture_get_double_tap_time", Builtin_Call<GetSeconds<&S::doubleTapTime>>, 0},
    {"gesture_get_double_tap_distance", Builtin_Call<GetValue<&S::doubleTapDistance>>, 0},
    {"gesture_get_pinch_distance", Builtin_Call<GetValue<&S::pinchDistance>>, 0},
    {"gesture_get_pinch_angle_towards", Builtin_Call<GetValue<&S::pinchAngleTowards>>, 0},
    {"gesture_get_pinch_angle_away", Builtin_Call<GetValue<&S::pinchAngleAway>>, 0},
    {"gesture_get_rotate_time", Builtin_Call<GetSeconds<&S::rotateTime>>, 0},
    {"gesture_get_rotate_angle", Builtin_Call<GetValue<&S::rotateAngle>>, 0},
    {"gesture_get_tap_count", Builtin_Call<GetTapCount>, 0},
};

} // namespace

void Builtins_RegisterGestures() {
    if (Run_State().version2) Builtins_AddAll(kGestureBuiltins);
}

} // namespace vornak
