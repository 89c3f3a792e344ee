/*
 * Plays quest 18 from its two ends, the widow and the logbook, which share nothing but the stored
 * state. Her talk writes 0, the first reading of the book writes 2, and her talk at 2 completes
 * the quest with -1. The tests run these steps in both orders, and also start her with the quest
 * already completed. After completion she no longer exists, so only the book can still be talked
 * to.
 */
#include <string>
#include <vector>

#include "tests/game/quests/quest_test.h"

namespace vornak::game::testing {
namespace {

/// The widow and the Boatswain's logbook side by side, in view, the player between them.
class WidowTest : public QuestTest {
  protected:
    void SetUp() override {
        QuestTest::SetUp();
        WatchSaves();
        m_widow = Place(obj::obj_quest_longing_widow, obj_quest_longing_widow_Step_0);
        // The list is what her completion hands on; its number is compared later with the one in
        // the recorded activation.
        m_link = CallBuiltin(builtin::ds_list_create).real();
        SetVariable(m_widow.instance, var::linked_with, m_link);
        CInstance* const book = Make(obj::obj_quest_borga_book, 240, 210, "Instances");
        m_logbook = Talker{book, obj_quest_borga_book_Step_0, book->id};
        // The glow is an instance of its own, kept by number so its destroy flag can be read
        // without going through the book.
        m_logbookGlow = GetVariable(m_logbook.instance, var::my_glow).int32();
    }
    static std::vector<std::string> Tree(int32_t tree) { return TreeLines(18, tree); }
    bool GlowSentAway() const { return GetVariable(m_logbookGlow, var::destroy).real() == 1; }

    Talker m_widow{};
    Talker m_logbook{};
    int32_t m_logbookGlow = -1;
    double m_link = -1;
};

TEST_F(WidowTest, HerTalkGivesTheQuestTheLogbookMovesItOnAndHerNextTalkCompletesIt) {
    EXPECT_EQ(Talk(m_widow), Tree(0));
    EXPECT_EQ(State(18).real(), 0);
    EXPECT_EQ(Banners(), std::vector<std::string>{Banner("quest_received", 18)});
    // SavedSince tells when the save came: 0 is a save before the reward, 500 one after it, and
    // the text "unsaved" means none since the last time it was asked.
    EXPECT_EQ(SavedSince().real(), 0) << "her first talk saves";
    EXPECT_EQ(Talk(m_widow), Tree(0)) << "a talk at 0 replays her first tree";
    EXPECT_EQ(State(18).real(), 0);
    EXPECT_EQ(SavedSince().text(), "unsaved");

    EXPECT_FALSE(GlowSentAway());
    EXPECT_EQ(Talk(m_logbook), Tree(1));
    EXPECT_TRUE(GlowSentAway()) << "its glow goes at the first reading";
    EXPECT_EQ(State(18).real(), 2);
    EXPECT_TRUE(Unlocked("obj_quest_borga_book"));
    EXPECT_EQ(SavedSince().real(), 0);
    EXPECT_EQ(Talk(m_logbook), Tree(1)) << "read again, it changes nothing";
    EXPECT_EQ(SavedSince().text(), "unsaved");

    EXPECT_FALSE(Playing(snd::snd_287));
    EXPECT_EQ(Talk(m_widow), Tree(2));
    EXPECT_EQ(State(18).real(), -1);
    EXPECT_EQ(Experience(), 500);
    EXPECT_TRUE(Unlocked("obj_quest_longing_widow"));
    EXPECT_EQ(SavedSince().real(), 500) << "saved after the reward";
    EXPECT_TRUE(Playing(snd::snd_287)) << "she dissolves like a ghost";
    EXPECT_EQ(Activations(), (std::vector<std::vector<double>>{{m_link, 240, 200}}));
    EXPECT_FALSE(m_widow.Exists());
    EXPECT_EQ(Banners().back(), Banner("quest_completed", 18));

    // The book still opens tree 1 after completion, and reading it must not lift the state from -1
    // back to 2.
    EXPECT_EQ(Talk(m_logbook), Tree(1));
    EXPECT_EQ(State(18).real(), -1);
}

TEST_F(WidowTest, TheLogbookReadBeforeTheWidowLetsHerFirstTalkComplete) {
    EXPECT_EQ(Talk(m_logbook), Tree(1));
    EXPECT_EQ(State(18).real(), 2);
    EXPECT_EQ(Banners(), std::vector<std::string>{Banner("quest_progressed_general", 18)});
    EXPECT_EQ(Talk(m_widow), Tree(2));
    EXPECT_EQ(State(18).real(), -1);
    EXPECT_EQ(Experience(), 500);
}

TEST_F(WidowTest, OnceCompletedSheLeavesAtHerFirstStepWithHerEntryUnlocked) {
    // Stored before this second widow is placed, so her creation and her first step both meet a
    // completed quest.
    SetState(18, -1);
    const Talker widow = Place(obj::obj_quest_longing_widow, obj_quest_longing_widow_Step_0);
    SetVariable(widow.instance, var::x, 90000); // out of view: the test runs all the same
    widow.Step();
    EXPECT_FALSE(widow.Exists());
    EXPECT_TRUE(Unlocked("obj_quest_longing_widow"));
}

TEST_F(WidowTest, OutOfViewNeitherTheWidowNorTheLogbookTalks) {
    SetVariable(m_widow.instance, var::x, 90000);
    SetVariable(m_logbook.instance, var::x, 90000);
    // The player goes along, so neither of them fails to talk merely because he is far away.
    SetVariable(m_player, var::x, 90000);
    SetVariable(m_player, var::current_act, Value::Int64(kTalkAct));
    m_widow.Step();
    m_logbook.Step();
    EXPECT_EQ(GetVariable(m_widow.instance, var::my_dialogue).real(), -1);
    EXPECT_EQ(GetVariable(m_logbook.instance, var::my_dialogue).real(), -1);
}

} // namespace
} // namespace vornak::game::testing
