/*
 * Each test stores a spawn point in the profile, runs the program with the same key script and
 * checks the order of the lines it logs. The coordinates decide which readable the key press
 * reaches, so the tests differ in those and in their watches. A watch logs changes, with noone
 * standing for an absent instance.
 */
#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, entering Shore from the main menu with the arrival point stored on
/// one of its readables and tapping E: the lore text is taken, the first tutorial sign read.
class ReadShoreLoreAndSignRunTest : public VornakRunTest {
  protected:
    RunResult Play(const std::string& arrival, const std::string& watches) const {
        // The arrival text is spliced into the JSON object as it stands, so it must be members
        // separated by commas, with no comma leading or trailing.
        WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,)" + arrival + "}");
        return EnterLevel(654, "read_shore_lore_and_sign.txt", watches);
    }
};

TEST_F(ReadShoreLoreAndSignRunTest, StandingOnTheLoreTextEPicksItUpAndItsBestiaryEntryIsAnnounced) {
    const RunResult run =
        Play(R"("level|spawn_x":1424.0,"level|spawn_y":800.0)", "--watch obj_lore_text.setup");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"=====Finished!=====\n", "watch obj_lore_text.setup = 1\n",
                                     "New Bestiary entry! New bestiary entry: The Quoraths\n",
                                     "watch obj_lore_text.setup = noone\n"}))
        << run.output;
}

TEST_F(ReadShoreLoreAndSignRunTest, StandingOnTheFirstSignEOpensItsBoxWhichTheConfirmKeyLeavesOpen) {
    const RunResult run = Play(R"("level|spawn_x":896.0,"level|spawn_y":1280.0)",
                               "--watch obj_tutorial_text.x --watch obj_tutorial_text.visible_timer "
                               "--watch obj_active_dialog.can_be_destroyed");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"=====Finished!=====\n", "watch obj_tutorial_text.x = 896\n",
                                     "watch obj_tutorial_text.visible_timer = 20\n"}))
        << run.output;
    // Checked apart from the sign's lines, so the order between sign and dialog lines does not
    // matter.
    EXPECT_TRUE(
        InOrder(run.output, {"=====Finished!=====\n", "watch obj_active_dialog.can_be_destroyed = 0\n"}))
        << run.output;
    // The search for noone starts here because the watch can log noone before the box exists too.
    // If the box never opened, this is npos and the search finds nothing; the expectation above
    // fails for that case.
    const size_t opened = run.output.find("watch obj_active_dialog.can_be_destroyed = 0\n");
    EXPECT_EQ(run.output.find("watch obj_active_dialog.can_be_destroyed = noone\n", opened),
              std::string::npos)
        << "the Enter taps that go on do not close it\n"
        << run.output;
}

} // namespace
} // namespace vornak::game::testing
