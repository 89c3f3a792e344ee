/*
 * Tests the gesture settings the way scripts reach them, calling builtins by name and reading
 * values back through getters or the shared settings record. Registration depends on the version-2
 * flag of the run state, so the flag has to be set before the builtins are registered. The fixture
 * puts both the flag and the settings back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/app/run/run_state.h"
#include "engine/core/builtins/function_table.h"
#include "engine/input/gesture_builtins.h"
#include "engine/input/gesture_settings.h"
#include "tests/engine/builtins/builtin_test_support.h"

namespace vornak {
namespace {

void RegisterForVersionTwo() {
    Run_State().version2 = true;
    Builtins_RegisterGestures();
}

class GestureBuiltinsTest : public test::BuiltinTest {
  protected:
    GestureBuiltinsTest() : BuiltinTest(RegisterForVersionTwo) {}
    ~GestureBuiltinsTest() override {
        // The settings are global, so values left by one test would break another that expects the
        // defaults.
        Gesture_Settings() = GestureSettings{};
        Run_State().version2 = false;
    }
};

struct SettingCase {
    const char* setter;
    const char* getter;
    double defaultValue;
    double value;
};

TEST_F(GestureBuiltinsTest, EachSettingReadsBackWhatWasSetAndStartsAtItsDefault) {
    const SettingCase cases[] = {
        {"gesture_drag_time", "gesture_get_drag_time", 0.16, 0.5},
        {"gesture_drag_distance", "gesture_get_drag_distance", 0.1, 0.3},
        {"gesture_flick_speed", "gesture_get_flick_speed", 2.0, 3.5},
        {"gesture_double_tap_time", "gesture_get_double_tap_time", 0.1, 0.25},
        {"gesture_double_tap_distance", "gesture_get_double_tap_distance", 0.1, 0.2},
        {"gesture_pinch_distance", "gesture_get_pinch_distance", 0.1, 0.4},
        {"gesture_pinch_angle_towards", "gesture_get_pinch_angle_towards", 45, 30},
        {"gesture_pinch_angle_away", "gesture_get_pinch_angle_away", 45, 60},
        {"gesture_rotate_time", "gesture_get_rotate_time", 0.16, 0.08},
        {"gesture_rotate_angle", "gesture_get_rotate_angle", 5, 12},
        {"gesture_tap_count", "gesture_get_tap_count", 1, 0},
    };
    for (const SettingCase& setting : cases) {
        SCOPED_TRACE(setting.setter);
        // Has to come before the setter call, which overwrites the default.
        EXPECT_DOUBLE_EQ(Real(setting.getter), setting.defaultValue);
        EXPECT_EQ(RegisteredCount(setting.setter), 1);
        EXPECT_EQ(RegisteredCount(setting.getter), 0);
        Call(setting.setter, {Value(setting.value)});
        // Times survive a trip through whole microseconds: 0.08 s is kept as 80000 and must come
        // back as 0.08.
        EXPECT_DOUBLE_EQ(Real(setting.getter), setting.value);
    }
}

TEST_F(GestureBuiltinsTest, TimesAreKeptInMicroseconds) {
    Call("gesture_double_tap_time", {Value(0.25)});
    EXPECT_EQ(Gesture_Settings().doubleTapTime, 250000);
    Call("gesture_rotate_time", {Value(1e300)}); // held at the limit, not converted out of range
    // 1e300 seconds is far beyond the int64_t maximum of about 9.22e18, and C++ leaves such a
    // conversion undefined, so the value has to be limited before it is converted.
    EXPECT_GT(Gesture_Settings().rotateTime, int64_t{9'000'000'000'000'000'000});
}

TEST_F(GestureBuiltinsTest, OlderGamesHaveNoGestureBuiltins) {
    // The fixture has already registered the builtins for version 2, so without emptying the table
    // the lookup would find those earlier entries.
    Function_FreeTable();
    Run_State().version2 = false;
    Builtins_RegisterGestures();
    int32_t index = -1;
    EXPECT_FALSE(Function_Find("gesture_drag_time", &index));
}

} // namespace
} // namespace vornak
