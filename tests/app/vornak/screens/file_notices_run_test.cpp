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

} // namespace
} // namespace vornak::game::testing
