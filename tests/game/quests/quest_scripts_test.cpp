/*
 * Calls the quest scripts directly, without a quest giver, and reads back what they leave behind:
 * the stored state, the sound, the queued banner and the experience. The scripts find the quest's
 * title through the handler's data, while the banner goes to the heads-up display and the reward
 * to the level-up handler. The last test removes those two receivers to show that the state is
 * written without them.
 */
#include "tests/game/quests/quest_test.h"

namespace vornak::game::testing {
namespace {

const std::string kThalasTitle = "Meet Thalas";

using QuestScriptsTest = QuestTest;

TEST_F(QuestScriptsTest, EachChangePlaysItsSoundQueuesItsBannerWithTheTitleAndWritesTheState) {
    Script(scr_quest_start, 1, 1);
    EXPECT_TRUE(Playing(snd::snd_502));
    EXPECT_EQ(State(1).real(), 1);
    Script(scr_quest_progress, 1, 2);
    EXPECT_TRUE(Playing(snd::snd_503));
    EXPECT_EQ(State(1).real(), 2);
    // The second argument here is the reward, not a state; completing stores -1 by itself.
    Script(scr_quest_complete, 1, 300);
    EXPECT_TRUE(Playing(snd::snd_501));
    EXPECT_EQ(State(1).real(), -1);
    EXPECT_EQ(Experience(), 300);
    // Three changes in one step: three banners, in order.
    EXPECT_EQ(Banners(), (std::vector<std::string>{"New quest: " + kThalasTitle, "Updated: " + kThalasTitle,
                                                   "Completed: " + kThalasTitle}));
}

TEST_F(QuestScriptsTest, BothPlaceholdersTakeTheNameAndATextWithoutThemIsQueuedUnchanged) {
    Script(scr_popup_quest, "[QUEST ITEM NAME] for [QUEST NAME]", "the jar");
    Script(scr_popup_quest, "plain", "the jar");
    EXPECT_EQ(Banners(), (std::vector<std::string>{"the jar for the jar", "plain"}));
}

TEST_F(QuestScriptsTest, CompletingTwiceAddsTheRewardTwiceAndStartingOverwritesAnyState) {
    // The script does not look at the stored state, so 500 + 500 gives 1000; paying a reward once
    // is up to the caller.
    Script(scr_quest_complete, 15, 500);
    Script(scr_quest_complete, 15, 500);
    EXPECT_EQ(Experience(), 1000);
    EXPECT_EQ(State(15).real(), -1);
    Script(scr_quest_start, 15, 1);
    EXPECT_EQ(State(15).real(), 1) << "a completed quest started again";
    Script(scr_quest_start, 15, 0);
    EXPECT_EQ(State(15).real(), 0) << "a running quest started again";
}

TEST_F(QuestScriptsTest, IdsUpToEightAreMainQuestsAndAboveSideQuests) {
    EXPECT_EQ(Script(scr_quest_get_name, 9).text(), Text("SideQuest_Descriptions", "limb_hoarder_title"));
    // The handler's data has no "8Title", so the key looked up is the bare "title".
    EXPECT_EQ(Script(scr_quest_get_name, 8).text(), Text("MainQuest_Descriptions", "title"))
        << "no prefix: the missing-text answer of the main section";
    EXPECT_THAT(Script(scr_quest_get_name, 8).text(), ::testing::HasSubstr("MainQuest_Descriptions"));
}

TEST_F(QuestScriptsTest, WithoutHudOrLevelUpHandlerTheStateIsWrittenAndTheLostRewardReported) {
    // Both go before the first change, so starting and completing each run without a display for
    // their banners.
    CallBuiltin(builtin::instance_destroy, obj::obj_UI);
    CallBuiltin(builtin::instance_destroy, obj::obj_levelup_handler);
    Script(scr_quest_start, 11, 1);
    Script(scr_quest_complete, 11, 500);
    EXPECT_EQ(State(11).real(), -1);
    EXPECT_TRUE(Logged("[Warning] Quest reward of 500 lost: no level-up handler"));
}

} // namespace
} // namespace vornak::game::testing
