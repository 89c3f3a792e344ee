/*
 * Checks the console's timer, which measures labelled stretches of time, keeps them in lists by
 * key and writes a report from them. The same script starts a measurement when given just a label
 * and stops it when given flags as well. The harness clock moves by set amounts, so durations are
 * compared exactly in microseconds. The timer also measures the game's own steps and logs the ones
 * that take too long.
 */
#include <string>

#include "tests/game/devtools/console_test.h"

namespace vornak::game::testing {
namespace {

/// The console's step timer on the harness clock, which moves only when the test moves it.
class StepTimerTest : public ConsoleTest {
  protected:
    void SetUp() override {
        // The base set-up makes the console, which in turn makes the timer, so the timer can be
        // looked up only after it.
        ConsoleTest::SetUp();
        m_timer = FirstOf(obj::obj_debug_timer);
        ASSERT_NE(m_timer, nullptr) << "the console makes its step timer";
    }
    /// Keeps each measurement, in microseconds, under `label`.
    void Keep(const std::string& label, std::initializer_list<int64_t> measurements) {
        for (int64_t microseconds : measurements) {
            // A label alone starts the measurement. The stop below passes 0 for printing and 1 for
            // keeping, so the clock's advance between the two calls is exactly what is kept.
            Script(scr_debug_timer, label);
            AdvanceClock(microseconds);
            Script(scr_debug_timer, label, 0, 1);
        }
    }
    void Report() { obj_debug_timer_Other_3(m_timer, m_timer); }
    static std::string Tabs(int n) { return std::string(static_cast<size_t>(n), '\t'); }

    CInstance* m_timer = nullptr;
};

TEST_F(StepTimerTest, OneTimerLivesWithTheConsoleAndTimesStepsFromItsThirdStep) {
    CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_debugger);
    EXPECT_EQ(CallBuiltin("instance_number", obj::obj_debug_timer).real(), 1)
        << "a second console makes none";
    // The set-up has already run one step, so this is the timer's second and the next one its
    // third.
    Step();
    EXPECT_EQ(GetVariable(m_timer, var::ready).real(), 0) << "two steps after it was made";
    Step();
    EXPECT_EQ(GetVariable(m_timer, var::ready).real(), 1);
    const Value lists = GetVariable(m_timer, var::list_timelist_names);
    EXPECT_TRUE(
        CallBuiltin("is_undefined", CallBuiltin("ds_map_find_value", lists, "list_STEPLENGHT")).real())
        << "its first stop had no start and kept nothing";
    // The previous step left a start behind, so this one can close the first full measurement.
    // 16667 microseconds is a sixtieth of a second, rounded.
    Step();
    const Value steps = CallBuiltin("ds_map_find_value", lists, "list_STEPLENGHT");
    ASSERT_EQ(CallBuiltin("ds_list_size", steps).real(), 1);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", steps, 0).real(), 16667)
        << "one default step, start to start";
}

TEST_F(StepTimerTest, AStopMeasuresFromTheFirstStartOfItsKeyAndPrintsAndKeepsByItsFlags) {
    Script(scr_debug_timer, "STEP_LENGHT");
    AdvanceClock(5000);
    // A start that is already running is left alone: the stop measures 5000 + 3000 = 8000, not
    // 3000.
    Script(scr_debug_timer, "STEP_LENGHT");
    AdvanceClock(3000);
    EXPECT_EQ(Script(scr_debug_timer, "STEPLENGHT", 1).real(), 8000)
        << "both labels share the key STEPLENGHT";
    EXPECT_TRUE(Logged("[DEBUG] STEPLENGHT: 8ms"));
    Script(scr_debug_timer, "A-b");
    AdvanceClock(12500);
    // With both flags 0 the time is returned but neither printed nor kept. The stop also uses up
    // the start, so the next stop returns 0.
    EXPECT_EQ(Script(scr_debug_timer, "A-b", 0, 0).real(), 12500);
    EXPECT_EQ(Script(scr_debug_timer, "A-b", 1, 1).real(), 0) << "a stop without a start measures nothing";
    EXPECT_FALSE(Logged("[DEBUG] A-b: 0ms"));
    const Value lists = GetVariable(m_timer, var::list_timelist_names);
    // The stop that passed only the print flag was kept too, so keeping is the default when the
    // flag is left out.
    EXPECT_EQ(CallBuiltin("ds_list_size", CallBuiltin("ds_map_find_value", lists, "list_STEPLENGHT")).real(),
              1);
    EXPECT_TRUE(CallBuiltin("is_undefined", CallBuiltin("ds_map_find_value", lists, "list_Ab")).real());
}

TEST_F(StepTimerTest, TheReportListsSinglesThenSeriesWithTheirTabsAndFreesItsMaps) {
    Keep("one", {12500});
    Keep("two", {150000});
    Keep("three", {12000000});
    Keep("series", {16000, 17000, 15000});
    // The report destroys the map, so its handle is taken beforehand to be tested afterwards.
    const Value lists = GetVariable(m_timer, var::list_timelist_names);
    Report();
    // The average is (16 + 17 + 15) / 3 = 16. The same text is expected under the total, because
    // entries measured once stay out of it; the 12000ms one alone would raise the average far
    // above 16.
    const std::string series = "Avg: 16ms" + Tabs(3) + "Med: 15ms" + Tabs(4) + "Max: 17ms" + Tabs(4);
    for (const std::string& line :
         {std::string("***[GAME REPORT START]***"), "12.50ms" + Tabs(6) + "[list_one]",
          "150ms" + Tabs(5) + "[list_two]", "12000ms" + Tabs(4) + "[list_three]",
          series + "3 times called" + Tabs(4) + "[list_series]", std::string("***[TOTAL]***"), series,
          std::string("***[GAME REPORT END]***")})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_FALSE(CallBuiltin("ds_exists", lists, 1).real()) << "the kept lists go with their map";
}

TEST_F(StepTimerTest, AnEmptyReportTotalsZeroWithFourTabsEach) {
    Report();
    // A total of "Avg: 0ms" is followed by four tabs, where "Avg: 16ms" has three.
    EXPECT_TRUE(Logged("Avg: 0ms" + Tabs(4) + "Med: 0ms" + Tabs(4) + "Max: 0ms" + Tabs(4)));
}

TEST_F(StepTimerTest, AStepOfTwoFramePeriodsIsALagPeak) {
    struct Case {
        double stepsPerSecond;
        int64_t stepMicroseconds;
        const char* line; ///< The end of the peak's line; none for no peak.
    };
    // The timer measures steps only from its third step on, so it is brought past that point
    // first.
    Step(3);
    // The limit is two frame periods: at 40 steps per second 2 * 25ms = 50ms, at 30 it is 66.67ms.
    // A step of exactly the limit counts as a peak, and one a microsecond shorter does not.
    for (const Case& c : {Case{40, 50000, " - Step took 50ms - Limit is 50ms"}, Case{40, 49999, nullptr},
                          Case{30, 70000, " - Step took 70ms - Limit is 66.67ms"}}) {
        SCOPED_TRACE(c.stepMicroseconds);
        SetVariable(m_timer, var::room_speed, c.stepsPerSecond);
        // An ordinary step separates the cases, so the long step of one case is not measured in
        // the next.
        Step(1);
        const size_t before = LogStartingWith("Lag peak at spot: ").size();
        Step(1, c.stepMicroseconds);
        const auto peaks = LogStartingWith("Lag peak at spot: ");
        // Skipping the rest here also keeps the null line away from ends_with.
        if (c.line == nullptr) {
            EXPECT_EQ(peaks.size(), before);
            continue;
        }
        ASSERT_EQ(peaks.size(), before + 1);
        EXPECT_TRUE(peaks.back().ends_with(c.line)) << peaks.back();
    }
}

} // namespace
} // namespace vornak::game::testing
