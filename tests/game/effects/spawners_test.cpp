/*
 * Calls the scripts that spawn blood sprays, single blood drops and puddles, then reads the
 * variables of the instances they leave. Sprays are checked by collecting the live particles by
 * object, drops and puddles through the id the script returns. Where random numbers take part, a
 * check uses bounds and step sizes, or reseeds the generator and compares with a twin instance.
 * Particles stay until destroyed, so the loops that spray repeatedly clear the earlier ones first.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "tests/game/effects/effects_test.h"

namespace vornak::game::testing {
namespace {

class EffectSpawnersTest : public EffectsTest {
  protected:
    // Builds a snapshot of the live particles by their index among instances of the object. Take a
    // new one after a destroy or another spray, since the stored pointers do not follow such
    // changes.
    static std::vector<CInstance*> Particles() {
        std::vector<CInstance*> particles;
        for (int32_t i = 0; i < InstanceCount(obj::obj_blood_particle); ++i)
            particles.push_back(Instance_Find(nullptr, nullptr, obj::obj_blood_particle, i));
        return particles;
    }
};

TEST_F(EffectSpawnersTest, ASprayMakesOneParticleForEveryWholeNumberBelowTheCount) {
    // Particles are numbered from 0 while the number is below the count: 2.5 gives 0, 1 and 2, so
    // three, while 4.0 stops after 3 and gives four.
    for (const auto& [count, particles] : {std::pair{0.0, 0}, {-1.0, 0}, {2.5, 3}, {4.0, 4}}) {
        CallBuiltin("instance_destroy", obj::obj_blood_particle);
        Script(scr_blood_create, 500, 500, count, 0, 4, 24, 1);
        EXPECT_EQ(InstanceCount(obj::obj_blood_particle), particles) << "count " << count;
    }
}

TEST_F(EffectSpawnersTest, ASprayWithoutAWholeDegreeOfSpreadFliesExactlyItsWay) {
    // A spread of 0.9 is cut to 0, so no random angle is left and the speeds can be compared
    // exactly.
    for (const double spread : {0.0, 0.9}) {
        CallBuiltin("instance_destroy", obj::obj_blood_particle);
        Script(scr_blood_create, 500, 500, 20, 30, 5, spread, 1);
        // Stops here on a wrong number, because the loop below would pass without checking
        // anything if the list were empty.
        ASSERT_EQ(Particles().size(), 20u);
        for (const CInstance* particle : Particles()) {
            const double hs = GetVariable(particle, var::h_speed).real();
            const double vs = GetVariable(particle, var::v_speed).real();
            EXPECT_EQ(hs, CallBuiltin(builtin::lengthdir_x, 5, 30).real()) << "spread " << spread;
            EXPECT_EQ(vs, CallBuiltin(builtin::lengthdir_y, 5, 30).real()) << "spread " << spread;
        }
    }
}

TEST_F(EffectSpawnersTest, ASprayWithSpreadKeepsItsParticlesWithinIt) {
    Script(scr_blood_create, 500, 500, 200, 90, 4, 24.7, 1);
    double widest = 0;
    for (const CInstance* particle : Particles()) {
        const double direction =
            CallBuiltin(builtin::point_direction, 0, 0, GetVariable(particle, var::h_speed),
                        GetVariable(particle, var::v_speed))
                .real();
        // The whole-degree spread allows 66 to 114 around 90, far from the jump between 360 and 0,
        // so a plain difference is enough.
        widest = std::max(widest, std::abs(direction - 90));
    }
    EXPECT_NEAR(widest, 24, 1e-9) << "the spread is cut to 24 and both ends occur";
}

TEST_F(EffectSpawnersTest, AParticleStartsItsOffsetTimesItsSpeedAwayPlusItsCreateJitter) {
    for (const double offset : {0.0, 2.0}) {
        CallBuiltin("instance_destroy", obj::obj_blood_particle);
        Script(scr_blood_create, 500, 400, 30, 180, 3, 0, offset);
        for (const CInstance* particle : Particles()) {
            // The create event moves it 4 times a whole speed of -4..4 and 2 times one of -6..-2.
            const double jitterX = GetVariable(particle, var::x).real() - (500 - 3 * offset);
            const double jitterY = GetVariable(particle, var::y).real() - 400;
            // fmod keeps the sign of its first operand, so 100, a multiple of both 4 and 2, is
            // added to make it positive: a jitter of -12 becomes 88, remainder 0.
            EXPECT_NEAR(std::fmod(jitterX + 100, 4), 0, 1e-9) << jitterX;
            EXPECT_LE(std::abs(jitterX), 16);
            EXPECT_NEAR(std::fmod(jitterY + 100, 2), 0, 1e-9) << jitterY;
            EXPECT_GE(jitterY, -12);
            EXPECT_LE(jitterY, -4);
        }
    }
}

TEST_F(EffectSpawnersTest, ASprayNeedsAllSevenArguments) {
    // Six arguments fill indices 0 to 5, so reading the seventh, index 6, raises the error before
    // a particle is made.
    EXPECT_EQ(ErrorOf([] { Script(scr_blood_create, 500, 500, 4, 0, 4, 24); }),
              "referencing argument index out of range 6");
    EXPECT_EQ(InstanceCount(obj::obj_blood_particle), 0);
    Error_ResetState();
    Code_ClearErrorFlag();
}

TEST_F(EffectSpawnersTest, ACountThatIsNoNumberSpraysNothingAndWarnsOnce) {
    // Infinity and NaN are of a number type but not finite. No running number ever reaches
    // infinity, so such a count has to be turned away before any loop.
    for (const Value& count : {Value("four"), Value(std::nan("")), Value(INFINITY)}) {
        // The log keeps the warnings of earlier rounds, so only the growth by one is compared.
        const size_t warnings = LogStartingWith("[Warning] scr_blood_create: count ").size();
        Script(scr_blood_create, 500, 500, count, 0, 4, 24, 1);
        EXPECT_EQ(InstanceCount(obj::obj_blood_particle), 0) << count.text();
        EXPECT_EQ(LogStartingWith("[Warning] scr_blood_create: count ").size(), warnings + 1) << count.text();
    }
    Script(scr_blood_create, 500, 500, Value::Int64(2), 0, 4, 24, 1);
    EXPECT_EQ(InstanceCount(obj::obj_blood_particle), 2) << "a whole number of any kind counts";
}

TEST_F(EffectSpawnersTest, ADropFliesAsAskedFromHeightOne) {
    const int32_t drop = Script(scr_blood_drop_create, 200, 300, 90, 3, 2.5).int32();
    ASSERT_TRUE(Alive(drop));
    EXPECT_EQ(CallBuiltin("object_get_name", GetVariable(drop, var::object_index)).text(),
              "obj_blood_drop_particle");
    EXPECT_NEAR(GetVariable(drop, var::h_speed).real(), 0, 1e-9);
    // Direction 90 points up while y grows downwards, so a speed of 3 becomes -3.
    EXPECT_NEAR(GetVariable(drop, var::v_speed).real(), -3, 1e-9);
    EXPECT_EQ(GetVariable(drop, var::z_speed).real(), 2.5);
    EXPECT_EQ(GetVariable(drop, var::z).real(), 1);
    EXPECT_EQ(GetVariable(drop, var::x).real(), 200);
    EXPECT_EQ(GetVariable(drop, var::y).real(), 300);
}

struct PoolCase {
    // Lambdas without captures convert to this plain function pointer, which lets a row fix how
    // many arguments it passes while the spawner varies.
    Value (*call)(ScriptFn spawner);
    double factor, duration, damage;
};

TEST_F(EffectSpawnersTest, APoolTakesItsDefaultsForWhatTheCallLeavesOut) {
    const std::vector<PoolCase> cases{
        {[](ScriptFn spawner) { return Script(spawner, 10, 20); }, 1, 300, 5},
        {[](ScriptFn spawner) { return Script(spawner, 10, 20, 2, 150); }, 2, 150, 5},
        {[](ScriptFn spawner) { return Script(spawner, 10, 20, 0.5, 50, 3); }, 0.5, 50, 3}};
    for (const auto& [spawner, object] :
         {std::pair<ScriptFn, int32_t>{scr_acid_blood_pool_create, obj::obj_acid_blood_puddle},
          std::pair<ScriptFn, int32_t>{scr_poison_pool_create, obj::obj_poison_puddle}}) {
        for (const PoolCase& pool : cases) {
            // The same seed gives the puddle the same create values as this one has.
            CallBuiltin("random_set_seed", 5);
            const CInstance* plain = Create(object, 0, 0);
            const double scale = GetVariable(plain, var::scale).real();
            const double fullScale = GetVariable(plain, var::full_scale).real();
            // Seeding again rewinds the generator. Anything that draws a random number between the
            // seeding and the creation, on one side only, would make the twins differ.
            CallBuiltin("random_set_seed", 5);
            const int32_t puddle = pool.call(spawner).int32();
            ASSERT_TRUE(Alive(puddle));
            EXPECT_EQ(GetVariable(puddle, var::object_index).real(), object);
            EXPECT_EQ(GetVariable(puddle, var::x).real(), 10);
            EXPECT_EQ(GetVariable(puddle, var::y).real(), 20);
            // The factor multiplies the random scale instead of replacing it: with 0.5 the puddle
            // has half the scale of its twin.
            EXPECT_DOUBLE_EQ(GetVariable(puddle, var::scale).real(), scale * pool.factor);
            EXPECT_DOUBLE_EQ(GetVariable(puddle, var::full_scale).real(), fullScale * pool.factor);
            EXPECT_EQ(GetVariable(puddle, var::duration).real(), pool.duration);
            EXPECT_EQ(GetVariable(puddle, var::damage).real(), pool.damage);
        }
    }
}

} // namespace
} // namespace vornak::game::testing
