/*
 * Drives the crash-test runner step by step through phases that type level commands into the
 * console, wait for a loader and create the palette's enemies. CrashRunnerTest starts it with the
 * console's own command, while CrashRunnerPaletteTest creates it directly beside an editor. The
 * tests jump to a later phase by writing the runner's variables, then call its step event
 * themselves. What it did is read from the input line, the log and the instances it made.
 */
#include <string>
#include <vector>

#include "game/facade/array_element.h"
#include "tests/game/devtools/console_test.h"
#include "tests/game/editor/ingame_editor_test.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

/// The crash-test runner made by the console's command in an open level, its steps run one by
/// one without the console's, so that what it types stays in the input line.
class CrashRunnerTest : public ConsoleOn<EnemyTest> {
  protected:
    // The order matters: the console has to exist and be open before the command is submitted, and
    // the runner exists only once the command has run.
    void SetUp() override {
        EnemyTest::SetUp();
        MakeConsole();
        Open();
        Submit("crashtest");
        m_runner = FirstOf(obj::obj_crash_catcher);
        ASSERT_NE(m_runner, nullptr);
    }
    void RunnerStep() { obj_crash_catcher_Step_0(m_runner, m_runner); }
    double Phase() const { return GetVariable(m_runner, var::crash_phase).real(); }
    double PhaseReal() const { return GetVariable(m_runner, var::crash_phase_real).real(); }
    bool ConsoleShown() const { return GetVariable(m_console, var::visible).real() != 0; }

    CInstance* m_runner = nullptr;
};

TEST_F(CrashRunnerTest, TheFirstLevelIsTypedTwiceBeforeTheRunnerWaitsForItsLoader) {
    // A pass takes two steps: the first types the line and raises crash_phase_real, the second
    // hides the console. After four steps crash_phase is 2.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        // The console's step does not run here to consume the line, so it is cleared by hand;
        // otherwise the second pass could be reading the first one's text.
        IO_SetKeyboardString("");
        RunnerStep();
        EXPECT_EQ(Typed(), "level Shore");
        EXPECT_TRUE(ConsoleShown());
        EXPECT_EQ(PhaseReal(), pass);
        RunnerStep();
        EXPECT_FALSE(ConsoleShown()) << "the hand-over hides the console once it has taken the line";
    }
    EXPECT_EQ(Phase(), 2);
    RunnerStep();
    EXPECT_EQ(Phase(), 2) << "no loader waits yet";
}

// Only a loader waiting for the player ends the wait: a level that never loads holds the run on
// its own command, with nothing reported.
TEST_F(CrashRunnerTest, WithoutALoaderWaitingForThePlayerItWaitsWithoutLimit) {
    // Both phase variables are set, as they would stand after the two typing passes.
    SetVariable(m_runner, var::crash_phase, 2);
    SetVariable(m_runner, var::crash_phase_real, 2);
    IO_SetKeyboardString("");
    for (int i = 0; i < 3000; ++i)
        RunnerStep();
    EXPECT_EQ(Phase(), 2);
    EXPECT_EQ(PhaseReal(), 2);
    EXPECT_EQ(GetVariable(m_runner, var::crash_level).real(), 0);
    EXPECT_EQ(Typed(), "") << "no next level typed";
    // The prefix also covers the closing "Crash test done" line, so comparing the whole list shows
    // that the run has not ended.
    EXPECT_EQ(LogStartingWith("Crash test"), std::vector<std::string>{"Crash test started.."})
        << "only the console's word that it started";
}

TEST_F(CrashRunnerTest, AfterTheLastLevelItTypesTheWayBackAndEndsOnce) {
    SetVariable(m_runner, var::original_level, "Dazaziv");
    SetVariable(m_runner, var::crash_level, 11);
    SetVariable(m_runner, var::crash_phase, 5);
    SetVariable(m_runner, var::crash_phase_real, 5);
    // With 1 left to wait, the next step already acts, so the test needs no idle steps.
    SetVariable(m_runner, var::crash_wait, 1);
    RunnerStep();
    EXPECT_EQ(Typed(), "level Dazaziv");
    EXPECT_FALSE(Logged("Crash test done"));
    // This step removes the runner, so m_runner must not be stepped again after it.
    RunnerStep();
    EXPECT_EQ(LogStartingWith("Crash test done").size(), 1u);
    EXPECT_FALSE(CallBuiltin("instance_exists", obj::obj_crash_catcher).real());
}

/// The runner over the game's item records, which the editor's palettes are made from.
class CrashRunnerPaletteTest : public ConsoleOn<IngameEditorTest> {
  protected:
    void SetUp() override {
        IngameEditorTest::SetUp();
        MakeConsole();
        // Created without the command, so the runner's phase is whatever the test sets.
        m_runner = Instance_CreateDepth(obj::obj_crash_catcher, 0, 0, 0);
    }
    void RunnerStep() { obj_crash_catcher_Step_0(m_runner, m_runner); }

    CInstance* m_runner = nullptr;
};

TEST_F(CrashRunnerPaletteTest, EveryEnemyOfThePaletteStandsOnARingAroundThePlayer) {
    // The player has to stand here before the step, because the ring is laid around its position.
    Instance_CreateDepth(obj::obj_player, 500, 500, 0);
    const int32_t editor = MakeEditor();
    // Overwriting the array with a plain number drops the rows the editor filled in, so that
    // exactly the four rows written below remain.
    SetVariable(editor, var::object_enemy_array, Value(0));
    for (int32_t row = 0; row < 4; ++row) {
        // Column 0 is the sprite to show and column 1 the object to create.
        SetVariable(editor, var::object_enemy_array, spr::spr_1248, ElementIndex(row, 0));
        SetVariable(editor, var::object_enemy_array, kFixtureEnemy, ElementIndex(row, 1));
    }
    // Enemies that exist already are counted first; the new ones are then found at the indexes
    // from this count on.
    const double before = CallBuiltin("instance_number", kFixtureEnemy).real();
    SetVariable(m_runner, var::crash_phase, 4);
    RunnerStep();
    EXPECT_EQ(CallBuiltin("instance_number", kFixtureEnemy).real(), before + 4);
    EXPECT_EQ(LogStartingWith("Enemy created: obj_enemy_fixture").size(), 4u);
    struct Spot {
        double x, y;
    };
    // Four enemies stand 90 degrees apart at a distance of 32. The y axis points down, so the
    // second one, at 90 degrees, is at 500 - 32 = 468, above the player.
    const Spot ring[] = {{532, 500}, {500, 468}, {468, 500}, {500, 532}};
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int32_t made =
            CallBuiltin("instance_find", kFixtureEnemy, static_cast<int32_t>(before) + i).int32();
        // The positions come from sines and cosines, hence the tolerance.
        EXPECT_NEAR(GetVariable(made, var::x).real(), ring[i].x, 1e-6);
        EXPECT_NEAR(GetVariable(made, var::y).real(), ring[i].y, 1e-6);
        EXPECT_EQ(GetVariable(made, var::sprite_index).real(), spr::spr_1248)
            << "a kind without a sprite of its own shows its palette sprite";
    }
    EXPECT_EQ(GetVariable(m_runner, var::crash_wait).real(), 60);
}

} // namespace
} // namespace vornak::game::testing
