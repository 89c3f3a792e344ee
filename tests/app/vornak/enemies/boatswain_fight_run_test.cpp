#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself in the Fishing Village, the player left standing 80 pixels east of
/// the Boatswain on his deck: he sees the player, his named bar fades in and he opens with his
/// combo.
class BoatswainFightRunTest : public VornakRunTest {};

TEST_F(BoatswainFightRunTest, HeWakesShowsHisBarAndOpensWithHisCombo) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"FishingVillage",)"
                                   R"("level|spawn_x":3408.0,"level|spawn_y":2176.0})");
    const RunResult run = EnterLevel(660, "",
                                     "--watch obj_enemy_sharkbeast.seen_player"
                                     " --watch obj_enemy_sharkbeast.health_alpha"
                                     " --watch obj_enemy_sharkbeast.attack_counter");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_sharkbeast.seen_player = 1\n"))
        << "he sees the player\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_sharkbeast.health_alpha = 1\n"))
        << "his named bar shown\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_sharkbeast.attack_counter = 1\n"))
        << "his first attack, the combo\n"
        << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
