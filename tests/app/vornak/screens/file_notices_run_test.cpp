#include <filesystem>
#include <string>

#include "tests/app/vornak/screens/screen_sheet.h"

namespace vornak::game::testing {
namespace {

/// The main menu tells the player, on a band at the foot of the screen, that a file of theirs
/// was damaged and kept aside.
class FileNoticesRunTest : public ScreenSheetRunTest {};

constexpr Region kNotice{480, 945, 1440, 995};

TEST_F(FileNoticesRunTest, AReplacedSettingsFileIsToldOnceOnTheMenu) {
    const std::string damaged = "\x01\x02 {\"settings|resolution_w\": 1280";
    WriteSaveFile("settings.vsav", damaged);
    const std::string boot = "--frames 160 --input-script '" + ScriptPath("boot_to_menu.txt") + "'";
    const Shot first = RunTo("settings_notice", boot);
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output;
    ASSERT_FALSE(first.image.Empty()) << first.run.output;
    EXPECT_GE(TextContrast(first.image, kNotice), 3) << "the notice is shown";
    EXPECT_TRUE(
        InOrder(first.run.output, {"Settings damaged (savegame/settings.vsav is no JSON object), kept as "
                                   "savegame/settings.vsav.damaged: \\x01\\x02 {"}))
        << first.run.output;
    EXPECT_EQ(ReadFile(SaveFile("settings.vsav.damaged")), damaged);

    const Shot second = RunTo("settings_notice_next_run", boot);
    ASSERT_EQ(second.run.exitCode, 0) << second.run.output;
    ASSERT_FALSE(second.image.Empty()) << second.run.output;
    EXPECT_LT(TextContrast(second.image, kNotice), 1.5) << "the defaults saved in its place are read quietly";
    EXPECT_EQ(second.run.output.find("Settings damaged"), std::string::npos) << second.run.output;
}

TEST_F(FileNoticesRunTest, ADamagedProfileChosenFromTheMenuIsToldOnTheMenu) {
    WriteSaveFile("profile0.vsav", R"({"level|current":"Necropolis","player|x)");
    const Shot menu = RunTo("damaged_profile_notice", "--frames 220 --input-script '" +
                                                          ScriptPath("damaged_profile_refused.txt") + "'");
    ASSERT_EQ(menu.run.exitCode, 0) << menu.run.output;
    ASSERT_FALSE(menu.image.Empty()) << menu.run.output;
    EXPECT_TRUE(InOrder(menu.run.output, {"Game state damaged (savegame/profile0.vsav is no JSON object)"}))
        << menu.run.output;
    EXPECT_GE(TextContrast(menu.image, kNotice), 3) << "the notice is shown";
}

/// A profile naming a level the game does not have sent the player back to the main menu with no
/// word, each time he chose it: he is told while the first level loads, and plays on from its
/// start with the rest of his file.
TEST_F(FileNoticesRunTest, AnUnknownLevelIsToldAndTheGameGoesOnFromTheFirstLevelsStart) {
    WriteProfileIn("Atlantis", 5000, 5000, R"(,"level|previous":"FishingVillage","player|xp":123.0)");
    // The confirm on the loading screen comes at the 288th step; the level plays a few steps later.
    const Shot shore = EnterLevelTo("unknown_level_notice", 330, "", "--watch obj_player.x");
    ASSERT_EQ(shore.run.exitCode, 0) << shore.run.output;
    ASSERT_FALSE(shore.image.Empty()) << shore.run.output;
    EXPECT_TRUE(InOrder(shore.run.output,
                        {"[Warning] Unknown level \"Atlantis\" in profile0: Shore's start is used\n",
                         "=====Finished!=====\n", "Game state saved (profile0)\n"}))
        << shore.run.output;
    EXPECT_EQ(WatchedLast(shore.run.output, "obj_player.x"), "800") << "Shore's start";
    EXPECT_GE(TextContrast(shore.image, kNotice), 3) << "the notice is shown over the level";
    const std::string profile = ReadSaveFile("profile0.vsav");
    EXPECT_THAT(profile, ::testing::HasSubstr("\"level|current\": \"Shore\""));
    EXPECT_THAT(profile, ::testing::HasSubstr("\"player|xp\": 123.0"));
    EXPECT_THAT(profile, ::testing::Not(::testing::HasSubstr("level|spawn_x")));
}

TEST_F(FileNoticesRunTest, ASaveThatCannotBeWrittenIsToldInTheLevelAndTheNextRunSavesAgain) {
    // A folder where the profile's file goes: every write of it fails, for root too, and the slot
    // reads as empty. The new game is saved at the loading screen's confirm.
    std::filesystem::create_directories(SaveFile("profile0.vsav"));
    const Shot failed = EnterLevelTo("save_failed_notice", 450, "");
    ASSERT_EQ(failed.run.exitCode, 0) << failed.run.output;
    ASSERT_FALSE(failed.image.Empty()) << failed.run.output;
    EXPECT_TRUE(
        InOrder(failed.run.output,
                {"///////////// SAVE REQUESTED: profile0.vsav / ID: 0\n", "saved data status 0 error 21\n",
                 "/////FILE HANDLER:  File profile0.vsav with ID 0 could not be saved: Is a directory\n"}))
        << failed.run.output;
    EXPECT_EQ(failed.run.output.find("Game state saved (profile0)"), std::string::npos) << failed.run.output;
    EXPECT_GE(TextContrast(failed.image, kNotice), 3) << "the notice is shown over the level";

    std::filesystem::remove(SaveFile("profile0.vsav"));
    const RunResult saved = EnterLevel(450, "");
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_TRUE(InOrder(saved.output, {"saved data status 1 error 0\n", "Game state saved (profile0)\n"}))
        << saved.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile("profile0.vsav")));
}

} // namespace
} // namespace vornak::game::testing
