/*
 * Runs spike spawners through game steps and checks when their waves come, where the spikes stand
 * and which sounds and durations they get. A test sets variables on a fresh spawner before its
 * first step. It then lets RunSpawner collect waves until the spawner has gone, or sets the timer
 * to 0 and steps by hand to get a wave at once. Tests that raise spikes in several cases step 60
 * frames between them to clear the room.
 */
#include <algorithm>
#include <string>

#include "tests/game/enemies/spikes/spikes_test.h"

namespace vornak::game::testing {
namespace {

class SpikeSpawnerTest : public SpikesTest {
  protected:
    /// Expects wave `k` to hold `count` spikes `radius` out, evenly over `spread` degrees from
    /// `first` on.
    static void ExpectRing(const Wave& wave, size_t count, double radius, double first, double spread = 360) {
        ASSERT_EQ(wave.spikes.size(), count) << "step " << wave.step;
        for (size_t i = 0; i < count; ++i) {
            EXPECT_NEAR(wave.spikes[i].distance, radius, 1e-3) << "step " << wave.step << " spike " << i;
            // The spacing is spread / count, so 15 spikes over 360 degrees stand 24 apart and none
            // falls on the first again. AngleBetween folds the difference, so an expected -150
            // matches a measured 210.
            EXPECT_NEAR(AngleBetween(wave.spikes[i].angle, first + i * spread / count), 0, 1e-2)
                << "step " << wave.step << " spike " << i;
        }
    }
};

TEST_F(SpikeSpawnerTest, TheDefaultPatternIsSevenWideningTurningRings) {
    const int32_t spawner = Spawner();
    SetVariable(spawner, var::direction, 30);
    const std::vector<Wave> waves = RunSpawner(spawner, obj::obj_boss_tristana_spikes);
    ASSERT_EQ(waves.size(), 7u);
    for (size_t k = 0; k < waves.size(); ++k) {
        EXPECT_EQ(waves[k].step, 5 + 28 * static_cast<int>(k));
        // A ring starts half the spread before its direction: 30 - 180 = -150 for the first, 10
        // more for each later one. The last, k = 6, has 39 spikes at radius 280.
        ExpectRing(waves[k], 15 + 4 * k, 40 + 40.0 * k, 30 - 180 + 10.0 * k);
    }
    EXPECT_FALSE(Exists(spawner)) << "gone in the step of its last wave";
}

TEST_F(SpikeSpawnerTest, WavesFollowTheTimerInSixtieths) {
    // At a multiplier of 2 the first timer of 5 runs out on step 3, and a delay of 15 takes 8
    // steps. The overshoot is not carried into the next delay: with 15 the waves come at steps 3,
    // 11 and 19, where carrying the leftover 1 would bring the second at step 10.
    const struct {
        int64_t frame;
        double delay;
        int first, every;
    } cases[] = {{kSixtiethFrame, 28, 5, 28},
                 {kThirtiethFrame, 28, 3, 14},
                 {kThirtiethFrame, 15, 3, 8},
                 {kSixtiethFrame, 12, 5, 12}};
    for (const auto& c : cases) {
        const int32_t spawner = Spawner();
        SetVariable(spawner, var::waves, 3);
        SetVariable(spawner, var::wave_delay, c.delay);
        const std::vector<Wave> waves = RunSpawner(spawner, obj::obj_boss_tristana_spikes, 400, c.frame);
        ASSERT_EQ(waves.size(), 3u) << c.frame << " " << c.delay;
        for (size_t k = 0; k < waves.size(); ++k)
            EXPECT_EQ(waves[k].step, c.first + c.every * static_cast<int>(k)) << c.frame << " " << c.delay;
        // RunSpawner starts with no ids seen, so a spike still standing would be counted as new in
        // the next case.
        Step(60); // the last spikes sink
    }
}

TEST_F(SpikeSpawnerTest, ArcsAndSingleSpikes) {
    // A wave holds one spike more than the variable says, so count is spikes + 1. For {4, 200, 0}
    // the arc starts at -100 in steps of 200 / 5 = 40, ending at 60.
    const struct {
        double spikes, spread, direction, count;
    } cases[] = {{0, 360, 90, 1}, {4, 200, 0, 5}, {9, 90, 45, 10}};
    for (const auto& c : cases) {
        const int32_t spawner = Spawner();
        SetVariable(spawner, var::waves, 1);
        SetVariable(spawner, var::spikes, c.spikes);
        SetVariable(spawner, var::spread, c.spread);
        SetVariable(spawner, var::direction, c.direction);
        const std::vector<Wave> waves = RunSpawner(spawner, obj::obj_boss_tristana_spikes);
        ASSERT_EQ(waves.size(), 1u);
        const double start = c.direction - c.spread / 2;
        ExpectRing(waves[0], static_cast<size_t>(c.count), 40, start, c.spread);
        EXPECT_NEAR(AngleBetween(waves[0].spikes.back().angle, start + c.spread - c.spread / c.count), 0,
                    1e-2)
            << "the last one step short of the arc's end";
        Step(60);
    }
}

TEST_F(SpikeSpawnerTest, NoWavesLeftEndsTheSpawnerOnItsFirstStep) {
    // A timer of 1 runs out in the first step and raises a full ring of 15 although no waves are
    // left; a timer of 5 does not, and the spawner goes without raising any.
    const struct {
        double waves, timer;
        size_t spikes;
    } cases[] = {{0, 5, 0}, {-2, 5, 0}, {0, 1, 15}};
    for (const auto& c : cases) {
        const int32_t spawner = Spawner();
        SetVariable(spawner, var::waves, c.waves);
        SetVariable(spawner, var::timer, c.timer);
        Step();
        EXPECT_FALSE(Exists(spawner)) << c.waves << " " << c.timer;
        EXPECT_EQ(static_cast<size_t>(InstanceCount(obj::obj_boss_tristana_spikes)), c.spikes)
            << "a wave first only when the timer has run out";
        Step(60);
    }
}

TEST_F(SpikeSpawnerTest, EachWavePlaysItsSoundOnceBeforeItsSpikes) {
    const int32_t spawner = Spawner();
    SetVariable(spawner, var::waves, 2);
    // Built after the spawner, so that the creation of the spawner itself is not among the
    // recorded calls.
    const CallRecorder recorder({"audio_listener_get_data", "instance_create_layer"});
    RunSpawner(spawner, obj::obj_boss_tristana_spikes);
    const std::vector<RecordedCall>& calls = recorder.Calls();
    ASSERT_EQ(recorder.CallsOf("audio_listener_get_data").size(), 2u);
    ASSERT_EQ(calls.size(), 2u + 15 + 19);
    EXPECT_EQ(calls[0].name, "audio_listener_get_data");
    EXPECT_EQ(calls[16].name, "audio_listener_get_data") << "the second wave's sound after the first's 15";
}

TEST_F(SpikeSpawnerTest, AWaveTakesItsSoundFromTheSoundsGivenAndKeepsItsOwnWithoutAny) {
    CallBuiltin("random_set_seed", 7);
    Value sounds = CallBuiltin("array_create", 3, 0);
    sounds.set(0, Value(snd::snd_44));
    sounds.set(1, Value(snd::snd_477));
    sounds.set(2, Value(snd::snd_43));
    const int32_t spawner = Spawner();
    SetVariable(spawner, var::waves, 12);
    SetVariable(spawner, var::sounds, sounds);
    std::set<double> heard;
    for (int wave = 0; wave < 12 && Exists(spawner); ++wave) {
        SetVariable(spawner, var::timer, 0);
        Step();
        // The twelfth wave removes the spawner in its own step, so at most eleven sounds are read.
        if (Exists(spawner)) heard.insert(GetVariable(spawner, var::sound).real());
    }
    EXPECT_EQ(heard, (std::set<double>{snd::snd_44, snd::snd_477, snd::snd_43}));
    Step(60);

    const int32_t plain = Spawner();
    SetVariable(plain, var::sounds, CallBuiltin("array_create", 0));
    SetVariable(plain, var::timer, 0);
    Step();
    EXPECT_EQ(GetVariable(plain, var::sound).real(), snd::snd_165) << "an empty list changes nothing";
}

TEST_F(SpikeSpawnerTest, EverySpikeTakesTheDurationOfItsWave) {
    const int32_t spawner = Spawner();
    SetVariable(spawner, var::waves, 2);
    SetVariable(spawner, var::spikes, 2);
    SetVariable(spawner, var::spike_duration, 30);
    SetVariable(spawner, var::timer, 0);
    Step();
    ASSERT_EQ(InstanceCount(obj::obj_boss_tristana_spikes), 3);
    SetVariable(spawner, var::spike_duration, 90);
    SetVariable(spawner, var::timer, 0);
    Step();
    ASSERT_EQ(InstanceCount(obj::obj_boss_tristana_spikes), 3 + 7);
    for (int i = 0; i < 10; ++i) {
        const int32_t id = CallBuiltin("instance_find", obj::obj_boss_tristana_spikes, i).int32();
        // The new duration must leave the three spikes already standing at 30. This relies on
        // instance_find listing the older spikes first.
        EXPECT_NEAR(GetVariable(id, var::duration).real(), i < 3 ? 30 : 90, 1) << i;
    }
}

TEST_F(SpikeSpawnerTest, AWaveWithoutSpacingRaisesNothingAndWarnsOnce) {
    for (const double spikes : {-1.0, -3.0}) {
        const std::string warning = "[Warning] spike spawner: spikes " + std::to_string(int(spikes));
        const int32_t spawner = Spawner();
        SetVariable(spawner, var::waves, 3);
        SetVariable(spawner, var::spikes, spikes);
        // The default increase of 4 would turn -1 into 3 and give the second wave four spikes.
        SetVariable(spawner, var::spike_increase, 0);
        const CallRecorder recorder({"audio_listener_get_data"});
        EXPECT_TRUE(RunSpawner(spawner, obj::obj_boss_tristana_spikes, 100).empty());
        EXPECT_FALSE(Exists(spawner)) << "each empty wave counts: no hang, no spawner left";
        EXPECT_EQ(recorder.CallsOf("audio_listener_get_data").size(), 3u) << "each wave still sounds";
        const std::vector<std::string> log = Log();
        EXPECT_EQ(std::count(log.begin(), log.end(), warning), 1) << warning;
    }
}

TEST_F(SpikeSpawnerTest, AClosingPatternCountsItsRingsDown) {
    const int32_t spawner = Spawner();
    SetVariable(spawner, var::waves, 9);
    SetVariable(spawner, var::spikes, 30);
    SetVariable(spawner, var::spike_increase, -2);
    const std::vector<Wave> waves = RunSpawner(spawner, obj::obj_boss_tristana_spikes);
    ASSERT_EQ(waves.size(), 9u);
    // The rings go from 31 spikes down to 31 - 16 = 15, so the unsigned subtraction stays above
    // zero.
    for (size_t k = 0; k < waves.size(); ++k)
        EXPECT_EQ(waves[k].spikes.size(), 31 - 2 * k) << k;
}

} // namespace
} // namespace vornak::game::testing
