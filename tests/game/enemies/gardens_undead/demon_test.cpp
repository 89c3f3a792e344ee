/*
 * Tests the demon's own Step event: its idle decisions, when it is drawn and open to blows, how it
 * notices the player, its lunge, knock-back and death. A test poses the demon in a state, sets the
 * timers or frame that matter, steps it and reads its variables back. A step takes 0.5 off a
 * timer, so a timer set to 0.25 falls due in the next one. The last test runs the plain and the
 * elite demon through their states with no player.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/game/enemies/gardens_undead/demon_test.h"

namespace vornak::game::testing {
namespace {

struct DecisionRow {
    double counterBefore;
    bool following;
    bool visible;
    // The number the random draw is made to return.
    double r;
    // The upper bound the decision is expected to ask the draw for.
    double n;
    int64_t next;
    double counterAfter;
};

// The bound is 10 for a visible follower, otherwise 4 with the counter above zero and 7 at zero or
// below. The counter also shifts what a draw means: a visible follower's 6 is a vanish at counter
// 0 but a lunge at 3. A high draw of 7 gives a vanish if the demon is seen and an appearance if
// not. The counter drops by one in each row, also below zero.
TEST_F(DemonTest, TheIdleDecisionDrawsByItsCounterAndPicksTheNextState) {
    const DecisionRow rows[] = {
        {1, false, true, 4, 4, kWalk, 0},    {1, true, false, 4, 4, kWalk, 0},
        {0, false, true, 5, 7, kVanish, -1}, {0, false, false, 7, 7, kAppear, -1},
        {0, true, false, 6, 7, kAppear, -1}, {0, true, true, 6, 10, kVanish, -1},
        {0, true, true, 8, 10, kLunge, -1},  {3, true, true, 6, 10, kLunge, 2},
        {3, true, true, 2, 10, kWalk, 2},    {-2, false, true, 7, 7, kVanish, -3},
    };
    for (const DecisionRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "counter " << row.counterBefore << " following " << row.following
                                          << " visible " << row.visible << " r " << row.r);
        Pose(kIdle, row.visible, row.following);
        SetVariable(m_id, var::appear_counter, row.counterBefore);
        SetVariable(m_id, var::idle_timer, 0.25);
        // The draw must be fixed before the step, since the decision is made inside it.
        FixIrandom(row.r);
        StepEnemy();
        EXPECT_EQ(LastIrandomBound(), row.n);
        EXPECT_EQ(Act(), row.next);
        EXPECT_EQ(GetVariable(m_id, var::appear_counter).real(), row.counterAfter);
        // The timer stood at 0.25, so reaching these floors proves that a new value was set; a
        // vanish allows a shorter pause.
        EXPECT_GE(GetVariable(m_id, var::idle_timer).real(), row.next == kVanish ? 15 : 30) << "re-rolled";
    }
}

TEST_F(DemonTest, UnseenAtStartItIsNotDrawnButCanBeHitUntilItFirstVanishes) {
    Pose(kIdle, false, false);
    SetVariable(m_id, var::can_be_damaged, 1);
    const Value queue = GetVariable(obj::obj_draw_handler, var::draw_queue);
    // The queue is emptied before the step, so its size afterwards counts what this one step
    // added.
    CallBuiltin("ds_priority_clear", queue);
    StepEnemy();
    EXPECT_EQ(CallBuiltin("ds_priority_size", queue).real(), 0) << "not drawn";
    // Being unseen does not by itself make the demon immune; the end of a vanish does, and the
    // start of an appearance lifts it again.
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1);
    SetVariable(m_id, var::current_act, kVanish);
    for (int i = 0; i < 40 && Act() == kVanish; ++i)
        StepEnemy();
    EXPECT_EQ(Act(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0) << "immune once it has vanished";
    SetVariable(m_id, var::current_act, kAppear);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1) << "open to blows as it appears";
    EXPECT_EQ(GetVariable(m_id, var::demon_visible).real(), 1);
    // Drops whatever the earlier steps queued, so that the single entry below belongs to the step
    // after the demon appeared.
    CallBuiltin("ds_priority_clear", queue);
    StepEnemy();
    EXPECT_EQ(CallBuiltin("ds_priority_size", queue).real(), 1) << "drawn";
    const Value entry = CallBuiltin("ds_priority_find_max", queue);
    EXPECT_EQ(CallBuiltin("ds_priority_find_priority", queue, entry).real(),
              GetVariable(m_id, var::y).real() + 16)
        << "at its feet, whatever its x";
}

// The player stays 60 away throughout; first the state and then the camera is what keeps the demon
// from noticing.
TEST_F(DemonTest, ItLooksOnlyInViewAndOnlyWhileIdlingOrWalking) {
    Player(kX + 60, kY);
    SetVariable(m_id, var::player_exists, 1);
    Pose(kLunge, false, false);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::follow_player).real(), 0) << "not while lunging";
    CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 3000, 3000);
    Pose(kIdle, false, false);
    // With 100 on the timer no idle decision can fall due, so the change to kAppear below comes
    // from noticing the player.
    SetVariable(m_id, var::idle_timer, 100);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::follow_player).real(), 0) << "not out of view";
    CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::follow_player).real(), 1);
    EXPECT_EQ(Act(), kAppear) << "an unseen demon that notices the player shows itself";
}

// The attack timer runs out in this step, but an unseen demon may not lunge. The timer is still
// set again, to between 60 and 120, so the lunge does not fall due again at once when the demon
// has appeared.
TEST_F(DemonTest, AnUnseenFollowerWhoseLungeIsDueAppearsInsteadAndStillRerollsItsTimer) {
    Pose(kWalk, false, true);
    SetVariable(m_id, var::attack_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(Act(), kAppear);
    EXPECT_GE(GetVariable(m_id, var::attack_timer).real(), 60);
    EXPECT_LE(GetVariable(m_id, var::attack_timer).real(), 120);
}

class DemonLungeTest : public DemonTest {
  protected:
    /// A visible following demon starting its lunge towards larger x, its ring up so that the
    /// lunge does not turn into a summon.
    void StartLunge() {
        Pose(kLunge, true, true);
        SetVariable(m_id, var::sprite_index, spr::spr_1242);
        SetVariable(m_id, var::shield_active, 8);
        SetVariable(m_id, var::direction, 0);
    }
    /// Steps until the lunge reaches `frame`; the sounds started meanwhile.
    std::vector<double> StepToFrame(double frame) {
        std::vector<double> sounds;
        // SoundsOfSteps steps the demon, so each pass moves the animation on. If image_index has
        // already reached the frame, no step is taken.
        for (int i = 0; i < 100 && GetVariable(m_id, var::image_index).real() < frame; ++i)
            for (const double s : SoundsOfSteps())
                sounds.push_back(s);
        return sounds;
    }
};

TEST_F(DemonLungeTest, ItSoundsAtFrameTwoThenHoldsFrameFiveWhileFastSweepingItsBoxAlong) {
    // The player is out of reach, so no hit can cut the held frame short.
    Player(kX + 2000, kY);
    StartLunge();
    const std::vector<double> sounds = StepToFrame(5);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 193), 1);
    std::vector<double> xs;
    // Frame 5 is held while attack_speed falls from 44 towards 10. Position is recorded before
    // each step, and the limit of 50 ends the loop should the speed never fall.
    while (GetVariable(m_id, var::attack_speed).real() > 10 && xs.size() < 50) {
        EXPECT_EQ(std::floor(GetVariable(m_id, var::image_index).real()), 5);
        xs.push_back(GetVariable(m_id, var::x).real());
        StepEnemy();
    }
    // Makes sure the dash lasted several steps, so that comparing the first and last position
    // means something.
    ASSERT_GT(xs.size(), 3u);
    EXPECT_GT(xs.back(), xs.front() + 30) << "it dashes along its lunge";
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1) << "a lunge that misses keeps testing";
    for (int i = 0; i < 100 && Act() == kLunge; ++i)
        StepEnemy();
    EXPECT_EQ(Act(), kIdle);
    // The speed is back at its full 44, ready for the next lunge.
    EXPECT_EQ(GetVariable(m_id, var::attack_speed).real(), 44);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

TEST_F(DemonLungeTest, ALandedHitSkipsAFrameAndEndsTheTests) {
    Player(kX + 10, kY);
    HealPlayer();
    StartLunge();
    StepToFrame(5);
    EXPECT_EQ(PlayerHurt(), 0) << "nothing before the dash frame";
    // StepToFrame stops as frame 5 is reached, before its hit test has run; this step makes the
    // test.
    StepEnemy();
    EXPECT_EQ(PlayerHurt(), 20);
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
    EXPECT_GE(GetVariable(m_id, var::image_index).real(), 6) << "a frame skipped";
    // The player is healed and still in reach, so a second test would hurt again; the cleared
    // attack flag is what prevents it.
    HealPlayer();
    StepEnemy();
    EXPECT_EQ(PlayerHurt(), 0) << "once a lunge";
}

// The parry's grace frames make the next test miss too; once they are over the held dash lands.
TEST_F(DemonLungeTest, AParriedLungeSkipsNoFrameAndTestsAgain) {
    // Same place as in the landed hit, but with the player parrying: attack stays 1 and the frame
    // stays 5, so the same dash can still connect.
    Player(kX + 10, kY);
    HealPlayer();
    SetVariable(IdOf(m_player), var::block_state, 3);
    SetVariable(IdOf(m_player), var::image_xscale, -1);
    StartLunge();
    StepToFrame(5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_player, var::parry_attack).real(), 1) << "parried";
    EXPECT_EQ(PlayerHurt(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1) << "still testing";
    EXPECT_EQ(std::floor(GetVariable(m_id, var::image_index).real()), 5) << "no frame skipped";
    // Both the block and the grace frames must be gone before the held dash can land.
    SetVariable(IdOf(m_player), var::block_state, 0);
    HealPlayer();
    StepEnemy();
    EXPECT_EQ(PlayerHurt(), 20);
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
}

// A light blow, so that no knock-back breaks the lunge.
TEST_F(DemonLungeTest, AHitDuringTheWindUpSetsItBackOneFrame) {
    // Only a frame strictly between 0 and 5 is set back. From 2.5 the step gives 2.5 - 1 + 0.35 *
    // 0.5 = 1.675, and from 4.9 it gives 4.075. Frame 0 just advances to 0.175, never below zero,
    // and frame 5 stays where it is because the dash holds it.
    Player(kX + 2000, kY);
    for (const double frame : {0.0, 2.5, 4.9, 5.0}) {
        SCOPED_TRACE(frame);
        StartLunge();
        // Setting this sprite together with the frame puts the demon in the middle of its lunge
        // instead of at its start.
        SetVariable(m_id, var::sprite_index, spr::spr_1238);
        SetVariable(m_id, var::image_index, frame);
        SetVariable(m_id, var::attack_speed, 44);
        SetVariable(m_id, var::hp, 80);
        Blow(0);
        // Set after Blow, so that 0.1 is the damage that counts.
        SetVariable(m_id, var::damage_received, 0.1);
        StepEnemy();
        const double back = frame > 0 && frame < 5 ? 1 : 0;
        const double advance = frame >= 5 ? 0 : 0.35 * 0.5;
        EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), frame - back + advance, 1e-6);
    }
}

// A knock-back just above 1 starts the knock-back and, a tenth lost at once, ends it in the same
// step: the demon turns to the blow and pauses.
TEST_F(DemonTest, KnockBackOfOneDoesNotThrowItAndJustAboveDoes) {
    // 1.01 is above the limit and becomes 0.909 after losing a tenth, which ends the knock-back at
    // once: direction 180 and a pause of 10. Exactly 1 starts nothing, so the direction stays 0
    // and the timer just runs from 100 to 99.5.
    for (const double knock : {1.0, 1.01}) {
        SCOPED_TRACE(knock);
        Pose(kIdle, true, false);
        SetVariable(m_id, var::idle_timer, 100);
        SetVariable(m_id, var::direction, 0);
        SetVariable(m_id, var::knockback_damage, knock);
        SetVariable(m_id, var::knockback_direction, 180);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::direction).real(), knock > 1 ? 180 : 0);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), knock > 1 ? 10 : 99.5);
        EXPECT_EQ(Act(), kIdle);
        SetVariable(m_id, var::knockback_damage, 0);
    }
}

// The first blow is too light to throw the demon, so its walking speed of 5 is cut to 2 and then
// slowed by 0.05 * 0.5, giving 1.975. The second has a knock-back of 10, 9 after losing a tenth,
// which becomes the body's speed without the cap and ends the step at 8.975.
TEST_F(DemonTest, TheKillingBlowCapsItsSpeedOrSlidesTheBodyByItsKnockBack) {
    Pose(kWalk, true, true);
    SetVariable(m_id, var::actual_speed, 5);
    SetVariable(m_id, var::hp, 0.05);
    Blow(0);
    SetVariable(m_id, var::damage_received, 0.1);
    StepEnemy();
    EXPECT_EQ(Act(), kDying);
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1239);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    EXPECT_NEAR(GetVariable(m_id, var::actual_speed).real(), 2 - 0.05 * 0.5, 1e-9)
        << "capped at 2, then slowing";

    // The first demon is already dying, so the second case needs a new one.
    MakeDemon(obj::obj_enemy_demon, obj_enemy_demon_Step_0);
    Pose(kWalk, true, true);
    SetVariable(m_id, var::hp, 1);
    Blow(0);
    SetVariable(m_id, var::damage_direction_received, 0);
    StepEnemy();
    const double knock = 2 * 5 * 0.9;
    EXPECT_EQ(Act(), kDying);
    EXPECT_NEAR(GetVariable(m_id, var::actual_speed).real(), knock - 0.05 * 0.5, 1e-6) << "the body slides";
    // The knock-back has passed into actual_speed and is cleared, so it cannot also push the body.
    EXPECT_EQ(GetVariable(m_id, var::knockback_damage).real(), 0);
    EXPECT_GT(GetVariable(m_id, var::x).real(), kX);
    for (int i = 0; i < 200 && CallBuiltin("instance_exists", m_id).real() > 0.5; ++i)
        StepEnemy();
    EXPECT_EQ(CallBuiltin("instance_exists", m_id).real(), 0) << "gone after its death animation";
}

} // namespace
} // namespace vornak::game::testing
namespace vornak::game::testing {
namespace {

// Reading an absent player's position would stop the game; the demons and their orbs never do.
TEST_F(DemonTest, WithNoPlayerEveryStateOfBothKindsAndTheirOrbsRunsOn) {
    const std::pair<int32_t, StepEvent> kinds[] = {{obj::obj_enemy_demon, obj_enemy_demon_Step_0},
                                                   {obj::obj_enemy_elitedemon, obj_enemy_elitedemon_Step_0}};
    for (const auto& [object, step] : kinds) {
        // Counts through the state numbers, which works as long as they run without a gap from
        // kVanish to kKnockback.
        for (int32_t act = kVanish; act <= kKnockback; ++act) {
            SCOPED_TRACE(::testing::Message() << object << " in " << act);
            Make(object, step, kX, kY);
            Pose(act, true, true);
            // A knock-back of 5 is above the limit of 1, so that state has something to carry out.
            SetVariable(m_id, var::knockback_damage, act == kKnockback ? 5 : 0);
            if (act == kDying) SetVariable(m_id, var::hp, 0);
            // There is nothing to compare here: the test passes if 300 steps run without an error.
            // The orbs are stepped too, so those of a ring summoned on the way are covered.
            for (int i = 0; i < 300 && Exists(m_id); ++i) {
                StepEnemy();
                StepOrbs();
            }
            // A demon that outlived its steps is removed, so that it is not left standing beside
            // the next one.
            if (Exists(m_id)) CallBuiltin("instance_destroy", m_id);
        }
    }
}

} // namespace
} // namespace vornak::game::testing
