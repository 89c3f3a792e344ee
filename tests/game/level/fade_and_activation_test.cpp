/*
 * Checks how the black fade ends and which parts of a level are put to sleep and woken. The fade
 * tests make the fade object, set its target flags and count frames of fixed length until the room
 * changes or the credits appear. The activation test records the runtime calls made by the two
 * scripts and compares their arguments, so it needs no placed instances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/rooms/room_requests.h"
#include "tests/game/level/level_test.h"

namespace vornak::game::testing {
namespace {

/// A step in which delta is (just above) 1.
constexpr int64_t kDeltaOneFrame = 33334;

class BlackFadeTest : public LoaderGameTest {
  protected:
    static CInstance* MakeFade() {
        return Instance_CreateLayerByName(obj::obj_fadein_black, 0, 0, "important_instances");
    }
};

// The target flags set on a fade and the room they must lead to.
struct FadeMode {
    const char* name;
    double toMenu, toSplash;
    int32_t room;
};

// The splash flag counts only together with the menu flag: 1 and 1 lead to the splash room, but 0
// and 1 restart through rm_transition just as 0 and 0 do.
TEST_F(BlackFadeTest, TwentyFramesOfBlackThenTheChosenRoomInTheTwentyFirst) {
    for (const FadeMode& mode :
         {FadeMode{"restart", 0, 0, room::rm_transition}, FadeMode{"menu", 1, 0, room::rm_main_menu},
          FadeMode{"splash", 1, 1, room::rm_splash},
          FadeMode{"splash without menu", 0, 1, room::rm_transition}}) {
        SCOPED_TRACE(mode.name);
        // The row before ended in another room, so each one starts again from the empty room that
        // the check after twenty frames expects.
        CallBuiltin("room_goto", room::rm_empty);
        Step();
        CInstance* fade = MakeFade();
        SetVariable(fade->id, var::to_menu, mode.toMenu);
        SetVariable(fade->id, var::to_splash, mode.toSplash);
        EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
        Step(20, kDeltaOneFrame);
        ASSERT_EQ(Room_CurrentIndex(), room::rm_empty);
        Step(1, kDeltaOneFrame);
        EXPECT_EQ(Room_CurrentIndex(), mode.room);
        EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 0) << "the fade ends with its room";
        if (mode.room == room::rm_transition) {
            EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
        }
    }
}

// Each frame adds 0.05: five frames reach 0.25, ten paused ones add nothing, and the next one
// gives 0.3 without catching up on the pause.
TEST_F(BlackFadeTest, ThePausedFadeIsInvisibleAndResumesWhereItStopped) {
    CInstance* fade = MakeFade();
    Step(5, kDeltaOneFrame);
    const double reached = GetVariable(fade->id, var::black_alpha).real();
    EXPECT_NEAR(reached, 0.25, 1e-3);
    SetGlobal(var::pause, 1);
    Step(10, kDeltaOneFrame);
    EXPECT_EQ(GetVariable(fade->id, var::black_alpha).real(), reached);
    SetGlobal(var::pause, 0);
    Step(1, kDeltaOneFrame);
    EXPECT_NEAR(GetVariable(fade->id, var::black_alpha).real(), 0.3, 1e-3);
}

TEST_F(BlackFadeTest, TheCreditsReplaceTheFade) {
    CInstance* fade = MakeFade();
    SetVariable(fade->id, var::to_credits, 1);
    Step(21, kDeltaOneFrame);
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 0);
    EXPECT_EQ(InstanceCount(obj::obj_credits), 1);
    // Unlike the restart, the credits keep the cutscene flag set.
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
}

// The margin is 160 on the left and right and 120 above and below: 1000 - 160 = 840, 800 - 120 =
// 680, 1280 + 320 = 1600 and 720 + 240 = 960. The closing 1 asks for the instances inside the
// region.
TEST_F(LoaderGameTest, ThawingActivatesTheWindowGrownByAMargin) {
    CInstance* handler = FirstOf(obj::obj_deactivation_handler);
    ASSERT_NE(handler, nullptr);
    SetVariable(handler->id, var::activation_x, 1000);
    SetVariable(handler->id, var::activation_y, 800);
    SetVariable(handler->id, var::activation_width, 1280);
    SetVariable(handler->id, var::activation_height, 720);
    CallRecorder recorder(
        {"instance_activate_region", "instance_activate_layer", "instance_deactivate_layer"});
    Script(scr_force_activate_instances);
    ASSERT_EQ(recorder.CallsOf("instance_activate_region").size(), 1u);
    EXPECT_EQ(recorder.CallsOf("instance_activate_region")[0].Numbers(),
              (std::vector<double>{840, 680, 1600, 960, 1}));
    std::vector<std::string> layers;
    for (const RecordedCall& call : recorder.CallsOf("instance_activate_layer"))
        layers.push_back(call.args[0].text());
    EXPECT_EQ(layers, (std::vector<std::string>{"Boss_instances", "inventory"}));
    // Drops the calls of the first script, so the list below belongs to the second alone. That one
    // puts five layers to sleep, while thawing wakes just two by name and otherwise works through
    // the region.
    recorder.Clear();
    Script(scr_deactivate_instances);
    layers.clear();
    for (const RecordedCall& call : recorder.CallsOf("instance_deactivate_layer"))
        layers.push_back(call.args[0].text());
    EXPECT_EQ(layers, (std::vector<std::string>{"Asset_instances", "Instances", "Enemy_instances",
                                                "Boss_instances", "inventory"}));
}

} // namespace
} // namespace vornak::game::testing
