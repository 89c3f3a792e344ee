#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself in the Cathedral, the player left standing in the west aisle beside
/// its demon: the demon notices the player, follows, and in time shields itself with its ring of
/// eight orbs, which form and then circle it.
using DemonShieldInCathedralRunTest = VornakRunTest;

TEST_F(DemonShieldInCathedralRunTest, TheDemonNoticesThePlayerAndRaisesItsRingOfOrbs) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Cathedral",)"
                                   R"("level|spawn_x":420.0,"level|spawn_y":1500.0})");
    const RunResult run = EnterLevel(1551, "",
                                     "--watch obj_enemy_demon.follow_player"
                                     " --watch obj_enemy_demon.shield_active"
                                     " --watch obj_enemy_demon_projectile.sprite_index");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_demon.follow_player = 1\n"))
        << "the demon noticed the player\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_demon.shield_active = 8\n"))
        << "a ring of eight\n"
        << run.output;
    const std::vector<std::string> orbs = Watched(run.output, "obj_enemy_demon_projectile.sprite_index");
    const auto formed = std::find(orbs.begin(), orbs.end(), "1246");
    EXPECT_NE(std::find(formed, orbs.end(), "1244"), orbs.end()) << "its orbs form, then circle\n"
                                                                 << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
