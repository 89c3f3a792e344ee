/*
 * Checks how the blood handler keeps its four 1029-square surfaces: where it places them around
 * the camera, when it moves them, what it paints on them and what the ground mask erases. The
 * tests set the camera and instance variables, run the draw event by hand, then read back
 * variables and single pixels. Painting an instance destroys it, so one that should vanish is
 * followed by an id taken before the draw. A room place becomes a surface pixel by subtracting
 * surface_x and surface_y, which must be read after a draw has placed the area.
 */
#include <cstdint>

#include "engine/gfx/device/graphics_device.h"
#include "tests/game/effects/effects_test.h"

namespace vornak::game::testing {
namespace {

/// The blood handler on the offscreen device, in a level room of 4096 x 4096 whose ground grid
/// holds no piece: the mask is opaque everywhere, so only the asset surface keeps what is baked.
class BloodSurfacesTest : public RoomChangingGameTest {
  protected:
    // The order matters: the room's size is set before room_goto so that it holds when the room is
    // entered, and the handler is looked up last, after the room change and the extra step. A skip
    // or failed assertion here keeps the test body from running, so the bodies use m_handler
    // without a null check.
    void SetUp() override {
        Boot(true);
        gpu::GpuDevice* device = GR_Device();
        // Reading pixels back needs a device that really draws, so without one the test is skipped
        // instead of failing.
        if (device == nullptr || device->Backend() == gpu::GpuBackend::Null)
            GTEST_SKIP() << "no offscreen device";
        Step(2);
        CallBuiltin("room_set_width", room::rm_empty, 4096);
        CallBuiltin("room_set_height", room::rm_empty, 4096);
        CallBuiltin("room_goto", room::rm_empty);
        StepWithRoomChanges();
        Step(); // the surface pool makes the survivors' surfaces again
        m_handler = FirstOf(obj::obj_blood_handler);
        ASSERT_NE(m_handler, nullptr);
    }

    // Only the globals change here; the area moves at the next Draw. Away from the room's edges
    // its corner then lies 514.5, half of 1029, left of and above this point.
    void CameraAt(double x, double y) const {
        SetGlobal(var::camera_unlimited_x, x);
        SetGlobal(var::camera_unlimited_y, y);
    }
    void Draw() const { obj_blood_handler_Draw_0(m_handler, m_handler); }
    /// The pixel (x, y) of the handler's surface in `slot`, as 0xAABBGGRR.
    uint32_t Pixel(int32_t slot, double x, double y) const {
        // The pixel comes back as a real number. An opaque one is at least 0xFF000000, which is
        // 4278190080 and too large for int32_t, hence the unsigned cast. Shifting the result right
        // by 24 leaves the alpha.
        return static_cast<uint32_t>(
            CallBuiltin("surface_getpixel_ext", GetVariable(m_handler, slot), x, y).real());
    }
    /// A prop piece at rest at room (x, y), 64 x 64 square.
    static CInstance* RestingPiece(double x, double y) {
        CInstance* piece = Instance_CreateLayerByName(obj::obj_breakable_asset_piece, static_cast<float>(x),
                                                      static_cast<float>(y), "Instances");
        SetVariable(piece, var::sprite_index, kSquare);
        SetVariable(piece, var::active, Value::Bool(false));
        return piece;
    }

    CInstance* m_handler = nullptr;
};

TEST_F(BloodSurfacesTest, TheSurfacesAreMadeOnceAt1029SquareAndAForcedUpdatePlacesTheArea) {
    for (const int32_t slot :
         {var::blood_surface, var::asset_surface, var::surface_holder, var::inv_ground}) {
        EXPECT_EQ(CallBuiltin("surface_get_width", GetVariable(m_handler, slot)).real(), 1029);
    }
    CameraAt(2000, 1500);
    // Forcing the update makes the placement independent of how far the camera is from the area's
    // old place. The draw must clear the flag again.
    SetVariable(m_handler, var::force_update, 1);
    Draw();
    EXPECT_EQ(GetVariable(m_handler, var::surface_x).real(), 2000 - 514.5);
    EXPECT_EQ(GetVariable(m_handler, var::surface_y).real(), 1500 - 514.5);
    EXPECT_FALSE(GetVariable(m_handler, var::force_update));
}

TEST_F(BloodSurfacesTest, ARestingPieceIsPaintedAtItsRoomPlaceAndFollowsTheAreaWhenItMoves) {
    CameraAt(2000, 2000);
    Draw();
    const double sx = GetVariable(m_handler, var::surface_x).real(),
                 sy = GetVariable(m_handler, var::surface_y).real();
    ASSERT_EQ(sx, 2000 - 514.5);
    // With sx at 1485.5 this piece lies at room x 1985.5, which is pixel 500. Its id is taken now
    // because the draw destroys the piece.
    const int32_t piece = RestingPiece(sx + 500, sy + 500)->id;
    CInstance* moving = RestingPiece(sx + 700, sy + 500);
    SetVariable(moving, var::active, Value::Bool(true));
    SetVariable(m_handler, var::update_drawables, 1);
    Draw();
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("instance_exists", piece)));
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("instance_exists", moving->id))) << "a moving piece waits";
    EXPECT_EQ(Pixel(var::asset_surface, 500, 500) >> 24, 0xFFu);
    // The two pieces are 200 pixels apart and 64 wide, so paint at pixel 700 could only come from
    // the moving one.
    EXPECT_EQ(Pixel(var::asset_surface, 700, 500) >> 24, 0u);

    CameraAt(2000 + 257, 2000);
    Draw();
    EXPECT_EQ(GetVariable(m_handler, var::surface_x).real(), sx) << "257 pixels move nothing";
    // One pixel more and the area follows by the whole 258, not just by the excess over 257.
    CameraAt(2000 + 258, 2000);
    Draw();
    EXPECT_EQ(GetVariable(m_handler, var::surface_x).real(), sx + 258);
    EXPECT_EQ(GetVariable(m_handler, var::update_x).real(), sx + 258);
    // Room x 1985.5 less the new corner 1743.5 is 242, or 500 - 258. The piece is already gone and
    // cannot be painted again, so its pixels must have been carried over from the old area.
    EXPECT_EQ(Pixel(var::asset_surface, 500 - 258, 500) >> 24, 0xFFu) << "the piece keeps its room place";
    EXPECT_EQ(Pixel(var::asset_surface, 500, 500) >> 24, 0u);
}

TEST_F(BloodSurfacesTest, AtTheRoomsLeftEdgeTheAreaStaysAndKeepsItsLastWantedCorner) {
    CameraAt(100, 2000);
    Draw();
    EXPECT_EQ(GetVariable(m_handler, var::surface_x).real(), 0);
    const double wanted = GetVariable(m_handler, var::update_x).real();
    // The camera moves by 1000 pixels, yet update_x must keep its value, since the area is already
    // held at the edge.
    CameraAt(-900, 2000);
    Draw();
    EXPECT_EQ(GetVariable(m_handler, var::surface_x).real(), 0);
    EXPECT_EQ(GetVariable(m_handler, var::update_x).real(), wanted);
}

TEST_F(BloodSurfacesTest, AStainIsPaintedOnceGrownToNineTenthsAndBloodOverNoGroundIsErased) {
    CameraAt(2000, 2000);
    Draw();
    const double sx = GetVariable(m_handler, var::surface_x).real(),
                 sy = GetVariable(m_handler, var::surface_y).real();
    CInstance* small = Instance_CreateLayerByName(obj::obj_blood_puddle, static_cast<float>(sx + 300),
                                                  static_cast<float>(sy + 300), "Instances");
    CInstance* grown = Instance_CreateLayerByName(obj::obj_blood_puddle, static_cast<float>(sx + 600),
                                                  static_cast<float>(sy + 300), "Instances");
    // With a full_size of 1 the scale is the grown share itself: 0.89 is just under the limit and
    // 0.9 exactly on it.
    SetVariable(small, var::full_size, 1);
    SetVariable(small, var::image_xscale, 0.89);
    SetVariable(grown, var::full_size, 1);
    SetVariable(grown, var::image_xscale, 0.9);
    ASSERT_TRUE(GetVariable(m_handler, var::update_drawables)) << "a new stain asks to be painted";
    const int32_t grownId = grown->id;
    Draw();
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("instance_exists", grownId)));
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("instance_exists", small->id)));
    EXPECT_EQ(Pixel(var::blood_surface, 600, 300) >> 24, 0u) << "the room has no ground: the mask erases it";
}

// A ground piece centred on the area's corner makes the mask clear there: blood painted on it
// stays, also through the forced update that follows the load of another level.
TEST_F(BloodSurfacesTest, BloodPaintedOnGroundStaysAcrossALoadOfAnotherLevel) {
    Instance_CreateDepth(obj::obj_game_handler, 0, 0, 0); // the splash screen makes it in the game
    SetVariable(obj::obj_game_handler, var::current_level, "Shore");
    CInstance* ground = FirstOf(obj::obj_ground_handler);
    if (ground == nullptr) ground = Instance_CreateDepth(obj::obj_ground_handler, 0, 0, 0);
    SetVariable(ground, var::ground_width, 0);
    SetVariable(ground, var::ground_height, 0);
    // Entry 0 is the only one the test fills, and it counts although the width and height are 0.
    SetVariable(ground, var::ground_visible, Value::Bool(true), 0);
    SetVariable(ground, var::ground_sprite, kSquare, 0);
    // 514.5 - 514.5 puts the corner at 0, so room places and surface pixels are the same numbers
    // from here on.
    CameraAt(514.5, 514.5);
    SetVariable(m_handler, var::force_update, 1);
    Draw();
    ASSERT_EQ(GetVariable(m_handler, var::surface_x).real(), 0);
    CInstance* stain = Instance_CreateLayerByName(obj::obj_blood_puddle, 2, 2, "Instances");
    SetVariable(stain, var::sprite_index, kSquare);
    SetVariable(stain, var::full_size, 1);
    SetVariable(stain, var::image_xscale, 1);
    SetVariable(stain, var::image_yscale, 1);
    Draw();
    ASSERT_EQ(Pixel(var::blood_surface, 2, 2) >> 24, 0xFFu) << "painted on ground";
    // A 64-pixel square placed at x 2 ends at 66 at the latest, so pixel 100 must stay empty.
    EXPECT_EQ(Pixel(var::blood_surface, 100, 2) >> 24, 0u) << "the square only";
    SetVariable(obj::obj_game_handler, var::current_level, "LornArena");
    SetVariable(m_handler, var::force_update, 1);
    Draw();
    EXPECT_EQ(Pixel(var::blood_surface, 2, 2) >> 24, 0xFFu) << "another level keeps it";
}

TEST_F(BloodSurfacesTest, OnlyTheLevelRoomShowsTheHandlerAndALostMaskForcesAnUpdate) {
    EXPECT_FALSE(GetVariable(m_handler, var::visible)) << "room 5";
    CallBuiltin("surface_free", GetVariable(m_handler, var::inv_ground));
    // Only the handler's own step event runs, not a whole frame, in which the pool could make the
    // lost surface again before the draw.
    obj_blood_handler_Step_0(m_handler, m_handler);
    EXPECT_TRUE(GetVariable(m_handler, var::force_update));
    const double before = GetVariable(m_handler, var::surface_x).real();
    Draw();
    EXPECT_EQ(GetVariable(m_handler, var::surface_x).real(), before)
        << "nothing is drawn while a surface is missing";
}

TEST_F(BloodSurfacesTest, ANewHandlerHoldsZeroUntilThePoolHasMadeItsSurfaces) {
    CInstance* fresh = Instance_CreateDepth(obj::obj_blood_handler, 0, 0, 0);
    const int32_t id = fresh->id;
    for (const int32_t slot :
         {var::blood_surface, var::asset_surface, var::surface_holder, var::inv_ground}) {
        EXPECT_EQ(GetVariable(id, slot).real(), 0);
    }
    Step();
    for (const int32_t slot :
         {var::blood_surface, var::asset_surface, var::surface_holder, var::inv_ground}) {
        EXPECT_EQ(CallBuiltin("surface_get_width", GetVariable(id, slot)).real(), 1029) << slot;
    }
}

} // namespace
} // namespace vornak::game::testing
