/*
 * Steps one spear guard by its own Step event and checks the act it chooses. A test puts the guard
 * in a state by writing seen_player, idle_timer, the act or image_index, then steps it and reads
 * current_act back. The acts lead from standing to walking or thrusting, and from a parried thrust
 * through recovery back to standing. Since only the guard's event runs, damage dealt to the player
 * stays in damaged_amount, where the test can read it.
 */
#include "tests/game/enemies/enemy_object_test.h"

namespace vornak::game::testing {
namespace {

/// A spear guard made by its own Create event at (400, 400), facing left, stepped by its own Step.
class SpearGuardTest : public EnemyObjectTest {
  protected:
    // The act number is also the index into the guard's sprite array: entry kRecover holds 1276,
    // the sprite shown during recovery.
    static constexpr int32_t kStand = 0, kWalk = 1, kDying = 2, kThrust = 3, kRecover = 4;
    static constexpr double kX = 400, kY = 400;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        Make(obj::obj_enemy_trguard_spear, obj_enemy_trguard_spear_Step_0, kX, kY);
        // For the enemies a positive image_xscale faces left, and -1 faces right.
        SetVariable(m_id, var::image_xscale, 1);
    }
};

TEST_F(SpearGuardTest, TheCreateEventSetsItsPost) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 450);
    EXPECT_EQ(GetVariable(m_id, var::attack_distance).real(), 320);
    EXPECT_EQ(GetVariable(m_id, var::view_size).real(), 110);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 350);
    EXPECT_EQ(GetVariable(m_id, var::wandering_allowed).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 3).real(), -1);
    EXPECT_EQ(GetVariable(m_id, var::sprite, kRecover).real(), 1276);
}

// Both limits are inclusive and hold on either side. A player at (470, 416) is thrust at, while
// one at (470.01, 400) or (400, 416.01) makes the guard walk.
TEST_F(SpearGuardTest, TheThrustReachesExactly70AcrossAnd16UpOrDown) {
    const struct {
        double dx, dy;
        int32_t act;
    } cases[] = {{70, 16, kThrust}, {-70, -16, kThrust}, {70.01, 0, kWalk}, {0, 16.01, kWalk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        Player(kX + c.dx, kY + c.dy);
        Show(kStand, 0);
        SetVariable(m_id, var::seen_player, 1);
        // A decision falls due when idle_timer runs out. 0.25 is used up in one step, and the 10
        // read below is the wait set by the new decision.
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
    }
}

TEST_F(SpearGuardTest, TheApproachAimsBesideThePlayerOnItsOwnSide) {
    Player(kX + 300, kY);
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    // The goal is 64 short of the player and 8 above it: (636, 392) for a player at (700, 400).
    // Seen from (400, 400) that is about 1.9 degrees, slightly up, where aiming at the player
    // itself would give 0.
    const double expected = CallBuiltin("point_direction", kX, kY, kX + 300 - 64, kY - 8).real();
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(), expected, 1e-4);
}

TEST_F(SpearGuardTest, AParriedThrustRecoversThenStands) {
    Player(kX - 50, kY);
    SetVariable(IdOf(m_player), var::block_state, 3);
    // At the guard's left, a player with image_xscale 1 faces it; the player's sign runs opposite
    // to the guard's. The parry is set up with block_state 3 together with this facing.
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    SetVariable(m_id, var::seen_player, 1);
    Show(kThrust, 0);
    StepEnemy();
    // The step before this one starts the thrust. Setting the frame earlier would skip that start,
    // and the blow is due only once frame 9 is reached.
    SetVariable(m_id, var::image_index, 9.1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRecover);
    // The act changes in one step and its sprite shows in the next, so the sprite is read after
    // this extra step.
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1276);
    SetVariable(m_id, var::image_index, 5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

TEST_F(SpearGuardTest, TheThrustLandsOnceOnFrameNineThenRests) {
    Player(kX - 50, kY);
    SetVariable(m_id, var::seen_player, 1);
    Show(kThrust, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1);
    SetVariable(m_id, var::image_index, 9.1);
    StepEnemy();
    EXPECT_GT(GetVariable(m_player, var::damaged_amount).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 170);
    // Nothing else empties damaged_amount here, and eye_frames could hide a second blow. With both
    // cleared, a repeated hit on a frame still past 9 would show.
    SetVariable(IdOf(m_player), var::damaged_amount, 0);
    SetVariable(IdOf(m_player), var::eye_frames, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real(), 0) << "once per thrust";
    SetVariable(m_id, var::image_index, 11);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand) << "a thrust that ended rests";
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

TEST_F(SpearGuardTest, UnawareItStandsAtItsPost) {
    Player(kX + 600, kY);
    // 200 steps give a guard that wandered ample time to leave. The position is compared exactly,
    // so even a small drift fails.
    StepEnemy(200);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand);
    EXPECT_EQ(GetVariable(m_id, var::x).real(), kX);
    EXPECT_EQ(GetVariable(m_id, var::y).real(), kY);
}

TEST_F(SpearGuardTest, KilledItLeavesACorpseAsAShadowItVanishes) {
    for (const bool shadow : {false, true}) {
        SCOPED_TRACE(shadow ? "shadow" : "first death");
        // The first round destroys the guard made by SetUp, so the shadow round needs a new one.
        if (shadow) Make(obj::obj_enemy_trguard_spear, obj_enemy_trguard_spear_Step_0, kX, kY);
        SetVariable(m_id, var::shadow_enemy, shadow ? 1 : 0);
        // Writing hp alone is enough for this guard: its next step sees 0 and acts, with no blow
        // needed.
        SetVariable(m_id, var::hp, 0);
        const int corpses = InstanceCount(obj::obj_enemy_body);
        StepEnemy();
        if (shadow) {
            EXPECT_EQ(InstanceCount(obj::obj_enemy_trguard_spear), 0) << "gone at once";
            EXPECT_EQ(InstanceCount(obj::obj_enemy_body), corpses) << "without a corpse";
            // The instance is destroyed, and no later Make replaces the pointer in this last
            // round. Clearing it keeps the fixture from using an instance that is gone.
            m_enemy = nullptr;
            continue;
        }
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kDying);
        EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
        SetVariable(m_id, var::image_index, 9);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), corpses + 1);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_trguard_spear), 0);
    }
}

// The timer runs out as in the other tests, but with no player there is no distance to judge, so
// the guard must stay standing.
TEST_F(SpearGuardTest, WithNoPlayerAnAlertedGuardMakesNoDecision) {
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand);
}

} // namespace
} // namespace vornak::game::testing
