/*
 * Throws single pieces of broken props and follows them step by step until they rest. Piece()
 * writes the launch values straight into a new instance, and Step() then advances the game while
 * the tests read back speed, position and the active flag. A piece has a vertical motion, which
 * loses height at each ground contact, and a horizontal one, which friction slows on the ground
 * and a wall reverses. When both are spent the piece goes inactive.
 */
#include <vector>

#include "tests/game/world/world_test.h"

namespace vornak::game::testing {
namespace {

class PieceTest : public WorldTest {
  protected:
    /// A piece of a 4 x 4 px box thrown as the break script throws one.
    static CInstance* Piece(double x, double y, double direction, double hSpeed, double zSpeed,
                            double blood = 0) {
        // The box's edges are inclusive: from 2 px before the origin to 1 px after it makes 4 px
        // each way.
        CallBuiltin("sprite_set_bbox", kBoxSprite, kBoxOrigin - 2, kBoxOrigin - 2, kBoxOrigin + 1,
                    kBoxOrigin + 1);
        CInstance* piece = Instance_CreateLayerByName(obj::obj_breakable_asset_piece, static_cast<float>(x),
                                                      static_cast<float>(y), "Asset_instances");
        SetVariable(piece, var::sprite_index, kBoxSprite);
        SetVariable(piece, var::direction, direction);
        SetVariable(piece, var::h_speed, hSpeed);
        SetVariable(piece, var::zspeed, zSpeed);
        // Holds the launch speed of the current hop and is what each contact cuts down, so it
        // starts equal to zspeed.
        SetVariable(piece, var::zspeed_original, zSpeed);
        SetVariable(piece, var::create_blood, blood);
        return piece;
    }
};

TEST_F(PieceTest, AThrownPieceHopsLowerAtEachContactAndBleedsAtEach) {
    CInstance* piece = Piece(500, 500, 0, 0, 9, 0.3);
    std::vector<double> hops;
    // The limit of 400 steps makes a piece that never rests fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 400 && static_cast<bool>(GetVariable(piece->id, var::active)); ++i) {
        const double before = GetVariable(piece, var::zspeed_original).real();
        Step();
        // A change in zspeed_original marks a ground contact, so one entry is recorded per
        // contact.
        if (GetVariable(piece, var::zspeed_original).real() != before)
            hops.push_back(GetVariable(piece, var::zspeed_original).real());
    }
    // Each contact halves the launch speed, starting from 9. After 0.28125 the next half would be
    // 0.140625, but the piece is stopped with 0 instead.
    EXPECT_EQ(hops, (std::vector<double>{4.5, 2.25, 1.125, 0.5625, 0.28125, 0}));
    EXPECT_FALSE(static_cast<bool>(GetVariable(piece->id, var::active)));
    EXPECT_EQ(GetVariable(piece, var::z).real(), 0);
    // One puddle for each of the six contacts, the final one included. With no horizontal speed
    // they all lie at x = 500.
    ASSERT_EQ(InstanceCount(obj::obj_blood_puddle), 6);
    for (const CInstance* puddle : InstancesOf(obj::obj_blood_puddle)) {
        EXPECT_EQ(GetVariable(puddle, var::full_size).real(), 0.3);
        EXPECT_EQ(GetVariable(puddle, var::x).real(), 500);
    }
}

TEST_F(PieceTest, OnTheGroundFrictionTakesAQuarterEachStepThenStopsItDead) {
    CInstance* piece = Piece(100, 100, 0, 4, 0);
    std::vector<double> speeds;
    double x = 100;
    for (int i = 0; i < 20 && GetVariable(piece, var::h_speed).real() > 0; ++i) {
        const double speed = GetVariable(piece, var::h_speed).real();
        Step();
        // A step travels with the speed it began with and applies friction afterwards: the first
        // moves 4 * Delta() and leaves a speed of 3. A speed of 0.1 or less gives no travel at
        // all.
        const double travelled = speed > 0.1 ? speed * Delta() : 0;
        EXPECT_NEAR(GetVariable(piece, var::x).real(), x + travelled, 1e-4);
        x = GetVariable(piece, var::x).real();
        speeds.push_back(GetVariable(piece, var::h_speed).real());
    }
    // Each value is three quarters of the one before. The thirteenth, about 0.095, is under the
    // 0.1 limit, so the fourteenth step sets 0 rather than 0.071.
    const std::vector<double> expected{3,
                                       2.25,
                                       1.6875,
                                       1.265625,
                                       0.94921875,
                                       0.7119140625,
                                       0.533935546875,
                                       0.40045166015625,
                                       0.3003387451171875,
                                       0.225254058837890625,
                                       0.16894054412841796875,
                                       0.1267054080963134765625,
                                       0.095029056072235107421875,
                                       0};
    ASSERT_EQ(speeds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(speeds[i], expected[i], 1e-9) << i;
    }
    EXPECT_FALSE(static_cast<bool>(GetVariable(piece->id, var::active)));
}

TEST_F(PieceTest, AWallTurnsThePieceRoundAndPutsItBackWithItsSpeed) {
    // the piece's box reaches 1 px right of x; a wall starts at x = 112
    for (int32_t row = 0; row < 256; ++row) {
        // Column 28 of 4 px cells begins at 28 * 4 = 112. Blocking all 256 rows makes the piece's
        // height on the map irrelevant.
        Block(var::collision_grid, 28, row);
    }
    // The vertical speed of 3 keeps the piece off the ground, so friction does not touch the 8.
    // With a delta of 1 the move would bring its right edge to 104 + 8 + 1 = 113, inside the wall.
    CInstance* piece = Piece(104, 200, 0, 8, 3);
    Step();
    EXPECT_EQ(GetVariable(piece, var::x).real(), 104) << "back where the step began";
    EXPECT_EQ(GetVariable(piece, var::direction).real(), 180) << "0 - 180, as the engine keeps directions";
    EXPECT_EQ(GetVariable(piece, var::h_speed).real(), 8);
    EXPECT_EQ(GetVariable(piece, var::image_angle).real(), 0) << "no travel, no spin";
    Step();
    EXPECT_NEAR(GetVariable(piece, var::x).real(), 104 - 8 * Delta(), 1e-4);
    // The spin is the distance travelled times 10 * Delta(), so at a delta of 1 it would be 80
    // degrees.
    EXPECT_NEAR(GetVariable(piece, var::image_angle).real(), 8 * Delta() * 10 * Delta(), 1e-3);
}

TEST_F(PieceTest, APieceThrownWithoutForceRestsAtOnceAndAsksToBePainted) {
    CInstance* handler = FirstOf(obj::obj_blood_handler);
    ASSERT_NE(handler, nullptr);
    // Cleared first, so that finding it set afterwards shows the request came during this step.
    SetVariable(handler, var::update_drawables, 0);
    CInstance* piece = Piece(300, 300, 45, 0, 0);
    Step();
    EXPECT_FALSE(static_cast<bool>(GetVariable(piece->id, var::active)));
    EXPECT_TRUE(static_cast<bool>(GetVariable(handler->id, var::update_drawables)));
}

} // namespace
} // namespace vornak::game::testing
