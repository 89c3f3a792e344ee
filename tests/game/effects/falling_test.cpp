/*
 * Checks the falling particles: blood drops, which end at their first touch of the ground and
 * leave a puddle, and debris, which bounces, loses speed and shrinks away. The tests create a
 * piece, override height and speeds where the result must not depend on random create values, and
 * run its step event by hand. To force a touch in a single step they put the piece at or near the
 * ground with a downward z_speed. A piece can destroy itself in any step, so ids are taken
 * beforehand and checked before variables are read.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "tests/game/effects/effects_test.h"

namespace vornak::game::testing {
namespace {

class FallingParticlesTest : public EffectsTest {
  protected:
    static CInstance* Drop(double x = 500, double y = 500) {
        return Create(obj::obj_blood_drop_particle, x, y);
    }
    static CInstance* Debris(double x = 500, double y = 500) {
        return Create(obj::obj_debris_particle, x, y);
    }
    /// Steps `instance` until it is gone, at most `cap` steps; the steps it took.
    static int StepsToEnd(void (*step)(CInstance*, CInstance*), CInstance* instance, int cap) {
        // The id is taken first, because the instance may be gone after any step. A result equal
        // to the cap can mean that the piece ended on the last step or that it still lives, so a
        // caller that must know compares with less than the cap or asks Alive.
        const int32_t id = IdOf(instance);
        int steps = 0;
        while (Alive(id) && steps < cap) {
            StepAt(step, instance);
            ++steps;
        }
        return steps;
    }
};

TEST_F(FallingParticlesTest, ADropWithItsCreateValuesLandsOnItsFifthToTenthStepAndLeavesAStain) {
    int earliest = 1000, latest = 0;
    // The create values are random, so 300 drops are tried and only the extremes are kept. A drop
    // that never landed would count as 50 steps and break the upper limit of 10.
    for (int i = 0; i < 300; ++i) {
        const double stains = InstanceCount(obj::obj_blood_puddle);
        const int steps = StepsToEnd(obj_blood_drop_particle_Step_0, Drop(), 50);
        earliest = std::min(earliest, steps);
        latest = std::max(latest, steps);
        EXPECT_EQ(InstanceCount(obj::obj_blood_puddle), stains + 1);
    }
    EXPECT_GE(earliest, 5);
    EXPECT_LE(latest, 10);
}

TEST_F(FallingParticlesTest, TheLandingHandsOverScaleAndHatchesTheEnemyBesideThePuddle) {
    CInstance* drop = Drop(300, 400);
    const int32_t id = IdOf(drop);
    SetVariable(id, var::puddle_scale, 0.5);
    SetVariable(id, var::enemy_object, kFixtureEnemy);
    // From 0.1 a fall of 1 passes the ground within this one step.
    SetVariable(id, var::z, 0.1);
    SetVariable(id, var::z_speed, -1);
    SetVariable(id, var::h_speed, 0);
    SetVariable(id, var::v_speed, 0);
    StepAt(obj_blood_drop_particle_Step_0, drop);
    ASSERT_FALSE(Alive(id));
    const CInstance* puddle = FirstOf(obj::obj_blood_puddle);
    const CInstance* enemy = FirstOf(kFixtureEnemy);
    ASSERT_NE(puddle, nullptr);
    ASSERT_NE(enemy, nullptr);
    // The puddle's full size is read back instead of assumed, and the drop's puddle_scale of 0.5
    // must have halved both scales relative to it.
    const double size = GetVariable(puddle, var::full_size).real();
    EXPECT_DOUBLE_EQ(GetVariable(puddle, var::scale).real(), size * 0.5);
    EXPECT_DOUBLE_EQ(GetVariable(puddle, var::full_scale).real(), size * 0.5);
    for (const CInstance* made : {puddle, enemy}) {
        EXPECT_EQ(GetVariable(made, var::x).real(), 300);
        // Both are made 4 pixels below the drop, at 400 + 4.
        EXPECT_EQ(GetVariable(made, var::y).real(), 404);
    }
    EXPECT_EQ(CallBuiltin("layer_get_name", enemy->layerId).text(), "Enemy_instances");
}

TEST_F(FallingParticlesTest, WithoutAMultiplierTheLandingLeavesThePuddlesDurationAlone) {
    // The blood puddle has no duration: touching it would be a runtime error.
    CInstance* drop = Drop();
    SetVariable(drop, var::z, 0);
    SetVariable(drop, var::z_speed, -1);
    StepAt(obj_blood_drop_particle_Step_0, drop);
    ASSERT_EQ(InstanceCount(obj::obj_blood_puddle), 1);
    EXPECT_NE(GetVariable(FirstOf(obj::obj_blood_puddle), var::duration).kind(),
              static_cast<uint32_t>(KIND_NUMBER));
}

TEST_F(FallingParticlesTest, DropsAtTheSameHeightAreDrawnInTheOrderOfTheirX) {
    std::vector<double> keys;
    for (const double x : {100.0, 300.0}) {
        CInstance* drop = Drop(x, 200);
        const int32_t id = IdOf(drop);
        SetVariable(id, var::h_speed, 0);
        SetVariable(id, var::v_speed, 0);
        // Moving upward keeps the drop in the air, so it is drawn and its height can still be read
        // after the step.
        SetVariable(id, var::z_speed, 2);
        // Emptying the queue first makes the drop's request the only one, which OnlyDrawKey relies
        // on.
        ClearDraws();
        StepAt(obj_blood_drop_particle_Step_0, drop);
        keys.push_back(OnlyDrawKey());
        // At y 200 an x of 100 adds about 0.49 and an x of 300 about 1.46, so x orders drops of
        // equal y and height. The height is the one after the step.
        EXPECT_DOUBLE_EQ(keys.back(), 200 + x / 204.8 + GetVariable(id, var::z).real());
    }
    EXPECT_LT(keys[0], keys[1]);
}

TEST_F(FallingParticlesTest, DebrisLosesHalfItsSpinAtEachTouchAndShrinksFromTheThird) {
    CInstance* piece = Debris();
    const int32_t id = IdOf(piece);
    std::vector<double> spins;
    std::vector<double> scales;
    // A touch is noticed by the change of the spin. The loop ends at the fourth touch or when the
    // piece is gone, whichever comes first.
    for (int i = 0; i < 400 && spins.size() < 4 && Alive(id); ++i) {
        const double spin = GetVariable(id, var::rotation_speed).real();
        StepAt(obj_debris_particle_Step_0, piece);
        if (Alive(id) && GetVariable(id, var::rotation_speed).real() != spin) {
            spins.push_back(GetVariable(id, var::rotation_speed).real());
            scales.push_back(GetVariable(id, var::scale).real());
        }
    }
    ASSERT_GE(spins.size(), 3u);
    // The values are those after each touch, so the piece began with a spin of 20. The scale is
    // still 1 after the second touch and first drops to 0.9 with the third.
    EXPECT_EQ(spins[0], 10);
    EXPECT_EQ(spins[1], 5);
    EXPECT_EQ(spins[2], 2.5);
    EXPECT_EQ(scales[1], 1);
    EXPECT_DOUBLE_EQ(scales[2], 0.9);
    EXPECT_LE(StepsToEnd(obj_debris_particle_Step_0, piece, 2000), 2000);
    EXPECT_FALSE(Alive(id)) << "it shrinks away";
}

TEST_F(FallingParticlesTest, AStiffPieceStopsDeadAndABouncyOneStillEnds) {
    CInstance* stiff = Debris();
    // A factor of 0 takes all speed at once, and the piece then starts to shrink without waiting
    // for a third touch.
    SetVariable(stiff, var::bounce_speed_multiplier, 0);
    SetVariable(stiff, var::z, -0.5);
    SetVariable(stiff, var::z_speed, -2);
    StepAt(obj_debris_particle_Step_0, stiff);
    EXPECT_EQ(GetVariable(stiff, var::h_speed).real(), 0);
    EXPECT_EQ(GetVariable(stiff, var::z_speed).real(), 0);
    EXPECT_DOUBLE_EQ(GetVariable(stiff, var::scale).real(), 0.9) << "shrinking at its first touch";

    CInstance* bouncy = Debris();
    SetVariable(bouncy, var::bounce_speed_multiplier, 1.2);
    // A factor of 1.2 applied as given would add speed at every bounce. Less than 200 means that
    // the piece ended before the cap.
    EXPECT_LT(StepsToEnd(obj_debris_particle_Step_0, bouncy, 200), 200);
    CInstance* slow = Debris();
    SetVariable(slow, var::bounce_speed_multiplier, 1.2);
    // The delta is set once and the event called directly, because StepAt would set it back to 1
    // by default. 400 steps of 0.5 add up to the same 200.
    SetGlobal(var::delta, 0.5);
    const int32_t id = IdOf(slow);
    for (int i = 0; i < 400 && Alive(id); ++i)
        obj_debris_particle_Step_0(slow, slow);
    EXPECT_FALSE(Alive(id)) << "within 200 steps of delta 1 at 60 steps a second too";
}

// Any factor below 1 in size scales the speeds and the spin as given; one of 1 or more, which would
// keep a spinning piece bouncing for ever, scales them as the piece's own 0.5.
TEST_F(FallingParticlesTest, OnlyABounceFactorOfOneOrMoreInSizeIsTakenAsTheDefault) {
    // Each pair holds the factor given and the factor applied. 0.9 turns an h_speed of 4 into 3.6
    // and -0.9 turns it into -3.6, while 1.2 and -1 both fall back to 0.5 and give 2.
    for (const auto& [factor, kept] : {std::pair{0.9, 0.9}, std::pair{-0.9, -0.9}, std::pair{0.6, 0.6},
                                       std::pair{1.0, 0.5}, std::pair{1.2, 0.5}, std::pair{-1.0, 0.5}}) {
        SCOPED_TRACE(factor);
        CInstance* piece = Debris();
        SetVariable(piece, var::bounce_speed_multiplier, factor);
        // Starting below the ground and falling makes the single step a touch in every case.
        SetVariable(piece, var::z, -0.5);
        SetVariable(piece, var::z_speed, -2);
        SetVariable(piece, var::h_speed, 4);
        SetVariable(piece, var::rotation_speed, 40);
        StepAt(obj_debris_particle_Step_0, piece);
        EXPECT_DOUBLE_EQ(GetVariable(piece, var::h_speed).real(), 4 * kept);
        EXPECT_DOUBLE_EQ(GetVariable(piece, var::rotation_speed).real(), 40 * kept);
    }
}

TEST_F(FallingParticlesTest, ALandingPlaysASplashAndOnlyAStrongBounceAKnock) {
    // The second argument of audio_play_sound_on is the sound; the first is the emitter.
    const auto soundOf = [](const RecordedCall& call) { return call.Numbers()[1]; };
    CallRecorder sounds{"audio_play_sound_on"};
    CInstance* drop = Drop();
    SetVariable(drop, var::z, 0);
    SetVariable(drop, var::z_speed, -1);
    StepAt(obj_blood_drop_particle_Step_0, drop);
    ASSERT_EQ(sounds.Calls().size(), 1u);
    EXPECT_GE(soundOf(sounds.Calls()[0]), 350);
    EXPECT_LE(soundOf(sounds.Calls()[0]), 354);

    // A fall of 6 rises again at 3.375 and knocks, one of 1 rises at only 0.875 and stays silent.
    for (const auto& [fall, knocks] : {std::pair{-6.0, 1u}, std::pair{-1.0, 0u}}) {
        sounds.Clear();
        CInstance* piece = Debris();
        SetVariable(piece, var::z, 0);
        SetVariable(piece, var::z_speed, fall);
        StepAt(obj_debris_particle_Step_0, piece);
        ASSERT_EQ(sounds.Calls().size(), knocks) << "rising again at " << -(fall - 0.75) * 0.5;
        // The silent case has no recorded call to look at.
        if (knocks == 0) continue;
        EXPECT_GE(soundOf(sounds.Calls()[0]), 84);
        EXPECT_LE(soundOf(sounds.Calls()[0]), 87);
    }
}

} // namespace
} // namespace vornak::game::testing
