/*
 * Drives the missiles and effects of the Bibe fight through their own Step events and checks how
 * they land, hurt, fade and end. A test spawns one instance, overwrites the values its Create
 * event left, then calls StepOf, so no other object moves or drains a queue in between. The player
 * is the shared target: tests place it, set its guard and read damaged_amount, with Unhurt
 * clearing the last hit first. Where a test leaves delta alone, the fireball's numbers work out at
 * 0.5 a step: its lifetime grows by 0.5, and a speed of 10 moves it 5 px.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "tests/game/bosses/bibe/bibe_test.h"

namespace vornak::game::testing {
namespace {

/// The bone ball, its burst, the fireball and the wig, each stepped by its own Step event, with a
/// player whose 64 px box is its mask.
class BibeMissilesTest : public BibeTest {
  protected:
    using StepEvent = void (*)(CInstance*, CInstance*);

    // Runs after the base has made the player. The collision grids are emptied so that a wall can
    // end a flight only in a test that adds one.
    void SetUp() override {
        BibeTest::SetUp();
        SetVariable(IdOf(m_player), var::sprite_index, kBoxSprite);
        SetVariable(IdOf(m_player), var::mask_index, kBoxSprite);
        ClearCollisionGrids();
    }
    // The count is an upper bound: stepping stops as soon as the instance is gone, so a caller may
    // ask for more steps than it lives and then check Exists. The instance is looked up again
    // before each step because the step before may have destroyed it.
    static void StepOf(int32_t id, StepEvent step, int count = 1) {
        for (int i = 0; i < count && Exists(id); ++i) {
            CInstance* instance = Instance_Find(nullptr, nullptr, id, 0);
            step(instance, instance);
        }
    }
    double PlayerHurt() const { return GetVariable(m_player, var::damaged_amount).real(); }
    // Clears eye_frames as well as the damage, since the grace they give after one hit would hide
    // the next one from a test that hits the player repeatedly.
    void Unhurt() const {
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        SetVariable(IdOf(m_player), var::damaged, 0);
        SetVariable(IdOf(m_player), var::eye_frames, 0);
    }
    /// A ball at (300, 600) standing still at height z, not rising.
    static int32_t Ball(double z) {
        // The speeds are set after the spawn so that they replace whatever the Create event chose.
        // With grav and z_speed at 0 the ball keeps its height until a test changes it.
        const int32_t ball = Spawn(obj::obj_bloob_bone_ball, 300, 600);
        SetVariable(ball, var::h_speed, 0);
        SetVariable(ball, var::v_speed, 0);
        SetVariable(ball, var::z, z);
        SetVariable(ball, var::z_speed, 0);
        SetVariable(ball, var::grav, 0);
        return ball;
    }
    /// A fireball at (300, 300) past its spawn phase, falling straight down.
    static int32_t Fireball(double lifetime = 28) {
        // A lifetime of 28 is the end of the gathering phase, 56 steps at 0.5, so the very next
        // step already flies and can hit. Tests that need an older fireball pass a higher value.
        const int32_t fire = Spawn(obj::obj_fire_projectile, 300, 300);
        SetVariable(fire, var::direction, 270);
        SetVariable(fire, var::lifetime, lifetime);
        return fire;
    }
};

// Landing means falling below zero, not reaching it: at z 0 with no z_speed the ball survives its
// step, and with z_speed -1 it bursts in the next.
TEST_F(BibeMissilesTest, ABallLandingAtExactlyZeroLivesOneMoreStepAndIsDrawnAsItLands) {
    const int32_t ball = Ball(0);
    StepOf(ball, obj_bloob_bone_ball_Step_0);
    EXPECT_TRUE(Exists(ball));
    SetVariable(ball, var::z_speed, -1);
    const CallRecorder recorder({"audio_play_sound_on"});
    // The queue length is taken before the landing step, so the two entries added prove that the
    // ball still queues its shadow and itself in the step that destroys it.
    const double queued =
        CallBuiltin("ds_priority_size", GetVariable(obj::obj_draw_handler, var::draw_queue)).real();
    StepOf(ball, obj_bloob_bone_ball_Step_0);
    EXPECT_FALSE(Exists(ball));
    EXPECT_EQ(InstanceCount(obj::obj_bloob_explosion), 1);
    EXPECT_EQ(CallBuiltin("ds_priority_size", GetVariable(obj::obj_draw_handler, var::draw_queue)).real(),
              queued + 2)
        << "its shadow and itself";
    const std::vector<int32_t> sounds = Sounds(recorder);
    ASSERT_EQ(sounds.size(), 1U);
    EXPECT_GE(sounds[0], snd::snd_350);
    EXPECT_LE(sounds[0], snd::snd_354);
}

// The four heights fit a share of 1 - z / 1000 capped at 0.75: z 250 gives exactly 0.75, z 500
// gives 0.5 and z 1000 gives 0.
TEST_F(BibeMissilesTest, TheShadowKeepsThreeQuartersUpToTwoHundredAndFiftyAndFadesToNothingAtAThousand) {
    if (InstanceCount(obj::obj_draw_handler) == 0) Instance_CreateDepth(obj::obj_draw_handler, 0, 0, 0);
    for (const auto& [z, share] :
         std::vector<std::pair<double, double>>{{0, 0.75}, {250, 0.75}, {500, 0.5}, {1000, 0}}) {
        SCOPED_TRACE(z);
        const int32_t ball = Ball(z);
        const CallRecorder recorder({"ds_priority_add"});
        StepOf(ball, obj_bloob_bone_ball_Step_0);
        const std::vector<RecordedCall> queued = recorder.CallsOf("ds_priority_add");
        ASSERT_EQ(queued.size(), 2U);
        // The first argument of ds_priority_add is the queue, the second the queued entry and the
        // third its priority. The shadow must be queued first, at 599, one below the ball's ground
        // y of 600.
        const Value shadow = queued[0].args[1], body = queued[1].args[1];
        EXPECT_EQ(queued[0].args[2].real(), 599) << "drawn before the ball";
        EXPECT_NEAR(shadow.at(5).real(), share, 1e-9);
        EXPECT_NEAR(shadow.at(6).real(), share, 1e-9);
        EXPECT_EQ(shadow.at(8).real(), 0) << "black";
        EXPECT_EQ(shadow.at(4).real(), 600) << "on the ground";
        EXPECT_EQ(body.at(4).real(), 600 - z) << "lifted by its height";
        CallBuiltin("instance_destroy", ball);
    }
}

// The reach is exclusive: a player 19 px away is hurt and one 20 px away is not, whatever the
// guard. Guard 0 is no defence, 1 a block and 2 a roll.
TEST_F(BibeMissilesTest, TheBurstHurtsABlockingOrRollingPlayerWithinTwentyOnce) {
    for (const auto& [gap, hurts] : std::vector<std::pair<double, bool>>{{19, true}, {20, false}}) {
        for (const int guard : {0, 1, 2}) {
            // Folds both loop values into one number for the failure message: gap 19 with guard 1
            // shows as 191, gap 20 with guard 2 as 202.
            SCOPED_TRACE(gap * 10 + guard);
            Unhurt();
            Player(300 + gap, 600);
            SetVariable(IdOf(m_player), var::block_state, guard == 1 ? 2 : 0);
            // The player stands to the right of the burst, so -1 turns it towards the burst. The
            // block therefore fails because of the burst and not because it faces the wrong way.
            SetVariable(IdOf(m_player), var::image_xscale, -1);
            SetVariable(IdOf(m_player), var::dodging, guard == 2 ? 1 : 0);
            const int32_t burst = Spawn(obj::obj_bloob_explosion, 300, 600);
            StepOf(burst, obj_bloob_explosion_Step_0);
            EXPECT_EQ(PlayerHurt() > 0, hurts);
            // The hit is judged in the first step alone: the same burst, with the player now at
            // its very centre, must do nothing for the rest of its life.
            Unhurt();
            Player(300, 600);
            StepOf(burst, obj_bloob_explosion_Step_0, 20);
            EXPECT_EQ(PlayerHurt(), 0) << "walking in later does nothing";
            EXPECT_FALSE(Exists(burst)) << "played once";
        }
    }
}

// Six frames at 0.75 a step land on the frame count in the eighth step, which the frame loop
// would wrap round to the first frame.
TEST_F(BibeMissilesTest, TheBurstEndsInTheStepItsFrameLandsOnItsFrameCount) {
    // With delta 1 the frame stands at 7 * 0.75 = 5.25 after seven steps and at exactly 6 after
    // the eighth.
    SetGlobal(var::delta, 1);
    const int32_t burst = Spawn(obj::obj_bloob_explosion, 300, 600);
    StepOf(burst, obj_bloob_explosion_Step_0, 7);
    ASSERT_TRUE(Exists(burst));
    StepOf(burst, obj_bloob_explosion_Step_0);
    EXPECT_FALSE(Exists(burst));
}

TEST_F(BibeMissilesTest, TheFireballGathersUnseenAndHarmlessThenGlowsOnce) {
    Player(300, 300);
    const int32_t fire = Spawn(obj::obj_fire_projectile, 300, 300);
    SetVariable(fire, var::direction, 270);
    // 56 steps at 0.5 bring the lifetime to exactly 28, the last value at which it still gathers,
    // even with the player standing on it.
    StepOf(fire, obj_fire_projectile_Step_0, 56);
    EXPECT_EQ(GetVariable(fire, var::y).real(), 300) << "28 steps of life unmoved";
    EXPECT_EQ(PlayerHurt(), 0) << "harmless while it gathers";
    EXPECT_EQ(GetVariable(fire, var::glow_spawned).real(), 0);
    EXPECT_EQ(GetVariable(fire, var::image_index).real(), 0);
    // The player is moved aside for the first step of flight, or the fireball would be spent
    // before its glow and its movement could be read.
    Player(600, 300);
    StepOf(fire, obj_fire_projectile_Step_0);
    EXPECT_EQ(GetVariable(fire, var::glow_spawned).real(), 1);
    EXPECT_EQ(GetVariable(fire, var::y).real(), 305) << "flying at 10 a step";
    Player(300, 330);
    StepOf(fire, obj_fire_projectile_Step_0);
    EXPECT_FALSE(Exists(fire)) << "spent on the player";
    EXPECT_EQ(PlayerHurt(), 35);
}

// Both defences use the fireball up in one step, while a parry, block_state 3, keeps it alive and
// turns it round.
TEST_F(BibeMissilesTest, ABlockOrARollSpendsTheFireballAndAParrySendsItBackHarmlessForThirtySteps) {
    for (const int guard : {2, 1}) {
        SCOPED_TRACE(guard);
        Unhurt();
        Player(300, 300);
        SetVariable(IdOf(m_player), var::block_state, guard == 2 ? 2 : 0);
        SetVariable(IdOf(m_player), var::dodging, guard == 1 ? 1 : 0);
        SetVariable(IdOf(m_player), var::image_xscale, 1);
        const int32_t fire = Fireball();
        StepOf(fire, obj_fire_projectile_Step_0);
        EXPECT_FALSE(Exists(fire));
    }
    Unhurt();
    SetVariable(IdOf(m_player), var::dodging, 0);
    SetVariable(IdOf(m_player), var::block_state, 3);
    const int32_t fire = Fireball();
    StepOf(fire, obj_fire_projectile_Step_0);
    ASSERT_TRUE(Exists(fire));
    // It fell at 270, so turning back gives 90, and the spread of 30 either way gives 60 to 120.
    const double direction = GetVariable(fire, var::direction).real();
    EXPECT_GE(direction, 60) << "turned back by 180, give or take 30";
    EXPECT_LE(direction, 120);
    // The timer is set to 30 and already loses 0.5 in the step of the parry.
    EXPECT_EQ(GetVariable(fire, var::hurt_timer).real(), 29.5);
    // The guard is dropped and the fireball put back on the player, so that neither a second parry
    // nor distance explains the missing damage. After 58 steps the timer has lost 29 of its 29.5
    // and is still running.
    SetVariable(IdOf(m_player), var::block_state, 0);
    Unhurt();
    SetVariable(fire, var::x, 300);
    SetVariable(fire, var::y, 300);
    StepOf(fire, obj_fire_projectile_Step_0, 58);
    EXPECT_EQ(PlayerHurt(), 0) << "passes through the player for 30 steps";
}

TEST_F(BibeMissilesTest, NoWallBurstBeforeFiftyStepsAndNoEndlessFlightOutOfTheRoom) {
    // The player is kept far from the flight path, so that only the wall or the edge of the room
    // can end it.
    Player(900, 900);
    CallBuiltin("mp_grid_add_rectangle", GetGlobal(var::collision_grid), 0, 0, 1024, 1024);
    const int32_t fire = Fireball();
    // From 28, 43 steps give 28 + 21.5 = 49.5, still under fifty, and two more give 50.5, when the
    // wall underneath counts.
    StepOf(fire, obj_fire_projectile_Step_0, 43);
    EXPECT_TRUE(Exists(fire)) << "lifetime 49.5 over a wall";
    StepOf(fire, obj_fire_projectile_Step_0, 2);
    EXPECT_FALSE(Exists(fire));
    ClearCollisionGrids();
    // With the grids empty no wall can stop it. At 5 px a step it climbs from y 300 past the top
    // edge after 60 of the 200 steps.
    const int32_t away = Fireball();
    SetVariable(away, var::direction, 90);
    StepOf(away, obj_fire_projectile_Step_0, 200);
    EXPECT_FALSE(Exists(away)) << "it left the room";
    // This ball cannot land, as it hangs at z 50 without falling. Even at half its v_speed, 10 px
    // a step, it crosses the top edge after 60 of the 80 steps.
    const int32_t ball = Ball(50);
    SetVariable(ball, var::v_speed, -20);
    StepOf(ball, obj_bloob_bone_ball_Step_0, 80);
    EXPECT_FALSE(Exists(ball));
    EXPECT_EQ(InstanceCount(obj::obj_bloob_explosion), 0) << "gone without a burst outside the room";
}

TEST_F(BibeMissilesTest, TheImpactSoundPlaysAtFullPitchAndGain) {
    Player(300, 300);
    const CallRecorder recorder({"audio_play_sound_on", "audio_emitter_pitch", "audio_emitter_gain"});
    StepOf(Fireball(), obj_fire_projectile_Step_0);
    const std::vector<int32_t> sounds = Sounds(recorder);
    const std::vector<RecordedCall> pitches = recorder.CallsOf("audio_emitter_pitch");
    const std::vector<RecordedCall> gains = recorder.CallsOf("audio_emitter_gain");
    const auto impact = std::find(sounds.begin(), sounds.end(), snd::snd_123);
    ASSERT_NE(impact, sounds.end());
    // Pitch and gain calls carry no sound number, so the position of the impact among the played
    // sounds picks out its calls. This holds only while there is one pitch call per sound, which
    // the size check guards.
    const auto at = static_cast<size_t>(impact - sounds.begin());
    ASSERT_EQ(pitches.size(), sounds.size());
    EXPECT_EQ(pitches[at].Numbers()[1], 1);
    EXPECT_EQ(gains[at].Numbers()[1], GetGlobal(var::gain_sfx).real());
}

TEST_F(BibeMissilesTest, AFireballSpentOnThePlayerStillFliesTheRestOfItsStepAndMeetsTheWall) {
    Player(300, 300);
    CallBuiltin("mp_grid_add_rectangle", GetGlobal(var::collision_grid), 0, 0, 1024, 1024);
    // A lifetime of 60 is past the fifty before which walls are ignored, so both the player and
    // the wall can end it in the same step.
    const int32_t fire = Fireball(60);
    // instance_destroy does not cut the running event short, so the rest of the step still runs
    // and the second call shows up here.
    const CallRecorder recorder({"instance_destroy"});
    StepOf(fire, obj_fire_projectile_Step_0);
    EXPECT_FALSE(Exists(fire));
    EXPECT_EQ(PlayerHurt(), 35);
    EXPECT_EQ(recorder.Calls().size(), 2U) << "spent on the player, then burst on the wall it flew on to";
}

// The wig's frame is let past its last frame only when it lands on the frame count: the frame
// loop wraps that before the next step.
TEST_F(BibeMissilesTest, TheWigHoldsItsLastFrameOnceItsFramePassesTheFrameCount) {
    // The wig starts at 0.8 frames a step, scaled by delta. At 1.75 that is 1.4: five steps reach
    // 7, and the sixth would reach 8.4, past the count of 8, so it is held at 7 with speed 0. At
    // 1.0 ten steps land on 8, which is not past it, and the speed stays 0.8.
    const struct {
        double delta;
        int steps;
        double last;
    } cases[] = {{0.25, 60, 7}, {1.75, 20, 7}, {1.0, 10, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        SetGlobal(var::delta, c.delta);
        const int32_t wig = Spawn(obj::obj_boss_bibe_wig, 300, 300);
        StepOf(wig, obj_boss_bibe_wig_Step_0, c.steps);
        EXPECT_NEAR(GetVariable(wig, var::image_index).real(), c.last, 1e-5);
        EXPECT_EQ(GetVariable(wig, var::animation_speed).real(), c.last == 7 ? 0 : 0.8)
            << "held only past the count";
        CallBuiltin("instance_destroy", wig);
    }
}

} // namespace
} // namespace vornak::game::testing
