/*
 * Drives quest 10 through Rufus and the remains and checks its state, dialogue, banners, saves and
 * glow. Rufus's first talk takes the state from 0 to 1, inspecting the remains takes it to 2, and
 * his next talk completes it at -1. The remains can also be inspected first, which goes from 0
 * straight to 2. They answer only after Wake, so tests call it before talking to them.
 */
#include <string>
#include <vector>

#include "tests/game/quests/quest_test.h"

namespace vornak::game::testing {
namespace {

/// Rufus and the remains side by side, in view, the player beside both.
class CannibalsTest : public QuestTest {
  protected:
    // The remains are made while the quest is still at 0, and they keep the phase read at that
    // moment; a test needing another phase sets the state and then makes its own.
    void SetUp() override {
        QuestTest::SetUp();
        WatchSaves();
        m_rufus = Place(obj::obj_quest_yagamoer_rufus, obj_quest_yagamoer_rufus_Step_0);
        m_link = CallBuiltin(builtin::ds_list_create).real();
        SetVariable(m_rufus.instance, var::linked_with, m_link);
        m_remains = Remains();
    }
    Talker Remains() const {
        CInstance* const remains = Make(obj::obj_quest_yagamoer_wife, 240, 220, "Instances");
        return Talker{remains, obj_quest_yagamoer_wife_Step_0, remains->id};
    }
    // Runs the remains' activation event directly, so no test depends on Rufus's link list to wake
    // them. Each call at an unfinished phase makes another glow.
    static void Wake(const Talker& remains) {
        obj_quest_yagamoer_wife_Other_20(remains.instance, remains.instance);
    }
    static std::vector<std::string> Tree(int32_t tree) { return TreeLines(10, tree); }

    Talker m_rufus{};
    Talker m_remains{};
    double m_link = -1;
};

TEST_F(CannibalsTest, RufusGivesTheQuestTheRemainsMoveItOnAndHisNextTalkCompletesIt) {
    EXPECT_EQ(Talk(m_rufus), Tree(0));
    EXPECT_EQ(State(10).real(), 1);
    EXPECT_EQ(SavedSince().text(), "unsaved") << "the start is not saved";
    EXPECT_EQ(Talk(m_rufus), Tree(1));

    Wake(m_remains);
    EXPECT_EQ(Talk(m_remains), Tree(4));
    EXPECT_EQ(State(10).real(), 2);
    EXPECT_EQ(Banners().back(), Banner("quest_progressed_general", 10));
    // Zero still means that a save happened; a step without one reads "unsaved". Reading also
    // restarts the watch, which is why the inspection after completion can read "unsaved" again.
    EXPECT_EQ(SavedSince().real(), 0);

    EXPECT_EQ(Talk(m_rufus), Tree(2));
    EXPECT_EQ(State(10).real(), -1);
    EXPECT_EQ(Experience(), 500);
    EXPECT_TRUE(Unlocked("obj_quest_yagamoer_rufus"));
    EXPECT_EQ(SavedSince().real(), 500);
    EXPECT_EQ(Activations(), (std::vector<std::vector<double>>{{m_link, 240, 200}}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Talk(m_rufus), Tree(3)) << "never a random tree";
    EXPECT_EQ(Talk(m_remains), Tree(4));
    EXPECT_EQ(SavedSince().text(), "unsaved") << "inspected again, nothing changes";
    EXPECT_EQ(Experience(), 500);
}

TEST_F(CannibalsTest, TheRemainsInspectedBeforeRufusTakeTheQuestToTwo) {
    Wake(m_remains);
    EXPECT_EQ(Talk(m_remains), Tree(4));
    EXPECT_EQ(State(10).real(), 2);
    // Comparing the whole list also proves that skipping stage 1 shows no banner for the quest's
    // start.
    EXPECT_EQ(Banners(), std::vector<std::string>{Banner("quest_progressed_general", 10)});
    EXPECT_EQ(SavedSince().real(), 0);
    EXPECT_EQ(Talk(m_rufus), Tree(2));
    EXPECT_EQ(State(10).real(), -1);
}

TEST_F(CannibalsTest, DormantRemainsNeitherPromptNorGlowAndWokenOpenANarrowerBox) {
    SetVariable(m_player, var::current_act, Value::Int64(kTalkAct));
    // Cleared beforehand, so that a 0 after the step shows the dormant remains did not raise it.
    SetVariable(m_player, var::can_interact, 0);
    m_remains.Step();
    EXPECT_EQ(GetVariable(m_remains.instance, var::my_dialogue).real(), -1);
    EXPECT_EQ(Player(var::can_interact).real(), 0) << "no prompt";
    EXPECT_EQ(InstanceCount(obj::obj_interactable_icon), 0);
    Wake(m_remains);
    m_remains.Step();
    const int32_t box = GetVariable(m_remains.instance, var::my_dialogue).int32();
    ASSERT_NE(box, -1);
    EXPECT_EQ(GetVariable(box, var::max_width).real(), 960);
}

TEST_F(CannibalsTest, ASecondActivationOverwritesTheGlowThatTheInspectionSendsAway) {
    Wake(m_remains);
    const int32_t first = GetVariable(m_remains.instance, var::glows).int32();
    Wake(m_remains);
    const int32_t second = GetVariable(m_remains.instance, var::glows).int32();
    EXPECT_NE(first, second);
    EXPECT_EQ(InstanceCount(obj::obj_interactable_icon), 2);
    Talk(m_remains);
    // The remains hold a single glow id, so the second waking replaces the first and the
    // inspection can flag only the newer icon.
    EXPECT_EQ(GetVariable(second, var::destroy).real(), 1);
    EXPECT_NE(GetVariable(first, var::destroy).real(), 1) << "only the newer glow goes";
}

TEST_F(CannibalsTest, RemainsMadeAfterCompletionGlowNotButCanBeInspected) {
    SetState(10, -1);
    // Must follow SetState: the fixture's own remains read phase 0 and would glow.
    const Talker late = Remains();
    Wake(late);
    EXPECT_EQ(GetVariable(late.instance, var::glows).real(), -1);
    EXPECT_EQ(Talk(late), Tree(4));
    EXPECT_EQ(State(10).real(), -1);
}

TEST_F(CannibalsTest, RemainsKeepThePhaseTheyReadSoCompletionElsewhereLeavesThemGlowing) {
    SetState(10, 2);
    EXPECT_EQ(Talk(m_rufus), Tree(2));
    ASSERT_EQ(State(10).real(), -1);
    Wake(m_remains);
    EXPECT_NE(GetVariable(m_remains.instance, var::glows).real(), -1) << "read at 0 when they were made";
}

// Rufus queues the frame he showed before this step's advance.
TEST_F(CannibalsTest, RufusQueuesHisPictureBeforeAdvancingHisFrame) {
    if (InstanceCount(obj::obj_draw_handler) == 0) Make(obj::obj_draw_handler);
    const Value queue = GetVariable(obj::obj_draw_handler, var::draw_queue);
    // Emptied so that the size of 1 below counts Rufus's entry alone.
    CallBuiltin("ds_priority_clear", queue);
    SetVariable(m_rufus.instance, var::image_index, 2);
    m_rufus.Step();
    EXPECT_NEAR(GetVariable(m_rufus.instance, var::image_index).real(), 2.2, 1e-5);
    ASSERT_EQ(CallBuiltin("ds_priority_size", queue).real(), 1);
    // The step moves the frame from 2 to 2.2, yet the queued entry holds 2 at its index 2.
    EXPECT_EQ(CallBuiltin("ds_priority_find_max", queue).at(2).real(), 2);
}

} // namespace
} // namespace vornak::game::testing
