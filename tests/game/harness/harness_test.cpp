#include "tests/game/harness/game_harness.h"

#include "game/registry/game_variables.h"
#include "game_content.h"

namespace vornak::game::testing {
namespace {

class HarnessTest : public GameTest {};

TEST_F(HarnessTest, BootsThePackedGameIntoTheBootRoomAndCapturesItsLog) {
    EXPECT_FALSE(Logged("==== Game Starts Now ====")) << "nothing is logged before the game is loaded";
    Boot();
    EXPECT_EQ(InstanceCount(obj::obj_init), 1) << "room 0 holds the boot object";
    EXPECT_TRUE(Logged("==== Game Starts Now ===="));
    EXPECT_EQ(GetGlobal(var::localization_data).real(), -1);
}

TEST_F(HarnessTest, StepsUntilALineIsLoggedOrTheCapIsReached) {
    Boot();
    EXPECT_TRUE(StepUntilLogged("-> Init Phase: Trophy handler", 5));
    EXPECT_FALSE(StepUntilLogged("a line no game code logs", 3));
}

} // namespace
} // namespace vornak::game::testing
