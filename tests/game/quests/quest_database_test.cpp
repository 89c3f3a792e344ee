/*
 * Inspects the two maps the quest handler builds when it is made: quest data under string keys
 * such as "5Dialog" and "5Title", and NPC lines under integer keys. A dialogue entry is a list of
 * trees, and Lines reads the text of a tree's first verse. Expected lines are given as
 * localisation keys and looked up at run time, so two missing texts could compare equal; a
 * separate test therefore rejects missing texts. The last test counts the maps in use around the
 * handler's creation and destruction.
 */
#include "tests/game/dialogue/dialogue_test.h"
#include "tests/game/quests/quest_test.h"

namespace vornak::game::testing {
namespace {

using QuestDatabaseTest = QuestTest;

// One expected quest list. The entries are trees, not lines, and a tree listed twice counts twice.
struct ListRow {
    const char* key;
    int32_t entries;
    const char* section;
    const char* firstKey; // the first line of the first tree
    const char* lastKey;  // the last line of the last tree
};

// Typed from the quests' own descriptions, not from the tables the handler builds from.
constexpr ListRow kLists[] = {
    {"18Dialog", 3, "The_Longing_Widow", "widow_line1", "widow_line_done8"},
    {"1Dialog", 6, "Meet_Thalas", "thalas_line1", "thalas_line16"},
    {"5Dialog", 3, "Passage_to_Dazaziv", "kern_line1_no", "kern_line2_yes"},
    {"6Dialog", 3, "Passage_to_Felfields", "gorn_line1_no", "gorn_line2_yes"},
    {"7Dialog", 3, "Passage_to_Necropolis", "arn_line1_no", "arn_line2_yes"},
    {"10Dialog", 5, "Cannibals_of_Yaga_Moer", "rufus_line1", "wifes_and_kids_remains"},
    {"11Dialog", 5, "Undead_Mammoth_Beast", "old_man_finley_line1", "old_man_finley_line16_done"},
    {"12Dialog", 4, "The_Translation_Stone", "fish_merchant_line1", "the_translation_stone_flavor"},
    {"15Dialog", 5, "Old_Fish_Man", "marlin_line1", "marlin_line16_done"},
    {"17Dialog", 6, "Fat_Conrads_Head", "burlows_son_line1", "burlows_son_line21_done"},
};

TEST_F(QuestDatabaseTest, EveryQuestListHasItsLengthAndItsFirstAndLastLines) {
    for (const ListRow& row : kLists) {
        SCOPED_TRACE(row.key);
        const Value list = Find(QuestData(), row.key);
        // Fatal, because the index row.entries - 1 below would lie past the end of a shorter list;
        // a failure also skips the remaining rows.
        ASSERT_EQ(Size(list), row.entries);
        EXPECT_EQ(Lines(At(list, 0)).front(), Text(row.section, row.firstKey));
        const std::string last = Lines(At(list, row.entries - 1)).back();
        // A row names one section for both of its keys, but the list of quest 15 ends with a line
        // from "BATCH2", so that line is named here. The std::string makes == compare characters
        // rather than pointers.
        EXPECT_EQ(last, row.key == std::string("15Dialog") ? Text("BATCH2", "jar_of_worms_flavor")
                                                           : Text(row.section, row.lastKey));
    }
}

TEST_F(QuestDatabaseTest, TheKeySetHasTitlesWithoutTreesAndNoQuestZeroTwoOrEight) {
    for (const char* absent : {"0Dialog", "2Dialog", "8Dialog", "8Title"})
        EXPECT_EQ(Find(QuestData(), absent).kind(), KIND_UNDEFINED) << absent;
    // The titles are key prefixes, not display text: scr_quest_get_name finds quest 9 under
    // "limb_hoarder_" followed by "title".
    for (const auto& [key, prefix] : {std::pair{"2Title", "rite_of_exaltation_"},
                                      {"9Title", "limb_hoarder_"},
                                      {"13Title", "mad_oscar_"},
                                      {"16Title", "axe_in_stone_"},
                                      {"1Title", "meet_thalas_"},
                                      {"18Title", "widow_"}})
        EXPECT_EQ(Find(QuestData(), key).text(), prefix) << key;
    const Value passage = Find(QuestData(), "5Dialog");
    // The values compared are map handles, so equality means the same tree, not merely the same
    // text.
    EXPECT_EQ(At(passage, 0).real(), At(passage, 1).real()) << "one tree listed twice";
    EXPECT_NE(At(passage, 1).real(), At(passage, 2).real());
}

TEST_F(QuestDatabaseTest, ThalasAndTheWidowsLogbookKeepTheirGaps) {
    const Value thalas = Find(QuestData(), "1Dialog");
    std::vector<std::string> expected;
    for (const char* key : {"thalas_line1", "thalas_line3", "thalas_line4", "thalas_line5", "thalas_line6",
                            "thalas_line7", "thalas_line10"})
        expected.push_back(Text("Meet_Thalas", key));
    EXPECT_EQ(Lines(At(thalas, 0)), expected);
    EXPECT_EQ(Lines(At(Find(QuestData(), "18Dialog"), 1)).size(), 8u);
}

TEST_F(QuestDatabaseTest, TheLineSetsAreFoundByIntegerKeyOnlyWithTheirSizes) {
    // The index is the key: key 1 has nine trees and key 10 has one.
    constexpr int32_t kSizes[] = {8, 9, 7, 5, 7, 7, 7, 6, 7, 7, 1};
    for (int64_t key = 0; key <= 10; ++key)
        EXPECT_EQ(Size(Find(NpcData(), Value::Int64(key))), kSizes[key]) << key;
    // A string key does not match the integer key 0, which the loop above has just found.
    EXPECT_EQ(Find(NpcData(), "0").kind(), KIND_UNDEFINED);
    EXPECT_EQ(Lines(At(Find(NpcData(), Value::Int64(9)), 1)).front(),
              Text("Necropolis_Elders_Bal", "bal_elder3"));
    EXPECT_EQ(Lines(At(Find(NpcData(), Value::Int64(10)), 0)),
              (std::vector<std::string>{Text("BATCH2", "grove_drunkard_line1"),
                                        Text("BATCH2", "grove_drunkard_line2")}));
}

TEST_F(QuestDatabaseTest, NoLineOfTheDatabaseIsAMissingText) {
    // Gathers the ten quest lists and the eleven NPC lists, so one loop can read their trees.
    std::vector<Value> lists;
    for (const ListRow& row : kLists)
        lists.push_back(Find(QuestData(), row.key));
    for (int64_t key = 0; key <= 10; ++key)
        lists.push_back(Find(NpcData(), Value::Int64(key)));
    int32_t lines = 0;
    for (const Value& list : lists)
        for (int32_t i = 0; i < Size(list); ++i)
            for (const std::string& line : Lines(At(list, i))) {
                ++lines;
                // A missing text comes back empty or starting with '['. The empty test goes first
                // because front() needs at least one character.
                EXPECT_FALSE(line.empty() || line.front() == '[') << line;
            }
    // Without this, empty trees would let the test pass without checking a single line.
    EXPECT_GT(lines, 150);
}

TEST_F(QuestDatabaseTest, DestroyFreesEveryMapItBuilt) {
    // SetUp has already made a handler; it goes first so that the count below is taken without its
    // maps.
    CallBuiltin(builtin::instance_destroy, obj::obj_quest_handler);
    const int32_t before = MapsInUse();
    Make(obj::obj_quest_handler);
    // Shows that the handler really built maps; otherwise the equal counts at the end would prove
    // nothing.
    EXPECT_GT(MapsInUse(), before + 100);
    CallBuiltin(builtin::instance_destroy, obj::obj_quest_handler);
    EXPECT_EQ(MapsInUse(), before);
    EXPECT_TRUE(Logged("Clearing quest's.."));
    EXPECT_TRUE(Logged("Clearing NPC lines.."));
}

} // namespace
} // namespace vornak::game::testing
