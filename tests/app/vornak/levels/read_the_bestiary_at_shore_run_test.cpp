#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself: a profile that has discovered but not read the grey guard prays at
/// Shore's shrine and opens the bestiary's Gardens category from the shrine page.
class ReadTheBestiaryAtShoreRunTest : public VornakRunTest {
  protected:
    void SetUp() override {
        VornakRunTest::SetUp();
        WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"bestiary|obj_enemy_greyguard":2.0})");
    }
    RunResult Play(int frames, const std::string& options, Draws draws = Draws::Nothing) const {
        return EnterLevel(frames, "read_the_bestiary_at_shore.txt", options, draws);
    }
};

TEST_F(ReadTheBestiaryAtShoreRunTest, TheGreyGuardIsRevealedReadAndSavedAndTheShrinePageGetsItsInputBack) {
    // A step logs its changes in the order of the watches.
    const RunResult run = Play(1014, "--watch obj_pause_menu.active --watch obj_bestiary.current_entry_max "
                                     "--watch obj_bestiary.reveal_alpha");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output,
                        {"watch obj_pause_menu.active = 0\n", "watch obj_bestiary.current_entry_max = 7\n",
                         "watch obj_bestiary.reveal_alpha = 1\n",
                         // The Escape that closes the page leaves the pause alone.
                         "Pause allowed: 2\n", "///////////// SAVE REQUESTED: profile0.vsav",
                         "watch obj_pause_menu.active = 1\n",
                         "watch obj_bestiary.current_entry_max = noone\n", "Game state saved (profile0)\n"}))
        << run.output;
    const std::string profile = ReadSaveFile("profile0.vsav");
    EXPECT_THAT(profile, ::testing::HasSubstr("\"bestiary|obj_enemy_greyguard\": 1.0"));
}

TEST_F(ReadTheBestiaryAtShoreRunTest, TheOpenPageShowsThePortraitOverTheBackdrop) {
    const std::string png = (SaveRoot() / "bestiary.png").string();
    const RunResult run =
        Play(904, "--screenshot '" + png + "' --watch obj_bestiary.current_entry_max", Draws::Pixels);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_THAT(run.output, ::testing::HasSubstr("watch obj_bestiary.current_entry_max = 7\n"));
    const PortScreenshot shot(png);
    ASSERT_EQ(shot.error, "");
    EXPECT_NE(shot.Pixel(320, 140), shot.Pixel(620, 20)) << "the portrait differs from the backdrop";
}

} // namespace
} // namespace vornak::game::testing
