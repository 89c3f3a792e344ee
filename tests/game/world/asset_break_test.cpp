/*
 * Checks how scr_asset_break throws the frames of a sprite as separate pieces and how
 * scr_debris_create sets up a single particle. The break tests read the variables of the live
 * pieces into plain records and compare those with the fan, the variations and the cap on upward
 * speed. Seeding the random generator makes a throw repeatable, so two throws can be compared
 * whole. The debris tests look up the created instance by the returned id and read its variables
 * back.
 */
#include <cmath>
#include <vector>

#include "tests/game/world/world_test.h"

namespace vornak::game::testing {
namespace {

/// What a piece was thrown with.
struct Thrown {
    double x, y, frame, direction, hSpeed, weight, zSpeed, zSpeedOriginal, blood;
    // Compares every field exactly, which the replay check needs: a repeated seed has to reproduce
    // the same numbers, not close ones.
    bool operator==(const Thrown&) const = default;
};

class AssetBreakTest : public WorldTest {
  protected:
    // Gives every piece alive at the call, including those of earlier throws in the same test. The
    // tests index the result and so depend on the pieces coming in the order of creation.
    static std::vector<Thrown> Pieces() {
        std::vector<Thrown> pieces;
        for (const CInstance* piece : InstancesOf(obj::obj_breakable_asset_piece)) {
            pieces.push_back(
                {GetVariable(piece, var::x).real(), GetVariable(piece, var::y).real(),
                 GetVariable(piece, var::image_index).real(), GetVariable(piece, var::direction).real(),
                 GetVariable(piece, var::h_speed).real(), GetVariable(piece, var::weight).real(),
                 GetVariable(piece, var::zspeed).real(), GetVariable(piece, var::zspeed_original).real(),
                 GetVariable(piece, var::create_blood).real()});
        }
        return pieces;
    }
};

TEST_F(AssetBreakTest, EachFrameFliesOutOnceWithinTheFanAndTheVariations) {
    CallBuiltin("random_set_seed", 11);
    // A fan of 120 degrees around 90 spans 30 to 150. The force 8 and the weight 0.5 may each vary
    // by a quarter, which gives the bounds 6 to 10 and 0.375 to 0.625 below.
    Script(scr_asset_break, 500, 400, kThreeFrameSprite, 90, 120, 8, 0.5, 0.2);
    const std::vector<Thrown> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    // Lies below any direction in the fan, so the first piece passes the order check.
    double previous = -1000;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Thrown& piece = pieces[i];
        EXPECT_EQ(piece.frame, static_cast<double>(i));
        EXPECT_GE(piece.direction, 30);
        EXPECT_LE(piece.direction, 150);
        EXPECT_GT(piece.direction, previous) << "the fan is swept in order";
        previous = piece.direction;
        EXPECT_NEAR(std::hypot(piece.x - 500, piece.y - 400), 8, 1e-3) << "created force pixels out";
        // y grows downwards in the room, so the difference in y is taken the other way round to
        // get a counter-clockwise angle.
        EXPECT_NEAR(std::atan2(400 - piece.y, piece.x - 500) * 180 / M_PI, piece.direction, 1e-2);
        EXPECT_GE(piece.hSpeed, 6);
        EXPECT_LE(piece.hSpeed, 10);
        EXPECT_GE(piece.weight, 0.375);
        EXPECT_LE(piece.weight, 0.625);
        EXPECT_GE(piece.zSpeed, 9);
        EXPECT_LE(piece.zSpeed, 10) << "the cap";
        EXPECT_EQ(piece.zSpeed, piece.zSpeedOriginal);
        EXPECT_EQ(piece.blood, 0.2);
    }
    // 90 less half of 120 is 30, without jitter; three frames then share the fan in steps of 120 /
    // 3 = 40.
    EXPECT_EQ(pieces[0].direction, 30) << "the first piece opens the fan";
    // step 40: jitter of at most 10 whole degrees
    EXPECT_NEAR(pieces[1].direction - pieces[0].direction, 40, 10);
    // The jitter is in whole degrees, so the difference has no fraction.
    EXPECT_EQ(std::fmod(pieces[1].direction - pieces[0].direction, 1), 0);

    // The first three pieces are still alive, so the second throw brings the count to six and its
    // own pieces start at index 3.
    CallBuiltin("random_set_seed", 11);
    Script(scr_asset_break, 500, 400, kThreeFrameSprite, 90, 120, 8, 0.5, 0.2);
    const std::vector<Thrown> again = Pieces();
    ASSERT_EQ(again.size(), 6u);
    EXPECT_EQ(std::vector<Thrown>(again.begin() + 3, again.end()), pieces)
        << "the script's random generator decides, seeded";
}

TEST_F(AssetBreakTest, SmallStepsAreEvenAndStrongThrowsAreCappedAndBloodDefaultsToNone) {
    // The fan of 9 degrees around 0 opens at -4.5, which is stored as 355.5; steps of 9 / 3 = 3
    // lead to 358.5 and then past the full turn to 1.5. The blood argument is left out here.
    Script(scr_asset_break, 0, 0, kThreeFrameSprite, 0, 9, 40, 0.5);
    const std::vector<Thrown> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    // directions are kept within a turn
    EXPECT_EQ(pieces[0].direction, 355.5);
    EXPECT_EQ(pieces[1].direction, 358.5) << "a step below 4 degrees has no jitter";
    EXPECT_EQ(pieces[2].direction, 1.5);
    for (const Thrown& piece : pieces) {
        EXPECT_EQ(piece.zSpeed, 10);
        EXPECT_EQ(piece.blood, 0);
    }
}

TEST_F(AssetBreakTest, ASingleFrameGoesToTheFansEdgeAndNoFramesThrowNothing) {
    // Half of 180 off 90 puts the only piece at direction 0.
    Script(scr_asset_break, 0, 0, kBoxSprite, 90, 180, 8, 0.8, 0.3);
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0].direction, 0);
    // a sprite slot of the manifest without frames
    Script(scr_asset_break, 0, 0, 1, 90, 180, 8, 0.8);
    // The one piece left is from the first call, and the sprite without frames must not log a
    // failed division either.
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 1);
    EXPECT_TRUE(LogStartingWith("DoDiv").empty());
}

class DebrisTest : public WorldTest {};

TEST_F(DebrisTest, TheParticleGetsEveryValueAndItsMotionAsComponents) {
    // The components are speed·cos and -speed·sin, so 90 degrees at speed 2 moves up with v = -2.
    // The rows with speed 0 show that the direction is stored even when nothing moves.
    const struct {
        double direction, speed, h, v;
    } cases[] = {{0, 2, 2, 0}, {90, 2, 0, -2}, {180, 1.5, -1.5, 0}, {45, 0, 0, 0}, {270, 0, 0, 0}};
    for (const auto& c : cases) {
        const int32_t id =
            Script(scr_debris_create, 320, 240, 12, kThreeFrameSprite, c.direction, c.speed, 7, 35, 0.4)
                .int32();
        CInstance* particle = Instance_Find(nullptr, nullptr, id, 0);
        ASSERT_NE(particle, nullptr);
        EXPECT_EQ(GetVariable(particle, var::object_index).real(), obj::obj_debris_particle);
        EXPECT_EQ(GetVariable(particle, var::x).real(), 320);
        EXPECT_EQ(GetVariable(particle, var::y).real(), 240);
        EXPECT_EQ(GetVariable(particle, var::z).real(), 12);
        EXPECT_EQ(GetVariable(particle, var::sprite_index).real(), kThreeFrameSprite);
        const double frame = GetVariable(particle, var::image_index).real();
        // The frame is picked at random, so any of the three is accepted.
        EXPECT_TRUE(frame == 0 || frame == 1 || frame == 2) << frame;
        EXPECT_EQ(GetVariable(particle, var::direction).real(), c.direction);
        EXPECT_NEAR(GetVariable(particle, var::h_speed).real(), c.h, 1e-6) << c.direction;
        EXPECT_NEAR(GetVariable(particle, var::v_speed).real(), c.v, 1e-6) << c.direction;
        EXPECT_EQ(GetVariable(particle, var::z_speed).real(), 7);
        EXPECT_EQ(GetVariable(particle, var::rotation_speed).real(), 35);
        EXPECT_EQ(GetVariable(particle, var::bounce_speed_multiplier).real(), 0.4);
    }
    // Particles of earlier rows stay alive, so five rows leave five.
    EXPECT_EQ(InstanceCount(obj::obj_debris_particle), 5);
}

TEST_F(DebrisTest, ASingleFrameSpriteAlwaysShowsFrameZero) {
    // Repeated because a random frame could come out as 0 once by chance.
    for (int i = 0; i < 8; ++i) {
        const int32_t id = Script(scr_debris_create, 0, 0, 0, kBoxSprite, 0, 1, 1, 1, 0.5).int32();
        EXPECT_EQ(GetVariable(id, var::image_index).real(), 0);
    }
}

} // namespace
} // namespace vornak::game::testing
