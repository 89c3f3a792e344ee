/*
 * Checks how particle types store their settings and how the values drawn from them come out.
 * Types are created and changed through the built-in functions by name, then read back either as
 * the stored CParticleType or from particles born of them. Where randomness is involved, a test
 * pins the ranges so that the outcome is exact, or draws often enough for loose bounds to hold.
 */
#include <span>
#include <vector>

#include "tests/engine/physics/particles/particle_fixture.h"

namespace vornak::test {
namespace {

using ParticleTypeTest = ParticleTest;

// Both distributions must respect the closed range 10 to 20; they differ in where the values fall.
// The middle fifth is 14 to 16, where a uniform draw would put about 4000 of the 20000 values. The
// limits of 6666 and 400 lie well to either side of that, so ordinary random variation does not
// fail the test.
TEST_F(ParticleTypeTest, GaussianDrawsStayInsideTheRangeAndGatherInTheMiddle) {
    constexpr int kDraws = 20000;
    int gaussianMiddle = 0, inverseMiddle = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float g = Particle_RandomInRange(10, 20, kDistributionGaussian);
        const float v = Particle_RandomInRange(10, 20, kDistributionInverseGaussian);
        ASSERT_GE(g, 10);
        ASSERT_LE(g, 20);
        ASSERT_GE(v, 10);
        ASSERT_LE(v, 20);
        gaussianMiddle += g > 14 && g < 16 ? 1 : 0;
        inverseMiddle += v > 14 && v < 16 ? 1 : 0;
    }
    // A uniform draw puts a fifth of the values in the middle fifth of the range.
    EXPECT_GT(gaussianMiddle, kDraws / 3);
    EXPECT_LT(inverseMiddle, kDraws / 50);
}

// The first value is taken before reseeding, so the final comparison relies on the test starting
// in the state that seed 1 gives. Had either range call used up a random number, the last draw
// would be the second of the sequence and differ. A maximum below the minimum (5, 3) counts as
// empty too.
TEST_F(ParticleTypeTest, AnEmptyRangeGivesItsMinimumWithoutDrawing) {
    const uint32_t before = Random_Next32();
    Random_SetSeed(1);
    EXPECT_EQ(Particle_RandomInRange(5, 3, kDistributionGaussian), 5);
    EXPECT_EQ(Particle_RandomRange(2, 2), 2);
    EXPECT_EQ(Random_Next32(), before);
}

// Clearing puts the mode back to one colour and whitens the first three colour slots, but slots 3
// to 5 keep what the six-parameter call stored there, here 4 and 6.
TEST_F(ParticleTypeTest, ClearKeepsTheAdditiveFlagAndTheLastColourParameters) {
    const int32_t type = CallInt("part_type_create");
    Call("part_type_blend", {type, true});
    Call("part_type_colour_rgb", {type, 1, 2, 3, 4, 5, 6});
    Call("part_type_size", {type, 3, 4, 0.5, 0});
    Call("part_type_clear", {type});
    const CParticleType& t = *ParticleType_Get(type);
    EXPECT_TRUE(t.additive);
    EXPECT_EQ(t.colourMode, kColourOne);
    EXPECT_EQ(t.colours[0], 0xFFFFFF);
    EXPECT_EQ(t.colours[2], 0xFFFFFF);
    EXPECT_EQ(t.colours[3], 4);
    EXPECT_EQ(t.colours[5], 6);
    EXPECT_EQ(t.sizeMin, 1);
    EXPECT_EQ(t.sizeIncrement, 0);
}

// A fresh type for each name keeps one call's parameters from showing up in the next. Slots the
// call does not fill must keep their defaults: after two arguments the six slots read 11, 12,
// white, 0, 0, 0.
TEST_F(ParticleTypeTest, BothColourSpellingsSetTheSameModeAndParameters) {
    struct Case {
        const char* colour;
        const char* color;
        int32_t mode;
        int32_t arguments;
    };
    for (const Case c : {Case{"part_type_colour1", "part_type_color1", kColourOne, 1},
                         Case{"part_type_colour2", "part_type_color2", kColourTwo, 2},
                         Case{"part_type_colour3", "part_type_color3", kColourThree, 3},
                         Case{"part_type_colour_mix", "part_type_color_mix", kColourMix, 2},
                         Case{"part_type_colour_rgb", "part_type_color_rgb", kColourRgb, 6},
                         Case{"part_type_colour_hsv", "part_type_color_hsv", kColourHsv, 6}}) {
        for (const char* name : {c.colour, c.color}) {
            SCOPED_TRACE(name);
            const int32_t type = CallInt("part_type_create");
            std::vector<Value> args = {type};
            for (int32_t i = 0; i < c.arguments; ++i)
                args.emplace_back(11 + i);
            CallBuiltin(name, std::span<const Value>(args));
            const CParticleType& t = *ParticleType_Get(type);
            EXPECT_EQ(t.colourMode, c.mode);
            for (int32_t i = 0; i < 6; ++i)
                EXPECT_EQ(t.colours[i], i < c.arguments ? 11 + i : (i < 3 ? 0xFFFFFF : 0)) << i;
        }
    }
}

// Equal minimum and maximum for each channel make the rgb colour exact. The mix runs from black to
// red, so its red is random, but green and blue must stay 0 in all 50 particles.
TEST_F(ParticleTypeTest, BirthColoursFollowTheMode) {
    const int32_t system = CallInt("part_system_create");
    const int32_t rgb = CallInt("part_type_create");
    Call("part_type_colour_rgb", {rgb, 10, 10, 20, 20, 30, 30});
    const int32_t mix = CallInt("part_type_create");
    Call("part_type_colour_mix", {mix, 0x000000, 0x0000FF});
    Call("part_particles_create", {system, 0, 0, rgb, 1});
    Call("part_particles_create", {system, 0, 0, mix, 50});
    EXPECT_EQ(At(system, 0).colour, 30u << 16 | 20u << 8 | 10u);
    for (int32_t i = 1; i <= 50; ++i) {
        EXPECT_EQ(At(system, i).colour & 0xFFFF00, 0u);
    }
}

// The freed slot is handed out again, so two types remain after three creations. The calls on 99
// and -1 must return quietly and leave b in place.
TEST_F(ParticleTypeTest, TypeSlotsAreReusedAndBadIndicesIgnored) {
    const int32_t a = CallInt("part_type_create");
    const int32_t b = CallInt("part_type_create");
    Call("part_type_destroy", {a});
    EXPECT_EQ(Call("part_type_exists", {a}).real(), 0);
    EXPECT_EQ(CallInt("part_type_create"), a);
    EXPECT_EQ(Particle_CountTypes(), 2);
    Call("part_type_size", {99, 1, 2, 3, 4});
    Call("part_type_destroy", {-1});
    EXPECT_EQ(Call("part_type_exists", {b}).real(), 1);
}

} // namespace
} // namespace vornak::test
