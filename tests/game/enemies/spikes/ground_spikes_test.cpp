/*
 * Checks the life of the spikes and splashes: they rise to frame 7, stand there for their
 * duration, then play on to frame 10 and go. StepSpike runs the Step event that fits the object,
 * and Frames repeats it until the instance is gone, so the tests can compare exact step counts.
 * Within a step the hit test comes before the frame advances, so a frame reached in one step first
 * counts for a hit in the next. A landed hit clears can_hurt and duration, which both prevents a
 * second hit and ends the standing.
 */
#include <algorithm>
#include <set>

#include "tests/game/enemies/spikes/spikes_test.h"

namespace vornak::game::testing {
namespace {

// A sprite with seven frames, so its animation is over at the very point where longer ones would
// stop and stand.
constexpr double kSevenFrames = spr::spr_1538;

/// Spikes and splashes at 30 steps per second (delta 1), each Step run by hand.
class GroundSpikesTest : public SpikesTest {
  protected:
    // The step counts below rest on delta 1, where a spike at speed 0.55 advances 0.55 frames a
    // step.
    void SetUp() override {
        SpikesTest::SetUp();
        SetGlobal(var::delta, 1);
    }
    // The two kinds have Step events of their own. An object other than the splash gets Tristana's
    // event, so a further kind would need its own branch here.
    static void StepSpike(int32_t id) {
        CInstance* spike = InstanceOf(id);
        if (GetVariable(id, var::object_index).real() == obj::obj_boss_putrus_splash)
            obj_boss_putrus_splash_Step_0(spike, spike);
        else
            obj_boss_tristana_spikes_Step_0(spike, spike);
    }
    /// Steps the spike until it has gone, recording its frame after each step; the last entry is
    /// the step that removed it.
    static std::vector<double> Frames(int32_t id, int cap = 400) {
        // The cap ends the loop for a spike that never goes. The last entry is then a frame
        // instead of -1, which the callers can tell apart.
        std::vector<double> frames;
        for (int step = 0; step < cap && Exists(id); ++step) {
            StepSpike(id);
            // A removed instance has no frame left to read, so -1 marks the step that removed it.
            frames.push_back(Exists(id) ? GetVariable(id, var::image_index).real() : -1);
        }
        return frames;
    }
};

TEST_F(GroundSpikesTest, ASpikeRisesStandsForItsDurationAndSinks) {
    // The column raised is the first step at frame 7 or later: 13 × 0.55 = 7.15 and 14 × 0.5 = 7.
    // From there six moving steps reach frame 10, so gone is raised + duration + 6, for example 13
    // + 6 + 6 = 25.
    const struct {
        int32_t object;
        double speed, duration;
        int raised, gone;
    } cases[] = {{obj::obj_boss_tristana_spikes, 0.55, 0, 13, 19},
                 {obj::obj_boss_tristana_spikes, 0.55, 6, 13, 25},
                 {obj::obj_boss_putrus_splash, 0.5, 4, 14, 24}};
    for (const auto& c : cases) {
        const int32_t spike = SpikeAt(c.object, 100, 100, c.duration);
        SetVariable(spike, var::animation_speed, c.speed);
        const std::vector<double> frames = Frames(spike);
        // The size has to hold before the indexed reads below, which would otherwise run past the
        // end of a list that is too short.
        ASSERT_EQ(frames.size(), static_cast<size_t>(c.gone)) << c.duration;
        EXPECT_EQ(frames.back(), -1);
        EXPECT_NEAR(frames[c.raised - 1], c.speed * c.raised, 1e-4) << "frame 7 reached";
        EXPECT_LT(frames[c.raised - 2], 7);
        for (int held = 0; held < c.duration; ++held)
            EXPECT_NEAR(frames[c.raised + held], frames[c.raised - 1], 1e-4) << "standing " << held;
        // The entry for step n has index n - 1, so this is the first step after the standing. With
        // a duration of 0 the loop above checks nothing and this entry follows the rise directly.
        EXPECT_GT(frames[c.raised + static_cast<int>(c.duration)], frames[c.raised - 1]) << "sinking";
    }
}

TEST_F(GroundSpikesTest, ASpikeHurtsThePlayerOnceFromPastFrameThree) {
    const int32_t player = PlayerOn(300, 300);
    const int32_t spike = SpikeAt(obj::obj_boss_tristana_spikes, 300, 300, 20);
    int hurtOn = 0, hurts = 0;
    for (int step = 1; step <= 60 && Exists(spike); ++step) {
        StepSpike(spike);
        if (GetVariable(player, var::damaged).real() != 0) {
            ++hurts;
            if (hurtOn == 0) hurtOn = step;
            // Cleared after each hit, so a second one would be counted too.
            SetVariable(player, var::damaged, 0);
        }
    }
    // Step 6 brings the frame to 3.3, and step 7 is the first to test for a hit with it.
    EXPECT_EQ(hurtOn, 7) << "image_index 3.3: the first armed test";
    EXPECT_EQ(hurts, 1);
    EXPECT_FALSE(Exists(spike)) << "a landed hit ends its standing: gone by step 19, not 39";
}

TEST_F(GroundSpikesTest, ALandedHitWhileStandingSinksItAtOnce) {
    const int32_t spike = SpikeAt(obj::obj_boss_tristana_spikes, 300, 300, 20);
    // Thirteen steps raise the spike to 7.15 and two more leave it standing there. The player
    // arrives only afterwards, so no earlier step can spend the hit.
    for (int step = 0; step < 15; ++step)
        StepSpike(spike);
    ASSERT_NEAR(GetVariable(spike, var::image_index).real(), 7.15, 1e-4) << "standing";
    const int32_t player = PlayerOn(300, 300);
    StepSpike(spike);
    EXPECT_EQ(GetVariable(player, var::damaged).real(), 1);
    EXPECT_EQ(GetVariable(spike, var::can_hurt).real(), 0);
    EXPECT_EQ(GetVariable(spike, var::duration).real(), 0);
    // The hit sets duration to 0 before the standing is checked, so the frame moves on at once:
    // 7.15 + 0.55 = 7.7.
    EXPECT_NEAR(GetVariable(spike, var::image_index).real(), 7.7, 1e-4) << "sinking in the same step";
}

TEST_F(GroundSpikesTest, AnImmuneOrParryingPlayerIsTriedAgain) {
    const struct {
        const char* name;
        int32_t slot;
        double value;
    } cases[] = {{"immune", var::eye_frames, 5}, {"parrying", var::block_state, 3}};
    for (const auto& c : cases) {
        const int32_t player = PlayerOn(300, 300);
        const int32_t spike = SpikeAt(obj::obj_boss_tristana_spikes, 300, 300, 20);
        // Frame 4 is past the limit of 3, so the first step already tests for a hit and only the
        // player's state can prevent it.
        SetVariable(spike, var::image_index, 4);
        SetVariable(player, c.slot, c.value);
        StepSpike(spike);
        EXPECT_EQ(GetVariable(player, var::damaged).real(), 0) << c.name;
        // An attempt that does no damage must not use up the spike's single hit.
        EXPECT_EQ(GetVariable(spike, var::can_hurt).real(), 1) << c.name << ": still armed";
        // Both values are cleared whichever the case had set, which leaves the player open for the
        // next step.
        SetVariable(player, var::eye_frames, 0);
        SetVariable(player, var::block_state, 0);
        StepSpike(spike);
        EXPECT_EQ(GetVariable(player, var::damaged).real(), 1) << c.name << ": the next step lands";
        EXPECT_EQ(GetVariable(spike, var::can_hurt).real(), 0) << c.name;
        CallBuiltin("instance_destroy", spike);
        CallBuiltin("instance_destroy", player);
        ASSERT_FALSE(Exists(player)) << "the next case's player is the only one";
    }
}

TEST_F(GroundSpikesTest, ASpikeAtNoHealthIsDisarmed) {
    const int32_t spike = SpikeAt(obj::obj_boss_tristana_spikes, 300, 300, 20);
    SetVariable(spike, var::hp, 0);
    // One step is enough to take away the hit and the remaining 20 of its standing.
    StepSpike(spike);
    EXPECT_EQ(GetVariable(spike, var::can_hurt).real(), 0);
    EXPECT_EQ(GetVariable(spike, var::duration).real(), 0);
}

TEST_F(GroundSpikesTest, ASevenFrameSpriteNeverStands) {
    const int32_t spike = SpikeAt(obj::obj_boss_tristana_spikes, 300, 300, 20);
    SetVariable(spike, var::sprite_index, kSevenFrames);
    const std::vector<double> frames = Frames(spike);
    // The end of the sprite is checked ahead of the standing: step 13 reaches 7.15, past the seven
    // frames, and the duration of 20 never comes into play.
    EXPECT_EQ(frames.size(), 13u) << "gone as it reaches 7.15";
}

TEST_F(GroundSpikesTest, EachSplashKeepsASpeedOfItsOwn) {
    // A fixed seed keeps the drawn speeds the same from run to run, so the count of different ones
    // at the end cannot vary.
    CallBuiltin("random_set_seed", 11);
    std::set<double> speeds;
    for (int i = 0; i < 12; ++i) {
        const int32_t splash = SpikeAt(obj::obj_boss_putrus_splash, 100 + i * 40, 100, 0);
        const double speed = GetVariable(splash, var::animation_speed).real();
        EXPECT_GE(speed, 0.4);
        EXPECT_LT(speed, 0.6);
        speeds.insert(speed);
        // Three steps reach at most 1.8, far below frame 7, so the frame is simply speed × step. A
        // speed drawn anew in each step would break that product.
        for (int step = 1; step <= 3; ++step) {
            StepSpike(splash);
            EXPECT_NEAR(GetVariable(splash, var::image_index).real(), speed * step, 1e-4);
        }
    }
    EXPECT_GT(speeds.size(), 6u) << "drawn once per splash";
}

TEST_F(GroundSpikesTest, BothKindsStartAsTheirCreatesSetThem) {
    for (const int32_t object : {obj::obj_boss_tristana_spikes, obj::obj_boss_putrus_splash}) {
        // Created directly instead of through SpikeAt, which takes a duration, so the values read
        // here are those the Create events leave.
        const int32_t spike = CallBuiltin("instance_create_layer", 100, 100, "Instances", object).int32();
        EXPECT_EQ(GetVariable(spike, var::hp).real(), 1);
        EXPECT_EQ(GetVariable(spike, var::can_be_damaged).real(), 0);
        EXPECT_EQ(GetVariable(spike, var::can_hurt).real(), 1);
        EXPECT_EQ(GetVariable(spike, var::duration).real(), 0);
        EXPECT_EQ(GetVariable(spike, var::image_speed).real(), 0) << "the parent's Create ran";
        EXPECT_EQ(GetVariable(spike, var::damage_boost).real(), 1);
    }
    // Just this kind has a fixed speed to compare; a splash draws its own between 0.4 and 0.6.
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_boss_tristana_spikes), var::animation_speed).real(), 0.55);
}

// The engine's own draw pass leaves them to the draw queue, which draws each once a frame.
TEST_F(GroundSpikesTest, EachKindIsDrawnOnceAFrame) {
    const struct {
        int32_t object, sprite;
    } cases[] = {{obj::obj_boss_tristana_spikes, spr::spr_boss_tristana_spikes},
                 {obj::obj_boss_putrus_splash, spr::spr_boss_putrus_splash},
                 {obj::obj_boss_odius_rock, spr::spr_boss_odius_rock}};
    for (const auto& c : cases)
        SpikeAt(c.object, 200, 200, 100);
    Step();
    // Recording starts after the first Step, so the counts cover the draws of a single frame.
    const CallRecorder recorder({"draw_sprite_ext"});
    Step();
    for (const auto& c : cases) {
        // The kinds share one recording and are told apart by the sprite in the first argument.
        const std::vector<RecordedCall> calls = recorder.CallsOf("draw_sprite_ext");
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [&](const RecordedCall& call) { return call.args[0].real() == c.sprite; }),
                  1)
            << c.object;
    }
}

} // namespace
} // namespace vornak::game::testing
