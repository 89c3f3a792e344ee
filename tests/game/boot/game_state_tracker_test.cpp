/*
 * Tests the tracker that ties a section and key of the game state to a variable of an object, with
 * a default. scr_game_save copies the variables into data-store slot 2 and scr_game_load copies
 * them back, putting the default where the store has no value. Trophy progress travels the same
 * way under the trophy's name. No file takes part: the tests change the store or the variables
 * between the two calls to see which side a value came from.
 */
#include <string>

#include "engine/core/values/shared_array.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"
#include "tests/game/boot/game_state_test_constants.h"

namespace vornak::game::testing {
namespace {

class GameStateTrackerTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Game handler", 10));
    }
    static void SetTrophy(int32_t row, const char* name, double progress) {
        // The table has two columns laid out in one index: the name at row * kArrayRowStride and
        // the progress one place after it.
        SetVariable(obj::obj_trophy_handler, var::trophy_data, Value(name), row * kArrayRowStride);
        SetVariable(obj::obj_trophy_handler, var::trophy_data, Value(progress), row * kArrayRowStride + 1);
    }
    static double TrophyProgress(int32_t row) {
        return GetVariable(obj::obj_trophy_handler, var::trophy_data, row * kArrayRowStride + 1).real();
    }
};

TEST_F(GameStateTrackerTest, TheLevelUpValuesGoIntoTheGameStateAndComeBack) {
    SetVariable(obj::obj_levelup_handler, var::player_xp, Value(250));
    SetVariable(obj::obj_levelup_handler, var::player_level, Value(4));
    SetVariable(obj::obj_levelup_handler, var::player_level_points, Value(2));
    SetVariable(obj::obj_levelup_handler, var::player_next_level, Value(3000));
    Script(scr_game_save);
    // The key need not match the variable: player_next_level is stored as level_next.
    EXPECT_EQ(Script(scr_data_read, "player", "level_next", -1, kGameStateSlot).real(), 3000);

    // Zeroed so that the 250 and 4 below can come from the store alone. level_points is treated
    // the other way round: its variable still holds 2, its stored value is removed, and the load
    // must set it to 0 and not leave the 2.
    SetVariable(obj::obj_levelup_handler, var::player_xp, Value(0));
    SetVariable(obj::obj_levelup_handler, var::player_level, Value(0));
    Script(scr_data_clear, "player", "level_points", kGameStateSlot);
    Script(scr_game_load);
    EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_xp).real(), 250);
    EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_level).real(), 4);
    EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_level_points).real(), 0)
        << "absent: its start value";
}

TEST_F(GameStateTrackerTest, TrophyProgressIsSavedByNameAndLoadedIntoItsRow) {
    SetTrophy(0, "placeholder", 0);
    SetTrophy(1, "masterful", 40);
    SetTrophy(2, "familiar", 100);
    Script(scr_game_save);
    EXPECT_EQ(Script(scr_data_read, "trophy", "masterful", -1, kGameStateSlot).real(), 40);
    EXPECT_EQ(Script(scr_data_read, "trophy", "familiar", -1, kGameStateSlot).real(), 100);

    // The store now differs from the table, 75 against 40, and lacks the second trophy. The load
    // must find the row by name and must also reset the row without a saved value, which held 100.
    Script(scr_data_write, "trophy", "masterful", 75, kGameStateSlot);
    Script(scr_data_clear, "trophy", "familiar", kGameStateSlot);
    Script(scr_game_load);
    EXPECT_EQ(TrophyProgress(1), 75);
    EXPECT_EQ(TrophyProgress(2), 0) << "no progress saved: 0";
}

TEST_F(GameStateTrackerTest, WithoutATrophyTableOnlyTheTrackedValuesMove) {
    // No trophy row is set in this test, so both scripts must get by without the table. 1000 is
    // the start value of player_next_level and has to survive the round.
    Script(scr_game_save);
    Script(scr_game_load);
    EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_next_level).real(), 1000);
}

TEST_F(GameStateTrackerTest, RegisteringAValueAgainReplacesItsEntry) {
    Script(scr_game_add_value, "player", "xp", "obj_levelup_handler", "player_xp", 5);
    Script(scr_game_add_value, "player", "xp", "obj_levelup_handler", "player_xp", 7);
    const Value tracker = GetVariable(obj::obj_game_handler, var::save_tracker);
    // The tracker joins section and key with a slash, while the store's own keys use a bar. An
    // entry lists the object, the variable and the default, in that order.
    const Value entry = CallBuiltin("ds_map_find_value", tracker, "player/xp");
    EXPECT_EQ(entry.at(2).real(), 7);
    EXPECT_EQ(entry.at(0).text(), "obj_levelup_handler");
    EXPECT_EQ(entry.at(1).text(), "player_xp");
    // Nothing was saved, so the load falls back on the default, and only one entry may be left to
    // supply it.
    Script(scr_game_load);
    EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_xp).real(), 7) << "the later default";
}

TEST_F(GameStateTrackerTest, ADefaultHeldAsTextLoadsAsTheNumberItSpells) {
    Script(scr_game_add_value, "player", "xp", "obj_levelup_handler", "player_xp", "140");
    Script(scr_game_load);
    const Value xp = GetVariable(obj::obj_levelup_handler, var::player_xp);
    // The kind is checked as well, because a text "140" could still pass a comparison by number
    // alone.
    EXPECT_EQ(xp.kind(), static_cast<uint32_t>(KIND_NUMBER));
    EXPECT_EQ(xp.real(), 140);
}

struct StoredText {
    const char* name;
    const char* stored;
    double loaded;
    bool refused;
};

class StoredTextTest : public GameStateTrackerTest, public ::testing::WithParamInterface<StoredText> {};

/// A hand-edited or damaged profile may hold a text where a number belongs; loaded as it is, it
/// would stop the game at the first sum it takes part in.
TEST_P(StoredTextTest, ATrackedNumberStoredAsTextIsReadAsItsNumberOrItsDefault) {
    const StoredText& row = GetParam();
    // Starts at 40, a value that no case expects, so progress the load left untouched would be
    // noticed.
    SetTrophy(1, "masterful", 40);
    Script(scr_data_write, "player", "level_next", row.stored, kGameStateSlot);
    Script(scr_data_write, "trophy", "masterful", row.stored, kGameStateSlot);
    Script(scr_game_load);
    const Value next = GetVariable(obj::obj_levelup_handler, var::player_next_level);
    EXPECT_EQ(next.kind(), static_cast<uint32_t>(KIND_NUMBER));
    // A refused text gives each value its own default, 1000 for the next level and 0 for the
    // trophy. An accepted one gives both the number it spells.
    EXPECT_EQ(next.real(), row.refused ? 1000 : row.loaded);
    EXPECT_EQ(TrophyProgress(1), row.refused ? 0 : row.loaded);
    // Compared with the flag and not just expected, so a text that is accepted must not bring the
    // warning.
    EXPECT_EQ(Logged(std::string("Data store: \"player|level_next\" holds \"") + row.stored +
                     "\", no number; 1000 is used"),
              row.refused);
}

// The whole text must spell a finite number: "12abc" is not read as 12, and "nan" and "1e999",
// which common number parsers take as NaN and infinity, are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Profiles, StoredTextTest,
    ::testing::Values(StoredText{"Whole", "2500", 2500, false}, StoredText{"Negative", "-7.5", -7.5, false},
                      StoredText{"Word", "lots", 0, true}, StoredText{"Empty", "", 0, true},
                      StoredText{"TrailingLetters", "12abc", 0, true},
                      StoredText{"NotANumber", "nan", 0, true}, StoredText{"Infinite", "1e999", 0, true}),
    [](const ::testing::TestParamInfo<StoredText>& info) { return info.param.name; });

TEST_F(GameStateTrackerTest, AValueOfAnObjectWithoutAnInstanceIsNeitherSavedNorLoaded) {
    // No obj_player instance exists this early in the game, so there is no variable to read from
    // or write to.
    Script(scr_game_add_value, "player", "hp", "obj_player", "player_hp", "140");
    Script(scr_game_save);
    EXPECT_EQ(Script(scr_data_read, "player", "hp", -1, kGameStateSlot).real(), -1);
    // Written by hand, as the save skipped the value. The load must leave the 90 in the store and
    // not replace it with the default 140.
    Script(scr_data_write, "player", "hp", 90, kGameStateSlot);
    Script(scr_game_load);
    EXPECT_EQ(Script(scr_data_read, "player", "hp", -1, kGameStateSlot).real(), 90) << "kept as stored";
}

TEST_F(GameStateTrackerTest, TheCurrentLevelFollowsTheGameHandler) {
    SetVariable(obj::obj_game_handler, var::current_level, Value("Necropolis"));
    Script(scr_game_save);
    EXPECT_EQ(Script(scr_data_read, "level", "current", "", kGameStateSlot).text(), "Necropolis");
    Script(scr_data_write, "level", "current", "Felfields", kGameStateSlot);
    Script(scr_game_load);
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::current_level).text(), "Felfields");
    // With no level stored, the load uses the registered default. The conversion that turns "140"
    // into a number must let "Shore" through as it is.
    Script(scr_data_clear, "level", "current", kGameStateSlot);
    Script(scr_game_load);
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::current_level).text(), "Shore")
        << "a text default that spells no number stays a text";
}

} // namespace
} // namespace vornak::game::testing
