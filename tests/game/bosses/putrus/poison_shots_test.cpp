/*
 * Steps poison shots, mortar shells and explosions by their own Step events and checks how they
 * move, whom they hurt and what they leave. A shot ends as a puddle when it hits or runs out of
 * speed, while a shell follows its height down to the ground and leaves a stain, a puddle and an
 * explosion. Puddles are compared as pairs of size and duration, which tell the endings apart.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/bosses/putrus/putrus_test.h"

namespace vornak::game::testing {
namespace {

class PoisonShotsTest : public PutrusAttackTest {
  protected:
    /// The puddles left, as (size, duration): a puddle is made at 0.75 to 1 of its full scale, and
    /// the sizes given to it, 0.4 and 0.6, give ranges apart.
    static std::vector<std::pair<double, double>> Puddles() {
        std::vector<std::pair<double, double>> puddles;
        const int32_t count = InstanceCount(obj::obj_poison_puddle);
        // The pairs keep the order of instance_find, and the test that expects two puddles
        // compares them in that order.
        for (int32_t i = 0; i < count; ++i) {
            const int32_t id = CallBuiltin("instance_find", obj::obj_poison_puddle, i).int32();
            const double full = GetVariable(id, var::full_scale).real();
            // The size is worked back from the full scale: 0.3 up to 0.4 means 0.4, and 0.45 up to
            // 0.6 means 0.6. A scale of 0.5 thus reads as 0.6, while 0.42 fits neither and stays
            // -1, which fails the comparison.
            double size = -1;
            for (const double given : {0.4, 0.6})
                if (full >= 0.75 * given && full < given) size = given;
            puddles.emplace_back(size, GetVariable(id, var::duration).real());
        }
        return puddles;
    }
    static int32_t Shot(double x, double y, double direction) {
        const int32_t shot = Make(obj::obj_poison_projectile, x, y);
        SetVariable(shot, var::direction, direction);
        return shot;
    }
    static void StepShot(int32_t shot, int count = 1) { StepOf(shot, obj_poison_projectile_Step_0, count); }
    static void StepMortar(int32_t shell, int count = 1) {
        StepOf(shell, obj_poison_mortar_projectile_Step_0, count);
    }
};

TEST_F(PoisonShotsTest, AShotLeftAtItsOwnSpeedSlidesNinetyNinePixelsAndBecomesALargePuddle) {
    const int32_t shot = Shot(100, 200, 0);
    // Ten steps cover 14 + 13 + ... + 5 = 95 pixels and leave a speed of 4. The eleventh moves the
    // last 4 pixels, and the speed of 3 that remains ends the shot.
    StepShot(shot, 10);
    ASSERT_TRUE(Exists(shot));
    StepShot(shot);
    EXPECT_FALSE(Exists(shot)) << "ended in its 11th step";
    ASSERT_EQ(InstanceCount(obj::obj_poison_puddle), 1);
    const int32_t puddle = CallBuiltin("instance_find", obj::obj_poison_puddle, 0).int32();
    EXPECT_NEAR(GetVariable(puddle, var::x).real(), 199, 1e-9) << "14 + 13 + ... + 4";
    EXPECT_EQ(Puddles(), (std::vector<std::pair<double, double>>{{0.6, 150}}));
}

TEST_F(PoisonShotsTest, AHitNotParriedEndsInASmallPuddleAndAParrySendsItBackSlower) {
    Player(130, 200);
    const int32_t landed = Shot(100, 200, 0);
    StepShot(landed);
    EXPECT_FALSE(Exists(landed));
    EXPECT_GT(PlayerHurt(), 0);
    EXPECT_EQ(Puddles(), (std::vector<std::pair<double, double>>{{0.4, 60}}));

    // The first shot has just hurt the player, so he is made ready again before the second one
    // arrives.
    Ready();
    Parries();
    const int32_t parried = Shot(100, 200, 0);
    StepShot(parried);
    ASSERT_TRUE(Exists(parried));
    const double turned = GetVariable(parried, var::direction).real();
    // Straight back is 180, and the parry may turn the shot up to 30 degrees to either side of it.
    EXPECT_GE(turned, 150);
    EXPECT_LE(turned, 210);
    // 14 * 0.8 = 11.2, less 1 for friction, leaves 10.2.
    EXPECT_NEAR(GetVariable(parried, var::spd).real(), 14 * 0.8 - 1, 1e-9)
        << "slowed to 0.8, then its friction";
    EXPECT_EQ(GetVariable(parried, var::hurt_timer).real(), 29);
    // With the block dropped and the player ready and standing on the shot, only its hurt timer
    // can prevent a hit. A hit would have ended the shot, as it did the first one, so its survival
    // proves there was none.
    SetVariable(IdOf(m_player), var::block_state, 0);
    Ready();
    Place(m_player, GetVariable(parried, var::x).real(), GetVariable(parried, var::y).real());
    StepShot(parried);
    EXPECT_TRUE(Exists(parried)) << "harmless for 30 steps after the contact";
}

TEST_F(PoisonShotsTest, AHitInTheStepItRunsOutOfSpeedLeavesBothPuddles) {
    Player(130, 200);
    const int32_t shot = Shot(100, 200, 0);
    // Friction takes 3.5 down to 2.5, below the 3 at which a shot has already ended, so the hit
    // and the end of the slide fall in one step.
    SetVariable(shot, var::spd, 3.5);
    StepShot(shot);
    EXPECT_EQ(Puddles(), (std::vector<std::pair<double, double>>{{0.4, 60}, {0.6, 150}}));
}

TEST_F(PoisonShotsTest, NoShotIsTakenForAnEnemyByThePlayersHits) {
    for (const int32_t object : {obj::obj_poison_projectile, obj::obj_poison_mortar_projectile}) {
        const int32_t made = Make(object, 100, 100);
        EXPECT_EQ(GetVariable(made, var::can_be_damaged).real(), 0) << object;
    }
}

TEST_F(PoisonShotsTest, TheMortarArcsToItsPeakAndLandsInItsFortyThirdStep) {
    const int32_t shell = Make(obj::obj_poison_mortar_projectile, 100, 100);
    SetVariable(shell, var::z, 30);
    SetVariable(shell, var::z_speed, 15);
    SetVariable(shell, var::h_speed, 2);
    SetVariable(shell, var::v_speed, 1);
    double peak = 0;
    int steps = 0;
    // The cap makes a shell that never lands fail the count instead of hanging the test.
    while (Exists(shell) && steps < 100) {
        StepMortar(shell);
        ++steps;
        if (Exists(shell)) peak = std::max(peak, GetVariable(shell, var::z).real());
    }
    EXPECT_EQ(steps, 43);
    // A speed that drops by 0.75 after each move gives both figures. The climb adds 15 + 14.25 +
    // ... + 0.75 = 157.5 to the starting 30, and the height is still 14.25 after step 42 but -2.25
    // after step 43.
    EXPECT_NEAR(peak, 187.5, 1e-9);
    ASSERT_EQ(InstanceCount(obj::obj_poison_explosion), 1);
    const int32_t blast = CallBuiltin("instance_find", obj::obj_poison_explosion, 0).int32();
    // The shell also moves in the step it lands, so all 43 steps count: x is 186 and y is 143.
    EXPECT_NEAR(GetVariable(blast, var::x).real(), 100 + 43 * 2, 1e-9);
    EXPECT_NEAR(GetVariable(blast, var::y).real(), 100 + 43 * 1, 1e-9);
}

TEST_F(PoisonShotsTest, TheMortarsShadowIsThreeQuartersBelowTwoHundredFiftyPixelsAndSmallerAbove) {
    // One height on each side of the limit: at 100 the formula gives 0.9 and is held to 0.75, at
    // 400 it gives 0.6.
    for (const double z : {100.0, 400.0}) {
        const int32_t shell = Make(obj::obj_poison_mortar_projectile, 100, 100);
        SetVariable(shell, var::z, z);
        // Without speed or gravity the shell keeps the height it was given, so the expected scale
        // and lift can be worked out from z.
        SetVariable(shell, var::z_speed, 0);
        SetVariable(shell, var::grav, 0);
        SetVariable(shell, var::scale, 0.6);
        SetVariable(shell, var::h_speed, 0);
        SetVariable(shell, var::v_speed, 0);
        const CallRecorder recorder({"ds_priority_add"});
        StepMortar(shell);
        const std::vector<RecordedCall> draws = recorder.CallsOf("ds_priority_add");
        ASSERT_EQ(draws.size(), 2u);
        // The shadow is queued first and the body second. In the queued array, entry 4 is the y, 5
        // the scale and 8 the colour.
        const Value shadow = draws[0].args[1], body = draws[1].args[1];
        EXPECT_EQ(draws[0].args[2].real(), 99) << "the shadow just underneath the body";
        EXPECT_NEAR(shadow.at(5).real(), std::min(0.75, 1 - z * 0.001), 1e-9) << z;
        EXPECT_EQ(shadow.at(8).real(), 0) << "black";
        EXPECT_EQ(body.at(4).real(), 100 - z) << "lifted by its height";
        EXPECT_NEAR(body.at(5).real(), 0.6, 1e-9) << "at its own scale";
        CallBuiltin("instance_destroy", shell);
    }
}

TEST_F(PoisonShotsTest, ALandingLeavesTheStainThePuddleAndTheExplosionInThatOrder) {
    const int32_t shell = Make(obj::obj_poison_mortar_projectile, 100, 100);
    // One step takes the height from 0.1 to below zero, so the shell lands at once.
    SetVariable(shell, var::z, 0.1);
    SetVariable(shell, var::z_speed, -1);
    const CallRecorder recorder({"instance_create_layer"});
    StepMortar(shell);
    std::vector<double> made;
    for (const RecordedCall& call : recorder.CallsOf("instance_create_layer"))
        made.push_back(call.args[3].real());
    ASSERT_GE(made.size(), 3u);
    EXPECT_EQ(made[0], obj::obj_blood_puddle);
    EXPECT_EQ(made[1], obj::obj_poison_puddle);
    // Only the last place is checked, so other things may be made between the puddle and the
    // explosion.
    EXPECT_EQ(made.back(), obj::obj_poison_explosion);
    EXPECT_EQ(Puddles(), (std::vector<std::pair<double, double>>{{0.6, 500}}));
}

TEST_F(PoisonShotsTest, TheBlastReachesABlockingOrRollingPlayerWithinThirtyPixelsInItsFirstStepOnly) {
    struct Case {
        const char* name;
        double distance;
        bool blocking, rolling, hurt;
    };
    // The pair 29 and 30 fixes the reach as strictly less than 30. The player at 30 neither blocks
    // nor rolls, so distance alone spares him.
    for (const Case& c :
         {Case{"blocking at 29", 29, true, false, true}, Case{"rolling at 29", 29, false, true, true},
          Case{"at 30", 30, false, false, false}}) {
        SCOPED_TRACE(c.name);
        const int32_t player = Player(200 + c.distance, 200);
        // The hurt, block and roll of the previous case are cleared before this case sets its own.
        SetVariable(player, var::damaged_amount, 0);
        SetVariable(player, var::block_state, 0);
        SetVariable(player, var::dodging, 0);
        Ready();
        if (c.blocking) Blocks();
        if (c.rolling) Rolls();
        const int32_t blast = Make(obj::obj_poison_explosion, 200, 200);
        StepOf(blast, obj_poison_explosion_Step_0);
        EXPECT_EQ(PlayerHurt() > 0, c.hurt);
        SetVariable(player, var::damaged_amount, 0);
        Ready();
        // The player now stands at the centre, ready to be hurt. In the third case the first step
        // hit nobody, so the blast is spent by its step and not by its hit.
        Place(m_player, 200, 200);
        StepOf(blast, obj_poison_explosion_Step_0);
        EXPECT_EQ(PlayerHurt(), 0) << "the first step only";
        CallBuiltin("instance_destroy", blast);
    }
}

} // namespace
} // namespace vornak::game::testing
