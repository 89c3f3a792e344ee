/*
 * Runs Thalas's step code against the stored state of quest 1 and checks which dialogue tree a
 * talk opens and what its end writes. The fixture places him in view and hides the base Talk and
 * TreeLines behind versions bound to him and to quest 1. State moves through a talk's end, through
 * the progress script or by a direct write.
 */
#include "tests/game/quests/quest_test.h"

namespace vornak::game::testing {
namespace {

/// Thalas in view with the fixture player beside him, stepped as the engine steps him.
class ThalasTest : public QuestTest {
  protected:
    void SetUp() override {
        QuestTest::SetUp();
        // Seeded before he is placed, so random draws from his creation on repeat from run to run.
        CallBuiltin("random_set_seed", 122);
        m_thalas = Place(obj::obj_quest_thalas, obj_quest_thalas_Step_0);
    }
    void StepThalas() const { m_thalas.Step(); }
    template <typename Variable> double Thalas(const Variable& slot) const {
        return GetVariable(m_thalas.instance, slot).real();
    }
    std::vector<std::string> Talk() const { return QuestTest::Talk(m_thalas); }
    static std::vector<std::string> TreeLines(int32_t tree) { return QuestTest::TreeLines(1, tree); }
    Talker m_thalas{};
};

TEST_F(ThalasTest, MeetThalasRunsFromTheFirstTalkThroughThePrayerToItsReward) {
    StepThalas();
    ASSERT_TRUE(Thalas(var::shadow_inview));
    EXPECT_EQ(Talk(), TreeLines(0));
    EXPECT_EQ(State(1).real(), 1);
    EXPECT_EQ(Banners().back(), "New quest: Meet Thalas");
    EXPECT_EQ(Talk(), TreeLines(1));
    EXPECT_EQ(State(1).real(), 1) << "a second talk changes nothing";
    Script(scr_quest_progress, 1, 2); // the prayer
    EXPECT_EQ(Talk(), TreeLines(2));
    EXPECT_EQ(State(1).real(), -1);
    EXPECT_EQ(Experience(), 300);
    EXPECT_EQ(Script(scr_data_read, "bestiary", "obj_quest_thalas", 0, 2).real(), 2);
    // After completion the tree is one of 3, 4 and 5, in no promised order, so each talk is
    // checked against the set.
    for (int i = 0; i < 6; ++i) {
        const std::vector<std::string> remark = Talk();
        EXPECT_TRUE(remark == TreeLines(3) || remark == TreeLines(4) || remark == TreeLines(5));
    }
    EXPECT_EQ(Experience(), 300) << "the reward once";
}

TEST_F(ThalasTest, AStoredStateNamingNoTreeOpensTheFirstAndSaysSo) {
    SetState(1, 7);
    EXPECT_EQ(Talk(), TreeLines(0));
    EXPECT_TRUE(Logged("[Warning] Quest 1 state 7 has no tree"));
    EXPECT_EQ(State(1).real(), 7) << "no stage logic for a state it does not know";
    // State 7 kept its value after tree 0 was shown; here the same tree starts the quest and
    // writes 1.
    SetState(1, "two");
    EXPECT_EQ(Talk(), TreeLines(0)) << "a text reads as absent";
    EXPECT_EQ(State(1).real(), 1);
}

TEST_F(ThalasTest, OutOfViewHeNeitherTalksNorCountsHisPause) {
    // Both move together and stay 40 apart, so the view, not the distance, is what stops the talk.
    SetVariable(m_thalas.instance, var::x, 90000);
    SetVariable(m_player, var::x, 90040);
    SetVariable(m_thalas.instance, var::interact_timer, 10);
    SetVariable(m_player, var::current_act, Value::Int64(kTalkAct));
    const double frame = Thalas(var::image_index);
    StepThalas();
    EXPECT_FALSE(Thalas(var::shadow_inview));
    EXPECT_EQ(Thalas(var::interact_timer), 10);
    EXPECT_EQ(Thalas(var::image_index), frame);
    EXPECT_EQ(Thalas(var::my_dialogue), -1);
}

} // namespace
} // namespace vornak::game::testing
