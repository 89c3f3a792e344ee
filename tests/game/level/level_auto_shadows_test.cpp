#include <gtest/gtest.h>

#include <vector>

#include "engine/world/instances/instance_activation.h"
#include "tests/game/level/loader_test.h"
#include "tests/game/render/render_test.h"

// Scenery placed with automatic shadows in the editor layer of a level casts them once the
// level plays: the loader's hand-over makes the one handler that draws them.
namespace vornak::game::testing {
namespace {

TEST_F(LoaderRunTest, ShoresSceneryCastsItsAutomaticShadowOnceTheLevelPlays) {
    LoadLevel("Shore", true);
    // The harness's view is not the player's: the deactivation may have put the prop to sleep.
    Instance_ActivateAll(Activation_CurrentRoomLists());
    Room_ApplyActivation(Activation_CurrentRoomLists());
    ASSERT_EQ(InstanceCount(obj::obj_auto_shadows), 1);
    ASSERT_EQ(InstanceCount(obj::obj_auto_shadow_handler), 1);
    CInstance* prop = FirstOf(obj::obj_auto_shadows);
    CInstance* handler = FirstOf(obj::obj_auto_shadow_handler);
    ASSERT_NE(prop, nullptr);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(GetVariable(prop->id, var::sprite_index).real(), spr::spr_1076);

    CallRecorder draws({"draw_surface", "draw_surface_ext", "draw_self"});
    obj_auto_shadow_handler_Draw_0(handler, handler);
    const double silhouette = GetVariable(prop->id, var::my_shadow).real();
    const double whole = GetVariable(handler->id, var::whole_shadow).real();
    ASSERT_EQ(draws.CallsOf("draw_surface").size(), 1u);
    EXPECT_EQ(draws.CallsOf("draw_surface")[0].Numbers(), (std::vector<double>{silhouette, 928, 864}))
        << "on the 64-pixel sprite's top-left corner, the prop standing at (960, 896)";
    ASSERT_EQ(draws.CallsOf("draw_surface_ext").size(), 1u);
    EXPECT_EQ(draws.CallsOf("draw_surface_ext")[0].Numbers(),
              (std::vector<double>{whole, 0, 0, 1, 1, 0, 0, 1}))
        << "all silhouettes laid down in black";
    EXPECT_EQ(draws.CallsOf("draw_self").size(), 1u) << "the prop over its shadow";
}

} // namespace
} // namespace vornak::game::testing
