#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, entering FishingVillage from the main menu with a profile that
/// stands 30 pixels right of the first fish person (the one the watch finds, the last placed).
class FishPeopleSwingRunTest : public VornakRunTest {};

TEST_F(FishPeopleSwingRunTest, TheFishPersonBesideThePlayerSwingsAtIt) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"FishingVillage",)"
                                   R"("level|spawn_x":1230.0,"level|spawn_y":1400.0})");
    const RunResult run = EnterLevel(760, "",
                                     "--watch obj_enemy_fishpeople.current_act"
                                     " --watch obj_enemy_fishpeople.move_speed");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_fishpeople.move_speed = 2.50\n"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_fishpeople.current_act = 2\n"))
        << "the swing\n"
        << run.output;
}

} // namespace
} // namespace vornak::game::testing
