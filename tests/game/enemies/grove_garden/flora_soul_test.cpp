/*
 * Checks an enemy that strikes nearby players, raises fans of spikes at others and moves when they
 * are too far away. Tests cover its first choice on sight, the layout of the fan, the single hit
 * of its strike and its rising after death. Most of them start a little before a key frame and let
 * the step cross it. The attack flag limits each action to one release, even if the animation
 * passes the same frame twice.
 */
#include <cmath>
#include <string>

#include "tests/game/enemies/enemy_object_test.h"

namespace vornak::game::testing {
namespace {

/// A flora soul made by its own Create event at (400, 300), facing left, stepped by its own Step.
class FloraSoulTest : public EnemyObjectTest {
  protected:
    static constexpr int32_t kIdle = 0, kDying = 1, kStrike = 2, kVolley = 3, kMove = 4, kRising = 5;
    static constexpr double kX = 400, kY = 300;
    /// The soul's box and the player's are both 64 pixels wide around their origins.
    static constexpr double kBoxes = 64;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        Make(obj::obj_enemy_florasoul, obj_enemy_florasoul_Step_0, kX, kY);
        SetVariable(m_id, var::image_xscale, 1);
    }
    // Finds a spike by its place among the living ones, which the volley test relies on to match
    // the order of the angles.
    static int32_t Spike(int32_t i) {
        return CallBuiltin("instance_find", obj::obj_enemy_florasoul_spikes, i).int32();
    }
};

TEST_F(FloraSoulTest, TheCreateEventGivesItsValues) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 120);
    EXPECT_EQ(GetVariable(m_id, var::update_distance).real(), 15);
    EXPECT_EQ(GetVariable(m_id, var::attack_distance).real(), 480);
    EXPECT_EQ(GetVariable(m_id, var::view_size).real(), 150);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 100);
    EXPECT_EQ(GetVariable(m_id, var::spike_timer).real(), 90);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 1).real(), -1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 5).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::audio_hurt, 2).real(), 270);
}

TEST_F(FloraSoulTest, AtFirstSightItChoosesByTheDistanceBetweenTheBoxes) {
    const struct {
        std::string what;
        double gap, dy;
        int32_t act;
    } cases[] = {
        {"a strike close and level", 80, 0, kStrike},
        {"a volley close but 32 rows apart", 80, 32, kVolley},
        {"a volley under 128", 120, 0, kVolley},
        {"a move further off", 200, 0, kMove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each box reaches 32 pixels from its origin, so 64 pixels between origins are taken up by
        // the boxes. A gap of 80 therefore puts the player 144 pixels away.
        Player(kX + kBoxes + c.gap, kY + c.dy);
        Show(kIdle, 0);
        // The previous case left the soul aware of the player, so the sighting is undone and its
        // timers are set to fall due in this step.
        SetVariable(m_id, var::seen_player, 0);
        SetVariable(m_id, var::update_distance, 0);
        SetVariable(m_id, var::view_timer, 0);
        SetVariable(m_id, var::player_exists, 1); // as the parent's end step finds it
        SetVariable(m_id, var::direction, 0);
        // A long idle time is still left, which shows that a first sighting chooses at once and
        // does not wait for it.
        SetVariable(m_id, var::idle_timer, 50);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::update_distance).real(), 10);
        if (c.act == kMove) {
            // The move sets the timer to 5, and the same step already takes its half frame off.
            EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 5 - 0.5);
        }
    }
}

TEST_F(FloraSoulTest, TheVolleyRaisesSevenLinesFannedAboutItsAim) {
    Player(kX - 200, kY);
    SetVariable(m_id, var::seen_player, 1);
    // The frame starts just short of 4, and this one step is enough to release the volley.
    Show(kVolley, 3.9);
    SetVariable(m_id, var::direction, 180);
    SetVariable(m_id, var::attack, 1);
    StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_florasoul_spikes), 7);
    for (int32_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const int32_t spike = Spike(k);
        const double angle = 180 - 67.5 + 22.5 * k;
        EXPECT_NEAR(GetVariable(spike, var::direction).real(), angle, 1e-9);
        EXPECT_EQ(GetVariable(spike, var::spikes_left).real(), 3);
        EXPECT_NEAR(GetVariable(spike, var::x).real(), kX + 48 * std::cos(angle * M_PI / 180), 1e-3);
        EXPECT_NEAR(GetVariable(spike, var::y).real(), kY - 48 * std::sin(angle * M_PI / 180), 1e-3);
    }
    // Frame 7 ends the volley. The attack is already spent, so this step changes the action
    // without adding spikes.
    SetVariable(m_id, var::image_index, 7);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kMove);
    EXPECT_EQ(GetVariable(m_id, var::spike_timer).real(), 180);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_florasoul_spikes), 7) << "one volley per attack";
}

TEST_F(FloraSoulTest, TheStrikeHurtsOnceOnFrame13EvenWhenAHitSetsItBack) {
    Player(kX - 32, kY);
    SetVariable(m_id, var::seen_player, 1);
    Show(kStrike, 12.9);
    SetVariable(m_id, var::attack, 1);
    StepEnemy();
    EXPECT_GT(GetVariable(m_player, var::damaged_amount).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 180);
    SetVariable(IdOf(m_player), var::damaged_amount, 0);
    // Invulnerability is removed so that it cannot hide a second hit; the spent attack alone has
    // to prevent it.
    SetVariable(IdOf(m_player), var::eye_frames, 0);
    // The blow sets the animation back below 13, so the strike passes its hitting frame again in
    // the loop below.
    Blow(0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStrike) << "a hit does not stop the strike";
    EXPECT_LT(GetVariable(m_id, var::image_index).real(), 13) << "set back over frame 13";
    for (int i = 0; i < 4; ++i) {
        SetVariable(IdOf(m_player), var::eye_frames, 0);
        StepEnemy();
    }
    EXPECT_GE(GetVariable(m_id, var::image_index).real(), 13);
    EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real(), 0) << "once per strike";
}

TEST_F(FloraSoulTest, ItRisesWith64HitPointsFromSixFramesBeforeTheEnd) {
    Player(kX - 300, kY);
    SetVariable(IdOf(m_player), var::player_sanity, 0);
    SetVariable(m_id, var::hp, 0);
    Show(kDying, 11);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 64);
    SetVariable(m_id, var::resurrect_timer, 0);
    StepEnemy();
    // The animation has 12 frames and the rising starts 6 before its end; the first step then
    // takes off half a frame, leaving 5.5.
    EXPECT_EQ(GetVariable(m_id, var::image_index).real(), 12 - 6 - 0.5)
        << "from frame 6, a frame per frame time";
    EXPECT_EQ(GetVariable(m_id, var::shadow_enemy).real(), 1);
    // Eleven more steps of half a frame use up the remaining 5.5, and the soul is idle again.
    StepEnemy(11);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
}

} // namespace
} // namespace vornak::game::testing
