/*
 * Checks where emitters place particles, how many they make, and how emitter slots and bad indices
 * are handled. Each test sets a region, bursts or streams into the fixture's system through the
 * built-ins, and reads the particles back by index. The fixture seeds the generator, so the random
 * placements repeat from run to run.
 */
#include <cmath>

#include "engine/physics/particles/particle_emitter.h"
#include "tests/engine/physics/particles/particle_fixture.h"

namespace vornak::test {
namespace {

class ParticleEmitterTest : public ParticleTest {
  protected:
    // These initialisers run after the base constructor has registered the built-ins, and in order
    // of declaration: emitter needs system to exist already, so keep it below.
    int32_t system = CallInt("part_system_create");
    int32_t type = CallInt("part_type_create");
    int32_t emitter = CallInt("part_emitter_create", {system});
};

TEST_F(ParticleEmitterTest, ALineEmitterPlacesEveryParticleOnTheDiagonal) {
    for (int32_t distribution : {kDistributionLinear, kDistributionGaussian, kDistributionInverseGaussian}) {
        // Without this the 50 particles of the previous distribution would remain, and both the
        // count and the indices would be off.
        Call("part_particles_clear", {system});
        Call("part_emitter_region", {system, emitter, 10, 30, 100, 140, kEmitterLine, distribution});
        Call("part_emitter_burst", {system, emitter, type, 50});
        ASSERT_EQ(Count(system), 50);
        for (int32_t i = 0; i < 50; ++i) {
            const Particle& p = At(system, i);
            // The region runs from x 10 to 30 and y 100 to 140. A point on the diagonal is equally
            // far along both, so x = 20 goes with y = 120: 10 / 20 = 20 / 40.
            EXPECT_NEAR((p.y - 100) / 40, (p.x - 10) / 20, 1e-5) << distribution;
        }
    }
}

TEST_F(ParticleEmitterTest, ShapesKeepTheirParticlesInside) {
    struct Case {
        int32_t shape;
        float (*distance)(float, float);
    };
    for (const Case c :
         {Case{kEmitterEllipse, [](float u, float v) { return std::hypot(u, v) * 2; }},
          Case{kEmitterDiamond, [](float u, float v) { return std::fabs(u) + std::fabs(v); }}}) {
        Call("part_particles_clear", {system});
        Call("part_emitter_region", {system, emitter, 0, 100, 0, 100, c.shape, kDistributionLinear});
        Call("part_emitter_burst", {system, emitter, type, 200});
        for (int32_t i = 0; i < 200; ++i) {
            const Particle& p = At(system, i);
            // Positions from 0 to 100 become offsets of -0.5 to 0.5 from the centre. For the
            // ellipse the rim then measures 1 and a corner of the region about 1.41; the small
            // margin allows for float rounding.
            EXPECT_LE(c.distance(p.x / 100 - 0.5f, p.y / 100 - 0.5f), 1.0f + 1e-5f) << c.shape;
        }
    }
}

TEST_F(ParticleEmitterTest, ANegativeBurstMakesOneParticleAboutOnceInThatManyCalls) {
    constexpr int kCalls = 4000;
    for (int i = 0; i < kCalls; ++i)
        Call("part_emitter_burst", {system, emitter, type, -4});
    // A count of -4 gives each call a chance of one in four, so about 1000 particles are expected,
    // and 200 either way is allowed.
    EXPECT_NEAR(Count(system), kCalls / 4, kCalls / 20);
}

TEST_F(ParticleEmitterTest, APointRegionStillDrawsThePositions) {
    Call("part_emitter_region", {system, emitter, 7, 7, 9, 9, kEmitterRectangle, kDistributionLinear});
    Random_SetSeed(5);
    Call("part_emitter_burst", {system, emitter, type, 3});
    // The next number shows how far the burst advanced the generator. Skipping the draws for an
    // empty region would leave the particles in place but change every random result that follows.
    const uint32_t afterBurst = Random_Next32();
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(At(system, i).x, 7);
        EXPECT_EQ(At(system, i).y, 9);
    }
    // Each particle: two position draws and its wiggle phase.
    Random_SetSeed(5);
    for (int i = 0; i < 9; ++i)
        (void)Random_Next32();
    EXPECT_EQ(Random_Next32(), afterBurst);
}

TEST_F(ParticleEmitterTest, ADestroyedEmitterSlotIsHandedOutAgain) {
    const int32_t second = CallInt("part_emitter_create", {system});
    EXPECT_EQ(Particle_LiveEmitters(), 2);
    Call("part_emitter_destroy", {system, emitter});
    EXPECT_EQ(Call("part_emitter_exists", {system, emitter}).real(), 0);
    // The freed index is reused before the list grows, so an old emitter index can come to name a
    // new emitter.
    EXPECT_EQ(CallInt("part_emitter_create", {system}), emitter);
    EXPECT_EQ(Call("part_emitter_exists", {system, second}).real(), 1);
    Call("part_emitter_destroy_all", {system});
    EXPECT_EQ(Particle_LiveEmitters(), 0);
    EXPECT_EQ(CallInt("part_emitter_create", {-3}), -1);
}

TEST_F(ParticleEmitterTest, StreamsEmitEveryUpdateAndReportBadIndices) {
    // A life of 100 steps keeps particles from dying during the two updates, so 2 x 3 = 6 remain.
    Call("part_type_life", {type, 100, 100});
    Call("part_emitter_region", {system, emitter, 0, 10, 0, 10, kEmitterRectangle, kDistributionLinear});
    Call("part_emitter_stream", {system, emitter, type, 3});
    Call("part_system_update", {system});
    Call("part_system_update", {system});
    EXPECT_EQ(Count(system), 6);
    testing::internal::CaptureStdout();
    Call("part_emitter_stream", {system + 5, 0, type, 1});
    Call("part_emitter_stream", {system, 9, type, 1});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "part_emitter_stream :: particle system does not exist!\n"
              "part_emitter_stream :: specified emitter does not exist\n");
}

TEST_F(ParticleEmitterTest, CreatingWithBadIndicesReportsAndMakesNothing) {
    testing::internal::CaptureStdout();
    Call("part_particles_create", {system + 1, 0, 0, type, 1});
    // The colour variant reports under the plain name, hence the same prefix on both expected
    // lines.
    Call("part_particles_create_colour", {system, 0, 0, type + 1, 0xFF, 1});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "part_particles_create :: particle system does not exist!\n"
              "part_particles_create :: particle type does not exist!\n");
    EXPECT_EQ(Count(system), 0);
    EXPECT_EQ(Count(system + 1), 0);
}

} // namespace
} // namespace vornak::test
