#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself in the Necropolis, the player left standing 40 pixels west of the
/// carcass king, straight ahead of it: it notices the player at its first look, strikes with its
/// acid, which takes health and leaves a pool, and follows with its swipe.
using CarcassKingAcidRunTest = VornakRunTest;

/// Whether a watch that reads `noone` until its object exists ever showed a number below `below`.
bool WatchedBelow(const std::vector<std::string>& values, double below) {
    return std::any_of(values.begin(), values.end(), [&](const std::string& value) {
        return value != "noone" && std::stod(value) < below;
    });
}

TEST_F(CarcassKingAcidRunTest, TheCarcassKingNoticesThePlayerAndStrikesWithAcid) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Necropolis",)"
                                   R"("level|spawn_x":460.0,"level|spawn_y":2400.0})");
    const RunResult run = EnterLevel(637, "",
                                     "--watch obj_enemy_carcassking.seen_player"
                                     " --watch obj_enemy_carcassking.current_act"
                                     " --watch obj_acid_blood_puddle.damage"
                                     " --watch obj_player.player_hp");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_carcassking.seen_player = 1\n"))
        << "the carcass king noticed the player\n"
        << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_enemy_carcassking.current_act"), "4", "2"))
        << "the acid strike, then the swipe\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_acid_blood_puddle.damage = 10\n"))
        << "the strike's pool\n"
        << run.output;
    EXPECT_TRUE(WatchedBelow(Watched(run.output, "obj_player.player_hp"), 100)) << "the strike took health\n"
                                                                                << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
