#include "tests/game/enemies/spikes/spikes_test.h"

// The rings of the spawner's users, each set up as its creator sets it up: Tristana's landing,
// spiral and scream, Putrus's splashes, the splashes of Zar Uzurad's slam and Odius's four rock
// shapes, so that each of them finds its rings where it expects them.
namespace vornak::game::testing {
namespace {

/// Tristana at 1800 of 2500 health and Odius at half of his: the counts that grow with the health
/// lost are one (floor(0.28 × 5)) and two (floor(0.5 × 5)) above their least.
constexpr double kTristanaMore = 1, kOdiusMore = 2;

struct Pattern {
    const char* user;
    int32_t object;
    double waves, radius, radiusIncrease, spikes, spikeIncrease, delay, turn, duration, direction, spread,
        randomSpread, randomRadius;
};

/// What the user's description says of its rings: wave k holds count + more × k spikes at
/// distance radius + wider × k (± jitter), the first at first + turn × k (± spread jitter).
struct Rings {
    size_t waves;
    double count, more, radius, wider, first, turn;
    int every;
};

class SpawnerPatternsTest : public SpikesTest {
  protected:
    static int32_t SpawnerWith(const Pattern& p) {
        const int32_t spawner = Spawner();
        SetVariable(spawner, var::spike_object, p.object);
        SetVariable(spawner, var::direction, p.direction);
        SetVariable(spawner, var::spread, p.spread);
        SetVariable(spawner, var::spike_increase, p.spikeIncrease);
        SetVariable(spawner, var::radius_increase, p.radiusIncrease);
        SetVariable(spawner, var::waves, p.waves);
        SetVariable(spawner, var::radius, p.radius);
        SetVariable(spawner, var::spikes, p.spikes);
        SetVariable(spawner, var::wave_delay, p.delay);
        SetVariable(spawner, var::offset_anlge_increase, p.turn);
        SetVariable(spawner, var::spike_duration, p.duration);
        SetVariable(spawner, var::random_spread, p.randomSpread);
        SetVariable(spawner, var::random_radius, p.randomRadius);
        return spawner;
    }
};

TEST_F(SpawnerPatternsTest, EachUserFindsItsRingsWhereItsDescriptionPutsThem) {
    const struct {
        Pattern pattern;
        Rings rings;
    } cases[] = {
        {{"Tristana's landing", obj::obj_boss_tristana_spikes, 7, 40, 40, 14, 4, 28, 10, 0, 0, 360, 0, 0},
         {7, 15, 4, 40, 40, -180, 10, 28}},
        {{"Tristana's spiral", obj::obj_boss_tristana_spikes, 14, 15, 18, 3 + kTristanaMore, 0, 12, 10, 30, 0,
          360, 0, 0},
         {14, 5, 0, 15, 18, -180, 10, 12}},
        {{"Tristana's scream", obj::obj_boss_tristana_spikes, 3 + kTristanaMore, 20, 20, 5, 3, 15, 0, 90, 0,
          360, 0, 0},
         {4, 6, 3, 20, 20, -180, 0, 15}},
        {{"Putrus's splash", obj::obj_boss_putrus_splash, 14, 34, 10, 16, 0, 15, 0, 0, 270, 200, 10, 15},
         {14, 17, 0, 34, 10, 170, 0, 15}},
        {{"Zar Uzurad's slam", obj::obj_boss_putrus_splash, 6, 48, 10, 12, 0, 12, 0, 0, 180, 360, 5, 5},
         {6, 13, 0, 48, 10, 0, 0, 12}},
        {{"Odius's shape 0", obj::obj_boss_odius_rock, 14, 15, 18, 3 + kOdiusMore, 0, 12, 10, 30, 0, 360, 0,
          0},
         {14, 6, 0, 15, 18, -180, 10, 12}},
        {{"Odius's shape 1", obj::obj_boss_odius_rock, 9, 400, -30, 30, -2, 12, 10, 200, 0, 360, 0, 0},
         {9, 31, -2, 400, -30, -180, 10, 12}},
        {{"Odius's shape 2", obj::obj_boss_odius_rock, 5, 15, 30, 6 + kOdiusMore, 0, 12, 10, 150, 0, 360, 0,
          0},
         {5, 9, 0, 15, 30, -180, 10, 12}},
        {{"Odius's shape 3", obj::obj_boss_odius_rock, 5, 400, -30, 6 + kOdiusMore, 0, 12, -10, 150, 0, 360,
          0, 0},
         {5, 9, 0, 400, -30, -180, -10, 12}},
    };
    CallBuiltin("random_set_seed", 3);
    for (const auto& c : cases) {
        const Pattern& p = c.pattern;
        const Rings& r = c.rings;
        SCOPED_TRACE(p.user);
        const std::vector<Wave> waves = RunSpawner(SpawnerWith(p), p.object);
        ASSERT_EQ(waves.size(), r.waves) << p.user;
        size_t total = 0;
        for (size_t k = 0; k < waves.size(); ++k) {
            const Wave& wave = waves[k];
            const double count = r.count + r.more * k;
            ASSERT_EQ(wave.spikes.size(), static_cast<size_t>(count)) << p.user << " wave " << k;
            EXPECT_EQ(wave.step, 5 + r.every * static_cast<int>(k)) << p.user << " wave " << k;
            total += wave.spikes.size();
            for (size_t i = 0; i < wave.spikes.size(); ++i) {
                const Spike& spike = wave.spikes[i];
                const double angle = r.first + r.turn * k + i * p.spread / count;
                EXPECT_LE(std::abs(AngleBetween(spike.angle, angle)), p.randomSpread + 1e-2)
                    << p.user << " wave " << k << " spike " << i;
                EXPECT_LE(std::abs(spike.distance - (r.radius + r.wider * k)), p.randomRadius + 1e-3)
                    << p.user << " wave " << k << " spike " << i;
                EXPECT_NEAR(spike.duration, p.duration, 1) << "less what it has stood since";
            }
        }
        if (p.object == obj::obj_boss_putrus_splash && p.waves == 14) {
            EXPECT_EQ(total, 238u) << "a whole splash attack";
        }
        CallBuiltin("instance_destroy", p.object); // the next user's rings stand alone
        ASSERT_EQ(InstanceCount(p.object), 0) << p.user;
    }
}

} // namespace
} // namespace vornak::game::testing
