#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, entering FishingVillage from the main menu with a profile that
/// stands in the shallows 150 pixels west of the first leech, (2500, 2400), which faces west as
/// every level record does.
class LeechSpitRunTest : public VornakRunTest {};

TEST_F(LeechSpitRunTest, ALeechSpitsAGlobThatRisesAndBursts) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"FishingVillage",)"
                                   R"("level|spawn_x":2350.0,"level|spawn_y":2400.0})");
    const RunResult run = EnterLevel(760, "",
                                     "--watch obj_enemy_leech.current_act"
                                     " --watch obj_enemy_leech_projectile.z");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_enemy_leech.current_act = 4\n")) << "the spit\n"
                                                                                             << run.output;
    // A watched height above 16 (a glob rising), and after it "noone" (burst and gone).
    const std::string watch = "watch obj_enemy_leech_projectile.z = ";
    size_t rising = std::string::npos;
    for (size_t at = run.output.find(watch); at != std::string::npos && rising == std::string::npos;
         at = run.output.find(watch, at + 1))
        if (run.output.compare(at + watch.size(), 5, "noone") != 0 &&
            std::stod(run.output.substr(at + watch.size())) > 16)
            rising = at;
    ASSERT_NE(rising, std::string::npos) << "a glob rising\n" << run.output;
    EXPECT_NE(run.output.find(watch + "noone\n", rising), std::string::npos) << "the glob burst\n"
                                                                             << run.output;
}

} // namespace
} // namespace vornak::game::testing
