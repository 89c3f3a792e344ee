#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"

namespace vornak::game::testing {
namespace {

class SecondGameTest : public GameTest {};

// A relaunch runs the game again in the same process: what the first game left (its cameras'
// script instance among them) must not reach into the objects the second one loads.
TEST_F(SecondGameTest, AGameEndedAfterAResetBootsAgain) {
    Boot();
    ASSERT_TRUE(StepUntilLogged("-> Init Phase: Localization handler created", 80));
    Script(scr_reset_game);
    Step(3);
    TearDown();

    Boot();
    Step(12);
    EXPECT_EQ(InstanceCount(obj::obj_game_handler), 1);
    EXPECT_EQ(InstanceCount(obj::obj_data_handler), 1);
}

} // namespace
} // namespace vornak::game::testing
