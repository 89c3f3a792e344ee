/*
 * Tests two props with behaviour of their own: a castle door that swings open for a nearby player,
 * and a wall that swaps itself for a plain prop. The door tests place a camera view and a player
 * box, then call the door's Step event by hand and follow its frame and the global in_cutscene
 * flag. The wall does its work while being created, so those tests only create it and look at what
 * remains.
 */
#include "tests/game/world/world_test.h"

namespace vornak::game::testing {
namespace {

class CastleDoorTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // view 0 shows (100, 100) to (740, 460)
        RunAs(m_player, scr_camera_create, 0, 100, 100, 640, 360, 0, 1, 1, -10000, -10000, 10000, 10000);
        // Gives the player a box reaching 7 px to each side of its origin. PlayerBeside relies on
        // that 7.
        CallBuiltin("sprite_set_bbox", kBoxSprite, kBoxOrigin - 7, kBoxOrigin - 7, kBoxOrigin + 7,
                    kBoxOrigin + 7);
        SetVariable(IdOf(m_player), var::mask_index, kBoxSprite);
        SetGlobal(var::in_cutscene, 0);
    }
    /// A door of three frames (64 x 64, origin at the centre) at (x, 300).
    static CInstance* Door(double x) {
        CInstance* door = Instance_CreateLayerByName(obj::obj_tristana_castle_door, static_cast<float>(x),
                                                     300, "Asset_instances");
        SetVariable(door, var::sprite_index, kThreeFrameSprite);
        return door;
    }
    /// Puts the player's box `gap` pixels right of the door's box.
    void PlayerBeside(const CInstance* door, double gap) const {
        const double doorRight = GetVariable(door, var::bbox_right).real();
        // The player's left edge is 7 px left of its x, so adding 7 makes the gap run from edge to
        // edge.
        Place(m_player, doorRight + 7 + gap, 300);
    }
    static void StepDoor(CInstance* door) { obj_tristana_castle_door_Step_0(door, door); }
    static double Cutscene() { return GetGlobal(var::in_cutscene).real(); }
};

TEST_F(CastleDoorTest, ItOpensOnlyInViewWithThePlayerCloserThanSixteenPixels) {
    // At x = 400 this door is well inside the view, so only the distance can keep it shut.
    CInstance* far = Door(400);
    PlayerBeside(far, 20);
    StepDoor(far);
    EXPECT_EQ(GetVariable(far, var::opened).real(), 0) << "20 px away";

    // At x = 900 the 64 px wide door lies wholly right of the view's edge at 740, so here only the
    // view can keep it shut.
    CInstance* hidden = Door(900);
    PlayerBeside(hidden, 4);
    for (int i = 0; i < 5; ++i) {
        StepDoor(hidden);
    }
    EXPECT_EQ(GetVariable(hidden, var::opened).real(), 0) << "out of view";
    EXPECT_EQ(GetVariable(hidden, var::image_index).real(), 0);

    // The same door is moved into view, which shows that the refused steps did not use it up. The
    // player has to be placed again because the door's box moved with it.
    SetVariable(hidden, var::x, 600);
    const double depth = GetVariable(hidden, var::my_depth).real();
    PlayerBeside(hidden, 4);
    StepDoor(hidden);
    EXPECT_EQ(GetVariable(hidden, var::opened).real(), 1);
    EXPECT_DOUBLE_EQ(GetVariable(hidden, var::my_depth).real(), depth - 24);
    EXPECT_NEAR(GetVariable(hidden, var::image_index).real(), 0.25 * Delta(), 1e-6)
        << "it starts swinging in the same step";
    EXPECT_EQ(Cutscene(), 1);
}

TEST_F(CastleDoorTest, TheSwingTakesFourStepsAFrameAtDeltaOneAndHoldsTheLastFrame) {
    // With a delta of 1 each step adds 0.25 to the frame, so the last frame, index 2, is reached
    // after 2 / 0.25 = 8 steps.
    SetGlobal(var::delta, 1);
    CInstance* door = Door(400);
    PlayerBeside(door, 4);
    int steps = 0;
    do {
        StepDoor(door);
        ++steps;
        if (GetVariable(door, var::image_index).real() < 2) {
            EXPECT_EQ(Cutscene(), 1) << steps;
            // Clearing the flag between steps proves that the door raises it on each step of the
            // swing and not just once on opening.
            SetGlobal(var::in_cutscene, 0); // raised again by the next step
        }
    } while (GetVariable(door, var::image_index).real() < 2 && steps < 20);
    EXPECT_EQ(steps, 8) << "two frames to swing";
    EXPECT_EQ(GetVariable(door, var::image_index).real(), 2);
    // The flag was cleared after step 7, so 0 here means the step that reached the last frame did
    // not leave it raised.
    EXPECT_EQ(Cutscene(), 0);
    // Walking away does not close the door again.
    PlayerBeside(door, 100);
    StepDoor(door);
    EXPECT_EQ(GetVariable(door, var::image_index).real(), 2);
    EXPECT_EQ(Cutscene(), 0);
}

TEST_F(CastleDoorTest, ADoorOfOneFrameOpensWithoutTakingTheCamera) {
    CInstance* door = Door(400);
    // The sprite is changed before the player is placed, because the placement reads the door's
    // box. With a single frame the first frame is also the last, so there is no swing to show.
    SetVariable(door, var::sprite_index, kBoxSprite);
    PlayerBeside(door, 4);
    StepDoor(door);
    EXPECT_EQ(GetVariable(door, var::opened).real(), 1);
    EXPECT_EQ(GetVariable(door, var::image_index).real(), 0);
    EXPECT_EQ(Cutscene(), 0);
}

// Needs no camera or player box, since the wall does not wait to be seen or approached.
class CorneliusWallTest : public WorldTest {};

TEST_F(CorneliusWallTest, TheWallLeavesItsPlainProp96PixelsBelowAndGoes) {
    Instance_CreateLayerByName(obj::obj_cornelius_wall, 200, 200, "Instances");
    // No step has run: the wall is already gone when the creation call returns.
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("instance_exists", obj::obj_cornelius_wall)));
    ASSERT_EQ(InstanceCount(obj::obj_asset), 1);
    const CInstance* prop = FirstOf(obj::obj_asset);
    EXPECT_EQ(GetVariable(prop, var::x).real(), 200);
    // The wall's y of 200 plus 96.
    EXPECT_EQ(GetVariable(prop, var::y).real(), 296);
    EXPECT_EQ(GetVariable(prop, var::sprite_index).real(), spr::spr_34);
    EXPECT_EQ(GetVariable(prop, var::anim_speed).real(), 0.2);
    EXPECT_EQ(GetVariable(prop, var::hp).real(), 1);
    EXPECT_EQ(GetVariable(prop, var::hit_sound).real(), -1);
    EXPECT_EQ(GetVariable(prop, var::break_sound).real(), -1);
}

TEST_F(CorneliusWallTest, AWallOverAPlainPropMakesNothing) {
    CInstance* existing = Instance_CreateLayerByName(obj::obj_asset, 500, 500, "Asset_instances");
    SetVariable(existing, var::sprite_index, spr::spr_34);
    // Placed 10 px beside the existing prop, so the wall does not need an exact match of position
    // to hold back. The single prop counted below is the one that was there before.
    Instance_CreateLayerByName(obj::obj_cornelius_wall, 510, 500, "Instances");
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("instance_exists", obj::obj_cornelius_wall)));
    EXPECT_EQ(InstanceCount(obj::obj_asset), 1);
}

} // namespace
} // namespace vornak::game::testing
