#include <algorithm>

#include "tests/game/level/loader_test.h"

// The demo level's graveslave in the level as the game loads it, with the player beside it.
namespace vornak::game::testing {
namespace {

TEST_F(LoaderRunTest, ShoresGraveslaveStartsWithItsAllowanceAndRunsBesideThePlayer) {
    LoadLevel("Shore", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    // Far from the start the enemies wait deactivated; a look at them wakes them for this read.
    CallBuiltin("instance_activate_object", obj::obj_enemy_graveslave);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_graveslave), 1);
    EXPECT_EQ(GetVariable(obj::obj_enemy_graveslave, var::swipe_counter).real(), 2);
    // Behind it (the level places it facing left), 150 px from where demo/levels/Shore.json puts it.
    SetVariable(obj::obj_player, var::x, 3150);
    SetVariable(obj::obj_player, var::y, 800);
    double highestAct = 0;
    for (int i = 0; i < 240; ++i) {
        Step();
        ASSERT_EQ(InstanceCount(obj::obj_enemy_graveslave), 1);
        highestAct = std::max(highestAct, GetVariable(obj::obj_enemy_graveslave, var::current_act).real());
    }
    EXPECT_EQ(highestAct, 1) << "unaware of the player behind it, it idled and strolled";
}

} // namespace
} // namespace vornak::game::testing
