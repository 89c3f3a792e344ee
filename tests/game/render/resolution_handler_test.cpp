/*
 * Checks how the target globals for width, height and fullscreen turn into window, GUI, surface
 * and view-port sizes as the game steps. The fixture boots the game, lets the defaults settle and
 * marks the log, so a test can write targets, step, and compare just the lines added since with
 * the builtin calls recorded. The docking tests add a simulated Switch: a replaced mode query and
 * a posted system event. There the event rewrites the target in one step and the size follows in
 * the next, so those tests need two steps for each change.
 */
#include <string>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/ds/ds_map.h"
#include "engine/net/async/async_posted_event.h"
#include "engine/net/async/async_request.h"
#include "game/registry/game_variables.h"
#include "tests/game/harness/os_type_shell.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

class ResolutionHandlerTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        // The window starts windowed, as in a fresh process (tests sharing a process share it).
        CallBuiltin("window_set_fullscreen", 0);
        // Centring follows a mode change by ten steps, so twelve put the boot's "Center screen"
        // line before the mark. With fewer, it would turn up in Added() and spoil the exact
        // comparisons.
        Step(12); // the defaults are applied and the window centred
        // Taken last, so that nothing logged by the set-up counts as added.
        m_mark = Log().size();
    }
    /// The log lines written since the set-up, less the boot's init phases that go on meanwhile.
    std::vector<std::string> Added() const {
        // Relies on the log only growing after the mark; a log cleared in between would put the
        // start of this range past its end.
        const std::vector<std::string> log = Log();
        std::vector<std::string> added(log.begin() + static_cast<std::ptrdiff_t>(m_mark), log.end());
        std::erase_if(added, [](const std::string& line) { return line.starts_with("-> Init Phase:"); });
        return added;
    }
    // Reads a size of view port 0, the view these tests look at.
    static double Port(const char* getter) { return CallBuiltin(getter, 0).real(); }

    size_t m_mark = 0;
};

// Reads the whole log and not Added(), because the defaults are applied during the set-up, before
// the mark.
TEST_F(ResolutionHandlerTest, BootSetsTheSizesAndAppliesTheDefaultTargets) {
    const std::vector<std::string> log = Log();
    EXPECT_EQ(CountOf(log, "Fullscreen mode changed 1"), 1u);
    EXPECT_EQ(CountOf(log, "Center screen"), 1u);
    EXPECT_EQ(Port("view_get_wport"), 1920);
    EXPECT_EQ(Port("view_get_hport"), 1080);
    EXPECT_EQ(CallBuiltin("window_get_fullscreen").real(), 1);
    EXPECT_EQ(GetGlobal(var::game_width).real(), 640);
    EXPECT_EQ(GetGlobal(var::game_height).real(), 360);
    // The draw surface is larger than the game's view by a quarter each way: 640 * 1.25 = 800 and
    // 360 * 1.25 = 450.
    EXPECT_EQ(GetGlobal(var::draw_surface_width).real(), 800);
    EXPECT_EQ(GetGlobal(var::draw_surface_height).real(), 450);
    EXPECT_EQ(GetGlobal(var::brightness).real(), 60);
}

// One row of targets with the log lines they should cause. The starting point is the default
// state, 1920x1080 and fullscreen 1, so a field equal to it means no change.
struct TargetCase {
    const char* name;
    double width, height, fullscreen;
    const char* sizeLine; ///< null: no size change is logged
    const char* modeLine; ///< null: no mode change is logged
};

class ResolutionTargetTest : public ResolutionHandlerTest,
                             public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ResolutionTargetTest, AppliesWhatDiffersInOneBeginStepSizeFirst) {
    const TargetCase& c = GetParam();
    CallRecorder recorder{"window_set_size", "display_set_gui_size", "surface_resize",
                          "window_set_fullscreen"};
    SetGlobal(var::target_resolution_width, c.width);
    SetGlobal(var::target_resolution_height, c.height);
    SetGlobal(var::target_fullscreen, c.fullscreen);
    Step();
    std::vector<std::string> expected;
    // Size before mode: the case "Both" expects the resolution line first and the fullscreen line
    // second, from a single step.
    if (c.sizeLine != nullptr) expected.emplace_back(c.sizeLine);
    if (c.modeLine != nullptr) expected.emplace_back(c.modeLine);
    EXPECT_EQ(Added(), expected);
    const size_t sizeCalls = c.sizeLine != nullptr ? 1 : 0;
    // These stop the test on a wrong count, since the calls are indexed with [0] below.
    ASSERT_EQ(recorder.CallsOf("window_set_size").size(), sizeCalls);
    ASSERT_EQ(recorder.CallsOf("display_set_gui_size").size(), sizeCalls);
    ASSERT_EQ(recorder.CallsOf("surface_resize").size(), sizeCalls);
    if (sizeCalls == 1) {
        const std::vector<double> size{c.width, c.height};
        EXPECT_EQ(recorder.CallsOf("window_set_size")[0].Numbers(), size);
        EXPECT_EQ(recorder.CallsOf("display_set_gui_size")[0].Numbers(), size);
        // The first argument of surface_resize is the surface, so the width is at index 1.
        EXPECT_EQ(recorder.CallsOf("surface_resize")[0].Numbers()[1], c.width);
        EXPECT_EQ(Port("view_get_wport"), c.width);
        EXPECT_EQ(Port("view_get_hport"), c.height);
    }
    EXPECT_EQ(recorder.CallsOf("window_set_fullscreen").size(), c.modeLine != nullptr ? 1u : 0u);
    // Runs after the comparison of Added() above, which would otherwise also have to list the
    // centring line.
    Step(10);
    EXPECT_EQ(CountOf(Added(), "Center screen"), c.modeLine != nullptr ? 1u : 0u)
        << "a mode change is followed by one centring ten steps later";
    EXPECT_EQ(LogStartingWith("Resolution Changed").size(), sizeCalls) << "the new target stays applied";
}

// The four rows cover each combination of size and mode changing or not. The name becomes part of
// the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Targets, ResolutionTargetTest,
    ::testing::Values(TargetCase{"SizeOnly", 1280, 720, 1, "Resolution Changed (1280x720)", nullptr},
                      TargetCase{"ModeOnly", 1920, 1080, 0, nullptr, "Fullscreen mode changed 0"},
                      TargetCase{"Both", 1280, 720, 0, "Resolution Changed (1280x720)",
                                 "Fullscreen mode changed 0"},
                      TargetCase{"Unchanged", 1920, 1080, 1, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// The target stays 1920x1080 while the window is 1000x600, and no step sets it back: a difference
// between target and window size alone triggers nothing.
TEST_F(ResolutionHandlerTest, AWindowResizedByTheUserIsLeftAlone) {
    CallRecorder recorder{"window_set_size"};
    CallBuiltin("window_set_size", 1000, 600);
    // Drops the test's own resize, so that a call left in the recorder can only come from the
    // steps.
    recorder.Clear();
    Step(3);
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_TRUE(Added().empty());
}

TEST_F(ResolutionHandlerTest, TargetsOutsideTheSurfaceLimitsAreClampedAndLogged) {
    SetGlobal(var::target_resolution_width, 9000);
    SetGlobal(var::target_resolution_height, 0);
    Step();
    // The order matters: width is clamped before height, and the size line already shows the
    // clamped values.
    const std::vector<std::string> expected{"Resolution target 9000 clamped to 8192",
                                            "Resolution target 0 clamped to 1",
                                            "Resolution Changed (8192x1)"};
    EXPECT_EQ(Added(), expected);
    // The clamped values are written back to the globals, not just used for the call.
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 8192);
    EXPECT_EQ(GetGlobal(var::target_resolution_height).real(), 1);
    EXPECT_EQ(Port("view_get_wport"), 8192);
}

TEST_F(ResolutionHandlerTest, TheSystemEventLeavesTheTargetAloneOffTheSwitch) {
    SetGlobal(var::target_resolution_width, 1600);
    Step();
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1600);
    EXPECT_TRUE(LogStartingWith("SWITCH:").empty());
}

/// The Switch: its operation mode answers what the test docks it to, and a change of mode
/// arrives as the system event the console sends.
class SwitchDockingTest : public ResolutionHandlerTest {
  protected:
    void SetUp() override {
        // The game boots before the shell is put on, so the boot itself runs under the usual OS
        // type.
        ResolutionHandlerTest::SetUp();
        int32_t id = -1;
        ASSERT_TRUE(Function_Find(kModeQuery, &id));
        // Must be read before the replacement, or the record would already hold AnswerMode and the
        // original could not be put back.
        m_query = Function_Record(id)->function;
        Function_Replace(kModeQuery, AnswerMode);
        m_shell = std::make_unique<OsTypeShell>(kSwitch);
    }
    void TearDown() override {
        m_shell.reset();
        Function_Replace(kModeQuery, m_query);
        ResolutionHandlerTest::TearDown();
    }
    /// The console docks or undocks and tells the game in the next step.
    static void Dock(const char* mode) {
        // The mode is set before the event is posted, since the event carries no mode and the game
        // has to query it. It is static and outlives a test, so each test docks before it relies
        // on a mode.
        s_mode = mode;
        PostSystemEvent("operation mode changed");
    }
    static void PostSystemEvent(const char* type) {
        const DsMapPair pairs[] = {{"event_type", 0.0, type}};
        Async_PostEvent(DS_CreateMapFromPairs(pairs, 1), ev_system_event);
    }
    /// The resolution handler's lines among those added.
    std::vector<std::string> ResolutionLines() const {
        std::vector<std::string> lines = Added();
        // Drops the mode and centring lines, which the docking tests do not compare.
        std::erase_if(lines, [](const std::string& line) {
            return !line.starts_with("SWITCH:") && !line.starts_with("Resolution");
        });
        return lines;
    }

  private:
    static constexpr const char* kModeQuery = "switch_get_operation_mode";
    static constexpr int32_t kSwitch = 21;
    // A builtin is a plain function without an object, which is why the mode it answers and the
    // flag it sets are static.
    static void AnswerMode(RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
        s_modeQueried = true;
        Value mode(s_mode);
        result = mode.Release();
    }
    static inline const char* s_mode = "console";

  protected:
    // Stays true once a query has been made; a test clears it just before the part it watches.
    static inline bool s_modeQueried = false;
    BuiltinFn m_query = nullptr;
    std::unique_ptr<OsTypeShell> m_shell;
};

TEST_F(SwitchDockingTest, UndockingGives720pAndDockingFullHdInTheNextBeginStep) {
    Dock("handheld");
    // The first step handles the event and only writes the new target; the second one applies it
    // to the view port.
    Step();
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1280);
    EXPECT_EQ(GetGlobal(var::target_resolution_height).real(), 720);
    Step();
    EXPECT_EQ(Port("view_get_wport"), 1280);
    EXPECT_EQ(Port("view_get_hport"), 720);

    Dock("console");
    Step(2);
    EXPECT_EQ(Port("view_get_wport"), 1920);
    EXPECT_EQ(Port("view_get_hport"), 1080);
    const std::vector<std::string> expected{
        "SWITCH: Changing the resolution?", "Resolution Changed (1280x720)",
        "SWITCH: Changing the resolution?", "Resolution Changed (1920x1080)"};
    EXPECT_EQ(ResolutionLines(), expected);
}

TEST_F(SwitchDockingTest, OtherSystemEventsLeaveTheTargetAlone) {
    Dock("handheld");
    Step(); // the new target
    Step(); // applied
    // Cleared after the docking has been fully handled, so a query seen later must come from the
    // other event.
    s_modeQueried = false;
    PostSystemEvent("user signed out");
    Step(2);
    EXPECT_FALSE(s_modeQueried);
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1280);
    EXPECT_EQ(LogStartingWith("SWITCH:").size(), 1U);
}

} // namespace
} // namespace vornak::game::testing
