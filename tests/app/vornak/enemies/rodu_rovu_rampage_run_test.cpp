#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself in the SuicideForest, the player left standing 150 pixels east of
/// the Rodu Rovu: she sees the player, her named bar fades in and her rampage begins: her slams
/// throw up the pots, whose acid hatches meat boys.
class RoduRovuRampageRunTest : public VornakRunTest {
  protected:
    /// Whether the watched pot was ever above the ground.
    static bool PotThrownUp(const std::string& output) {
        const std::string watch = "watch obj_enemy_yagamoer_pot.pot_z = ";
        for (size_t at = output.find(watch); at != std::string::npos; at = output.find(watch, at + 1)) {
            const std::string value =
                output.substr(at + watch.size(), output.find('\n', at) - at - watch.size());
            if (value != "noone" && std::stod(value) > 0) return true;
        }
        return false;
    }
};

TEST_F(RoduRovuRampageRunTest, SheWakesShowsHerBarAndOpensHerRampage) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"SuicideForest",)"
                                   R"("level|spawn_x":3350.0,"level|spawn_y":1152.0})");
    const RunResult run =
        EnterLevel(1055, "",
                   "--watch obj_enemy_yagamoer.health_alpha"
                   " --watch obj_enemy_yagamoer.attack_spawn_counter"
                   " --watch obj_enemy_yagamoer_pot.pot_z --watch obj_enemy_yagamoer_meatboy.hp");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_yagamoer.health_alpha = 1\n"))
        << "her named bar shown\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_yagamoer.attack_spawn_counter = 3\n"))
        << "the first slam of her rampage\n"
        << run.output;
    EXPECT_TRUE(PotThrownUp(run.output)) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_yagamoer_meatboy.hp = 10\n"))
        << "a meat boy hatched from a pot's acid\n"
        << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
