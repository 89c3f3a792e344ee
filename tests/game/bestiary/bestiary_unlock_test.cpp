/*
 * Runs scr_bestiary_unlock and follows its effects in three places: the record in the data store,
 * the notices queued on the display, and the log. A record of 2 marks an entry as discovered and 1
 * as viewed, and an unlock leaves both as they are. The title in the notice comes from the table
 * of obj_bestiary_data, so the tests also cover a key without an entry, a missing holder and a
 * missing display.
 */
#include <string>
#include <vector>

#include "tests/game/bestiary/bestiary_test.h"
#include "tests/game/boot/boot_test_support.h"

namespace vornak::game::testing {
namespace {

// Goes to both scr_data_read and scr_data_write, so that Record finds what a test has written.
constexpr double kGameState = 2;

/// The table built, without a heads-up display: steps draw no display whose globals are unset.
class BestiaryRecordTest : public BestiaryTest {
  protected:
    static Value Record(const char* key) { return Script(scr_data_read, "bestiary", key, 0, kGameState); }
};

/// With one heads-up display, whose lore notices the unlock queues.
class BestiaryUnlockTest : public BestiaryRecordTest {
  protected:
    // The display is created only after the base has booted the game, since it is placed on a
    // layer of the running room.
    void SetUp() override {
        BestiaryRecordTest::SetUp();
        m_hud = Instance_CreateLayerByName(obj::obj_UI, 0, 0, "important_instances");
    }
    // Runs the script as the display, which is why a failed title lookup logs "obj_UI" as its
    // caller.
    void Unlock(const char* key) const { RunAs(m_hud, scr_bestiary_unlock, key); }
    // Copies the queued texts in their order and leaves the list itself unchanged, so it can be
    // called several times in a test.
    std::vector<std::string> Notices() const {
        const Value list = GetVariable(m_hud, var::lore_texts);
        std::vector<std::string> notices;
        for (int32_t i = 0; i < CallBuiltin(builtin::ds_list_size, list).int32(); ++i)
            notices.push_back(CallBuiltin(builtin::ds_list_find_value, list, i).text());
        return notices;
    }
    size_t LinesStartingWith(const char* prefix) const { return LogStartingWith(prefix).size(); }

    // Belongs to the game, which created it; the fixture only keeps the pointer and doesn't free
    // it.
    CInstance* m_hud = nullptr;
};

TEST_F(BestiaryUnlockTest, TheFirstDiscoveryRecordsTheKeyAndQueuesOneNotice) {
    Unlock("obj_enemy_leech");
    EXPECT_EQ(Record("obj_enemy_leech").real(), 2);
    EXPECT_EQ(Notices(), std::vector<std::string>{"New bestiary entry: Giant Leech"});
    EXPECT_EQ(LogStartingWith("New Bestiary entry! "),
              std::vector<std::string>{"New Bestiary entry! New bestiary entry: Giant Leech"});
    // The record is 2 by now, so this call must add neither a notice nor a log line.
    Unlock("obj_enemy_leech");
    EXPECT_EQ(Notices().size(), 1) << "once per key";
    EXPECT_EQ(LinesStartingWith("New Bestiary entry! "), 1);
}

TEST_F(BestiaryUnlockTest, AViewedEntryStaysAsItIs) {
    Script(scr_data_write, "bestiary", "obj_enemy_leech", 1, kGameState);
    Unlock("obj_enemy_leech");
    // Writing 2 again would turn an entry the player has already viewed back into a new one.
    EXPECT_EQ(Record("obj_enemy_leech").real(), 1);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(BestiaryUnlockTest, TheBibeKeyAnnouncesTheBossOnce) {
    Unlock("obj_boss_bibe");
    // The title is read under the bare key, which keeps the name filed first, the boss's. The name
    // of the second entry with this key is never announced.
    EXPECT_EQ(Notices(), std::vector<std::string>{"New bestiary entry: " + Text("Bosses", "bibe_name")});
    EXPECT_EQ(Record("obj_boss_bibe").real(), 2) << "the one record both its entries read";
}

TEST_F(BestiaryUnlockTest, AKeyWithoutAnEntryIsRecordedButNamesItsCallerInstead) {
    Unlock("obj_enemy_nobody");
    // The record is written even though no title is found. That is why the second call below stays
    // silent and the line is logged only once.
    EXPECT_EQ(Record("obj_enemy_nobody").real(), 2);
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(Logged("Bestiary unlock no worky! obj_UI"));
    Unlock("obj_enemy_nobody");
    EXPECT_EQ(LinesStartingWith("Bestiary unlock no worky! "), 1);
}

TEST_F(BestiaryUnlockTest, TheNoticeReplacesTheFirstTitleMarkOnly) {
    // A text without the mark is queued as it stands, without a title.
    SetText("BATCH3", "new_lore_entry", "Discovered!");
    Unlock("obj_enemy_leech");
    SetText("BATCH3", "new_lore_entry", "[lore_title] / [lore_title]");
    // Another key is needed, because the leech is recorded by now and would queue nothing. The
    // changed text shows up without a rebuilt table, so it is read at the time of the unlock.
    Unlock("obj_enemy_crow");
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Discovered!",
                                                   Text("Enemies", "ravenous_crow") + " / [lore_title]"}));
}

TEST_F(BestiaryRecordTest, WithoutADisplayTheDiscoveryIsRecordedAndLogged) {
    // The test only means something without a display, so the absence is asserted before the
    // unlock.
    ASSERT_EQ(InstanceCount(obj::obj_UI), 0);
    Script(scr_bestiary_unlock, "obj_enemy_leech");
    EXPECT_EQ(Record("obj_enemy_leech").real(), 2);
    EXPECT_TRUE(Logged("New Bestiary entry! New bestiary entry: Giant Leech"));
}

TEST_F(BestiaryRecordTest, WithoutTheHolderTheKeyHasNoTitle) {
    CallBuiltin(builtin::instance_destroy, FirstOf(obj::obj_bestiary_data)->id);
    // Lets a step pass after the destroy call before the instances are counted.
    Step();
    ASSERT_EQ(InstanceCount(obj::obj_bestiary_data), 0);
    // Another caller than obj_UI shows that the logged name follows the instance running the
    // script.
    RunAs(FirstOf(obj::obj_inventory_handler), scr_bestiary_unlock, "obj_enemy_leech");
    EXPECT_EQ(Record("obj_enemy_leech").real(), 2);
    EXPECT_TRUE(Logged("Bestiary unlock no worky! obj_inventory_handler"));
    EXPECT_TRUE(LogStartingWith("New Bestiary entry! ").empty());
}

// A record that is not 0, a number or not, counts as unlocked and stays as it is.
TEST_F(BestiaryUnlockTest, ARecordThatIsNoNumberGivesWayToTheDiscovery) {
    Script(scr_data_write, "bestiary", "obj_enemy_leech", "seen", kGameState);
    // The text is read as 0, the same as a key that was never recorded, so the unlock goes ahead
    // and writes 2 over it.
    Unlock("obj_enemy_leech");
    EXPECT_EQ(Record("obj_enemy_leech").real(), 2) << "recorded anew";
    EXPECT_TRUE(Logged("Data store: \"bestiary|obj_enemy_leech\" holds \"seen\", no number; 0 is used"));
}

TEST_F(BestiaryRecordTest, TheRecordGoesIntoTheProfileWithTheNextSave) {
    Script(scr_bestiary_unlock, "StoneOfDibrom");
    Script(scr_game_save_file, "profile3");
    // The save goes on over several steps, so the file is read only once it is no longer in use.
    // The limit of 30 keeps a save that never finishes from hanging the test.
    for (int i = 0; i < 30 && static_cast<bool>(Script(scr_file_used)); ++i)
        Step();
    const std::string saved = ReadFile(SaveGameFolder(SaveRoot()) / "profile3.vsav");
    // The record is saved under its section and key joined by a bar, and the whole number 2 is
    // written with a decimal.
    EXPECT_THAT(saved, ::testing::HasSubstr("\"bestiary|StoneOfDibrom\": 2.0"));
}

} // namespace
} // namespace vornak::game::testing
