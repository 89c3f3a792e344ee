/*
 * Runs buffs through activation, countdown and expiry without the display. A running buff is an
 * array of id and remaining thirtieths of a second, kept in a list with the newest last.
 * Activation appends an entry after dropping the ones it replaces, and an update takes delta from
 * the timers and removes those that have run out. Changes to the set of running buffs rebuild the
 * player's stats, which the tests count through a recorded builtin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/blessings/blessings_test.h"

namespace vornak::game::testing {
namespace {

class RunningBuffsTest : public BlessingsTest {
  protected:
    static void Activate(const Value& id) { Script(scr_player_activate_buff, id); }
    static void Update(int times = 1) {
        for (int i = 0; i < times; ++i)
            Script(scr_buffs_update);
    }
    static double Remaining(int32_t index) { return Running(index).at(1).real(); }
    // Writes into the array the list holds, so a test can put a buff just before its end without
    // hundreds of updates.
    static void SetRemaining(int32_t index, double thirtieths) {
        CallBuiltin("array_set", Running(index), 1, thirtieths);
    }
    /// How many stats rebuilds `run` makes: each rounds the same number of typed damages up, and
    /// the buff scripts round nothing.
    template <typename Run> static double StatsUpdates(Run&& run) {
        double perUpdate = 0;
        {
            const CallRecorder recorder({"ceil"});
            // This direct rebuild gives the divisor: if it rounds n damages up, a run with 2n
            // roundings made two rebuilds.
            Script(scr_player_stats_update);
            perUpdate = double(recorder.CallsOf("ceil").size());
        }
        const CallRecorder recorder({"ceil"});
        run();
        return double(recorder.CallsOf("ceil").size()) / perUpdate;
    }
};

TEST_F(RunningBuffsTest, ATimerStartsAtThirtyPerSecondLengthenedByTheShroomerCard) {
    const struct {
        double level; ///< -1: the card not equipped
        // 45 seconds * 30 = 1350; level 0 adds a tenth (1485) and level 2 three tenths (1755).
        double start;
    } cases[] = {{-1, 1350}, {0, 1485}, {2, 1755}};
    for (const auto& c : cases) {
        // The unequipped case has to come first, since the card stays equipped for the later ones.
        // Activating the same buff again replaces its entry, so the list holds one throughout.
        if (c.level >= 0) Equip("shroomer", c.level);
        Activate(Value::Int64(0));
        ASSERT_EQ(RunningCount(), 1);
        EXPECT_NEAR(Remaining(0), c.start, 1e-9) << c.level;
    }
}

TEST_F(RunningBuffsTest, EachUpdateTakesDeltaAndTheFiveSecondBuffGoesOnItsThreeHundredthUpdate) {
    Activate(Value::Int64(33));
    Update();
    EXPECT_DOUBLE_EQ(Remaining(0), 150 - kDelta);
    // 150 thirtieths at 0.5 an update last 300 updates. With the one above, this makes 299 and
    // leaves 0.5.
    Update(298);
    ASSERT_EQ(RunningCount(), 1);
    EXPECT_NEAR(Remaining(0), 0.5, 1e-9);
    Update();
    EXPECT_EQ(RunningCount(), 0);
}

TEST_F(RunningBuffsTest, AtMostOneWeaponBuffRunsAndARestartGoesLastWithItsFullTime) {
    struct Case {
        const char* name;
        std::vector<double> started, running;
    };
    const Case cases[] = {{"a weapon buff replaces another", {0, 2}, {2}},
                          {"other buffs run beside it", {0, 29}, {0, 29}},
                          {"a restart is one entry", {29, 29}, {29}},
                          {"a restart goes last", {29, 0, 29}, {0, 29}},
                          {"the newest last", {29, 0, 28}, {29, 0, 28}}};
    for (const Case& c : cases) {
        CallBuiltin("ds_list_clear", RunningBuffs());
        for (const double id : c.started) {
            Activate(Value::Int64(int64_t(id)));
            // Lets time pass between activations, so a restarted buff can be told from one that
            // kept its old timer.
            Update(10);
        }
        EXPECT_EQ(RunningIds(), c.running) << c.name;
    }
    // The last case ends with buff 28, whose 30 seconds are 900 thirtieths; ten updates took 5 of
    // them.
    EXPECT_NEAR(Remaining(RunningCount() - 1), 900 - 10 * kDelta, 1e-9);
    CallBuiltin("ds_list_clear", RunningBuffs());
    Activate(Value::Int64(29));
    // Takes 50 of the 300 thirtieths. The restart must read 300, not 250 or 550.
    Update(100);
    Activate(Value::Int64(29));
    EXPECT_EQ(Remaining(0), 300) << "the old time is dropped, not added";
}

TEST_F(RunningBuffsTest, TwoBuffsEndingInOneStepGoTogetherWithOneStatsUpdate) {
    Activate(Value::Int64(29));
    Activate(Value::Int64(27));
    Activate(Value::Int64(30));
    // The next update brings these to -0.1 and 0, so both end in it, and a rebuild for each buff
    // would count as 2.
    SetRemaining(0, 0.4);
    SetRemaining(1, 0.5);
    EXPECT_EQ(StatsUpdates([] { Update(); }), 1);
    EXPECT_EQ(RunningIds(), (std::vector<double>{30}));
    EXPECT_EQ(StatsUpdates([] { Update(); }), 0) << "time passing alone changes no stat";
    EXPECT_EQ(StatsUpdates([] { Activate(Value::Int64(31)); }), 1);
}

TEST_F(RunningBuffsTest, AWeaponBuffEndsWithItsSoundAndOtherBuffsInSilence) {
    const struct {
        int64_t id;
        size_t sounds;
    } cases[] = {{0, 1}, {29, 0}};
    for (const auto& c : cases) {
        Activate(Value::Int64(c.id));
        SetRemaining(0, 0.3);
        // Recording starts after the activation, so sounds from starting the buff are not counted.
        const CallRecorder recorder({"audio_play_sound_on", "audio_emitter_pitch", "audio_emitter_gain"});
        Update();
        EXPECT_EQ(RunningCount(), 0) << c.id;
        const auto sounds = recorder.CallsOf("audio_play_sound_on");
        ASSERT_EQ(sounds.size(), c.sounds) << c.id;
        // The silent case has no recorded calls, and the lookups of entry 0 below need one.
        if (c.sounds == 0) continue;
        EXPECT_EQ(sounds[0].args[1].real(), snd::snd_438);
        EXPECT_EQ(recorder.CallsOf("audio_emitter_pitch")[0].args[1].real(), 1);
        EXPECT_DOUBLE_EQ(recorder.CallsOf("audio_emitter_gain")[0].args[1].real(),
                         0.7 * GetGlobal(var::gain_sfx).real());
    }
}

TEST_F(RunningBuffsTest, ATimeWithinTheComparisonToleranceOfZeroHasRunOut) {
    Activate(Value::Int64(29));
    // One update leaves 0.000005, which is above zero but inside the tolerance with which the game
    // compares reals.
    SetRemaining(0, kDelta + 0.000005);
    Update();
    EXPECT_EQ(RunningCount(), 0);
}

TEST_F(RunningBuffsTest, AnUnknownBuffRunsBrieflyReplacingOnlyItsOwnIdAndGoesSilently) {
    Activate(Value::Int64(29));
    Activate(Value::Int64(0));
    // The same id comes as a 64-bit integer and then as a real; the second must replace the first,
    // keeping the list at three entries.
    for (const Value& id : {Value::Int64(38), Value(38.0)}) {
        EXPECT_EQ(StatsUpdates([&] { Activate(id); }), 1) << id.real();
        EXPECT_EQ(RunningIds(), (std::vector<double>{29, 0, 38})) << "the weapon buff stays";
        // A missing duration reads as -1 second, which is -30 thirtieths, so the buff is gone at
        // the next update.
        EXPECT_DOUBLE_EQ(Remaining(2), -30);
    }
    const CallRecorder recorder({"audio_play_sound_on"});
    Update();
    EXPECT_EQ(RunningIds(), (std::vector<double>{29, 0}));
    EXPECT_TRUE(recorder.CallsOf("audio_play_sound_on").empty()) << "it is no weapon buff";
}

TEST_F(RunningBuffsTest, AnEmptyListUpdatesNothing) {
    EXPECT_EQ(StatsUpdates([] { Update(); }), 0);
}

TEST_F(RunningBuffsTest, TheCheckpointResetLeavesThePlayerUnbuffed) {
    Activate(Value::Int64(35));
    EXPECT_EQ(Player(var::player_hp_max).real(), 140);
    // The reset empties the list; the rebuild below then works the maximum out again without the
    // buff's 40 points.
    Script(scr_save_clear_checkpoint);
    EXPECT_EQ(RunningCount(), 0);
    Script(scr_player_stats_update);
    EXPECT_EQ(Player(var::player_hp_max).real(), 100);
}

} // namespace
} // namespace vornak::game::testing
