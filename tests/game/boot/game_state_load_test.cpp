/*
 * Follows a profile from its file into the running game. The tests write a file or none, boot
 * until the settings are applied, request the profile through the handler's load_name and
 * load_game, and step until the handler clears load_game. By then data-store slot 2 must hold the
 * file's values in place of the old ones, current_level must name a level the game has, and one
 * fade must have started. Settings loads, the demo's own file and saves made by the game go
 * through the same steps.
 */
#include <algorithm>
#include <string>

#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"
#include "tests/game/boot/game_state_test_constants.h"

namespace vornak::game::testing {
namespace {

class GameStateLoadTest : public GameTest {
  protected:
    /// Boots to the point where the settings are applied.
    void BootToSettings() {
        Boot();
        for (int i = 0;
             i < kLoadCap && !static_cast<bool>(GetVariable(obj::obj_game_handler, var::loaded_settings));
             ++i) {
            Step();
        }
        ASSERT_TRUE(static_cast<bool>(GetVariable(obj::obj_game_handler, var::loaded_settings)));
    }
    void RequestProfile(const char* name) {
        SetVariable(obj::obj_game_handler, var::load_name, Value(name));
        SetVariable(obj::obj_game_handler, var::load_game, Value::Bool(true));
    }
    // Steps before it looks, so the request must be set beforehand. False means that the flag was
    // still set after kLoadCap steps.
    bool StepUntilLoaded() {
        for (int i = 0; i < kLoadCap; ++i) {
            Step();
            if (!static_cast<bool>(GetVariable(obj::obj_game_handler, var::load_game))) return true;
        }
        return false;
    }
    std::string CurrentLevel() const { return GetVariable(obj::obj_game_handler, var::current_level).text(); }
};

struct ProfileCase {
    const char* name;
    const char* text; ///< null: no file
    const char* level;
    double xp; ///< "player|xp" after the load, -1 when absent
    bool loaded;
};

class ProfileTableTest : public GameStateLoadTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileTableTest, ReplacesTheGameStateAndFadesIntoItsLevel) {
    const ProfileCase& profile = GetParam();
    // A null text leaves the file out, the one case that must be told as empty. The name is
    // spelled as in the request below, which matters where file names are case-sensitive.
    if (profile.text) WriteFile(SaveGameFolder(SaveRoot()) / "Profile1.vsav", profile.text);
    BootToSettings();
    // A leftover from an earlier game. It must be gone even when there is no file, so the load has
    // to replace the slot and not merge into it.
    Script(scr_data_write, "player", "stale", 1, kGameStateSlot);
    RequestProfile("Profile1");
    ASSERT_TRUE(StepUntilLoaded());

    EXPECT_EQ(CurrentLevel(), profile.level);
    EXPECT_EQ(Script(scr_data_read, "player", "xp", -1, kGameStateSlot).real(), profile.xp);
    EXPECT_EQ(Script(scr_data_read, "player", "stale", -1, kGameStateSlot).real(), -1)
        << "the old state is gone";
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::load_start).real(), -1);
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
    EXPECT_EQ(Logged("Game state loaded (Profile1)"), profile.loaded);
    EXPECT_EQ(Logged("Game state empty (Profile1)"), !profile.loaded);
    if (profile.loaded) {
        EXPECT_TRUE(Logged(std::string("LOAD STRING THING: *") + profile.text + "*"));
    }
}

// The level falls back to Shore when it is absent, unknown or a number, and xp is kept in each of
// these cases. NestedValues loses the nested member alone. In InfiniteNumber the xp is dropped and
// reads -1 as if absent, but the profile still counts as loaded.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileTableTest,
    ::testing::Values(
        ProfileCase{"NoFile", nullptr, "Shore", -1, false},
        ProfileCase{"WithLevel", R"({"level|current":"Necropolis","player|xp":12})", "Necropolis", 12, true},
        ProfileCase{"NoLevel", R"({"player|xp":40})", "Shore", 40, true},
        ProfileCase{"NestedValues",
                    R"({"level|current":"LornArena","player|xp":5,"intro|player":{"items":[1,2]}})",
                    "LornArena", 5, true},
        ProfileCase{"InfiniteNumber", R"({"level|current":"LornArena","player|xp":-1e999})", "LornArena", -1,
                    true},
        ProfileCase{"UnknownLevel", R"({"level|current":"Atlantis","player|xp":7})", "Shore", 7, true},
        ProfileCase{"LevelAsNumber", R"({"level|current":4,"player|xp":8})", "Shore", 8, true},
        ProfileCase{"SingleQuotes", "{'level|current':'LornArena','player|xp':3}", "LornArena", 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

/// A level the game does not have would send the player back to the main menu each time he
/// chose the profile: he is told, and plays on from the first level's start with all the rest.
TEST_F(GameStateLoadTest, AnUnknownLevelIsToldAndGoesOnFromTheFirstLevelsStart) {
    // The two raw strings join into one object. The spawn point and the previous level describe a
    // place in Atlantis, while the shrine and xp hold good without it.
    WriteFile(SaveGameFolder(SaveRoot()) / "Profile1.vsav",
              R"({"level|current":"Atlantis","level|spawn_x":5000,"level|spawn_y":60,)"
              R"("level|previous":"FishingVillage","level|RecentShrine":"Shore672","player|xp":7})");
    BootToSettings();
    RequestProfile("Profile1");
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_EQ(CurrentLevel(), "Shore");
    EXPECT_TRUE(Logged("[Warning] Unknown level \"Atlantis\" in Profile1: Shore's start is used"));
    EXPECT_EQ(Script(scr_data_read, "notice", "key", "", 0).text(), "unknown_level_notice");
    // The store is corrected along with current_level, so a save made from it would not carry the
    // unknown name on.
    EXPECT_EQ(Script(scr_data_read, "level", "current", "", kGameStateSlot).text(), "Shore");
    // The undefined default comes back only if the value is gone. A spawn at 5000, 60 kept from
    // the unknown level would place the player at a spot that means nothing in Shore.
    for (const char* placing : {"spawn_x", "spawn_y", "previous"})
        EXPECT_EQ(Script(scr_data_read, "level", placing, Value(), kGameStateSlot).kind(), KIND_UNDEFINED)
            << placing << " placed the player in the unknown level";
    EXPECT_EQ(Script(scr_data_read, "level", "RecentShrine", "", kGameStateSlot).text(), "Shore672");
    EXPECT_EQ(Script(scr_data_read, "player", "xp", -1, kGameStateSlot).real(), 7);
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
}

TEST_F(GameStateLoadTest, SettingsAndGameStateAnsweredInOneStepApplyTheSettingsFirst) {
    WriteFile(SaveGameFolder(SaveRoot()) / "settings.vsav", R"({"settings|language":20})");
    WriteFile(SaveGameFolder(SaveRoot()) / "profile3.vsav", R"({"level|current":"LornArena"})");
    BootToSettings();
    // The settings were already applied once during boot, so this asks for them again. With no
    // step between the two requests, both go out together.
    SetVariable(obj::obj_game_handler, var::load_settings, Value::Bool(true));
    RequestProfile("profile3");
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_FALSE(static_cast<bool>(GetVariable(obj::obj_game_handler, var::load_settings)));
    const auto log = Log();
    // Searched from the end, because the log may hold a settings line from the boot as well, and
    // the latest one counts.
    const auto settings = std::find(log.rbegin(), log.rend(), "Settings loaded");
    const auto state = std::find(log.rbegin(), log.rend(), "Game state loaded (profile3)");
    ASSERT_NE(settings, log.rend());
    ASSERT_NE(state, log.rend());
    // Both distances are counted from the end of the log, so the larger one belongs to the earlier
    // line.
    EXPECT_GT(settings - log.rbegin(), state - log.rbegin()) << "the settings line comes first";
    EXPECT_EQ(CurrentLevel(), "LornArena");
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
}

TEST_F(GameStateLoadTest, TheDemoReadsItsOwnFileWhateverTheProfile) {
    BootToSettings();
    SetGlobal(var::demo_mode, Value(1));
    RequestProfile("Profile1");
    // One step is enough for the handler to queue its load but not to have it served, so the first
    // request slot can still be looked at.
    Step();
    const std::string name = GetVariable(obj::obj_file_handler, var::file_slot_name, 0).text();
    EXPECT_TRUE(name.ends_with("/DemoProfile.vsav")) << name;
    EXPECT_EQ(GetVariable(obj::obj_file_handler, var::file_slot_group, 0).text(), "DemoProfile");
    ASSERT_TRUE(StepUntilLoaded());
    // Only the file differs in the demo: the log goes on using the requested name, and with no
    // demo file on disk the load counts as empty.
    EXPECT_TRUE(Logged("Game state empty (Profile1)")) << "the lines name the profile asked for";
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
}

TEST_F(GameStateLoadTest, ASaveWrittenByTheGameLoadsBackAsItWas) {
    BootToSettings();
    Script(scr_data_write, "level", "current", "Cathedral", kGameStateSlot);
    Script(scr_data_write, "item", "name", "sane's_bane", kGameStateSlot);
    Script(scr_game_save_file, "profile2");
    EXPECT_FALSE(Logged("Game state saved (profile2)")) << "only once it is written";
    // Cleared while the save still waits in the queue. The file must hold the values from the
    // moment of asking, or the load below would find neither level nor item.
    Script(scr_data_clear_all, kGameStateSlot);
    // The load is asked for before the save is written, so it finds the file only if the queue
    // serves the save first.
    RequestProfile("profile2");
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_TRUE(Logged("Game state saved (profile2)"));
    EXPECT_EQ(CurrentLevel(), "Cathedral");
    EXPECT_EQ(Script(scr_data_read, "item", "name", "", kGameStateSlot).text(), "sane's_bane");
}

} // namespace
} // namespace vornak::game::testing
