/*
 * Plays one key script against a prepared profile, at two lengths. The longer run goes through
 * equipping and leaving, and is judged by the order of its log lines and by the saved profile. The
 * shorter one stops while the blessing screen is open and compares two pixels of its screenshot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself: a profile that has found the healer card prays at Shore's shrine,
/// opens the blessing screen from the shrine page, equips the card and leaves.
class EquipABlessingAtShoreRunTest : public VornakRunTest {
  protected:
    void SetUp() override {
        VornakRunTest::SetUp();
        WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"blessing|slots":1.0,"blessing|unlocked":1.0,)"
                                       R"("blessing|healerunlocked":1.0})");
    }
    // Both tests share the key script, so the frame count decides how far into it a run gets.
    // Drawing is off unless a test asks for pixels.
    RunResult Play(int frames, const std::string& options, Draws draws = Draws::Nothing) const {
        return EnterLevel(frames, "equip_a_blessing_at_shore.txt", options, draws);
    }
};

TEST_F(EquipABlessingAtShoreRunTest, TheCardIsEquippedAndTheShrinePageGetsItsInputBack) {
    // A step logs its changes in the order of the watches.
    const RunResult run =
        Play(804, "--watch obj_pause_menu.active --watch obj_blessings.available_card_slots "
                  "--watch obj_blessings.selected_card_section");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The pause menu's active value falls to 0 when the blessing screen takes over and must be
    // back at 1 after the save request. The section going from 1 to -1 marks the card being chosen
    // and let go, and "noone" shows that the blessing object no longer exists.
    EXPECT_TRUE(InOrder(
        run.output, {"watch obj_pause_menu.active = 0\n", "watch obj_blessings.available_card_slots = 1\n",
                     "watch obj_blessings.selected_card_section = 1\n",
                     "watch obj_blessings.selected_card_section = -1\n",
                     "///////////// SAVE REQUESTED: profile0.vsav", "watch obj_pause_menu.active = 1\n",
                     "watch obj_blessings.available_card_slots = noone\n", "Game state saved (profile0)\n"}))
        << run.output;
    const std::string profile = ReadSaveFile("profile0.vsav");
    EXPECT_THAT(profile, ::testing::HasSubstr("\"blessing|healerslot\": 0.0"));
}

TEST_F(EquipABlessingAtShoreRunTest, TheOpenScreenShowsTheCurrentCardOverTheBackdrop) {
    const std::string png = (SaveRoot() / "blessings.png").string();
    // 694 frames instead of 804 end the run before the script leaves the screen.
    const RunResult run =
        Play(694, "--screenshot '" + png + "' --watch obj_blessings.selected_card_section", Draws::Pixels);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Without an open screen showing this section, the pixel comparison below would say nothing
    // about the card.
    ASSERT_THAT(run.output, ::testing::HasSubstr("watch obj_blessings.selected_card_section = 1\n"));
    const PortScreenshot shot(png);
    ASSERT_EQ(shot.error, "");
    EXPECT_NE(shot.Pixel(320, 76), shot.Pixel(620, 20)) << "the current card differs from the backdrop";
}

} // namespace
} // namespace vornak::game::testing
