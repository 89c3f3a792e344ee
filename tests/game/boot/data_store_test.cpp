/*
 * Exercises the data-store scripts directly: values are written and read by section and key, and a
 * whole slot is turned into JSON text and filled from it again. Two outcomes are kept apart: a
 * text that can't be read as an object fails as a whole and leaves the slot alone, while a
 * readable object loses just the members that are no number or text. The scripts answer at once,
 * so the tests boot the game but take no further steps.
 */
#include <string>
#include <utility>

#include "game/registry/game_functions.h"
#include "tests/game/boot/game_state_test_constants.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {
namespace {

class DataStoreTest : public GameTest {
  protected:
    void SetUp() override { Boot(); }
};

TEST_F(DataStoreTest, ReadsTheDefaultUntilAValueIsWrittenAndAfterItIsCleared) {
    // The last argument before the slot is the default. Reading with it stores nothing, so the
    // same read gives 7, then the written 3, and 7 again once the value is cleared.
    EXPECT_EQ(Script(scr_data_read, "player", "level", 7).real(), 7);
    Script(scr_data_write, "player", "level", 3);
    EXPECT_EQ(Script(scr_data_read, "player", "level", 7).real(), 3);
    EXPECT_EQ(Script(scr_data_read, "player", "level", 7, kGameStateSlot).real(), 7) << "slots are apart";
    Script(scr_data_clear, "player", "level");
    EXPECT_EQ(Script(scr_data_read, "player", "level", 7).real(), 7);
}

TEST_F(DataStoreTest, ASlotReadsBackFromItsJsonAsItWasWritten) {
    // Double quotes and backslashes need escapes in JSON, the accented letters and the euro sign
    // take several bytes in UTF-8, and the apostrophe matters because single-quoted texts are
    // accepted too.
    const std::string texts[] = {"sane's_bane", "say \"hi\"", "back\\slash", "naïve Ünïcode €", "'"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        Script(scr_data_write, "item", std::to_string(i).c_str(), texts[i].c_str(), kGameStateSlot);
    }
    Script(scr_data_write, "player", "xp", 1234.5, kGameStateSlot);
    const Value json = Script(scr_data_to_json, kGameStateSlot);
    // Emptied between writing out and reading in, so the values checked below can come from the
    // JSON alone. 1234.5 has an exact binary form, which makes the comparison by equality sound.
    Script(scr_data_clear_all, kGameStateSlot);
    ASSERT_EQ(Script(scr_data_read, "player", "xp", -1, kGameStateSlot).real(), -1);

    EXPECT_TRUE(static_cast<bool>(Script(scr_data_from_json, json, kGameStateSlot))) << json.text();
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(Script(scr_data_read, "item", std::to_string(i).c_str(), "", kGameStateSlot).text(),
                  texts[i]);
    }
    EXPECT_EQ(Script(scr_data_read, "player", "xp", -1, kGameStateSlot).real(), 1234.5);
}

TEST_F(DataStoreTest, AHandWrittenSingleQuotedFileStillLoads) {
    // Strict JSON knows double quotes only, but the store takes this form as well. The defaults
    // passed below, 1 and an empty text, differ from the file's values and can't pass for them.
    EXPECT_TRUE(
        static_cast<bool>(Script(scr_data_from_json, "{'settings|music':0.5,'settings|language':'fr'}", 4)));
    EXPECT_EQ(Script(scr_data_read, "settings", "music", 1, 4).real(), 0.5);
    EXPECT_EQ(Script(scr_data_read, "settings", "language", "", 4).text(), "fr");
}

TEST_F(DataStoreTest, ATextThatIsNoJsonLeavesTheSlotAsItWasAndSaysSo) {
    Script(scr_data_write, "player", "level", 3, kGameStateSlot);
    // The closing brace is missing although the member before it is complete. The slot must still
    // read 3, not 4: nothing is taken over from a text that fails later on.
    EXPECT_FALSE(static_cast<bool>(Script(scr_data_from_json, "{\"player|level\": 4", kGameStateSlot)));
    EXPECT_EQ(Script(scr_data_read, "player", "level", 0, kGameStateSlot).real(), 3);
    EXPECT_EQ(LogStartingWith("Data store: the text is no JSON object: ").size(), 1u);
}

TEST_F(DataStoreTest, MembersThatAreNoNumberOrTextAreDroppedByKeyAndTheRestKept) {
    // 1e999 and the 5000 sevens both exceed the largest double, about 1.8e308, one by its exponent
    // and one by its digits. NaN is no JSON value, yet it costs only its own member. The line
    // break in the raw string falls between members, where it is mere white space.
    const std::string text = R"({"player|xp":12,"intro|player":{"hp":3},"inventory|items":[1,2],
                           "player|far":1e999,"player|odd":NaN,"player|name":"Ava","player|alive":true,"player|gold":)" +
                             std::string(5000, '7') + "}";
    ASSERT_TRUE(static_cast<bool>(Script(scr_data_from_json, text, kGameStateSlot)));
    EXPECT_EQ(Script(scr_data_read, "player", "xp", -1, kGameStateSlot).real(), 12);
    EXPECT_EQ(Script(scr_data_read, "player", "name", "", kGameStateSlot).text(), "Ava");
    // A boolean is kept and reads as a number, true as 1.
    EXPECT_EQ(Script(scr_data_read, "player", "alive", 0, kGameStateSlot).real(), 1);
    const struct {
        const char* section;
        const char* key;
        const char* why;
    } dropped[] = {
        {"intro", "player", "holds an object or a list"},
        {"inventory", "items", "holds an object or a list"},
        {"player", "far", "holds a number beyond the double range"},
        {"player", "odd", "holds NaN, no number"},
        {"player", "gold", "holds a number beyond the double range"},
    };
    for (const auto& [section, key, why] : dropped) {
        // The default -1 comes back because the member is gone, and its log line names it by
        // section and key, as in "player|far".
        EXPECT_EQ(Script(scr_data_read, section, key, -1, kGameStateSlot).real(), -1) << key;
        EXPECT_TRUE(
            Logged(std::string("Data store: \"") + section + "|" + key + "\" " + why + " and is dropped"))
            << key;
    }
    // Structures made later take the indices the nested values had; the slot must not name them.
    const Value later = CallBuiltin(builtin::ds_map_create);
    CallBuiltin(builtin::ds_map_set, later, "stranger", 1);
    const std::string saved = Script(scr_data_to_json, kGameStateSlot).text();
    EXPECT_THAT(saved, ::testing::Not(::testing::HasSubstr("stranger")));
    // Without its first letter the word matches both Infinity and infinity, neither of which JSON
    // allows as a number.
    EXPECT_THAT(saved, ::testing::Not(::testing::HasSubstr("nfinity")));
}

TEST_F(DataStoreTest, ATextNestedDeeperThanTheDecoderReadsIsToldSo) {
    // The decoder reads values that lie 31 arrays and objects deep, the slot's own object among
    // them, and no deeper.
    const auto nested = [](size_t arrays, const char* innermost) {
        return R"({"player|xp":12,"a|b":)" + std::string(arrays, '[') + innermost + std::string(arrays, ']') +
               "}";
    };
    // In nested(30, "1") the 1 lies in the object and 30 arrays, 31 deep. In nested(31, "") the
    // innermost array is empty and itself lies 31 deep, so one more bracket is still readable.
    for (const std::string& readable : {nested(31, ""), nested(30, "1")}) {
        Script(scr_data_clear_all, kGameStateSlot);
        ASSERT_TRUE(static_cast<bool>(Script(scr_data_from_json, readable.c_str(), kGameStateSlot)));
        EXPECT_EQ(Script(scr_data_read, "player", "xp", -1, kGameStateSlot).real(), 12);
    }
    // The text was read, so the deep member is dropped like any other list and xp stays. One line
    // is logged per readable text.
    EXPECT_EQ(LogStartingWith("Data store: \"a|b\" holds an object or a list and is dropped").size(), 2u);
    // Each goes one level further: the innermost array of nested(32, "") and the values in the
    // other two lie 32 deep. The slot is cleared before each, so a -1 for xp shows that nothing of
    // this text arrived.
    for (const std::string& tooDeep : {nested(32, ""), nested(31, "1"), nested(31, "\"s\"")}) {
        Script(scr_data_clear_all, kGameStateSlot);
        EXPECT_FALSE(static_cast<bool>(Script(scr_data_from_json, tooDeep.c_str(), kGameStateSlot)));
        EXPECT_EQ(Script(scr_data_read, "player", "xp", -1, kGameStateSlot).real(), -1);
    }
    EXPECT_EQ(LogStartingWith("Data store: the text is nested too deep: {\"player|xp\":12").size(), 3u);
    // Forty brackets would be too many if they nested, so a depth count that ignored quotes, here
    // single ones, would refuse this text.
    const std::string quoted = "{'a|b':'" + std::string(40, '[') + "'}";
    EXPECT_TRUE(static_cast<bool>(Script(scr_data_from_json, quoted.c_str(), kGameStateSlot)))
        << "brackets in a text nest nothing";
}

TEST_F(DataStoreTest, AnArrayIsNoSlotAndLeavesTheSlotAsItWas) {
    Script(scr_data_write, "player", "level", 3, kGameStateSlot);
    // Valid JSON whose only element would be a proper slot. The root decides: the 4 inside must
    // not replace the 3.
    EXPECT_FALSE(static_cast<bool>(Script(scr_data_from_json, R"([{"player|level":4}])", kGameStateSlot)));
    EXPECT_EQ(Script(scr_data_read, "player", "level", 0, kGameStateSlot).real(), 3);
}

} // namespace
} // namespace vornak::game::testing
