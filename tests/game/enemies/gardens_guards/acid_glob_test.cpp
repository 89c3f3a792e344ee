/*
 * Follows the guard's acid glob from creation to the end of its splash by calling its Step event
 * directly. A step turns the glob towards the player if it seeks, moves it, and then looks for a
 * reason to burst: the player, a wall, a blow or the edge of the room. A burst shows as the change
 * from kFlight to kSplash, after which the glob stays where it is and only animates. Where no
 * delta is set it is 0.5, so the first move is 14 * 0.5 = 7 px.
 */
#include <cmath>
#include <string>

#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

constexpr int32_t kFlight = spr::spr_1244;
constexpr int32_t kSplash = spr::spr_1245;

class AcidGlobTest : public EnemyTest {
  protected:
    /// A glob as its shooter makes one, then given its heading.
    int32_t GlobAt(double x, double y, double direction) {
        m_instance = Instance_CreateDepth(obj::obj_enemy_greyguard_projectile, static_cast<float>(x),
                                          static_cast<float>(y), 0);
        m_glob = IdOf(m_instance);
        // Comes after the creation, so it replaces any heading the Create event gave.
        SetVariable(m_glob, var::direction, direction);
        return m_glob;
    }
    /// One step of the glob's own Step event at the `delta` set.
    void StepGlob() const { obj_enemy_greyguard_projectile_Step_0(m_instance, m_instance); }

    CInstance* m_instance = nullptr;
    int32_t m_glob = 0;
};

TEST_F(AcidGlobTest, ItSlowsFromFourteenTowardsFiveAndWithoutSeekingFliesStraight) {
    PlayerAt(300, 900);
    SetGlobal(var::delta, 1);
    GlobAt(100, 300, 0);
    // A glob seeks unless told otherwise, and the player below would bend its way.
    SetVariable(m_glob, var::seeking, 0);
    double x = 100;
    for (int n = 0; n < 6; ++n) {
        // Read before the step, since the glob moves with the old speed and slows afterwards. At
        // delta 1 it moves 14 px first, then 11.3: the excess over 5 shrinks from 9 to 9 * 0.7 =
        // 6.3.
        x += GetVariable(m_glob, var::my_speed).real();
        StepGlob();
        EXPECT_NEAR(GetVariable(m_glob, var::my_speed).real(), 5 + 9 * std::pow(0.7, n + 1), 1e-9);
        EXPECT_NEAR(GetVariable(m_glob, var::x).real(), x, 1e-3);
        EXPECT_EQ(GetVariable(m_glob, var::direction).real(), 0);
        EXPECT_EQ(GetVariable(m_glob, var::y).real(), 300);
    }
    EXPECT_EQ(GetVariable(m_glob, var::sprite_index).real(), kFlight);
}

TEST_F(AcidGlobTest, SeekingTurnsAFifthLessThanAQuarterOfTheAngleEachStepWhateverTheDelta) {
    PlayerAt(300, 100); // straight up from the glob: 90 degrees
    for (const double delta : {0.5, 1.5}) {
        SCOPED_TRACE(delta);
        SetGlobal(var::delta, delta);
        GlobAt(300, 700, 0);
        StepGlob();
        // A step turns by 15 % of the angle left, 13.5 of 90 degrees, with either delta. The
        // distance does scale with delta, 7 or 21 px, and already follows the new heading, so the
        // turn precedes the move.
        EXPECT_NEAR(GetVariable(m_glob, var::direction).real(), 90 * 0.15, 1e-9);
        EXPECT_NEAR(GetVariable(m_glob, var::x).real(), 300 + 14 * delta * std::cos(13.5 * M_PI / 180), 1e-3);
        CallBuiltin("instance_destroy", m_glob);
    }
}

TEST_F(AcidGlobTest, TouchingThePlayerHurtsOnceForFifteenAndBurstsEvenWhenDodgedBlockedOrParried) {
    const struct {
        std::string what;
        int32_t variable;
        double value, hurt;
    } cases[] = {
        {"taken", var::dodging, 0, 15},
        {"dodged", var::dodging, 1, 0},
        {"blocked", var::block_state, 2, 0},
        {"parried", var::block_state, 3, 0},
    };
    // A dodge, block or parry spares the player but not the glob, which bursts in all four cases.
    // The second step overlaps the player still and must add no damage.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t player = IdOf(PlayerAt(300, 300));
        SetVariable(player, c.variable, c.value);
        SetVariable(player, var::image_xscale, 1);
        GlobAt(317, 300, 180); // one step of 7 px at delta 0.5 reaches the box's edge at 310
        StepGlob();
        EXPECT_EQ(GetVariable(m_glob, var::sprite_index).real(), kSplash) << "burst in the same step";
        EXPECT_EQ(GetVariable(player, var::damaged_amount).real(), c.hurt);
        StepGlob();
        EXPECT_EQ(GetVariable(player, var::damaged_amount).real(), c.hurt) << "hurt once";
        CallBuiltin("instance_destroy", player);
        CallBuiltin("instance_destroy", m_glob);
    }
}

TEST_F(AcidGlobTest, SpawnedInAWallItBurstsAfterOneMove) {
    PlayerAt(900, 900);
    // Block takes cell indices: 207 / 4 = 51 and 200 / 4 = 50. The wall cell thus spans x 204 to
    // 207 and holds the point where the first 7 px move ends.
    Block(var::collision_grid, 207 / 4, 200 / 4);
    GlobAt(200, 200, 0);
    SetVariable(m_glob, var::seeking, 0);
    StepGlob();
    EXPECT_EQ(GetVariable(m_glob, var::sprite_index).real(), kSplash);
    EXPECT_EQ(GetVariable(m_glob, var::x).real(), 207) << "it moved once";
}

TEST_F(AcidGlobTest, StruckInFlightItBurstsAtTheEndOfThatStepAndOnlyOnce) {
    PlayerAt(900, 900);
    GlobAt(200, 600, 0);
    SetVariable(m_glob, var::seeking, 0);
    SetVariable(m_glob, var::damaged, 1);
    StepGlob();
    EXPECT_EQ(GetVariable(m_glob, var::sprite_index).real(), kSplash);
    EXPECT_EQ(GetVariable(m_glob, var::image_index).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 1);
    const double x = GetVariable(m_glob, var::x).real();
    // Strikes the splash itself. The frame must go on from 0 to 0.25; a second burst would put it
    // back to 0 and leave another puddle.
    SetVariable(m_glob, var::damaged, 1);
    StepGlob();
    EXPECT_EQ(GetVariable(m_glob, var::image_index).real(), 0.25) << "no second burst";
    EXPECT_EQ(GetVariable(m_glob, var::x).real(), x) << "the splash does not move";
    EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 1);
}

TEST_F(AcidGlobTest, TheBurstLeavesASmallShortPoolOnlyWhenAcid) {
    PlayerAt(900, 900);
    for (const double acid : {1.0, 0.0}) {
        SCOPED_TRACE(acid);
        GlobAt(200, 600, 0);
        SetVariable(m_glob, var::acid, acid);
        SetVariable(m_glob, var::damaged, 1);
        // Counted anew in each round because the pool of the acid glob is still there when the one
        // without acid bursts.
        const int32_t before = InstanceCount(obj::obj_acid_blood_puddle);
        StepGlob();
        EXPECT_EQ(GetVariable(m_glob, var::sprite_index).real(), kSplash);
        EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), before + (acid > 0 ? 1 : 0));
        if (acid > 0) {
            // Index 0 is the new pool because the acid case runs first, when no other pool exists.
            // Its scale is drawn from a range, so only the limits are checked.
            const int32_t pool = CallBuiltin("instance_find", obj::obj_acid_blood_puddle, 0).int32();
            EXPECT_GE(GetVariable(pool, var::full_scale).real(), 0.35);
            EXPECT_LE(GetVariable(pool, var::full_scale).real(), 0.4);
            EXPECT_EQ(GetVariable(pool, var::duration).real(), 240);
        }
    }
}

TEST_F(AcidGlobTest, ItBurstsWhenItsGroundPointLeavesTheRoomAndGoesAfterItsSplash) {
    PlayerAt(500, 500);
    // The first move leads from 1020 to 1027, past the right edge of the room.
    GlobAt(1020, 40, 0);
    SetVariable(m_glob, var::seeking, 0);
    StepGlob();
    EXPECT_EQ(GetVariable(m_glob, var::sprite_index).real(), kSplash);
    int steps = 0;
    // The limit of 100 keeps a glob that never goes from hanging the test; the check of 20 steps
    // then fails instead. 5 frames / 0.25 make the 20.
    while (InstanceCount(obj::obj_enemy_greyguard_projectile) > 0 && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 20) << "frames 0 to 5 at 0.25 a step";
}

TEST_F(AcidGlobTest, WithNoPlayerItFliesStraightAndHitsNothing) {
    // Seeking stays on here, so the missing player alone keeps it straight. At no more than 7 px a
    // step it covers under 140 px and stays inside the room.
    GlobAt(200, 600, 30);
    for (int i = 0; i < 20; ++i)
        StepGlob();
    EXPECT_EQ(GetVariable(m_glob, var::direction).real(), 30);
    EXPECT_EQ(GetVariable(m_glob, var::sprite_index).real(), kFlight);
}

} // namespace
} // namespace vornak::game::testing
