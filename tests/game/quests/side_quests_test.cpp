#include <ostream>
#include <string>
#include <vector>

#include "tests/game/quests/quest_test.h"

// The four givers whose item moves their quest on: Finley (the bottle), Burlow's son (the head),
// the fish merchant (the stone) and Marlin (the jar).
namespace vornak::game::testing {
namespace {

struct SideQuestGiver {
    const char* name;
    int32_t object;
    void (*step)(CInstance*, CInstance*);
    double questId;
    /// The state the first talk's end writes; the tree it is the index of.
    double started;
    /// The state the item writes; the tree it is the index of.
    double ready;
    int32_t treeAfterCompletion;
    double reward;
    friend void PrintTo(const SideQuestGiver& giver, std::ostream* out) { *out << giver.name; }
};

// Typed from the quests' stage tables.
const SideQuestGiver kSideQuestGivers[] = {
    {"obj_quest_oldman_finley", obj::obj_quest_oldman_finley, obj_quest_oldman_finley_Step_0, 11, 1, 3, 4,
     1000},
    {"obj_quest_burlow", obj::obj_quest_burlow, obj_quest_burlow_Step_0, 17, 1, 4, 5, 1000},
    {"obj_quest_translation_stone_fish", obj::obj_quest_translation_stone_fish,
     obj_quest_translation_stone_fish_Step_0, 12, 0, 1, 2, 500},
    {"obj_quest_old_fishman", obj::obj_quest_old_fishman, obj_quest_old_fishman_Step_0, 15, 1, 2, 3, 500},
};

class SideQuestTest : public QuestTest, public ::testing::WithParamInterface<SideQuestGiver> {
  protected:
    void SetUp() override {
        QuestTest::SetUp();
        WatchSaves();
        m_giver = Place(GetParam().object, GetParam().step);
        m_link = CallBuiltin(builtin::ds_list_create).real();
        SetVariable(m_giver.instance, var::linked_with, m_link);
    }
    std::vector<std::string> Tree(int32_t tree) const { return TreeLines(GetParam().questId, tree); }
    /// Asserts the completion: the state, the reward once, the entry, the save after the reward,
    /// and the giver's link handed to the holder at the player.
    void ExpectCompleted() const {
        const SideQuestGiver& giver = GetParam();
        EXPECT_EQ(State(giver.questId).real(), -1);
        EXPECT_EQ(Experience(), giver.reward);
        EXPECT_TRUE(Unlocked(giver.name));
        EXPECT_EQ(SavedSince().real(), giver.reward) << "saved after the reward";
        EXPECT_EQ(Activations(), (std::vector<std::vector<double>>{{m_link, 240, 200}}));
        EXPECT_EQ(GetVariable(m_giver.instance, var::linked_with).real(), -1)
            << "the holder owns the list now";
        EXPECT_EQ(Banners().back(), Banner("quest_completed", giver.questId));
    }
    Talker m_giver{};
    double m_link = -1;
};

TEST_P(SideQuestTest, TheFirstTalkStartsTheItemMovesItOnAndTheNextTalkCompletesIt) {
    const SideQuestGiver& giver = GetParam();
    EXPECT_EQ(Talk(m_giver), Tree(0));
    EXPECT_EQ(State(giver.questId).real(), giver.started);
    EXPECT_EQ(Banners(), std::vector<std::string>{Banner("quest_received", giver.questId)});
    EXPECT_EQ(SavedSince().text(), "unsaved") << "the start is not saved";
    EXPECT_EQ(Talk(m_giver), Tree(static_cast<int32_t>(giver.started)));
    EXPECT_EQ(State(giver.questId).real(), giver.started) << "a second talk changes nothing";
    EXPECT_EQ(Banners().size(), 1U);

    Script(scr_quest_progress, giver.questId, giver.ready); // the item taken
    EXPECT_EQ(Talk(m_giver), Tree(static_cast<int32_t>(giver.ready)));
    ExpectCompleted();
    const int32_t notices = Notices();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Talk(m_giver), Tree(giver.treeAfterCompletion));
    EXPECT_EQ(Experience(), giver.reward) << "the reward once";
    EXPECT_EQ(Notices(), notices) << "the entry is unlocked already";
    EXPECT_EQ(SavedSince().text(), "unsaved");
    EXPECT_EQ(Activations().size(), 1U);
}

TEST_P(SideQuestTest, TheItemTakenBeforeTheFirstTalkLetsThatTalkCompleteTheQuest) {
    const SideQuestGiver& giver = GetParam();
    Script(scr_quest_progress, giver.questId, giver.ready);
    EXPECT_EQ(Talk(m_giver), Tree(static_cast<int32_t>(giver.ready)));
    ExpectCompleted();
    EXPECT_EQ(Banners(), (std::vector<std::string>{Banner("quest_progressed_general", giver.questId),
                                                   Banner("quest_completed", giver.questId)}))
        << "never received";
}

TEST_P(SideQuestTest, ABrokenOffFirstTalkStartsTheQuestAllTheSame) {
    const SideQuestGiver& giver = GetParam();
    SetVariable(m_player, var::current_act, Value::Int64(kTalkAct));
    m_giver.Step();
    ASSERT_NE(GetVariable(m_giver.instance, var::my_dialogue).real(), -1);
    SetVariable(m_player, var::current_act, Value::Int64(3));
    m_giver.Step();
    EXPECT_EQ(State(giver.questId).real(), giver.started);
    EXPECT_EQ(GetVariable(m_giver.instance, var::interact_timer).real(), 60);
}

INSTANTIATE_TEST_SUITE_P(Givers, SideQuestTest, ::testing::ValuesIn(kSideQuestGivers),
                         [](const auto& info) { return std::string(info.param.name + 4); });

class FishMerchantTest : public QuestTest {};

// His talk's end reads an absent state as -2, so a stored 0 (received) is no first talk.
TEST_F(FishMerchantTest, AStoredZeroIsTheReceivedQuestNotAFirstTalk) {
    const Talker merchant =
        Place(obj::obj_quest_translation_stone_fish, obj_quest_translation_stone_fish_Step_0);
    SetState(12, 0);
    EXPECT_EQ(Talk(merchant), TreeLines(12, 0));
    EXPECT_EQ(State(12).real(), 0);
    EXPECT_TRUE(Banners().empty());
}

} // namespace
} // namespace vornak::game::testing
