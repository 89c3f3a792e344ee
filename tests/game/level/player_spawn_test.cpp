/*
 * Checks that a default spawn point hands its position to the level loader as it is created, but
 * only while the loading screen is up, and that it is gone after the next step in either case.
 */
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/level/level_test.h"

namespace vornak::game::testing {
namespace {

class PlayerSpawnTest : public LoaderGameTest {
  protected:
    void SetUp() override {
        LoaderGameTest::SetUp();
        // The start at (10, 20) differs from every spawn used below, so an unmoved loader can be
        // told apart.
        m_loader = Instance_CreateDepth(obj::obj_level_loader, 10, 20, 0);
    }
    double LoaderAt(const NameIdRecord& builtin) const { return GetVariable(m_loader->id, builtin).real(); }

    CInstance* m_loader = nullptr;
};

TEST_F(PlayerSpawnTest, TheDefaultSpawnMovesTheLoaderWhileLoadingAndRemovesItselfAStepLater) {
    // Has to be set before the spawns are created, because they read it on creation.
    SetGlobal(var::in_loading_screen, Value::Bool(true));
    Instance_CreateLayerByName(obj::obj_player_spawn_default, 500, 600, "Instances");
    Instance_CreateLayerByName(obj::obj_player_spawn_default, 700, 800, "Instances");
    // The later spawn wins, and no step has run yet.
    EXPECT_EQ(LoaderAt(var::x), 700);
    EXPECT_EQ(LoaderAt(var::y), 800);
    EXPECT_EQ(InstanceCount(obj::obj_player_spawn_default), 2);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_player_spawn_default), 0);
}

TEST_F(PlayerSpawnTest, OutsideTheLoadingScreenItMovesNothingAndStillGoes) {
    SetGlobal(var::in_loading_screen, Value::Bool(false));
    Instance_CreateLayerByName(obj::obj_player_spawn_default, 500, 600, "Instances");
    EXPECT_EQ(LoaderAt(var::x), 10);
    EXPECT_EQ(LoaderAt(var::y), 20);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_player_spawn_default), 0);
}

} // namespace
} // namespace vornak::game::testing
