#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, playing Shore from the main menu with a script of keys: the
/// player walks left from the start to the shrine and prays there, as CI plays it without a
/// display.
class PrayAtShoreShrineRunTest : public VornakRunTest {
  protected:
    std::string ReadProfile() const {
        std::ifstream file(SaveFile("profile0.vsav"), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

TEST_F(PrayAtShoreShrineRunTest, WalkingLeftFromTheStartThePlayerPraysAtTheShrineAndTheGameIsSaved) {
    WriteProfileAfterTheIntro();
    const RunResult run =
        EnterLevel(554, "pray_at_shore_shrine.txt",
                   "--watch obj_player.current_act --watch obj_enemy_graveslave.swipe_counter");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"Game state loaded (profile0)\n", "=====Finished!=====\n",
                                     "watch obj_player.current_act = 15\n", "Game state saved (profile0)\n"}))
        << run.output;
    EXPECT_TRUE(InOrder(run.output, {"watch obj_enemy_graveslave.swipe_counter = noone\n",
                                     "watch obj_enemy_graveslave.swipe_counter = 2\n"}))
        << "the graveslave's swipe allowance from its Create event\n"
        << run.output;
    const std::string profile = ReadProfile();
    EXPECT_THAT(profile, ::testing::HasSubstr("\"Shore|Shrine672.1024\""));
    EXPECT_THAT(profile, ::testing::HasSubstr("\"level|spawn_x\""));
}

} // namespace
} // namespace vornak::game::testing
