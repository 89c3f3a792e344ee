/*
 * Covers the options meant for automated runs: scripted input, watches, frame statistics, unpaced
 * time and the null device. It works at three levels. Parser tests hand text straight to the
 * script and the command line; step tests run single steps against a fake clock and a recording
 * world and read the input state after each; run tests start the program on a packed game and
 * judge its exit code and output. The script's step numbers begin at 1 with the first step, and
 * its events can start at step 2.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/frame/input_script.h"
#include "engine/app/frame/shell.h"
#include "engine/app/frame/step.h"
#include "engine/app/run/command_line.h"
#include "engine/app/run/run_state.h"
#include "engine/app/window/main_window.h"
#include "engine/core/timing/fake_clock.h"
#include "engine/input/input.h"
#include "tests/engine/app/packed_fixture.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/engine/app/trace_world.h"

namespace vornak {
namespace {

// A faulty script line with a part of the message it must cause. The part is searched for, so the
// message may say more.
struct MalformedLine {
    const char* line;
    const char* why;
};

TEST(InputScriptTest, AMalformedLineIsRefusedWithItsNumberAndText) {
    // The cases cover each kind of line with words missing, left over or out of range. The "+<n>"
    // cases fail for different reasons: "+3" has a proper count but no when line above it, while
    // "+x" has no number.
    const MalformedLine cases[] = {
        {"1 tap vk_enter", "the step must be a whole number from 2"},
        {"two tap vk_enter", "the step must be a whole number from 2"},
        {"5", "expected down, up, tap, mouse, type or pad after the step"},
        {"5 press vk_enter", "expected down, up, tap, mouse, type or pad after the step"},
        {"5 tap enter", "expected one key"},
        {"5 tap vk_nosuchkey", "expected one key"},
        {"5 tap 256", "expected one key"},
        {"5 tap vk_enter vk_space", "expected one key"},
        {"5 mouse 10", "expected \"<step> mouse <x> <y>\""},
        {"5 mouse 10 y", "expected \"<step> mouse <x> <y>\""},
        {"5 type", "expected \"<step> type <text>\""},
        {"5 pad", "expected \"pad attach\", \"pad detach\""},
        {"5 pad attach now", "expected \"pad attach\", \"pad detach\""},
        {"5 pad down z", "unknown pad button"},
        {"5 pad axis wheel 0.5", "unknown pad axis"},
        {"5 pad axis leftx 2", "a pad axis takes a value from -1 to 1"},
        {"5 pad axis leftx left", "a pad axis takes a value from -1 to 1"},
        {"when obj_a.x 5 tap vk_enter", "expected \"when <obj>.<var> = <value> [<event>]\""},
        {"when obj_a = 5 tap vk_enter", "expected \"when <obj>.<var> = <value> [<event>]\""},
        {"when obj_a.x =", "expected \"when <obj>.<var> = <value> [<event>]\""},
        {"when obj_a.x = 5 press vk_enter", "expected down, up, tap, mouse, type or pad after the step"},
        {"+3 tap vk_enter", "a \"+<n>\" step counts from a when line above it"},
        {"+x tap vk_enter", "the steps after a when line must be a whole number from 0"},
    };
    for (const MalformedLine& malformed : cases) {
        SCOPED_TRACE(malformed.line);
        InputScript script;
        std::string error;
        // Two good lines come first, the second of them a comment, so the faulty line is number 3
        // and comments count as lines. The first one also shows that an ordinary step line is no
        // anchor for "+3".
        EXPECT_FALSE(
            script.Parse(std::string("2 tap vk_space\n# a comment\n") + malformed.line + "\n", error));
        // Searching backwards from position 0 can match at the very start only, so this tests that
        // the message begins with the line number.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
        EXPECT_THAT(error, ::testing::HasSubstr(malformed.why));
        EXPECT_THAT(error, ::testing::HasSubstr(std::string("\"") + malformed.line + "\""));
    }
}

// Parses into the same settings object several times, which shows what a new pass resets and what
// it carries over.
TEST(TestOptionsCommandLineTest, TheOptionsAreReadRepeatedAndDocumented) {
    RunnerSettings settings;
    Runner_ParseCommandLine({"vornak", "--input-script", "play.txt", "--watch", "obj_a.x", "--frame-stats",
                             "--watch", "global.b", "--screenshot-on", "obj_flash"},
                            settings, true);
    EXPECT_EQ(settings.inputScriptFile, "play.txt");
    EXPECT_EQ(Runner_ScreenshotOnObject(), "obj_flash");
    // Repeated --watch options add up, in the order given, even with another option between them.
    EXPECT_EQ(settings.watches, (std::vector<std::string>{"obj_a.x", "global.b"}));
    EXPECT_TRUE(settings.frameStats);
    Runner_ParseCommandLine({"vornak"}, settings, true);
    EXPECT_TRUE(settings.watches.empty()) << "a new pass reads its own watches";
    EXPECT_FALSE(settings.frameStats);
    EXPECT_EQ(Runner_ScreenshotOnObject(), "");
    EXPECT_FALSE(settings.unpaced);
    EXPECT_FALSE(settings.nullGpu);
    Runner_ParseCommandLine({"vornak", "--unpaced", "--null-gpu"}, settings, true);
    EXPECT_TRUE(settings.unpaced);
    EXPECT_TRUE(settings.nullGpu);
    Runner_ParseCommandLine({"vornak"}, settings, true);
    // Unlike the watches and the frame statistics, these two are left alone by a command line that
    // does not name them.
    EXPECT_TRUE(settings.unpaced && settings.nullGpu) << "run options, kept for a relaunched game";
    const std::string help = Runner_HelpText();
    EXPECT_THAT(help, ::testing::HasSubstr("--unpaced"));
    EXPECT_THAT(help, ::testing::HasSubstr("--null-gpu"));
    EXPECT_THAT(help, ::testing::HasSubstr("\"when <obj>.<var> = <value> [<event>]\""));
    EXPECT_THAT(help, ::testing::HasSubstr("--input-script <file>"));
    EXPECT_THAT(help, ::testing::HasSubstr("\"<step> type <text>\""));
    EXPECT_THAT(help, ::testing::HasSubstr("--watch <obj>.<var>"));
    EXPECT_THAT(help, ::testing::HasSubstr("--frame-stats"));
    EXPECT_THAT(help, ::testing::HasSubstr("--screenshot-on <obj>"));
}

/// A step as the program runs it, with the world's passes recorded instead of run.
class ScriptedStepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Timing_SetClock(&m_clock);
        Run_InitGameState();
        Run_State().freezeWhenInactive = false;
        Window_State() = WindowState{};
        Run_SetRoomCode(kRoomCodeNone);
        Runner_SetWorld(&m_world);
        // Clears key and mouse state that an earlier test may have left, as it would show up in
        // the first steps. TearDown does it again for the tests that follow.
        IO_Init();
    }
    void TearDown() override {
        // The script is shared by the whole program. Left in place, it would go on feeding input
        // to steps run by later tests.
        Runner_InputScript().Clear();
        Runner_SetWorld(nullptr);
        Timing_SetClock(nullptr);
        IO_Init();
    }
    // Loads a script for the coming steps. A parse error fails the test, but the assertion returns
    // from this helper and not from its caller, so the steps after it still run.
    static void Use(const char* text) {
        std::string error;
        ASSERT_TRUE(Runner_InputScript().Parse(text, error)) << error;
    }

  private:
    FakeClock m_clock{1000};
    TraceWorld m_world;
};

TEST_F(ScriptedStepTest, ATapIsSeenAsPressedAndReleasedInItsStepOnly) {
    Use("2 tap vk_enter\n3 down a\n5 up 65\n");
    struct Seen {
        bool enterPressed, enterDown, aPressed, aDown, aReleased;
    };
    // The input state is copied after each step, because the next step replaces the pressed and
    // released flags.
    std::vector<Seen> seen;
    for (int step = 1; step <= 5; ++step) {
        DoAStep();
        seen.push_back(
            {IO_KeyPressed(13), IO_KeyDown(13), IO_KeyPressed('A'), IO_KeyDown('A'), IO_KeyReleased('A')});
    }
    // One row per step, with the columns in the order of Seen. The tap in step 2 is pressed but
    // not down, as its release falls in the same step. The letter goes down in step 3, is held in
    // step 4 and released in step 5, where 65 is the code of A.
    const bool expected[5][5] = {{false, false, false, false, false},
                                 {true, false, false, false, false},
                                 {false, false, true, true, false},
                                 {false, false, false, true, false},
                                 {false, false, false, false, true}};
    for (size_t step = 0; step < seen.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        EXPECT_EQ(seen[step].enterPressed, expected[step][0]);
        EXPECT_EQ(seen[step].enterDown, expected[step][1]);
        EXPECT_EQ(seen[step].aPressed, expected[step][2]);
        EXPECT_EQ(seen[step].aDown, expected[step][3]);
        EXPECT_EQ(seen[step].aReleased, expected[step][4]);
    }
}

// Lines of the same step act in the order written: the mouse moves to 30,40 first, and the button
// then goes down there.
TEST_F(ScriptedStepTest, MouseLinesMoveTheMouseAndPressItsButtonsWhereItIs) {
    Use("2 mouse 30 40\n2 down mb_right\n3 up mb_right\n");
    // The first call runs step 1, for which the script has no lines. The second runs step 2.
    DoAStep();
    DoAStep();
    EXPECT_EQ(IO_GetDeviceWindowX(0), 30);
    EXPECT_EQ(IO_GetDeviceWindowY(0), 40);
    // The right button is number 2, and the second argument picks mouse device 0.
    EXPECT_TRUE(IO_MousePressed(2, 0));
    EXPECT_TRUE(IO_MouseHeld(2, 0));
    DoAStep();
    EXPECT_TRUE(IO_MouseReleased(2, 0));
    EXPECT_FALSE(IO_MouseHeld(2, 0));
}

TEST_F(ScriptedStepTest, TypedTextFillsTheKeyboardStringAndPressesNoKey) {
    // Step 3 has two blanks after "type". The first ends the word and the second belongs to the
    // text, so it is added as a blank before the letter. The two escaped bytes are one letter in
    // UTF-8.
    Use("2 type hatson crinkle\n3 type  \xC3\xA4!\n");
    DoAStep();
    DoAStep();
    EXPECT_EQ(IO_GetKeyboardString(), "hatson crinkle")
        << "the text after the first blank, blanks inside kept";
    EXPECT_FALSE(IO_KeyPressed('H'));
    // The typed text holds a blank, yet the space key is not down: text goes to the string and
    // leaves the key states alone.
    EXPECT_FALSE(IO_KeyDown(' '));
    DoAStep();
    EXPECT_EQ(IO_GetKeyboardString(), "hatson crinkle \xC3\xA4!");
    EXPECT_EQ(IO_GetLastChar(), '!');
}

// For the tests that start the program itself and read its exit code and output. The fixture keeps
// the packed game and script files.
class TestOptionsRunTest : public ::testing::Test {
  protected:
    PackedFixture files;
};

TEST_F(TestOptionsRunTest, AMalformedScriptLineEndsTheStartWithOne) {
    const std::string script = files.Path("bad_script.txt");
    std::ofstream(script) << "3 tap vk_enter\n2 hold vk_enter\n";
    const RunResult run =
        RunVornak("-game '" + files.Write("script", true) + "' --frames 3 --input-script '" + script + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(
        run.output,
        ::testing::HasSubstr(
            "line 2: expected down, up, tap, mouse, type or pad after the step: \"2 hold vk_enter\""));
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Create Error Form")))
        << "nothing has started";
}

TEST_F(TestOptionsRunTest, AWatchOnAnObjectWithoutInstancesLogsNooneOnce) {
    const RunResult run = RunVornak("-game '" + files.Write("watch", true) +
                                    "' --frames 5 --watch obj_absent.x --watch obj_demo_counter.x");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Five frames give one line, because a watch logs its first value and after that just the
    // changes. The line end in the pattern makes it match the whole value and not the start of a
    // longer one.
    EXPECT_EQ(Count(run.output, "watch obj_absent.x = noone\n"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "watch obj_demo_counter.x = 0\n"), 1u) << run.output;
}

// The two options contradict each other, since a picture needs drawn pixels. The clash has to stop
// the program before the main loop, as a run to the end would leave no usable image.
TEST_F(TestOptionsRunTest, AScreenshotOfTheNullDeviceIsRefusedBeforeAnythingStarts) {
    const RunResult run = RunVornak("-game '" + files.Write("blind", true) +
                                    "' --frames 3 --null-gpu --screenshot '" + files.Path("blind.png") + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr(
                                "--screenshot needs the frames' pixels, which --null-gpu does not draw"));
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Entering main loop")));
}

TEST_F(TestOptionsRunTest, AnUnpacedRunsTimeMovesOnByOneFramePeriodAStep) {
    // The room's speed is 1000: a step is one millisecond of the game's time, however long it took.
    const RunResult run = RunVornak("-game '" + files.Write("unpaced", true) +
                                    "' --frames 200 --unpaced --null-gpu --watch global.current_time"
                                    " --watch obj_demo_counter.steps");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> expected;
    // One line per step, from 1 to 200. Had real time been used, values would repeat or jump, and
    // the lists would differ.
    for (int step = 1; step <= 200; ++step)
        expected.push_back("watch global.current_time = " + std::to_string(step));
    // Collects the lines of one watch from the mixed output. Each piece runs up to its line end,
    // and the search goes on one character after the last match.
    std::vector<std::string> times;
    for (size_t at = run.output.find("watch global.current_time = "); at != std::string::npos;
         at = run.output.find("watch global.current_time = ", at + 1))
        times.push_back(run.output.substr(at, run.output.find('\n', at) - at));
    EXPECT_EQ(times, expected) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_demo_counter.steps = 200\n"))
        << "every step ran its events\n"
        << run.output;
}

// The watches log at the end of a step, while a when line looks at its start. The value in the log
// is therefore one higher than the one that fired the line.
TEST_F(TestOptionsRunTest, WhenLinesFireInTurnAtTheFirstStepThatStartsWithTheirValue) {
    const std::string script = files.Path("when.txt");
    // The counter counts its steps: it shows 5 at the start of its sixth. The second when line is
    // armed once the first fired, so its value (already shown) fires it in the next step.
    std::ofstream(script) << "when obj_demo_counter.steps = 5 tap vk_enter\n+3 tap vk_space\n"
                             "when obj_demo_counter.steps = 6 tap vk_tab\n+0 tap a\n"
                             "when obj_demo_counter.steps = 11\n+2 tap b\n";
    // Enter comes in step 6, where the counter starts at 5, and space three steps later in step 9.
    // The second when line sees 6 at the start of step 7, so tab and a fall there. The third fires
    // in step 12 without an event of its own, and its "+2" puts b in step 14.
    const RunResult run =
        RunVornak("-game '" + files.Write("when", true) + "' --frames 20 --input-script '" + script +
                  "' --watch obj_demo_counter.steps --watch global.keyboard_lastkey");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Each pair ties a key code to the step that logged it: 13 with 6, 65 with 7, 32 with 9 and 66
    // with 14.
    EXPECT_TRUE(vornak::InOrder(run.output,
                                {"watch obj_demo_counter.steps = 6\nwatch global.keyboard_lastkey = 13\n",
                                 "watch obj_demo_counter.steps = 7\nwatch global.keyboard_lastkey = 65\n",
                                 "watch obj_demo_counter.steps = 9\nwatch global.keyboard_lastkey = 32\n",
                                 "watch obj_demo_counter.steps = 14\nwatch global.keyboard_lastkey = 66\n"}))
        << run.output;
    EXPECT_EQ(Count(run.output, "watch global.keyboard_lastkey = 9\n"), 0u)
        << "the tab and the a share the step, the a last\n"
        << run.output;
    // The five lines are the starting value and then 13, 65, 32 and 66. A line that fired again
    // would change the last key once more and raise the count.
    EXPECT_EQ(Count(run.output, "watch global.keyboard_lastkey = "), 5u)
        << "the first value, then one for each step with keys: each line fired once\n"
        << run.output;
}

// A watch needs a dot between object and variable. The faulty text is quoted in the message, so
// the user can tell which of several watches was meant.
TEST_F(TestOptionsRunTest, AWatchWithoutAVariableEndsTheStartWithOne) {
    const RunResult run =
        RunVornak("-game '" + files.Write("watchless", true) + "' --frames 3 --watch obj_demo_counter");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output,
                ::testing::HasSubstr("--watch expects <object>.<variable>, not \"obj_demo_counter\""));
}

} // namespace
} // namespace vornak
