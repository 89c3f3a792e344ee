#include <string>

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
    EXPECT_EQ(Script(scr_data_read, "player", "level", 7).real(), 7);
    Script(scr_data_write, "player", "level", 3);
    EXPECT_EQ(Script(scr_data_read, "player", "level", 7).real(), 3);
    EXPECT_EQ(Script(scr_data_read, "player", "level", 7, kGameStateSlot).real(), 7) << "slots are apart";
    Script(scr_data_clear, "player", "level");
    EXPECT_EQ(Script(scr_data_read, "player", "level", 7).real(), 7);
}

TEST_F(DataStoreTest, ASlotReadsBackFromItsJsonAsItWasWritten) {
    const std::string texts[] = {"sane's_bane", "say \"hi\"", "back\\slash", "naïve Ünïcode €", "'"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        Script(scr_data_write, "item", std::to_string(i).c_str(), texts[i].c_str(), kGameStateSlot);
    }
    Script(scr_data_write, "player", "xp", 1234.5, kGameStateSlot);
    const Value json = Script(scr_data_to_json, kGameStateSlot);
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
    EXPECT_TRUE(
        static_cast<bool>(Script(scr_data_from_json, "{'settings|music':0.5,'settings|language':'fr'}", 4)));
    EXPECT_EQ(Script(scr_data_read, "settings", "music", 1, 4).real(), 0.5);
    EXPECT_EQ(Script(scr_data_read, "settings", "language", "", 4).text(), "fr");
}

TEST_F(DataStoreTest, ATextThatIsNoJsonLeavesTheSlotAsItWasAndSaysSo) {
    Script(scr_data_write, "player", "level", 3, kGameStateSlot);
    EXPECT_FALSE(static_cast<bool>(Script(scr_data_from_json, "{\"player|level\": 4", kGameStateSlot)));
    EXPECT_EQ(Script(scr_data_read, "player", "level", 0, kGameStateSlot).real(), 3);
    EXPECT_EQ(LogStartingWith("Data store: the text is no JSON object: ").size(), 1u);
}

} // namespace
} // namespace vornak::game::testing
