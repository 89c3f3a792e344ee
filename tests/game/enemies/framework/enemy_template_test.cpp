/*
 * Drives the step that enemy types have in common through a made-up type and checks the order of
 * its parts. A test sets variables on the enemy, calls RunStep, and FakeStep hands the instance
 * and the kFake table to EnemyTemplate_Step, which picks the handler for current_act. The order
 * matters to the results: the death check comes before the hit is taken, and the hit before the
 * state runs. RunStep runs just this code, while Step runs the whole engine step and is used where
 * a destroyed instance must be gone. Timers fall by 0.5 a step here, the delta in force.
 */
#include <array>

#include "game/enemies/framework/enemy_template.h"
#include "tests/game/enemies/enemy_test.h"

// The shared step frame, run on a fake enemy type: idle and walk from the template, an attack
// state that ends at once, a dying state and a resurrect state, one view-only timer.
namespace vornak::game::testing {
namespace {

constexpr int32_t kFakeAttack = 2;
constexpr int32_t kFakeDying = 3;
constexpr int32_t kFakeResurrect = 4;
constexpr double kIdleSprite = spr::spr_1500, kWalkSprite = spr::spr_1497, kAttackSprite = spr::spr_1493,
                 kDyingSprite = spr::spr_1499;

// Counts calls of FakeDecide. It lies outside the fixture because the callback is a plain function
// that gets nothing but the GameCode; SetUp clears it so that tests do not see each other's count.
int g_decisions = 0;

// Reports its animation as ended in the first step it runs, so the frame's handling of a finished
// attack can be tested without playing a sprite through.
void FakeAttack(GameCode& code, EnemyStepLocals& locals) {
    EnemyTemplate_Enter(code, locals, 0, 0);
    locals.animationEnded = true;
}

void FakeDecide(GameCode&) {
    ++g_decisions;
}

constexpr std::array<int32_t, 1> kTimers{var::throw_timer};
// Pairs an act number with its handler. An act that is not listed, such as the 42 used below, has
// no handler and nothing of the state machine runs.
constexpr std::array<EnemyState, 5> kStates{{{kActIdle, EnemyTemplate_Idle},
                                             {kActWalk, EnemyTemplate_Walk},
                                             {kFakeAttack, FakeAttack},
                                             {kFakeDying, EnemyTemplate_Dying},
                                             {kFakeResurrect, EnemyTemplate_Resurrect}}};
constexpr std::array<int32_t, 1> kAttacks{kFakeAttack};
// The acts named here must also be in kStates: the frame switches to dyingAct by itself when hp
// runs out, and attackActs marks those whose end leads to a pause in idle.
constexpr EnemyKind kFake{
    .frame = {.states = kStates, .dyingAct = kFakeDying, .risingAct = kFakeResurrect, .decide = FakeDecide},
    .timers = kTimers,
    .bloodCount = 2,
    .bloodSpeed = 4,
    .bloodSpread = 20,
    .attackActs = kAttacks};

// Has the signature of a game script so that RunAs can call it like one; the result is passed back
// unchanged.
RValue& FakeStep(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Object_obj_fake_enemy_Step_0", self, other, argc, args);
    EnemyTemplate_Step(code, kFake);
    return result;
}

class EnemyTemplateTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        g_decisions = 0;
        m_enemy = EnemyAt(200, 200);
        m_id = IdOf(m_enemy);
        // Indexed by act number, so the order must match the act constants. Rising has the dying
        // sprite again because it plays the death backwards.
        const std::array<double, 5> sprites{kIdleSprite, kWalkSprite, kAttackSprite, kDyingSprite,
                                            kDyingSprite};
        for (int32_t i = 0; i < 5; ++i) {
            SetVariable(m_id, var::sprite, sprites[static_cast<size_t>(i)], i);
            SetVariable(m_id, var::anim_speed, 0.3, i);
        }
        // The step reads these, so they need a value before the first RunStep; the ones a test
        // cares about are overwritten there.
        for (const int32_t zero : {var::shadow_enemy, var::shadow_off_x, var::shadow_off_y, var::throw_timer})
            SetVariable(m_id, zero, 0);
        SetVariable(m_id, var::hp, 100);
        SetVariable(m_id, var::full_hp, 100);
        SetVariable(m_id, var::can_be_damaged, 1);
        SetVariable(m_id, var::move_speed, 2);
        SetVariable(m_id, var::idle_timer, 40);
        SetVariable(m_id, var::resurrect_timer, 20);
        Script(scr_enemy_add_sound, 262, kWalkSprite, 1); // the frame sounds' list exists, as in a Create
    }
    void RunStep() { RunAs(m_enemy, FakeStep); }
    // Only marks the hit on the enemy. The hp changes in the next RunStep, which is why tests call
    // this first.
    void Hit(double damage) {
        SetVariable(m_id, var::damaged, 1);
        SetVariable(m_id, var::damage_received, damage);
    }

    CInstance* m_enemy = nullptr;
    int32_t m_id = 0;
};

// With 5 hp and a hit of 20 the first step passes the death check while hp is still 5, then takes
// the hit. The second step finds hp at or below 0 and enters the dying act, which also ends
// can_be_damaged.
TEST_F(EnemyTemplateTest, AKillingHitTurnsIntoDyingOneStepLater) {
    SetVariable(m_id, var::hp, 5);
    Hit(20);
    RunStep();
    EXPECT_LE(GetVariable(m_enemy, var::hp).real(), 0) << "the hit is taken";
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), kActIdle)
        << "the death check ran before the hit";
    EXPECT_EQ(GetVariable(m_enemy, var::can_be_damaged).real(), 1);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), kFakeDying);
    EXPECT_EQ(GetVariable(m_enemy, var::can_be_damaged).real(), 0);
}

TEST_F(EnemyTemplateTest, AHitWakesAnUnawareIdleEnemyWhichDecidesInThatStep) {
    PlayerAt(400, 200);
    Hit(1);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::seen_player).real(), 1);
    EXPECT_EQ(g_decisions, 1) << "the idle timer, set to 0 by the hit, ran out in the idle state";
    // After the decision the timer starts again at 10, so the next one is not made in the
    // following step.
    EXPECT_EQ(GetVariable(m_enemy, var::idle_timer).real(), 10);
}

TEST_F(EnemyTemplateTest, WithNoPlayerAnAwareEnemyMakesNoDecision) {
    SetVariable(m_id, var::seen_player, 1);
    // Less than one step's 0.5, so the timer runs out in this step and the lack of a player is the
    // only thing that holds the decision back.
    SetVariable(m_id, var::idle_timer, 0.25);
    RunStep();
    EXPECT_EQ(g_decisions, 0);
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), kActIdle);
    EXPECT_EQ(GetVariable(m_enemy, var::idle_timer).real(), 10);
}

TEST_F(EnemyTemplateTest, AnEndedAttackPausesInIdle) {
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::current_act, kFakeAttack);
    PlayerAt(400, 200);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), kActIdle);
    // Exactly 10 and not 9.5: the idle state does not run in the step that ends the attack, so no
    // decision is made either.
    EXPECT_EQ(GetVariable(m_enemy, var::idle_timer).real(), 10);
    EXPECT_EQ(g_decisions, 0);
}

TEST_F(EnemyTemplateTest, TimersAndSightRunOnlyInView) {
    SetVariable(m_id, var::throw_timer, 10);
    SetVariable(m_id, var::update_distance, 5);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::throw_timer).real(), 9.5);
    EXPECT_EQ(GetVariable(m_enemy, var::update_distance).real(), 4.5);
    // Far outside the view, so the view flag turns 0 and the two view-bound counters keep their
    // values. The idle timer has gone 40, 39.5, 39 by then, one count in each of the two steps.
    Place(m_enemy, 5000, 5000);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::shadow_inview).real(), 0);
    EXPECT_EQ(GetVariable(m_enemy, var::throw_timer).real(), 9.5) << "frozen out of view";
    EXPECT_EQ(GetVariable(m_enemy, var::update_distance).real(), 4.5);
    EXPECT_EQ(GetVariable(m_enemy, var::idle_timer).real(), 39) << "the state machine goes on";
}

TEST_F(EnemyTemplateTest, AnUnknownStateFreezesTheAnimation) {
    SetVariable(m_id, var::current_act, 42);
    SetVariable(m_id, var::image_index, 1.5);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::image_index).real(), 1.5);
    EXPECT_EQ(GetVariable(m_enemy, var::idle_timer).real(), 40);
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), 42);
}

TEST_F(EnemyTemplateTest, TheDyingAnimationLeavesACorpseWithTheRestingShadow) {
    SetVariable(m_id, var::shadow_off_x, -10);
    SetVariable(m_id, var::shadow_off_y, -2);
    SetVariable(m_id, var::hp, 0);
    RunStep();
    ASSERT_EQ(GetVariable(m_enemy, var::current_act).real(), kFakeDying);
    EXPECT_EQ(GetVariable(m_enemy, var::sprite_index).real(), kDyingSprite);
    // Puts the animation at its end instead of stepping through it; the next step then swaps the
    // enemy for the corpse.
    SetVariable(m_id, var::image_index, 9);
    RunStep();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    const int32_t corpse = IdOf(FirstOf(obj::obj_enemy_body));
    // Elements 10 and 11 of the corpse's shadow data take over shadow_off_x and shadow_off_y of
    // the enemy.
    EXPECT_EQ(GetVariable(corpse, var::shadow_array, 10).real(), -10);
    EXPECT_EQ(GetVariable(corpse, var::shadow_array, 11).real(), -2);
}

TEST_F(EnemyTemplateTest, AShadowEnemysDeathIsAGhostWithoutCorpse) {
    SetVariable(m_id, var::shadow_enemy, 1);
    SetVariable(m_id, var::hp, 0);
    RunStep();
    // One step of the enemy is enough, there is no dying act in between; the engine step then lets
    // the destroyed instance go.
    Step();
    EXPECT_EQ(InstanceCount(kFixtureEnemy), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
}

TEST_F(EnemyTemplateTest, RisingWaitsThenPlaysTheDeathBackwardsAtItsOwnPace) {
    SetVariable(m_id, var::current_act, kFakeResurrect);
    SetVariable(m_id, var::sprite_index, kDyingSprite);
    SetVariable(m_id, var::image_index, 0.5);
    // Lasts one step: 0.75 - 0.5 leaves 0.25, and the second step brings it below 0. The frame
    // then goes from 0.5 to 0.5 - 0.3 = 0.2, where scaling by delta would give 0.35. The third
    // step passes frame 0 and ends in idle.
    SetVariable(m_id, var::resurrect_timer, 0.75);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::image_index).real(), 0.5) << "still waiting";
    EXPECT_EQ(GetVariable(m_enemy, var::shadow_enemy).real(), 0);
    RunStep();
    EXPECT_NEAR(GetVariable(m_enemy, var::image_index).real(), 0.2, 1e-6)
        << "one anim_speed back, not scaled by delta";
    EXPECT_EQ(GetVariable(m_enemy, var::shadow_enemy).real(), 1);
    EXPECT_EQ(GetVariable(m_enemy, var::can_be_damaged).real(), 1);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).real(), kActIdle);
    EXPECT_EQ(GetVariable(m_enemy, var::idle_timer).real(), 30);
}

// The enemy counts as in view if either the flag is set or the view test succeeds. The three steps
// take these apart: flag alone, neither, view test alone, so throw_timer goes 9.5, 9.5, 9.
TEST_F(EnemyTemplateTest, AShadowEnemyKeepsTheViewFlagItHadAndIsOtherwiseInViewWhereTheViewIs) {
    SetVariable(m_id, var::shadow_enemy, 1);
    SetVariable(m_id, var::shadow_inview, 1);
    SetVariable(m_id, var::throw_timer, 10);
    Place(m_enemy, 5000, 5000);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::shadow_inview).real(), 1) << "no shadow step refreshes it";
    EXPECT_EQ(GetVariable(m_enemy, var::throw_timer).real(), 9.5) << "counted in view by the kept flag";
    SetVariable(m_id, var::shadow_inview, 0);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::throw_timer).real(), 9.5) << "out of view";
    Place(m_enemy, 200, 200);
    RunStep();
    EXPECT_EQ(GetVariable(m_enemy, var::throw_timer).real(), 9) << "in view by the view test itself";
}

} // namespace
} // namespace vornak::game::testing
