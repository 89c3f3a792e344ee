/*
 * Checks the ready-made effects: the scale chosen for a frame rate, what size and scale do to the
 * particles, and how the shared systems and types are rebuilt after a restart. Tests make an
 * effect directly or through its built-in, then read particles and types back from the below or
 * above system. Nothing steps the systems, so the values read are those given at creation.
 */
#include "engine/physics/particles/effect.h"
#include "tests/engine/physics/particles/particle_fixture.h"

namespace vornak::test {
namespace {

class EffectTest : public ParticleTest {
  protected:
    static const CParticleType& TypeOf(int32_t system, int32_t i) {
        return *ParticleType_Get(At(system, i).type);
    }
};

TEST_F(EffectTest, FrameScaleFollowsRoomSpeedAndMeasuredRate) {
    struct Case {
        double speed, fps;
        float s;
    };
    // At room speed 60, a measured 45 gives 30 / 45 = 0.667, yet 55 still gives 0.5 and not 30 /
    // 55 = 0.545: a rate close to the room speed counts as the room speed. Slow rates stop at 1,
    // as 30 / 20 would be 1.5.
    for (const Case c : {Case{60, 60, 0.5f}, Case{30, 60, 1}, Case{25, 10, 1}, Case{60, 20, 1},
                         Case{60, 55, 0.5f}, Case{60, 45, 30.0f / 45}}) {
        EXPECT_FLOAT_EQ(Effect_FrameScale(c.speed, c.fps), c.s) << c.speed << " / " << c.fps;
    }
}

TEST_F(EffectTest, ASmallExplosionAtHalfScaleIsSlowerAndLivesLonger) {
    Effect_CreateScaled(false, kEffectExplosion, 5, 6, 0, 0x00FF00, 0.5f);
    const int32_t system = Effect_AboveSystem();
    ASSERT_EQ(Count(system), 21);
    const CParticleType& spark = TypeOf(system, 0);
    EXPECT_FLOAT_EQ(spark.speedMin, 1);
    EXPECT_FLOAT_EQ(spark.speedMax, 1);
    EXPECT_FLOAT_EQ(spark.speedIncrement, -0.05f);
    EXPECT_EQ(spark.lifeMin, 20);
    EXPECT_EQ(spark.lifeMax, 30);
    EXPECT_EQ(At(system, 0).colour, 0x00FF00u);
    EXPECT_EQ(At(system, 20).colour, 0u) << "the dark core";
    EXPECT_EQ(TypeOf(system, 20).lifeMin, 30);
}

// A scale of 4 divides the lifetimes: 10 / 4 = 2.5 goes to the even 2, where rounding halves up
// would give 3.
TEST_F(EffectTest, LifetimesRoundToTheNearestWithTiesToEven) {
    // The small ring lives 10 to 12 steps: 2.5 and 3 at s = 4.
    Effect_CreateScaled(true, kEffectRing, 0, 0, 0, 0, 4);
    const CParticleType& ring = TypeOf(Effect_BelowSystem(), 0);
    EXPECT_EQ(ring.lifeMin, 2);
    EXPECT_EQ(ring.lifeMax, 3);
}

TEST_F(EffectTest, AnySizeOtherThanSmallOrLargeIsMedium) {
    for (int32_t size : {1, 3, -1}) {
        Effect_CreateScaled(true, kEffectRing, 0, 0, size, 0, 1);
        const int32_t system = Effect_BelowSystem();
        // The system is not cleared between sizes, so the ring just made is the last particle.
        const CParticleType& ring = TypeOf(system, Count(system) - 1);
        EXPECT_EQ(ring.lifeMin, 13) << size;
        EXPECT_FLOAT_EQ(ring.sizeIncrement, 0.25f) << size;
    }
}

TEST_F(EffectTest, AnUnknownKindMakesTheSystemsAndTypesButNoParticle) {
    Call("effect_create_below", {12, 0, 0, 1, 0});
    EXPECT_EQ(Particle_CountSystems(), 2);
    EXPECT_EQ(Particle_CountTypes(), 35);
    EXPECT_EQ(Count(Effect_BelowSystem()), 0);
    EXPECT_EQ(Count(Effect_AboveSystem()), 0);
    EXPECT_EQ(ParticleSystem_Get(Effect_BelowSystem())->depth, 100000);
    EXPECT_EQ(ParticleSystem_Get(Effect_AboveSystem())->depth, -100000);
}

TEST_F(EffectTest, ARestartMakesTheSystemsAndTypesAgain) {
    Call("effect_create_above", {kEffectFirework, 10, 10, 0, 0xFF});
    EXPECT_EQ(Count(Effect_AboveSystem()), 75);
    // Removes the systems and types behind the effects' backs. The next effect has to build them
    // afresh, ending at 2 and 35 again.
    Particle_ClearAll();
    EXPECT_EQ(Particle_CountTypes(), 0);
    Call("effect_create_above", {kEffectSmoke, 10, 10, 2, 0xFF});
    EXPECT_EQ(Particle_CountSystems(), 2);
    EXPECT_EQ(Particle_CountTypes(), 35);
    EXPECT_EQ(Count(Effect_AboveSystem()), 16);
    Call("effect_clear");
    EXPECT_EQ(Count(Effect_AboveSystem()), 0);
}

TEST_F(EffectTest, SmokeSpreadsAroundThePointDrawingYBeforeX) {
    Random_SetSeed(9);
    Effect_CreateScaled(false, kEffectSmoke, 100, 200, 0, 0, 1);
    // Seeding again lets the loop replay the effect's own draws. Each pass must take the same four
    // in the same order, or every later expected position shifts.
    Random_SetSeed(9);
    const int32_t system = Effect_AboveSystem();
    for (int32_t i = 0; i < 6; ++i) {
        const auto dy = static_cast<float>(Random_Int(10));
        const auto dx = static_cast<float>(Random_Int(10));
        (void)Particle_RandomRange(0.2f, 0.4f); // its size
        (void)Random_Int(100000);               // its wiggle phase
        EXPECT_EQ(At(system, i).x, 95 + dx);
        EXPECT_EQ(At(system, i).y, 195 + dy);
    }
}

} // namespace
} // namespace vornak::test
