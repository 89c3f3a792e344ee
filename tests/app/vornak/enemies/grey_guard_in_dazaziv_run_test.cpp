#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself in Dazaziv, the player left standing 150 pixels east of the first
/// grey guard: out of its blows' reach wherever its stroll takes it, and within its sight and its
/// shot's range, so it wakes and shoots a seeking acid glob.
using GreyGuardInDazazivRunTest = VornakRunTest;

TEST_F(GreyGuardInDazazivRunTest, TheGuardSeesThePlayerAndShootsASeekingGlob) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Dazaziv",)"
                                   R"("level|spawn_x":1300.0,"level|spawn_y":4850.0})");
    const RunResult run = EnterLevel(946, "",
                                     "--watch obj_enemy_greyguard.seen_player"
                                     " --watch obj_enemy_greyguard.shoot_timer"
                                     " --watch obj_enemy_greyguard_projectile.seeking");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_greyguard.seen_player = 1\n"))
        << "the guard saw the player\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_greyguard.shoot_timer = 90\n"))
        << "a shot\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_greyguard_projectile.seeking = 1\n"))
        << "its glob seeks the player\n"
        << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
