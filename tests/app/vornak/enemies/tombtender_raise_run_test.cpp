#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself in the Necropolis, the player left standing 30 pixels east of the
/// tombtender: within its sight there, so it notices the player, goes into its raising and bursts,
/// raising its ring of shadows and starting its cooldown.
using TombtenderRaiseRunTest = VornakRunTest;

TEST_F(TombtenderRaiseRunTest, TheTombtenderNoticesThePlayerAndRaisesItsRing) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Necropolis",)"
                                   R"("level|spawn_x":1530.0,"level|spawn_y":2800.0})");
    const RunResult run = EnterLevel(1357, "",
                                     "--watch obj_enemy_tombtender.seen_player"
                                     " --watch obj_enemy_tombtender.current_act"
                                     " --watch obj_enemy_tombtender.attack_cooldown");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_tombtender.seen_player = 1\n"))
        << "the tombtender noticed the player\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_tombtender.current_act = 1\n"))
        << "it went into its raising\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_tombtender.attack_cooldown = 300\n"))
        << "a burst\n"
        << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
