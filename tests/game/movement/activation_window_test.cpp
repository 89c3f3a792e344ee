/*
 * Moves the camera in a level room and checks when the activation window follows and which
 * instances stay active. The handler compares the window's wanted corner with its last one, moves
 * it only after a large enough change or a forced update, then deactivates two layers and
 * activates a region around the window. A second, coarser position decides when enemies are
 * updated. The tests read the corner from the handler's variables and the effects from recorded
 * calls or from the instances themselves.
 */
#include <string>
#include <vector>

#include "engine/world/instances/instance_queries.h"
#include "tests/game/movement/movement_test.h"

namespace vornak::game::testing {
namespace {

/// The activation window in a level room of 4096 x 2048 px, for the 640 x 360 game view.
class ActivationWindowTest : public MovementTest {
  protected:
    // The sizes are set before the room is entered, because the room's start works with them. The
    // active flag is set last: a room start switches the handler off, so an earlier value would be
    // lost.
    void SetUp() override {
        MovementTest::SetUp();
        ASSERT_EQ(InstanceCount(obj::obj_deactivation_handler), 1);
        m_handler = FirstOf(obj::obj_deactivation_handler)->id;
        SetGlobal(var::game_width, 640);
        SetGlobal(var::game_height, 360);
        CallBuiltin("room_set_width", room::rm_level, 4096);
        CallBuiltin("room_set_height", room::rm_level, 2048);
        SetVariable(obj::obj_game_handler, var::new_level, 0);
        CallBuiltin("room_goto", room::rm_level);
        StepWithRoomChanges();
        SetVariable(m_handler, var::active, Value::Bool(true));
    }
    /// One game step with the camera centred on (x, y).
    void StepWithCameraAt(double x, double y) {
        SetGlobal(var::camera_unlimited_x, x);
        SetGlobal(var::camera_unlimited_y, y);
        Step();
    }
    // The window's top left corner, not its centre. With the camera at (1000, 600) it is 1000 -
    // 400 = 600 and 600 - 225 = 375.
    std::vector<double> Window() const {
        return {GetVariable(m_handler, var::activation_x).real(),
                GetVariable(m_handler, var::activation_y).real()};
    }

    // The handler's instance id, kept from the set-up and used across room changes.
    int32_t m_handler = -1;
};

TEST_F(ActivationWindowTest, TheWindowIsAQuarterLargerThanTheViewAndMovesAfterAFifthOfItsHalf) {
    // 640 × 1.25 = 800 and 360 × 1.25 = 450. The move thresholds are 0.3 of the half sizes: 400 ×
    // 0.3 = 120 and 225 × 0.3 = 67.5.
    EXPECT_EQ((std::vector<double>{GetVariable(m_handler, var::activation_width).real(),
                                   GetVariable(m_handler, var::activation_height).real(),
                                   GetVariable(m_handler, var::update_width).real(),
                                   GetVariable(m_handler, var::update_height).real()}),
              (std::vector<double>{800, 450, 120, 67.5}));
}

TEST_F(ActivationWindowTest, TheCameraFarFromTheCornerMovesTheWindowAndActivatesAroundIt) {
    CallRecorder recorder{"instance_activate_region", "instance_deactivate_layer"};
    StepWithCameraAt(1000, 600);
    EXPECT_EQ(Window(), (std::vector<double>{600, 375}));
    // The enemy position starts at 0 and follows only after twice the window's thresholds, 240
    // across and 135 down.
    EXPECT_EQ((std::vector<double>{GetVariable(m_handler, var::enemy_update_x).real(),
                                   GetVariable(m_handler, var::enemy_update_y).real()}),
              (std::vector<double>{600, 375}))
        << "600 >= 240 and 375 >= 135: the enemies are updated";
    const std::vector<RecordedCall> regions = recorder.CallsOf("instance_activate_region");
    ASSERT_EQ(regions.size(), 1u);
    // The region is the window with a margin of 60 px left and right and 40 px above and below:
    // 600 - 60 = 540, 375 - 40 = 335, 800 + 120 = 920 and 450 + 80 = 530.
    EXPECT_EQ(regions[0].Numbers(), (std::vector<double>{540, 335, 920, 530, 1}));
    const std::vector<RecordedCall> layers = recorder.CallsOf("instance_deactivate_layer");
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].args[0].text(), "asset_instances");
    EXPECT_EQ(layers[1].args[0].text(), "Instances");
}

TEST_F(ActivationWindowTest, SmallCameraMovesWaitAndAxesMoveOnTheirOwn) {
    StepWithCameraAt(1000, 600);
    CallRecorder recorder{"instance_activate_region"};
    StepWithCameraAt(1100, 600);
    EXPECT_EQ(Window(), (std::vector<double>{600, 375})) << "100 < 120";
    EXPECT_TRUE(recorder.Calls().empty());
    StepWithCameraAt(1130, 600);
    // The corner is compared with its last accepted place, 600, and not with the last camera
    // position: 730 - 600 = 130 reaches 120 although the camera moved only 30 since the step
    // before. The y corner has not changed and stays.
    EXPECT_EQ(Window(), (std::vector<double>{730, 375}));
    EXPECT_EQ(GetVariable(m_handler, var::enemy_update_x).real(), 600) << "130 < 240";
    EXPECT_EQ(recorder.Calls().size(), 1u);
}

TEST_F(ActivationWindowTest, TheWindowStaysInsideTheRoom) {
    StepWithCameraAt(5000, 600);
    // Unlimited, the corner would be 5000 - 400 = 4600. It is held at 3296, where the window's
    // right edge meets the room's. The next camera place gives the same corner, so no move is
    // seen.
    EXPECT_EQ(Window()[0], 4096 - 800);
    CallRecorder recorder{"instance_activate_region"};
    StepWithCameraAt(6000, 600);
    EXPECT_TRUE(recorder.Calls().empty()) << "the clamped corner did not change";
}

TEST_F(ActivationWindowTest, AForcedUpdateActsWithoutACameraMoveOnce) {
    StepWithCameraAt(1000, 600);
    SetVariable(m_handler, var::force_update, Value::Bool(true));
    CallRecorder recorder{"instance_activate_region"};
    StepWithCameraAt(1000, 600);
    EXPECT_EQ(recorder.Calls().size(), 1u);
    // The flag is used up by the update, so the last step at the same place adds no second call.
    EXPECT_FALSE(static_cast<bool>(GetVariable(m_handler, var::force_update)));
    StepWithCameraAt(1000, 600);
    EXPECT_EQ(recorder.Calls().size(), 1u);
}

TEST_F(ActivationWindowTest, SwitchedOffItDoesNothingEvenWhenForced) {
    SetVariable(m_handler, var::active, Value::Bool(false));
    SetVariable(m_handler, var::force_update, Value::Bool(true));
    StepWithCameraAt(1000, 600);
    EXPECT_EQ(Window(), (std::vector<double>{0, 0}));
    // The request is not dropped while the handler is off; it stays set until the handler is
    // active again.
    EXPECT_TRUE(static_cast<bool>(GetVariable(m_handler, var::force_update)));
}

TEST_F(ActivationWindowTest, InstancesWithinTheMarginStayAwakeAndFartherOnesSleepButListedOnesWake) {
    auto onInstances = [](double x, double y) {
        const int32_t id = CallBuiltin("instance_create_layer", x, y, "Instances", obj::obj_debugger).int32();
        // The sprite gives the instance a bounding box. The region test goes by that box, so an
        // instance can stand left of the region's edge at 540 and still be activated.
        SetVariable(id, var::sprite_index, kBoxSprite);
        return id;
    };
    const int32_t inStrip = onInstances(540 - 20, 500); // its box reaches to 551
    // 471 is short of the region's left edge at 540, so nothing of the box reaches into it.
    const int32_t beyond = onInstances(540 - 100, 500); // its box ends at 471
    const int32_t listed = onInstances(3500, 1900);
    // The place (3500, 1900) is far outside the region, whose right edge is 540 + 920 = 1460. Only
    // its entry in the list can keep this instance awake.
    CallBuiltin("ds_list_add", GetVariable(m_handler, var::active_list), listed);
    StepWithCameraAt(1000, 600);
    Step();
    EXPECT_TRUE(CallBuiltin("instance_exists", inStrip).real());
    EXPECT_FALSE(CallBuiltin("instance_exists", beyond).real());
    EXPECT_TRUE(CallBuiltin("instance_exists", listed).real());
}

TEST_F(ActivationWindowTest, AnEnemyOnThePropLayerThatTheEnemyHandlerKeepsAwakeStaysAwake) {
    // The Cornelius dummy as a level places it: on the prop layer, registered by its alarm 9, and
    // within the enemy handler's window (the view widened by 600 px) but beyond the activation
    // window's margin once the camera stands at (1000, 600).
    const int32_t dummy =
        CallBuiltin("instance_create_layer", 1800, 600, "Asset_instances", obj::obj_dummy_cornelius).int32();
    // Lets the dummy's alarm run so that the enemy handler has it listed before the camera moves.
    Step();
    const int32_t enemies = FirstOf(obj::obj_enemy_deactivation_handler)->id;
    ASSERT_EQ(GetVariable(enemies, var::enemy_list_size).real(), 1);
    // Puts the view's corner half a view, 320 and 180, from the camera point. The view then spans
    // 680 to 1320, and 600 px more reach 1920, past the dummy at 1800, while the activation region
    // ends at 1460.
    CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 1000 - 320, 600 - 180);
    StepWithCameraAt(1000, 600);
    Step();
    EXPECT_TRUE(CallBuiltin("instance_exists", dummy).real()) << "the window move left it awake";
    // Forces the layers to be switched off again without a camera move. The dummy must come
    // through this too and must not be dropped from the enemy list.
    SetVariable(m_handler, var::force_update, Value::Bool(true));
    StepWithCameraAt(1000, 600);
    Step();
    EXPECT_FALSE(Logged("[Warning] Instance " + std::to_string(dummy) + " didn't exist."));
    EXPECT_EQ(GetVariable(enemies, var::enemy_list_size).real(), 1) << "still registered";
    EXPECT_TRUE(CallBuiltin("instance_exists", dummy).real());
}

TEST_F(ActivationWindowTest, RoomStartSwitchesOffTheLevelRoomStartsAtTheCornerOthersForceAnUpdate) {
    StepWithCameraAt(1000, 600);
    CallBuiltin("room_goto", room::rm_empty);
    StepWithRoomChanges();
    EXPECT_FALSE(static_cast<bool>(GetVariable(m_handler, var::active)));
    EXPECT_TRUE(static_cast<bool>(GetVariable(m_handler, var::force_update)));
    // Leaving the level keeps the old corner; it is set back to 0 only on entering the level room.
    EXPECT_EQ(Window(), (std::vector<double>{600, 375}));
    CallBuiltin("room_goto", room::rm_level);
    StepWithRoomChanges();
    EXPECT_EQ(Window(), (std::vector<double>{0, 0}));
    EXPECT_EQ(GetVariable(m_handler, var::enemy_update_x).real(), 600) << "kept across rooms";
    // The handler is inactive after a room start, so the update asked for in the other room has
    // not been used up yet.
    EXPECT_TRUE(static_cast<bool>(GetVariable(m_handler, var::force_update))) << "still pending";
}

} // namespace
} // namespace vornak::game::testing
