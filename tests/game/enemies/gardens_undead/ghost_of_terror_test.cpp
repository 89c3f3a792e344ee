#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/world/instances/step_instances.h"
#include "tests/game/enemies/enemy_object_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// A ghost of terror made by its own Create event at (300, 200) in an open level room, stepped by
/// its own Step event, the player (where a test makes one) straight to its right.
class GhostTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 300, kY = 200;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        Make(obj::obj_enemy_ghost_of_terror, obj_enemy_ghost_of_terror_Step_0, kX, kY);
    }
    /// A fresh ghost in the place of the one there was.
    void Remake() {
        if (Alive()) CallBuiltin("instance_destroy", m_id);
        Make(obj::obj_enemy_ghost_of_terror, obj_enemy_ghost_of_terror_Step_0, kX, kY);
    }
    /// The ghost in `sprite`'s phase at `frame`.
    void Phase(int32_t sprite, double frame) {
        SetVariable(m_id, var::sprite_index, sprite);
        SetVariable(m_id, var::image_index, frame);
    }
    /// The ghost held in place, so that the distances a test sets stay as set.
    void HoldStill() { SetVariable(m_id, var::walk_speed, 0); }
    double PlayerHurt() const { return GetVariable(m_player, var::damaged_amount).real(); }
    void HealPlayer() const {
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        SetVariable(IdOf(m_player), var::eye_frames, 0);
    }
    /// The sounds one step starts, in order.
    std::vector<double> SoundsOfStep() {
        CallBuiltin("ds_list_clear", GetVariable(obj::obj_audio_handler, var::in_step_sfx));
        CallRecorder recorder({"audio_play_sound_on"});
        StepEnemy();
        std::vector<double> sounds;
        for (const RecordedCall& call : recorder.Calls())
            sounds.push_back(call.Numbers()[1]);
        return sounds;
    }
    bool Alive() const { return CallBuiltin("instance_exists", m_id).real() > 0.5; }
};

TEST_F(GhostTest, ItStartsSpawningAwareAimedAtThePlayerAndWorthNoExperience) {
    Player(kX - 100, kY - 100);
    Remake();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1396);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 150);
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 135, 1e-3);
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), 1) << "faces the player on its left";
    const double x = GetVariable(m_id, var::x).real();
    for (int i = 0; i < 40; ++i)
        StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1396) << "at its frame count, not past";
    EXPECT_EQ(GetVariable(m_id, var::x).real(), x) << "no drift while it spawns";
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1393)
        << "past eight frames at 0.2 a step";
}

TEST_F(GhostTest, ItStartsItsAttackCloserThan25CentreToCentreNotAt25) {
    for (const double gap : {24.9, 25.0}) {
        SCOPED_TRACE(gap);
        Player(kX + gap, kY);
        Phase(spr::spr_1393, 0);
        HoldStill();
        const std::vector<double> sounds = SoundsOfStep();
        const bool attacks = gap < 25;
        EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), attacks ? spr::spr_1394 : spr::spr_1393);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 75), attacks ? 1 : 0);
    }
}

// The strike is neither blockable nor dodgeable and measures from centre to centre.
TEST_F(GhostTest, ItsStrikeAtFrameTwentyHurtsOnlyWithinFiftyAndOnceAnAttack) {
    for (const double gap : {49.0, 50.0}) {
        SCOPED_TRACE(gap);
        HoldStill();
        Player(kX + gap, kY);
        SetVariable(IdOf(m_player), var::block_state, 2);
        SetVariable(IdOf(m_player), var::dodging, 1);
        HealPlayer();
        Phase(spr::spr_1394, 19.9);
        SetVariable(m_id, var::attacked, 0);
        std::vector<double> sounds = SoundsOfStep();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 73), 0) << "not before frame 20";
        sounds = SoundsOfStep();
        EXPECT_EQ(PlayerHurt(), gap < 50 ? 20 : 0);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 73), 1) << "hit or miss";
        HealPlayer();
        for (int i = 0; i < 20; ++i) {
            sounds = SoundsOfStep();
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 73), 0);
        }
        EXPECT_EQ(PlayerHurt(), 0) << "one strike an attack";
        EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1393)
            << "back to drifting after frame 24";
    }
}

TEST_F(GhostTest, KilledMidAttackItDiesFromTheFrameItHadAndNeverStrikes) {
    Player(kX + 10, kY);
    HealPlayer();
    Phase(spr::spr_1394, 5);
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1395);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), 5.2, 1e-6) << "the frame it had, advanced once";
    int steps = 1;
    while (Alive() && steps < 100) {
        StepEnemy();
        ++steps;
    }
    EXPECT_FALSE(Alive());
    EXPECT_EQ(steps, 16) << "from 5.2 past the end of eight frames at 0.2";
    EXPECT_EQ(PlayerHurt(), 0);
}

// The engine wraps an index that has reached the frame count before the next step, and a phase
// ends only on an index past it: where 0.4 frames a step lands on the count itself (delta 1,
// eight frames in 20 steps) the spawn plays again until the rounding of the index carries it past.
TEST_F(GhostTest, ItsSpawnEndsOnAnIndexPastItsFrameCountAndItsDeathAsWell) {
    for (const auto& [delta, spawnSteps] : {std::pair{0.5, 41}, std::pair{1.75, 12}, std::pair{1.0, 220}}) {
        SCOPED_TRACE(delta);
        SetGlobal(var::delta, delta);
        Remake();
        int steps = 0;
        for (; GetVariable(m_id, var::sprite_index).real() == spr::spr_1396 && steps < 400; ++steps) {
            CInstance_AdvanceAnimation(m_enemy, AnimationClock{});
            StepEnemy();
        }
        EXPECT_EQ(steps, spawnSteps);
        EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1393) << "spawned";
        SetVariable(m_id, var::hp, 0);
        for (steps = 0; Alive() && steps < 400; ++steps) {
            CInstance_AdvanceAnimation(m_enemy, AnimationClock{});
            StepEnemy();
        }
        EXPECT_FALSE(Alive()) << "dissolved";
    }
}

// The player circles it; it follows in jumps, a fixed number of frames apart.
TEST_F(GhostTest, ItReaimsOnlyEveryThirtyFramesOfItsTimer) {
    for (const double delta : {0.5, 1.0}) {
        SCOPED_TRACE(delta);
        SetGlobal(var::delta, delta);
        Remake();
        Phase(spr::spr_1393, 0);
        std::vector<int> turns;
        double heading = GetVariable(m_id, var::direction).real();
        for (int step = 1; step <= 150; ++step) {
            const double angle = step * 0.05;
            Player(GetVariable(m_id, var::x).real() + 400 * std::cos(angle),
                   GetVariable(m_id, var::y).real() + 400 * std::sin(angle));
            StepEnemy();
            if (GetVariable(m_id, var::direction).real() != heading) turns.push_back(step);
            heading = GetVariable(m_id, var::direction).real();
        }
        const int period = static_cast<int>(30 / delta);
        ASSERT_GE(turns.size(), 2u);
        for (size_t i = 1; i < turns.size(); ++i)
            EXPECT_EQ(turns[i] - turns[i - 1], period);
    }
}

TEST_F(GhostTest, APlayerStraightAboveLeavesItsFacingAsItWas) {
    Player(kX, kY - 200);
    Phase(spr::spr_1393, 0);
    SetVariable(m_id, var::image_xscale, -1);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 90, 1e-3);
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), -1);
}

TEST_F(GhostTest, WithNoPlayerItNeitherDriftsNorAttacksInAnyPhase) {
    for (const int32_t sprite : {spr::spr_1396, spr::spr_1393, spr::spr_1394, spr::spr_1395}) {
        SCOPED_TRACE(sprite);
        Remake();
        Phase(sprite, 0);
        for (int i = 0; i < 300 && Alive(); ++i) {
            StepEnemy();
            if (!Alive()) break;
            EXPECT_EQ(GetVariable(m_id, var::x).real(), kX);
            EXPECT_EQ(GetVariable(m_id, var::y).real(), kY);
            if (sprite != spr::spr_1394) {
                EXPECT_NE(GetVariable(m_id, var::sprite_index).real(), spr::spr_1394) << "no attack starts";
            }
        }
    }
}

} // namespace
} // namespace vornak::game::testing
