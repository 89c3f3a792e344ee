/*
 * Checks the blood particles and the stains they leave, from a single step up to the frequencies
 * over thousands of particles. The tests create an instance, call its step handler directly
 * through StepAt, with a delta where it matters, and read its variables and the queued draws.
 * Chances are checked by counting outcomes and comparing them with a chi-square limit. Because the
 * handlers are called by hand, the tests do themselves what the step pass would do, such as
 * setting the previous position or letting go of destroyed instances.
 */
#include <cmath>

#include "tests/game/effects/effects_test.h"

namespace vornak::game::testing {
namespace {

class BloodSprayTest : public EffectsTest {
  protected:
    static CInstance* Particle(double x = 500, double y = 500) {
        return Create(obj::obj_blood_particle, x, y);
    }
    static CInstance* NewestStain() {
        const int32_t count = InstanceCount(obj::obj_blood_puddle);
        // The stain with the highest index is taken as the newest, and null means that there is
        // none.
        return count == 0 ? nullptr : Instance_Find(nullptr, nullptr, obj::obj_blood_puddle, count - 1);
    }
    static void ClearStains() { CallBuiltin("instance_destroy", obj::obj_blood_puddle); }
};

/// The chi-square of `hits` in `trials` against the chance `p`, one degree of freedom.
double ChiSquare(double hits, double trials, double p) {
    const double expected = trials * p;
    // The two terms are for the hits and the misses, which deviate from their expectations by the
    // same amount. With 3400 hits in 10000 trials and p = 1/3, the deviation is about 66.7 and the
    // sum is 1.33 + 0.67 = 2.0, well under the limit. The chance must lie strictly between 0 and 1
    // and trials above 0, or a divisor becomes 0.
    return std::pow(hits - expected, 2) / expected + std::pow(hits - expected, 2) / (trials - expected);
}
/// The 1% point of the chi-square distribution with one degree of freedom.
constexpr double kChiSquare1Percent = 6.635;

TEST_F(BloodSprayTest, ANewParticleStartsOffsetByItsFirstSpeeds) {
    CInstance* particle = Particle(100, 100);
    const int32_t id = IdOf(particle);
    // The speeds are random, so the expected place is computed from the values that the particle
    // drew: four steps sideways and two up or down.
    EXPECT_EQ(GetVariable(id, var::x).real(), 100 + GetVariable(id, var::h_speed).real() * 4);
    EXPECT_EQ(GetVariable(id, var::y).real(), 100 + GetVariable(id, var::v_speed).real() * 2);
    EXPECT_EQ(GetVariable(id, var::v_gravity).real(), 0.1);
    EXPECT_EQ(GetVariable(id, var::image_speed).real(), 0);
}

TEST_F(BloodSprayTest, AOneFrameParticleDrawsOnceAndEndsInItsSecondStep) {
    CInstance* particle = Particle();
    const int32_t id = IdOf(particle);
    // With a single frame the animation is over after one step, which makes the particle's life as
    // short as possible.
    SetVariable(id, var::sprite_index, kOneFrameSprite);
    ClearDraws();
    StepAt(obj_blood_particle_Step_0, particle);
    EXPECT_TRUE(Alive(id));
    EXPECT_EQ(QueuedDraws(), 1);
    // The particle is sorted by a point 16 pixels below its own position.
    EXPECT_EQ(OnlyDrawKey(), GetVariable(id, var::y).real() + 16);
    ClearDraws();
    StepAt(obj_blood_particle_Step_0, particle);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ(QueuedDraws(), 0);
}

TEST_F(BloodSprayTest, AtAQuarterDeltaAParticleMovesAndFallsAQuarterAStep) {
    CInstance* particle = Particle();
    const int32_t id = IdOf(particle);
    // Fixed speeds replace the random ones to make the expected values exact.
    SetVariable(id, var::h_speed, 4);
    SetVariable(id, var::v_speed, -2);
    SetVariable(id, var::v_gravity, 0.2);
    const double x = GetVariable(id, var::x).real(), y = GetVariable(id, var::y).real(),
                 frame = GetVariable(id, var::image_index).real();
    SetVariable(id, var::xprevious, x); // as the step pass does before the step events
    SetVariable(id, var::yprevious, y);
    StepAt(obj_blood_particle_Step_0, particle, 0.25);
    EXPECT_FLOAT_EQ(GetVariable(id, var::x).real(), x + 1);
    // The move uses the speed from before gravity: -2 * 0.25 = -0.5. Only then does the speed gain
    // 0.2 * 0.25 = 0.05, and gravity itself grows by 0.0125.
    EXPECT_FLOAT_EQ(GetVariable(id, var::y).real(), y - 0.5);
    EXPECT_DOUBLE_EQ(GetVariable(id, var::v_speed).real(), -2 + 0.05);
    EXPECT_DOUBLE_EQ(GetVariable(id, var::v_gravity).real(), 0.2 + 0.0125);
    EXPECT_FLOAT_EQ(GetVariable(id, var::image_index).real(),
                    frame + GetVariable(id, var::img_speed).real() * 0.25);
    // The angle points from the new position to the previous one, which is why xprevious and
    // yprevious had to be set by hand.
    EXPECT_FLOAT_EQ(GetVariable(id, var::image_angle).real(),
                    CallBuiltin("point_direction", x + 1, y - 0.5, x, y).real())
        << "turned back along its path";
}

// Over many particles, one in three leaves a stain when it ends and one flying step in six
// drips; drips are small, end stains keep their own size; both lie 4 pixels below the particle
// and take its angle.
TEST_F(BloodSprayTest, EndStainsComeOneTimeInThreeAndDripsOneStepInSix) {
    constexpr int kParticles = 10000;
    double ends = 0, drips = 0, flying = 0;
    for (int i = 0; i < kParticles; ++i) {
        CInstance* particle = Particle();
        const int32_t id = IdOf(particle);
        while (Alive(id)) {
            // The count from before the step is needed to tell whether this step left a stain.
            const double stains = InstanceCount(obj::obj_blood_puddle);
            StepAt(obj_blood_particle_Step_0, particle);
            CInstance* stain = InstanceCount(obj::obj_blood_puddle) > stains ? NewestStain() : nullptr;
            // Whether the particle outlived the step decides what a new stain is: a drip if it
            // did, an end stain if it did not.
            const bool flew = Alive(id);
            flying += flew ? 1 : 0;
            if (stain == nullptr) continue;
            const double size = GetVariable(stain, var::full_size).real();
            if (flew) {
                drips += 1;
                // The sizes meet at 0.3: drips reach at most that, and end stains start there and
                // stay below 0.5.
                ASSERT_LE(size, 0.3);
                ASSERT_FLOAT_EQ(GetVariable(stain, var::x).real(), GetVariable(id, var::x).real());
                ASSERT_FLOAT_EQ(GetVariable(stain, var::y).real(), GetVariable(id, var::y).real() + 4);
                ASSERT_FLOAT_EQ(GetVariable(stain, var::image_angle).real(),
                                GetVariable(id, var::image_angle).real());
            } else {
                ends += 1;
                ASSERT_GE(size, 0.3);
                ASSERT_LT(size, 0.5);
            }
        }
        // Clearing after each particle keeps the stains and the queued draws from piling up over
        // 10000 rounds.
        ClearStains();
        ClearDraws();
        if (i % 100 == 0) Step(); // the step pass lets go of the destroyed instances
    }
    // About 3333 end stains are expected. The trials for the drips are the steps survived and not
    // the particles, since a particle can drip on each of them. At the 1% point, a right chance
    // still exceeds the limit in about one of a hundred random sequences.
    EXPECT_LT(ChiSquare(ends, kParticles, 1.0 / 3), kChiSquare1Percent) << ends;
    EXPECT_LT(ChiSquare(drips, flying, 1.0 / 6), kChiSquare1Percent) << drips << " of " << flying;
}

TEST_F(BloodSprayTest, AStainIsBornAtItsSizeAsksToBePaintedAndDrawsUnderEverything) {
    // The flag is cleared first, so finding it set later shows that the new stain asked for the
    // repaint.
    SetVariable(BloodHandler(), var::update_drawables, 0);
    CInstance* stain = Create(obj::obj_blood_puddle, 40, 50);
    const int32_t id = IdOf(stain);
    const double size = GetVariable(id, var::full_size).real();
    EXPECT_GE(size, 0.3);
    EXPECT_LT(size, 0.5);
    EXPECT_FLOAT_EQ(GetVariable(id, var::image_xscale).real(), size);
    EXPECT_EQ(GetVariable(id, var::scale).real(), size);
    EXPECT_EQ(GetVariable(id, var::full_scale).real(), size);
    EXPECT_TRUE(GetVariable(BloodHandler(), var::update_drawables));
    ClearDraws();
    StepAt(obj_blood_puddle_Step_0, stain);
    // The key 0 sorts the stain before things drawn by their y position.
    EXPECT_EQ(OnlyDrawKey(), 0);
    EXPECT_FLOAT_EQ(GetVariable(id, var::image_xscale).real(), size) << "it does not grow";
    // A stain made smaller than its full size grows back: half a step adds 0.05, which takes it
    // from size - 0.2 to size - 0.15.
    SetVariable(id, var::image_xscale, size - 0.2);
    SetVariable(id, var::image_yscale, size - 0.2);
    StepAt(obj_blood_puddle_Step_0, stain, 0.5);
    EXPECT_FLOAT_EQ(GetVariable(id, var::image_xscale).real(), size - 0.15);
}

} // namespace
} // namespace vornak::game::testing
