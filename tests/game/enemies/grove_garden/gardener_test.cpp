/*
 * Checks an enemy that warns its neighbours when it becomes aware of the player, as well as its
 * two attacks, its recovery, its pause during loading and its rising after death. Awareness
 * without an earlier alarm starts the alert, which passes awareness to others in range and marks
 * them as having alarmed already. That mark keeps the warning from spreading further and must be
 * set beforehand in tests that want another action to run undisturbed. StepEnemy drives the
 * fixture's own gardener; neighbours act when their step is called by hand.
 */
#include "tests/game/enemies/enemy_object_test.h"

namespace vornak::game::testing {
namespace {

/// A gardener made by its own Create event at (400, 300), facing left, stepped by its own Step.
class GardenerTest : public EnemyObjectTest {
  protected:
    static constexpr int32_t kIdle = 0, kAttackA = 2, kAttackB = 3, kRecovery = 5, kDying = 6, kAlert = 7,
                             kRising = 8;
    static constexpr double kX = 400, kY = 300;
    /// Its sprites' box reaches 88 pixels above its feet.
    static constexpr double kBoxAbove = 88;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        Make(obj::obj_enemy_gardener, obj_enemy_gardener_Step_0, kX, kY);
        SetVariable(m_id, var::image_xscale, 1);
    }
    // Adds a neighbour and returns its id, leaving the fixture's gardener as the one under test.
    static int32_t GardenerAt(double x, double y) {
        return IdOf(
            Instance_CreateDepth(obj::obj_enemy_gardener, static_cast<float>(x), static_cast<float>(y), 0));
    }
};

TEST_F(GardenerTest, TheCreateEventGivesItsValues) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 90);
    EXPECT_EQ(GetVariable(m_id, var::attack_distance).real(), 180);
    EXPECT_EQ(GetVariable(m_id, var::go_home_distance).real(), 48);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 110);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 0.8);
    EXPECT_EQ(GetVariable(m_id, var::stuck).real(), 0);
    // The idle time varies between creations, so just its upper limit is checked.
    EXPECT_LE(GetVariable(m_id, var::idle_timer).real(), 120);
    EXPECT_EQ(GetVariable(m_id, var::sprite, kAlert).real(), 1270);
    EXPECT_EQ(GetVariable(m_id, var::audio_hurt, 1).real(), 177);
    EXPECT_EQ(GetVariable(m_id, var::audio_death, 0).real(), 175);
}

TEST_F(GardenerTest, TheAlarmReachesUnawareGardenersWithin360OfTheAlertingOne) {
    // Straight below: the gap from the alerting gardener's feet to the other's box top.
    const int32_t at360 = GardenerAt(kX, kY + 360 + kBoxAbove);
    // With y at 300 + 361 + 88 = 749 the top of its box is at 661, which is 361 below the alerting
    // gardener's feet and one pixel out of range.
    const int32_t beyond = GardenerAt(kX, kY + 361 + kBoxAbove);
    // This one is 460 from the alerting gardener but 100 further down than the first neighbour, so
    // it would become aware if the alarm were passed on.
    const int32_t nearOnlyTheAlarmed = GardenerAt(kX, kY + 360 + kBoxAbove + 100);
    SetVariable(m_id, var::seen_player, 1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kAlert);
    EXPECT_EQ(GetVariable(m_id, var::alarmed_others).real(), 1);
    EXPECT_EQ(GetVariable(at360, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(at360, var::alarmed_others).real(), 1);
    // The alarmed gardener is given row 300, where the alerting one stands, and not its own row of
    // 748.
    EXPECT_EQ(GetVariable(at360, var::last_player_pos_y).real(), kY);
    EXPECT_EQ(GetVariable(beyond, var::seen_player).real(), 0);
    EXPECT_EQ(GetVariable(nearOnlyTheAlarmed, var::seen_player).real(), 0);
    CInstance* alarmed = Instance_Find(nullptr, nullptr, at360, 0);
    // The neighbour is stepped by hand to prove that being aware, with the alarm already marked,
    // does not make it alert in turn.
    obj_enemy_gardener_Step_0(alarmed, alarmed);
    EXPECT_NE(GetVariable(at360, var::current_act).real(), kAlert) << "an alarmed gardener never alerts";
    EXPECT_EQ(GetVariable(nearOnlyTheAlarmed, var::seen_player).real(), 0);
    // It is put back to idle while still aware, so the mark is what keeps it from alerting again.
    Show(kIdle, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle) << "nobody alerts twice";
}

TEST_F(GardenerTest, AGardenerKilledUnawareStillAlertsOnTheNextStep) {
    const int32_t neighbour = GardenerAt(kX + 100, kY);
    Player(kX + 300, kY);
    SetVariable(m_id, var::hp, 5);
    // The blow takes effect in the step that follows. That step removes the last 5 hit points and
    // makes the gardener aware; the alert comes one step later.
    Blow(0);
    StepEnemy();
    EXPECT_LE(GetVariable(m_id, var::hp).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::alarmed_others).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kDying)
        << "the death check follows the alert in the same step";
    EXPECT_EQ(GetVariable(neighbour, var::seen_player).real(), 1);
}

TEST_F(GardenerTest, TheAttacksHitOnceOnTheirFrames) {
    const struct {
        int32_t act;
        double hitFrame;
        double dx;
    } cases[] = {{kAttackA, 11, -24}, {kAttackB, 5, -26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        Player(kX + c.dx, kY);
        SetVariable(IdOf(m_player), var::eye_frames, 0);
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        SetVariable(m_id, var::seen_player, 1);
        // An aware gardener that has not alarmed anyone would go into its alert and drop the
        // attack shown here.
        SetVariable(m_id, var::alarmed_others, 1);
        // The first step judges the frame before moving it on: attack A is still at 10.9 and does
        // nothing, the second step finds it past 11 and hits, and the third finds the attack
        // spent.
        Show(c.act, c.hitFrame - 0.1);
        SetVariable(m_id, var::attack, 1);
        SetVariable(m_id, var::stuck, 0);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real(), 0) << "not before the frame";
        StepEnemy();
        EXPECT_GT(GetVariable(m_player, var::damaged_amount).real(), 0);
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 180);
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        // With invulnerability cleared, a third step without damage can only come from the spent
        // attack.
        SetVariable(IdOf(m_player), var::eye_frames, 0);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real(), 0) << "once per attack";
    }
}

TEST_F(GardenerTest, AttackBWhenStuckEndsInTheRecoveryThreeFramesBeforeItsEnd) {
    Player(kX - 200, kY);
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::alarmed_others, 1);
    Show(kAttackB, 6.9);
    SetVariable(m_id, var::attack, 0);
    // Being stuck is what leads from this attack into the recovery. The first step still sees
    // frame 6.9, and the second sees it past 7.
    SetVariable(m_id, var::stuck, 1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kAttackB) << "at 6.9, before image_number - 3";
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRecovery);
}

TEST_F(GardenerTest, NothingHappensWhileALevelLoads) {
    SetGlobal(var::in_loading_screen, 1);
    SetVariable(m_id, var::idle_timer, 50);
    // An aware gardener with no alarm given would normally alert in its first step, so staying
    // idle shows that the whole step is held back.
    SetVariable(m_id, var::seen_player, 1);
    const double frame = GetVariable(m_id, var::image_index).real();
    StepEnemy(5);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 50);
    EXPECT_EQ(GetVariable(m_id, var::image_index).real(), frame);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle) << "no alert either";
    // The flag is global and does not belong to the gardener, so it is put back by hand.
    SetGlobal(var::in_loading_screen, 0);
}

TEST_F(GardenerTest, TheGhostRisesWith30HitPoints) {
    Player(kX - 300, kY);
    SetVariable(IdOf(m_player), var::player_sanity, 0);
    // The alarm is marked as given so that no alert comes between the gardener and its dying.
    SetVariable(m_id, var::alarmed_others, 1);
    SetVariable(m_id, var::hp, 0);
    Show(kDying, 9);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 30);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    // The frame is noted after the first step, while the ghost waits, so that the small step
    // backwards can be measured from it.
    const double lying = GetVariable(m_id, var::image_index).real();
    SetVariable(m_id, var::resurrect_timer, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::shadow_enemy).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1);
    EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), lying - 0.1, 1e-5) << "the death plays backwards";
}

} // namespace
} // namespace vornak::game::testing
