#include <filesystem>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, finishing Shore's first quest: a profile that has prayed for
/// Thalas and stands beside him talks to him and reads his line to the end.
class FinishMeetThalasRunTest : public VornakRunTest {};

TEST_F(FinishMeetThalasRunTest, TalkingToThalasAfterThePrayerCompletesTheQuestWithItsReward) {
    WriteSaveFile("profile0.vsav",
                  R"({"intro|player":1.0,"Quest|1":2.0,"level|spawn_x":576.0,"level|spawn_y":1216.0})");
    const RunResult run =
        EnterLevel(754, "finish_meet_thalas.txt",
                   "--watch obj_quest_thalas.my_dialogue --watch obj_levelup_handler.player_xp");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"=====Finished!=====\n", "watch obj_quest_thalas.my_dialogue = -1\n",
                                     "New Bestiary entry! New bestiary entry: Thalas\n",
                                     "watch obj_levelup_handler.player_xp = 300\n"}))
        << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("watch obj_levelup_handler.player_xp = 600")))
        << "the reward once\n"
        << run.output;
}

} // namespace
} // namespace vornak::game::testing
