/*
 * Checks how an enemy finds its way: the glides around enemies and walls, the escape from blocked
 * ground, and the stroll around its home. A walker made in SetUp is the subject throughout; a test
 * puts obstacles around it, runs one script and reads its direction, place and timers. Obstacles
 * are either other enemies or cells blocked in the collision grid. The glides return 1 when a way
 * was found, with the direction turned to it, and 0 with the direction as it was. The stroll tests
 * build on the same fixture and vary the size of the home area instead of moving the walker.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/instances/instance_queries.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

/// Enemies with 3 x 3 px boxes and the largest delta, so the glide around enemies probes 7 px
/// ahead; the walker stands at (200, 200) heading right.
class EnemySteeringTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Has to follow the base SetUp and precede the scripts, since the places of the obstacles
        // below are worked out for a probe of 7 px.
        SetGlobal(var::delta, 1.75);
        m_walker = EnemyAt(200, 200, 1);
        SetVariable(IdOf(m_walker), var::direction, 0);
    }
    // Brings the angle into 0 to 360 so that a turn of -90 reads as 270 and a full turn as 0. It
    // holds for stored angles from -360 upwards.
    double Direction() const { return std::fmod(GetVariable(m_walker, var::direction).real() + 360, 360); }
    // Takes room pixels, not cell indices; a cell the rectangle touches is blocked as a whole.
    // Cells are 4 px wide, so 208 to 211 is exactly one column.
    static void BlockPixels(double x1, double y1, double x2, double y2) {
        CallBuiltin("mp_grid_add_rectangle", GetGlobal(var::collision_grid), x1, y1, x2, y2);
    }

    CInstance* m_walker = nullptr;
};

// The obstacles sit where the 7 px probes land. At +45 that is 7 * 0.707 = 4.95 px right and up,
// so about (205, 195); -90 leads to (200, 207) and +90 to (200, 193). Turns are counted from the
// first heading, not from the last one tried, so -90 ends at 270 and not at 315.
TEST_F(EnemySteeringTest, TheGlideAroundEnemiesTriesPlus45ThenMinus90ThenPlus90) {
    const struct {
        std::string what;
        std::vector<std::pair<double, double>> others;
        double glides, direction;
    } cases[] = {
        {"a free way", {}, 1, 0},
        {"an enemy ahead", {{207, 200}}, 1, 45},
        {"ahead and +45 taken", {{207, 200}, {205, 195}}, 1, 270},
        {"ahead, +45 and -90 taken", {{207, 200}, {205, 195}, {200, 207}}, 1, 90},
        {"boxed in", {{207, 200}, {205, 195}, {200, 207}, {200, 193}}, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<CInstance*> placed;
        for (const auto& [x, y] : c.others)
            placed.push_back(EnemyAt(x, y, 1));
        // Mode 0 is the automatic bounding box and 2 the manual one. The push out of other enemies
        // depends on it, so this test switches it off and the next one switches it on.
        CallBuiltin("sprite_set_bbox_mode", kBoxSprite, 0);
        SetVariable(IdOf(m_walker), var::direction, 0);
        EXPECT_EQ(RunAs(m_walker, scr_enemy_glide_enemy).real(), c.glides) << c.what;
        EXPECT_DOUBLE_EQ(Direction(), c.direction) << c.what;
        EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::x).real(), 200)
            << c.what << ": no push without a manual box";
        for (CInstance* enemy : placed)
            CallBuiltin("instance_destroy", IdOf(enemy));
        // Runs a full step after the destruction before the next case places its enemies, then
        // sets the delta again so that the next probe is 7 px long too.
        Step();
        SetGlobal(var::delta, 1.75);
    }
}

TEST_F(EnemySteeringTest, ABoxedInEnemyWithAManualBoxIsPushedOutOfTheEnemyItStandsIn) {
    for (const auto& [x, y] : {std::pair{207.0, 200.0}, {205.0, 195.0}, {200.0, 207.0}, {200.0, 193.0}})
        EnemyAt(x, y, 1);
    CallBuiltin("sprite_set_bbox_mode", kBoxSprite, 2);
    EXPECT_EQ(RunAs(m_walker, scr_enemy_glide_enemy).real(), 0);
    // Only the length of the push is measured, so the test leaves open which way it goes. The
    // glide still returns 0, as a push is not a way found.
    const double moved =
        std::hypot(GetVariable(m_walker, var::x).real() - 200, GetVariable(m_walker, var::y).real() - 200);
    EXPECT_NEAR(moved, 2, 1e-9) << "the first push of 2 px is taken";
}

TEST_F(EnemySteeringTest, OnlyAnEnemyThatIsNotSolidForThePlayerTurnsAwayFromIt) {
    CInstance* player = PlayerAt(207, 200);
    // Gives the player the same small box as the enemies, so it covers the probe ahead but not the
    // one at +45.
    SetVariable(IdOf(player), var::mask_index, kBoxSprite);
    EXPECT_EQ(RunAs(m_walker, scr_enemy_glide_enemy).real(), 1);
    EXPECT_DOUBLE_EQ(Direction(), 0) << "collide_with_player 1";
    SetVariable(IdOf(m_walker), var::collide_with_player, 0);
    EXPECT_EQ(RunAs(m_walker, scr_enemy_glide_enemy).real(), 1);
    EXPECT_DOUBLE_EQ(Direction(), 45);
}

TEST_F(EnemySteeringTest, TheGlideAlongWallsTurnsUpTo135DegreesAndNotOffScreen) {
    EXPECT_EQ(RunAs(m_walker, scr_enemy_glide_wall).real(), 1);
    EXPECT_DOUBLE_EQ(Direction(), 0) << "a free way";
    BlockPixels(208, 204, 211, 207); // the cell ahead's probe reaches and the one at +45 does not
    EXPECT_EQ(RunAs(m_walker, scr_enemy_glide_wall).real(), 1);
    EXPECT_DOUBLE_EQ(Direction(), 45) << "a wall ahead";
    // Without this reset the walker would still head along the free 45 degrees, and the off-screen
    // check would pass without a wall in its way.
    SetVariable(IdOf(m_walker), var::direction, 0);
    SetVariable(IdOf(m_walker), var::shadow_inview, 0);
    EXPECT_EQ(RunAs(m_walker, scr_enemy_glide_wall).real(), 1);
    EXPECT_DOUBLE_EQ(Direction(), 0) << "off screen";
    SetVariable(IdOf(m_walker), var::shadow_inview, 1);
    BlockPixels(150, 150, 250, 250);
    EXPECT_EQ(RunAs(m_walker, scr_enemy_glide_wall).real(), 0) << "walls all round";
    EXPECT_DOUBLE_EQ(Direction(), 0);
}

TEST_F(EnemySteeringTest, AnEnclosedEnemyMovesToTheNearestFreePlaceRightBeforeUpOnATie) {
    // At 32 px, right (232, 200) and up (200, 168) are both outside the block, while left (168,
    // 200) and down (200, 232) are still in it. That makes the tie which right wins.
    BlockPixels(160, 176, 227, 243);
    RunAs(m_walker, scr_enemy_adjust_location);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::x).real(), 232);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::y).real(), 200);
    // The offset is the move itself with its sign, 232 - 200 = 32.
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::visual_offset_x).real(), 32);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::visual_offset_y).real(), 0);
}

TEST_F(EnemySteeringTest, WithNoFreePlaceWithin256PixelsTheEnemyStays) {
    BlockPixels(0, 0, 1023, 1023);
    RunAs(m_walker, scr_enemy_adjust_location);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::x).real(), 200);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::y).real(), 200);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::visual_offset_x).real(), 0);
}

TEST_F(EnemySteeringTest, AFreeEnemyIsNotMoved) {
    RunAs(m_walker, scr_enemy_adjust_location);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::x).real(), 200);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::visual_offset_x).real(), 0);
}

/// The walker's home is (100, 200); its area is set so the walker stands at `share` of it.
class EnemyStrollTest : public EnemySteeringTest {
  protected:
    void SetArea(double share) {
        SetVariable(IdOf(m_walker), var::home_x, 100);
        SetVariable(IdOf(m_walker), var::home_y, 200);
        // The distance is measured by the engine's own function instead of taken as 100, so the
        // ratio of distance to radius comes out as `share`. A share of 0.5 makes the radius twice
        // the distance; 0 is not allowed, as it divides.
        SetVariable(IdOf(m_walker), var::go_home_distance, Distance_ToPoint(m_walker, 100, 200) / share);
    }
    void Stroll(double act, bool goingHome) {
        SetVariable(IdOf(m_walker), var::current_act, act);
        SetVariable(IdOf(m_walker), var::going_home, goingHome ? 1 : 0);
        // -7 is a marker no stroll sets: finding it afterwards proves that the timer was not
        // touched, as opposed to being set to 30 or 90.
        SetVariable(IdOf(m_walker), var::idle_timer, -7);
        RunAs(m_walker, scr_enemy_stroll);
    }
};

TEST_F(EnemyStrollTest, APatrollingEnemyOnlyWalks) {
    SetVariable(IdOf(m_walker), var::patrolling_path, 3);
    Stroll(0, false);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::current_act).real(), 1);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::idle_timer).real(), -7);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::going_home).real(), 0);
}

TEST_F(EnemyStrollTest, WithinItsAreaAStandingEnemyWalksAndAWalkingOneRestsOrWalksOn) {
    SetArea(0.5);
    Stroll(0, false);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::current_act).real(), 1);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::idle_timer).real(), 30);
    Stroll(1, false);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::idle_timer).real(), 90);
    // Whether it rests or walks on is left to chance, so both acts are accepted; the timer of 90
    // is the same for either.
    const double act = GetVariable(m_walker, var::current_act).real();
    EXPECT_TRUE(act == 0 || act == 1);
}

TEST_F(EnemyStrollTest, AtTheEdgeOfItsAreaItGoesHomeAndStopsAtHalfTheRadius) {
    SetArea(1);
    Stroll(0, false);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::going_home).real(), 1);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::idle_timer).real(), 30);
    EXPECT_DOUBLE_EQ(Direction(), 180);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::current_act).real(), 1);
    // The walker stays put and the area grows around it, which looks to the script like coming
    // closer to home. Both limits are inclusive: exactly 1 sends it home and exactly 0.5 ends the
    // way.
    SetArea(0.6);
    Stroll(1, true);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::going_home).real(), 1) << "farther than half: walks on";
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::idle_timer).real(), -7);
    SetArea(0.5);
    Stroll(1, true);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::going_home).real(), 0);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::idle_timer).real(), 30);
    EXPECT_DOUBLE_EQ(GetVariable(m_walker, var::current_act).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
