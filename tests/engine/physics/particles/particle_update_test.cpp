/*
 * Steps particle systems through the built-in functions and checks what each update leaves behind:
 * motion, colour, alpha, ages, spawns and deaths. Tests build types with a fixed life, put
 * particles in the fixture's system, update it and read the particles back by index, in creation
 * order. Fixed ranges keep most results independent of the random sequence; the seeded run instead
 * replays that sequence. Spawning happens within the update itself, which is why chains and cycles
 * of types get tests of their own.
 */
#include <cmath>
#include <vector>

#include "engine/gfx/device/colour.h"
#include "engine/physics/particles/particle_update.h"
#include "tests/engine/physics/particles/particle_fixture.h"

namespace vornak::test {
namespace {

constexpr float kDegToRad = 0.017453292f;

// The system is made by a member initialiser, which runs before SetUp, so the built-ins have to be
// callable as soon as the base fixture is constructed.
class ParticleUpdateTest : public ParticleTest {
  protected:
    int32_t system = CallInt("part_system_create");

    /// A type that lives `life` steps and does nothing else.
    static int32_t PlainType(int32_t life) {
        // With the same minimum and maximum the life is exact, so a test can tell in which update
        // the particle dies.
        const int32_t type = CallInt("part_type_create");
        Call("part_type_life", {type, life, life});
        return type;
    }
    // Lists the type of each live particle by index, so one comparison checks the count, the kinds
    // and the order together.
    std::vector<int32_t> TypesInOrder() const {
        std::vector<int32_t> types;
        for (int32_t i = 0; i < Count(system); ++i)
            types.push_back(At(system, i).type);
        return types;
    }
};

// The generator is seeded with 42 twice: once for the real creation, once to repeat the draws by
// hand. A change in the number or order of draws per particle shifts the later values and fails
// the test, even if each formula is still right.
TEST_F(ParticleUpdateTest, SeededRunFollowsTheFormulasAndTheRandomSequence) {
    const int32_t type = CallInt("part_type_create");
    Call("part_type_speed", {type, 1, 3, 0, 0});
    Call("part_type_direction", {type, 0, 90, 0, 0});
    Call("part_type_life", {type, 10, 10});
    Call("part_type_colour2", {type, 0x0000FF, 0xFF0000});
    Call("part_type_alpha3", {type, 1, 0.5, 0});
    Random_SetSeed(42);
    Call("part_particles_create", {system, 100, 50, type, 2});

    Random_SetSeed(42);
    struct Expected {
        float speed, direction;
    };
    std::vector<Expected> drawn;
    // Each particle takes its speed, then its direction, then its wiggle phase. The phase does not
    // enter the checks, but it must be drawn or the second particle's speed would come from the
    // wrong number. The fixed life takes no draw.
    for (int i = 0; i < 2; ++i) {
        const float speed = 1 + static_cast<float>(Random_Real(1)) * 2;
        const float direction = static_cast<float>(Random_Real(1)) * 90;
        (void)Random_Int(100000); // the wiggle phase
        drawn.push_back({speed, direction});
    }
    for (int step = 1; step <= 3; ++step) {
        Call("part_system_update", {system});
        for (int i = 0; i < 2; ++i) {
            const Particle& p = At(system, i);
            const float radians = drawn[i].direction * kDegToRad;
            SCOPED_TRACE(testing::Message() << "step " << step << " particle " << i);
            EXPECT_NEAR(p.x, 100 + step * std::cos(radians) * drawn[i].speed, 1e-3);
            // Directions run counter-clockwise while y grows downwards, so the sine is subtracted:
            // a particle heading for 90 degrees loses y.
            EXPECT_NEAR(p.y, 50 - step * std::sin(radians) * drawn[i].speed, 1e-3);
            EXPECT_EQ(p.colour, Colour_Merge(0x0000FF, 0xFF0000, step / 10.0f));
            // Three alphas split the life into two halves, and f is the position within the first
            // one. At step 3 of 10 it is 0.6, which gives 0.4 x 1 + 0.6 x 0.5 = 0.7. All three
            // steps stay in the first half, so the third alpha plays no part.
            const float f = 2.0f * step / 10.0f;
            EXPECT_NEAR(p.alpha, (1 - f) * 1 + f * 0.5f, 1e-6);
        }
    }
}

// The first update brings the age to 1, which is the whole life, so the particle goes and only its
// two death spawns remain.
TEST_F(ParticleUpdateTest, LifeOneDiesInItsFirstUpdateAfterItsDeathSpawn) {
    const int32_t spawned = PlainType(5);
    const int32_t brief = PlainType(1);
    Call("part_type_death", {brief, 2, spawned});
    Call("part_particles_create", {system, 0, 0, brief, 1});
    Call("part_system_update", {system});
    EXPECT_EQ(TypesInOrder(), (std::vector<int32_t>{spawned, spawned}));
    EXPECT_EQ(At(system, 0).age, 1) << "spawned particles are aged in the same update";
}

// Death takes precedence over the step spawn: with a life of 1 the particle is gone after one
// update and no spawned particle is left.
TEST_F(ParticleUpdateTest, ADyingParticleMakesNoStepSpawn) {
    const int32_t spawned = PlainType(5);
    const int32_t dying = PlainType(1);
    Call("part_type_step", {dying, 1, spawned});
    Call("part_particles_create", {system, 0, 0, dying, 1});
    Call("part_system_update", {system});
    EXPECT_EQ(Count(system), 0);
}

// New particles go to the end and the same pass still reaches them. One update therefore takes the
// root to its middle and the middle to its leaf, with all three at age 1.
TEST_F(ParticleUpdateTest, StepSpawnsAreAgedAndMaySpawnInTheSameUpdate) {
    const int32_t leaf = PlainType(5);
    const int32_t middle = PlainType(5);
    Call("part_type_step", {middle, 1, leaf});
    const int32_t root = PlainType(5);
    Call("part_type_step", {root, 1, middle});
    Call("part_particles_create", {system, 0, 0, root, 1});
    Call("part_system_update", {system});
    EXPECT_EQ(TypesInOrder(), (std::vector<int32_t>{root, middle, leaf}));
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(At(system, i).age, 1);
}

// The x position serves as a name for each particle. Those at 0, 2 and 4 die, at the front,
// between and at the end, and the survivors at 1 and 3 must close up without changing places.
TEST_F(ParticleUpdateTest, CreationOrderIsKeptWhenParticlesDieAroundOthers) {
    const int32_t brief = PlainType(1);
    const int32_t lasting = PlainType(10);
    Call("part_particles_create", {system, 0, 0, brief, 1});
    Call("part_particles_create", {system, 1, 0, lasting, 1});
    Call("part_particles_create", {system, 2, 0, brief, 1});
    Call("part_particles_create", {system, 3, 0, lasting, 1});
    Call("part_particles_create", {system, 4, 0, brief, 1});
    Call("part_system_update", {system});
    ASSERT_EQ(Count(system), 2);
    EXPECT_EQ(At(system, 0).x, 1);
    EXPECT_EQ(At(system, 1).x, 3);
}

// Naming the own type with a count of 0 is harmless. Raising the count to 1 afterwards affects the
// particle already alive, since the update goes by the type's current settings.
TEST_F(ParticleUpdateTest, AStepOfTheOwnTypeIsFatalOnlyWhenItAsksForAParticle) {
    const int32_t type = PlainType(10);
    Call("part_type_step", {type, 0, type});
    Call("part_particles_create", {system, 0, 0, type, 1});
    EXPECT_EQ(MessageOf([&] { Call("part_system_update", {system}); }), "");
    Call("part_type_step", {type, 1, type});
    EXPECT_EQ(MessageOf([&] { Call("part_system_update", {system}); }), kParticleSelfSpawnError);
}

TEST_F(ParticleUpdateTest, SpawnCyclesEndWithTheSelfSpawnError) {
    struct Case {
        const char* name;
        bool twoTypes;
    };
    for (const Case c :
         {Case{"two types stepping each other", true}, Case{"a death spawning itself", false}}) {
        SCOPED_TRACE(c.name);
        // The previous case ends in an error in the middle of an update, so each case starts from
        // cleared state and a new system.
        Particle_ClearAll();
        Particle_RegisterFunctions();
        system = CallInt("part_system_create");
        // The stepping pair needs a long life because a dying particle makes no step spawn; the
        // death case needs a life of 1 so that it spawns in the very first update.
        const int32_t a = PlainType(c.twoTypes ? 10 : 1);
        if (c.twoTypes) {
            const int32_t b = PlainType(10);
            Call("part_type_step", {a, 1, b});
            Call("part_type_step", {b, 1, a});
        } else {
            Call("part_type_death", {a, 1, a});
        }
        Call("part_particles_create", {system, 0, 0, a, 1});
        EXPECT_EQ(MessageOf([&] { Call("part_system_update", {system}); }), kParticleSelfSpawnError);
    }
}

TEST_F(ParticleUpdateTest, AChainWithoutACycleRunsToItsEnd) {
    // Each type dies at once and spawns the next: as many links as types, and no error.
    std::vector<int32_t> types;
    for (int i = 0; i < 4; ++i)
        types.push_back(PlainType(1));
    const int32_t last = PlainType(5);
    // Links type 0 to 1, 1 to 2, 2 to 3 and 3 to the lasting type. One update runs through all
    // four deaths and leaves a single particle of the last type.
    for (size_t i = 0; i < types.size(); ++i)
        Call("part_type_death", {types[i], 1, i + 1 < types.size() ? types[i + 1] : last});
    Call("part_particles_create", {system, 0, 0, types[0], 1});
    EXPECT_EQ(MessageOf([&] { Call("part_system_update", {system}); }), "");
    EXPECT_EQ(TypesInOrder(), (std::vector<int32_t>{last}));
}

// The speed of 1 upwards and the gravity of 1 downwards cancel to a zero vector, which has no
// direction of its own, so the old 90 must stay. An unchanged y shows that gravity is applied
// before the move. The speed is compared exactly, so a rounding remainder from the sines would
// fail.
TEST_F(ParticleUpdateTest, GravityAgainstTheMotionStopsTheParticleKeepingItsDirection) {
    const int32_t type = PlainType(10);
    Call("part_type_speed", {type, 1, 1, 0, 0});
    Call("part_type_direction", {type, 90, 90, 0, 0});
    Call("part_type_gravity", {type, 1, 270});
    Call("part_particles_create", {system, 10, 10, type, 1});
    Call("part_system_update", {system});
    EXPECT_EQ(At(system, 0).direction, 90);
    EXPECT_EQ(At(system, 0).speed, 0);
    EXPECT_EQ(At(system, 0).y, 10);
}

// Positive vy points down the screen, hence 270 for (0, 2). The zero vector leaves the direction
// passed in, 33, untouched but still sets the speed; starting that at -1 exposes a missing write.
TEST_F(ParticleUpdateTest, VectorToDirectionCoversTheAxesAndTheQuadrants) {
    struct Case {
        float vx, vy, direction;
    };
    for (const Case c : {Case{0, 2, 270}, Case{0, -2, 90}, Case{0, 0, 33}, Case{1, -1, 45}, Case{-1, 1, 225},
                         Case{1, 1, 315}}) {
        float direction = 33, speed = -1;
        Particle_VectorToDirection(c.vx, c.vy, direction, speed);
        EXPECT_NEAR(direction, c.direction, 1e-4) << c.vx << ", " << c.vy;
        EXPECT_NEAR(speed, std::sqrt(c.vx * c.vx + c.vy * c.vy), 1e-6);
    }
}

// With a life of 4 the alpha drops by a quarter per update: 1 at birth, 0.5 after two, 0.25 after
// three. The fourth update removes the particle, so an alpha of 0 is not seen on a live one.
TEST_F(ParticleUpdateTest, AlphaTwoFadesFromOneThroughHalfToZero) {
    const int32_t type = PlainType(4);
    Call("part_type_alpha2", {type, 1, 0});
    Call("part_particles_create", {system, 0, 0, type, 1});
    EXPECT_EQ(At(system, 0).alpha, 1);
    Call("part_system_update", {system});
    Call("part_system_update", {system});
    EXPECT_FLOAT_EQ(At(system, 0).alpha, 0.5f);
    Call("part_system_update", {system});
    EXPECT_FLOAT_EQ(At(system, 0).alpha, 0.25f) << "on the line that reaches 0 at death";
    Call("part_system_update", {system});
    EXPECT_EQ(Count(system), 0);
}

} // namespace
} // namespace vornak::test
