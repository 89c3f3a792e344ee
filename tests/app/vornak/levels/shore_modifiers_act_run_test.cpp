/*
 * One run serves all the checks: four variables are watched while Shore loads and plays, and the
 * test examines the values each one took, in order. Path and list indexes need only be zero or
 * more, so renumbering them does not fail the test.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program entering Shore from the main menu: once the level has loaded, the records'
/// modifiers have acted on it.
class ShoreModifiersActRunTest : public VornakRunTest {};

TEST_F(ShoreModifiersActRunTest, TheGraveslaveIsAnEliteTheGuardPatrolsAndTheRandomizerHoldsItsLinks) {
    WriteProfileAfterTheIntro();
    const RunResult run =
        EnterLevel(374, "",
                   "--watch obj_enemy_graveslave.elite --watch obj_enemy_graveslave.damage_boost"
                   " --watch obj_enemy_trguard_sword.patrolling_path"
                   " --watch obj_editor_loot_randomizer.linked_with");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Watched(run.output, "obj_enemy_graveslave.elite"),
              (std::vector<std::string>{"noone", "0", "1", "noone"}))
        << "an ordinary enemy for one step, an elite from its alarm on, asleep out of view\n"
        << run.output;
    EXPECT_TRUE(InOrder(run.output, {"watch obj_enemy_graveslave.damage_boost = 1.50\n"})) << run.output;
    const std::vector<std::string> paths = Watched(run.output, "obj_enemy_trguard_sword.patrolling_path");
    // Entry 0 dates from before the object exists, like the leading noone of the elite watch, so
    // entry 1 is the first real value. The size is asserted first because reading past the end is
    // undefined.
    ASSERT_GE(paths.size(), 2u) << run.output;
    EXPECT_GE(std::stod(paths[1]), 0) << "a path index\n" << run.output;
    const std::vector<std::string> links = Watched(run.output, "obj_editor_loot_randomizer.linked_with");
    // Three entries are needed: the one before the object exists, -1 while it holds no list, then
    // the list's index.
    ASSERT_GE(links.size(), 3u) << run.output;
    EXPECT_EQ(links[1], "-1");
    EXPECT_GE(std::stod(links[2]), 0) << "a list index\n" << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("[EditMode]")));
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("ERROR")));
}

} // namespace
} // namespace vornak::game::testing
