#include <vector>

#include "tests/game/world/world_test.h"

namespace vornak::game::testing {
namespace {

class PieceTest : public WorldTest {
  protected:
    /// A piece of a 4 x 4 px box thrown as the break script throws one.
    static CInstance* Piece(double x, double y, double direction, double hSpeed, double zSpeed,
                            double blood = 0) {
        CallBuiltin("sprite_set_bbox", kBoxSprite, kBoxOrigin - 2, kBoxOrigin - 2, kBoxOrigin + 1,
                    kBoxOrigin + 1);
        CInstance* piece = Instance_CreateLayerByName(obj::obj_breakable_asset_piece, static_cast<float>(x),
                                                      static_cast<float>(y), "Asset_instances");
        Set(piece, var::sprite_index, kBoxSprite);
        Set(piece, var::direction, direction);
        Set(piece, var::h_speed, hSpeed);
        Set(piece, var::zspeed, zSpeed);
        Set(piece, var::zspeed_original, zSpeed);
        Set(piece, var::create_blood, blood);
        return piece;
    }
};

TEST_F(PieceTest, AThrownPieceHopsLowerAtEachContactAndBleedsAtEach) {
    CInstance* piece = Piece(500, 500, 0, 0, 9, 0.3);
    std::vector<double> hops;
    for (int i = 0; i < 400 && static_cast<bool>(GetVariable(piece->id, var::active)); ++i) {
        const double before = Of(piece, var::zspeed_original);
        Step();
        if (Of(piece, var::zspeed_original) != before) hops.push_back(Of(piece, var::zspeed_original));
    }
    EXPECT_EQ(hops, (std::vector<double>{4.5, 2.25, 1.125, 0.5625, 0.28125, 0}));
    EXPECT_FALSE(static_cast<bool>(GetVariable(piece->id, var::active)));
    EXPECT_EQ(Of(piece, var::z), 0);
    ASSERT_EQ(InstanceCount(obj::obj_blood_puddle), 6);
    for (const CInstance* puddle : InstancesOf(obj::obj_blood_puddle)) {
        EXPECT_EQ(Of(puddle, var::full_size), 0.3);
        EXPECT_EQ(Of(puddle, var::x), 500);
    }
}

TEST_F(PieceTest, OnTheGroundFrictionTakesAQuarterEachStepThenStopsItDead) {
    CInstance* piece = Piece(100, 100, 0, 4, 0);
    std::vector<double> speeds;
    double x = 100;
    for (int i = 0; i < 20 && Of(piece, var::h_speed) > 0; ++i) {
        const double speed = Of(piece, var::h_speed);
        Step();
        const double travelled = speed > 0.1 ? speed * Delta() : 0;
        EXPECT_NEAR(Of(piece, var::x), x + travelled, 1e-4);
        x = Of(piece, var::x);
        speeds.push_back(Of(piece, var::h_speed));
    }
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
        Block(var::collision_grid, 28, row);
    }
    CInstance* piece = Piece(104, 200, 0, 8, 3);
    Step();
    EXPECT_EQ(Of(piece, var::x), 104) << "back where the step began";
    EXPECT_EQ(Of(piece, var::direction), 180) << "0 - 180, as the engine keeps directions";
    EXPECT_EQ(Of(piece, var::h_speed), 8);
    EXPECT_EQ(Of(piece, var::image_angle), 0) << "no travel, no spin";
    Step();
    EXPECT_NEAR(Of(piece, var::x), 104 - 8 * Delta(), 1e-4);
    EXPECT_NEAR(Of(piece, var::image_angle), 8 * Delta() * 10 * Delta(), 1e-3);
}

TEST_F(PieceTest, APieceThrownWithoutForceRestsAtOnceAndAsksToBePainted) {
    CInstance* handler = FirstOf(obj::obj_blood_handler);
    ASSERT_NE(handler, nullptr);
    Set(handler, var::update_drawables, 0);
    CInstance* piece = Piece(300, 300, 45, 0, 0);
    Step();
    EXPECT_FALSE(static_cast<bool>(GetVariable(piece->id, var::active)));
    EXPECT_TRUE(static_cast<bool>(GetVariable(handler->id, var::update_drawables)));
}

} // namespace
} // namespace vornak::game::testing
