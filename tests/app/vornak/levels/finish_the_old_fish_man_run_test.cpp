#include <filesystem>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, finishing the old fish man's quest: a profile that has found
/// Marlin's jar and stands beside him in the fishing village talks to him and reads his lines to
/// the end.
class FinishTheOldFishManRunTest : public VornakRunTest {};

TEST_F(FinishTheOldFishManRunTest, TalkingToMarlinWithHisJarFoundCompletesTheQuestWithItsReward) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"FishingVillage",)"
                                   R"("level|spawn_x":1056.0,"level|spawn_y":1152.0,"Quest|15":2.0})");
    const RunResult run =
        EnterLevel(680, "finish_the_old_fish_man.txt",
                   "--watch obj_quest_old_fishman.interact_timer --watch obj_levelup_handler.player_xp");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(
        InOrder(run.output, {"=====Finished!=====\n", "New Bestiary entry! New bestiary entry: Marlin\n",
                             "watch obj_quest_old_fishman.interact_timer = 30\n",
                             "watch obj_levelup_handler.player_xp = 500\n"}))
        << run.output;
    EXPECT_THAT(run.output,
                ::testing::Not(::testing::HasSubstr("watch obj_levelup_handler.player_xp = 1000")))
        << "the reward once\n"
        << run.output;
}

} // namespace
} // namespace vornak::game::testing
