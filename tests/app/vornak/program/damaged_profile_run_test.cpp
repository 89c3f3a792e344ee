#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

class DamagedProfileRunTest : public VornakRunTest {};

/// A profile cut in half by a failing disk: the game keeps it aside untouched and starts a new
/// game on its slot only when the player chooses the slot a second time.
TEST_F(DamagedProfileRunTest, ADamagedProfileIsKeptBesideTheNewOne) {
    const std::string damaged = R"({"level|current":"Necropolis","player|x)";
    WriteSaveFile("profile0.vsav", damaged);
    // The new game is saved at the loading screen's confirm, the 288th step.
    const RunResult run = Run("--frames 320 --input-script '" + ScriptPath("damaged_profile.txt") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"Game state damaged (savegame/profile0.vsav",
                                     "Game state empty (profile0)\n", "Game state saved (profile0)\n"}))
        << run.output;
    std::ifstream copy(SaveFile("profile0.vsav.damaged"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), damaged);
    EXPECT_TRUE(std::filesystem::exists(SaveFile("profile0.vsav"))) << "the new game saved its own profile";
}

struct EditedValue {
    const char* name;
    const char* json;  ///< as the file holds it
    const char* shown; ///< as the log shows it
};

class EditedProfileRunTest : public VornakRunTest, public ::testing::WithParamInterface<EditedValue> {};

/// A profile edited by hand, still JSON, with values the game took as they were: a text or 10^9
/// travel entries, blessing slots and card levels, and as many level points. Each ended the game
/// or held it for ever, on every later game too, since the file was saved again.
TEST_P(EditedProfileRunTest, NeitherEndsNorHangsTheGameAndKeepsTheRestOfTheFile) {
    const std::string value = GetParam().json;
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"player|xp":123.0,"Travel|amount":)" + value +
                                       R"(,"blessing|slots":)" + value +
                                       R"(,"blessing|unlocked":1.0,"blessing|healerunlocked":1.0,)"
                                       R"("blessing|stoutnessunlocked":1.0,"blessing|stoutnessslot":0.0,)"
                                       R"("blessing|stoutnesslvl":)" +
                                       value + R"(,"player|level_points":)" + value + "}");
    const RunResult run =
        EnterLevel(1300, "damaged_values_in_shore.txt",
                   "--watch obj_blessings.available_card_slots --watch obj_pause_menu.visible "
                   "--watch obj_player.current_act");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string shown = GetParam().shown;
    for (const char* key : {"Travel|amount", "blessing|stoutnesslvl", "blessing|slots"})
        EXPECT_THAT(run.output, ::testing::HasSubstr(std::string("Data store: \"") + key + "\" holds \"" +
                                                     shown + "\", no count from 0 to "))
            << key;
    // Into Shore, the shrine page and its blessing screen of one slot; then Escape closes the page
    // and opens the pause menu, and once it is closed the player walks on.
    EXPECT_TRUE(
        InOrder(run.output, {"=====Finished!=====\n", "watch obj_blessings.available_card_slots = 1\n",
                             "watch obj_blessings.available_card_slots = noone\n",
                             "watch obj_pause_menu.visible = 0\n", "watch obj_pause_menu.visible = 1\n",
                             "watch obj_pause_menu.visible = 0\n", "watch obj_player.current_act = 1\n"}))
        << run.output;
    const std::string profile = ReadSaveFile("profile0.vsav");
    EXPECT_THAT(profile, ::testing::HasSubstr("\"Travel|amount\": 1.0")) << "Shore's warp, counted anew";
    // His experience is kept, the first prayer's 1000 at Shore's shrine added.
    for (const char* kept :
         {"\"player|xp\": 1123.0", "\"blessing|stoutnessslot\": 0.0", "\"intro|player\": 1.0"})
        EXPECT_THAT(profile, ::testing::HasSubstr(kept));
    EXPECT_THAT(profile, ::testing::Not(::testing::HasSubstr("\"blessing|stoutnesslvl\"")));
    EXPECT_THAT(profile, ::testing::Not(::testing::HasSubstr("\"x\"")));
}

INSTANTIATE_TEST_SUITE_P(Profiles, EditedProfileRunTest,
                         ::testing::Values(EditedValue{"Text", R"("x")", "x"},
                                           EditedValue{"Huge", "1e9", "1000000000"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vornak::game::testing
