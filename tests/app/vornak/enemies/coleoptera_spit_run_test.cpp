#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, entering the Felfields from the main menu with a profile that
/// stands 150 pixels west of the coleoptera morphosis, (2816, 1500), which faces west as every
/// level record does: its first look finds the player.
class ColeopteraSpitRunTest : public VornakRunTest {
  protected:
    static bool Shows(const std::vector<std::string>& values, const std::string& value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    }
};

TEST_F(ColeopteraSpitRunTest, TheColeopteraSpitsALeechTheMomentItSeesThePlayer) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Felfields",)"
                                   R"("level|spawn_x":2666.0,"level|spawn_y":1500.0})");
    const RunResult run = EnterLevel(757, "",
                                     "--watch obj_enemy_coleoptera_morphosis.seen_player"
                                     " --watch obj_enemy_coleoptera_morphosis.current_act"
                                     " --watch obj_enemy_leech_projectile.direction");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("ERROR"))) << "no runtime error\n"
                                                                           << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_enemy_coleoptera_morphosis.seen_player"), "1")) << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_enemy_coleoptera_morphosis.current_act"), "5"))
        << "the spit on first sight\n"
        << run.output;
    const std::vector<std::string> directions = Watched(run.output, "obj_enemy_leech_projectile.direction");
    EXPECT_TRUE(
        std::any_of(directions.begin(), directions.end(), [](const std::string& d) { return d != "noone"; }))
        << "a leech thrown\n"
        << run.output;
}

} // namespace
} // namespace vornak::game::testing
