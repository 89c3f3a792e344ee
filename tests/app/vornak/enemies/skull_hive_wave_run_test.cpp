#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, entering FishingVillage from the main menu with a profile that
/// stands 100 pixels right of the skull hive on the village's north-east edge.
class SkullHiveWaveRunTest : public VornakRunTest {};

TEST_F(SkullHiveWaveRunTest, TheSkullHiveBreedsAWaveWhosePlantsHover) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"FishingVillage",)"
                                   R"("level|spawn_x":3500.0,"level|spawn_y":1200.0})");
    const RunResult run = EnterLevel(960, "",
                                     "--watch obj_enemy_skullhive.current_act"
                                     " --watch obj_enemy_fleshplant.current_act"
                                     " --watch obj_enemy_skullhive_small.spawn_sound");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_skullhive.current_act = 1\n"))
        << "the wave\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_fleshplant.current_act = 1\n"))
        << "a plant of the brood hovering\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_skullhive_small.spawn_sound = 1"));
}

} // namespace
} // namespace vornak::game::testing
