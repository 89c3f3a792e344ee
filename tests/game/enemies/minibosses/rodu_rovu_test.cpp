/*
 * Drives the boss through her states one Step at a time and checks the timers, counters and
 * choices that link them. A test usually places the player, puts her in a state with Awake,
 * overrides the few variables that matter and then steps a fixed number of times or until a state
 * is reached. Timers fall by the frame delta, 0.5 here, so a timer of 15 lasts 30 steps. Melee
 * slams lead to a rampage of ground slams, and the rampage ends in spike strikes whose number
 * depends on her health.
 */
#include <cmath>

#include <vector>

#include "tests/game/enemies/minibosses/rodu_rovu_test.h"

namespace vornak::game::testing {
namespace {

TEST_F(RoduRovuTest, TheCreateEventGivesHerHerNumbersAndHerName) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 1200);
    EXPECT_EQ(GetVariable(m_id, var::original_hp).real(), 1200);
    // Booted without the localisation table, the look-up names its section and key.
    EXPECT_EQ(GetVariable(m_id, var::boss_name).text(), "[Enemies | yaga_moer]");
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 5000);
    EXPECT_EQ(GetVariable(m_id, var::wandering_allowed).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_spawn_counter).real(), 4);
    EXPECT_EQ(GetVariable(m_id, var::attack_throw_timer).real(), 120);
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::attack_width_goal).real(), 76.8);
    EXPECT_EQ(GetVariable(m_id, var::attack_height_goal).real(), 8);
    const struct {
        int32_t slot;
        double value;
    } shared[] = {{var::attack_range, 50},
                  {var::attack_width_hitbox, 100},
                  {var::attack_height_hitbox, 32},
                  {var::attack_damage, 10},
                  {var::attack_image, 10}};
    for (const auto& v : shared)
        EXPECT_EQ(GetVariable(m_id, v.slot).real(), v.value) << v.slot;
    // Sprites and animation speeds are arrays indexed by state, so a state's number must match its
    // entry in both.
    EXPECT_EQ(GetVariable(m_id, var::sprite, kRoduGroundSlam).real(), 1448);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, kRoduMeleeSlam).real(), 0.35);
    EXPECT_EQ(Act(), kRoduIdle);
}

TEST_F(RoduRovuTest, InViewSheLooksEveryTwentyStepsAndOutOfViewNever) {
    Player(kX + 100, kY);
    // The camera is moved rather than the boss, so being out of view is the one thing that keeps
    // her from looking during these 100 steps.
    CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 5000, 5000);
    StepRodu(100);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0) << "out of view";
    CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
    // The countdown loses 0.5 a step: after 19 steps 0.5 is left, and the 20th uses it up and lets
    // her look.
    SetVariable(m_id, var::update_distance, 10);
    StepRodu(19);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);
    StepRodu();
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1) << "update_distance 10 at delta 0.5";
    EXPECT_EQ(GetVariable(m_id, var::on_rampage).real(), 1);
    EXPECT_EQ(Act(), kRoduWalk);
}

TEST_F(RoduRovuTest, AStrikeBeforeSheHasSeenThePlayerIsDroppedWhole) {
    Player(kX + 600, kY);
    // A hit is delivered as a flag and an amount. Before first sight the flag is cleared without
    // touching her health; the same hit after Awake takes 1200 down to 900.
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 300);
    StepRodu();
    EXPECT_EQ(GetVariable(m_id, var::damaged).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 1200);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0) << "nothing wakes";
    Awake(kRoduIdle);
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 300);
    StepRodu();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 900) << "once the fight has started";
}

TEST_F(RoduRovuTest, FirstSightWakesHerLinksAndOpensARampageOfThreeSlamsThenASpikeStrike) {
    Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
    const Value links = CallBuiltin("ds_list_create");
    SetVariable(m_id, var::linked_with, links.real());
    for (int i = 0; i < 3; ++i)
        Instance_CreateDepth(obj::obj_enemy_yagamoer_pot, 100 + 100 * i, 300, 0);
    // Writing through the object index sets the height of all three pots, not just one.
    SetVariable(obj::obj_enemy_yagamoer_pot, var::pot_z, 0);
    Player(kX + 120, kY);
    // Half a unit is gone after one step at delta 0.5, so the very next step is the one that
    // looks.
    SetVariable(m_id, var::update_distance, 0.5);
    StepRodu();
    ASSERT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    // Waking her links means queueing one request on the link holder; its first entry is the list
    // itself and its second her x position.
    const Value queue = GetVariable(obj::obj_link_holder, var::link_list);
    ASSERT_EQ(CallBuiltin("ds_list_size", queue).real(), 1);
    const Value request = CallBuiltin("ds_list_find_value", queue, 0);
    EXPECT_EQ(request.at(0).real(), links.real());
    EXPECT_EQ(request.at(1).real(), kX);
    EXPECT_EQ(request.at(3).real(), 0);
    EXPECT_EQ(request.at(4).real(), 11);

    // The walks between the slams, in steps that end walking (the sighting step is the first of
    // the opening 60), and the pots' height at each slam.
    std::vector<int> walks;
    std::vector<double> potHeights;
    // Starts at 1 because the sighting step above already left her walking. That step and 58 more
    // end in Walk and the 60th ends in the slam, hence 59 in the expected list. The later walks
    // include the step that ended the slam before them.
    int walking = 1;
    const Value pot = CallBuiltin("instance_find", obj::obj_enemy_yagamoer_pot, 0);
    for (int i = 0; i < 1000 && Act() != kRoduSpikeStrike; ++i) {
        const double before = GetVariable(pot.int32(), var::pot_z).real();
        StepRodu();
        if (Act() == kRoduWalk) {
            ++walking;
        } else if (walking > 0) {
            walks.push_back(walking);
            walking = 0;
        }
        const double after = GetVariable(pot.int32(), var::pot_z).real();
        // A changed height marks the step in which a slam threw the pots. They are put back to 0
        // at once so that the next throw starts from the ground and its height can be compared
        // with the others.
        if (after != before) {
            potHeights.push_back(after);
            SetVariable(obj::obj_enemy_yagamoer_pot, var::pot_z, 0);
        }
    }
    // Four walks for three slams: one before each slam and a last one before the spike strike. The
    // throws come out one unit higher from slam to slam.
    EXPECT_EQ(walks, (std::vector<int>{59, 30, 30, 30}));
    EXPECT_EQ(potHeights, (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(GetVariable(pot.int32(), var::pot_zspeed).real(), -1);
    EXPECT_EQ(Act(), kRoduSpikeStrike) << "at once after the last walk";
    EXPECT_EQ(GetVariable(m_id, var::on_rampage).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_throw_counter).real(), 1);
}

TEST_F(RoduRovuTest, TheRampagesEndSetsTheStrikesByHerHealth) {
    // The values lie on both sides of the changes: 601 is just above half of 1200 and still gives
    // one strike, 300 is exactly a quarter and still gives two, 200 gives three.
    const struct { double hp, strikes; } cases[] = {{1200, 1}, {601, 1}, {500, 2}, {300, 2}, {200, 3}};
    Player(kX + 600, kY);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        Awake(kRoduWalk);
        SetVariable(m_id, var::hp, c.hp);
        SetVariable(m_id, var::on_rampage, 1);
        // With the counter at 1 no further slam is due, so the walk that runs out on this step
        // closes the rampage and goes straight to the spike strike.
        SetVariable(m_id, var::attack_spawn_counter, 1);
        SetVariable(m_id, var::idle_timer, 0.5);
        StepRodu();
        EXPECT_EQ(Act(), kRoduSpikeStrike);
        EXPECT_EQ(GetVariable(m_id, var::attack_throw_counter).real(), c.strikes);
    }
}

TEST_F(RoduRovuTest, EachSpikeStrikeStartsOneLineAndAWalkOfThirtySteps) {
    Player(kX + 600, kY);
    Awake(kRoduSpikeStrike);
    SetVariable(m_id, var::attack_throw_counter, 2);
    // A negative image_xscale faces her right, which is why the swing's direction is 357 and not
    // one on the left.
    SetVariable(m_id, var::image_xscale, -1);
    const int steps = StepUntilAct(kRoduWalk, 200);
    ASSERT_GT(steps, 0);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_yagamoer_spikes), 1);
    const Value spike = CallBuiltin("instance_find", obj::obj_enemy_yagamoer_spikes, 0);
    EXPECT_EQ(GetVariable(spike.int32(), var::spikes_left).real(), 12);
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 357) << "facing right";
    EXPECT_EQ(GetVariable(m_id, var::attack_throw_counter).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 15);
    // At 0.5 a step this timer lasts 2000 steps, so a forced ground slam cannot cut into the 100
    // steps watched next. The result of -1 then means that Idle was not reached in that time.
    SetVariable(m_id, var::attack_throw_timer, 1000);
    EXPECT_EQ(StepUntilAct(kRoduIdle, 100), -1) << "a walk to the player, not an idle";
}

TEST_F(RoduRovuTest, WalkingLongEnoughForcesTwoSlamsAfter240StepsThenEvery480) {
    Player(kX + 600, kY);
    Awake(kRoduWalk);
    SetVariable(m_id, var::attack_spawn_counter, 0);
    SetVariable(m_id, var::attack_throw_timer, 120);
    // Long enough to outlast the 4000 steps of the loop at 0.5 a step, so this walk does not end
    // by itself and the slams seen come from attack_throw_timer.
    SetVariable(m_id, var::idle_timer, 10000);
    std::vector<int> walkingBetweenForces;
    int walking = 0;
    for (int i = 0; i < 4000 && walkingBetweenForces.size() < 3; ++i) {
        const double before = GetVariable(m_id, var::attack_throw_timer).real();
        StepRodu();
        // The player is moved along with her on each step, keeping 600 px away, so a melee slam
        // does not interrupt the count.
        Player(GetVariable(m_id, var::x).real() + 600,
               GetVariable(m_id, var::y).real()); // never within reach
        const double after = GetVariable(m_id, var::attack_throw_timer).real();
        // The timer falls while she walks, so counting the steps in which it fell leaves out those
        // spent slamming. The step that uses it up shows a rise instead, because it is refilled in
        // the same step, and is added as the extra 1. The first 120 lasts 240 steps; 480 steps
        // afterwards mean a refill to 240.
        if (after < before) ++walking;
        if (after > before) {
            walkingBetweenForces.push_back(walking + 1);
            walking = 0;
            EXPECT_EQ(Act(), kRoduGroundSlam);
            EXPECT_GE(GetVariable(m_id, var::attack_spawn_counter).real(), 1)
                << "a series of two, one when the walk also ends";
        }
    }
    EXPECT_EQ(walkingBetweenForces, (std::vector<int>{240, 480, 480}));
}

TEST_F(RoduRovuTest, InReachSheSlamsTheWayShefacesAndAParryMakesHerRecoil) {
    // The sprite faces left at an image_xscale of 1, so a player 60 px to the left gives 1 and a
    // hit box towards 150 degrees; one on the right gives -1 and 30, the mirror image.
    const struct { double playerDx, facing, boxDir; } cases[] = {{-60, 1, 150}, {60, -1, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxDir);
        Player(GetVariable(m_id, var::x).real() + c.playerDx, GetVariable(m_id, var::y).real());
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        Awake(kRoduIdle);
        SetVariable(m_id, var::on_rampage, 0);
        // Starting from 0 keeps this from being the fourth slam, which would arm a rampage.
        SetVariable(m_id, var::attack_melee_counter, 0);
        SetVariable(m_id, var::idle_timer, 0.5);
        StepRodu();
        ASSERT_EQ(Act(), kRoduMeleeSlam);
        EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.facing);
        ASSERT_GT(StepUntilAct(kRoduIdle, 200), 0);
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), c.boxDir);
        EXPECT_GT(PlayerHurt(), 0) << "the slam lands";
    }
    // A parried slam: the player blocks at the right moment, facing her.
    Player(GetVariable(m_id, var::x).real() - 60, GetVariable(m_id, var::y).real());
    SetVariable(IdOf(m_player), var::block_state, 3);
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    Awake(kRoduIdle);
    SetVariable(m_id, var::idle_timer, 0.5);
    // Chosen on the first step, entered on the second, frame 8 reached 46 steps later.
    ASSERT_EQ(StepUntilAct(kRoduRecoil, 200), 48) << "the hit at frame 8, 0.175 frames a step";
    ASSERT_GT(StepUntilAct(kRoduIdle, 200), 0);
    // Recoil leaves an idle_timer of 30, which at 0.5 a step is the 60 steps checked next.
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
    EXPECT_EQ(StepUntilAct(kRoduMeleeSlam, 200), 60) << "60 steps of idle";
}

TEST_F(RoduRovuTest, TheFourthSlamIdlesHerThenArmsARampageByHerHealth) {
    // 899 and 299 lie one point under three quarters and one quarter of her 1200, so each picks
    // the longer rampage that starts just below its limit.
    const struct { double hp, slams; } cases[] = {{1200, 3}, {899, 4}, {299, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        Player(GetVariable(m_id, var::x).real() - 60, GetVariable(m_id, var::y).real());
        Awake(kRoduMeleeSlam);
        SetVariable(m_id, var::hp, c.hp);
        SetVariable(m_id, var::on_rampage, 0);
        // Three slams are already counted, so the one she is in now is the fourth. Its end clears
        // the counter and arms the rampage.
        SetVariable(m_id, var::attack_melee_counter, 3);
        ASSERT_GT(StepUntilAct(kRoduIdle, 200), 0);
        EXPECT_EQ(GetVariable(m_id, var::on_rampage).real(), 1);
        EXPECT_EQ(GetVariable(m_id, var::attack_spawn_counter).real(), c.slams);
        EXPECT_EQ(GetVariable(m_id, var::attack_melee_counter).real(), 0);
        EXPECT_EQ(StepUntilAct(kRoduGroundSlam, 100), 20) << "20 steps of idle first";
        // The player is still within melee reach here, yet the armed rampage wins. Choosing it
        // sets the counter to 2 whichever of 3, 4 or 5 was stored.
        EXPECT_EQ(GetVariable(m_id, var::attack_spawn_counter).real(), 2)
            << "the armed choice starts its series";
    }
}

TEST_F(RoduRovuTest, TheGroundSlamLungesFromFrameTwoAndStopsAtItsHit) {
    Player(kX + 200, kY);
    Awake(kRoduGroundSlam);
    StepRodu();
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 3);
    while (GetVariable(m_id, var::image_index).real() < 2)
        StepRodu();
    // The loop stops as soon as the animation has reached frame 2; one more step starts from that
    // frame and raises the speed from 3 to 6.
    StepRodu();
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 6) << "the lunge";
    // The attack flag drops in the step that makes the hit, so the loop ends right there and the
    // speed of 0 is read in the same step.
    while (GetVariable(m_id, var::attack).real())
        StepRodu();
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 0);
    // That step has also moved the animation on by 0.16. Taking this off gives the frame in which
    // the hit was decided, which must be frame 4.
    EXPECT_EQ(std::floor(GetVariable(m_id, var::image_index).real() - 0.16), 4) << "stopped at the hit frame";
}

TEST_F(RoduRovuTest, DeathTakesOverAndKillsEveryMeatBoyWhileSheDies) {
    Player(kX + 600, kY);
    Awake(kRoduGroundSlam);
    StepRodu(5);
    const int32_t before =
        CallBuiltin("instance_create_layer", 600, 600, "Enemy_instances", obj::obj_enemy_yagamoer_meatboy)
            .int32();
    SetVariable(m_id, var::hp, 0);
    StepRodu();
    EXPECT_EQ(Act(), kRoduDying);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    EXPECT_EQ(GetVariable(before, var::hp).real(), 0);
    EXPECT_EQ(GetVariable(before, var::damaged).real(), 1);
    // Created after the dying state has begun. It is killed on the next step, so the killing is
    // repeated while she dies and not done once at the moment of death.
    const int32_t during =
        CallBuiltin("instance_create_layer", 600, 600, "Enemy_instances", obj::obj_enemy_yagamoer_meatboy)
            .int32();
    StepRodu();
    EXPECT_EQ(GetVariable(during, var::hp).real(), 0) << "one hatched while she dies too";
    EXPECT_EQ(GetVariable(during, var::damaged).real(), 1);
}

TEST_F(RoduRovuTest, HerDefeatIsKeptAndOnTheNextVisitOnlyHerCorpseIsThere) {
    Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
    if (InstanceCount(obj::obj_levelup_handler) == 0) Instance_CreateDepth(obj::obj_levelup_handler, 0, 0, 0);
    SetVariable(obj::obj_levelup_handler, var::player_xp, 0);
    Player(kX + 600, kY);
    Awake(kRoduIdle);
    const Value deathLinks = CallBuiltin("ds_list_create");
    SetVariable(m_id, var::linked_with, deathLinks.real());
    // She is moved away from her starting place so that a restored position of 320 can be told
    // from the kX at which the level places her again.
    SetVariable(m_id, var::x, 320);
    SetVariable(m_id, var::image_xscale, -1);
    SetVariable(m_id, var::hp, 0);
    for (int i = 0; i < 200 && InstanceCount(obj::obj_enemy_body) == 0; ++i)
        StepRodu();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    const Value body = CallBuiltin("instance_find", obj::obj_enemy_body, 0);
    EXPECT_EQ(GetVariable(body.int32(), var::sprite_index).real(), spr::spr_1452);
    EXPECT_EQ(GetVariable(body.int32(), var::image_index).real(), 9) << "its last frame";
    // The defeat is stored under her object's name with x, y or xscale appended, one entry for
    // each.
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_enemy_yagamoerx", -1, 2).real(), 320);
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_enemy_yagamoery", -1, 2).real(), kY);
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_enemy_yagamoerxscale", 0, 2).real(), -1);
    const double experience = GetVariable(obj::obj_levelup_handler, var::player_xp).real();
    EXPECT_GE(experience, 5000) << "her 5000, raised by what the player has learned";
    const Value queue = GetVariable(obj::obj_link_holder, var::link_list);
    ASSERT_EQ(CallBuiltin("ds_list_size", queue).real(), 1);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", queue, 0).at(0).real(), deathLinks.real())
        << "fired at her death";
    EXPECT_EQ(CallBuiltin("ds_list_find_value", queue, 0).at(1).real(), 320);

    // A later visit: the level places her where she stood at first.
    CallBuiltin("instance_destroy", obj::obj_enemy_body);
    // A new list, so that the request of the second visit cannot be mistaken for the one queued at
    // her death.
    const Value links = CallBuiltin("ds_list_create");
    Make(obj::obj_enemy_yagamoer, obj_enemy_yagamoer_Step_0, kX, kY);
    SetVariable(m_id, var::linked_with, links.real());
    EXPECT_EQ(GetVariable(m_id, var::x).real(), 320) << "restored by her Create";
    StepRodu();
    EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_xp).real(), experience) << "no second reward";
    const Value request =
        CallBuiltin("ds_list_find_value", queue, CallBuiltin("ds_list_size", queue).real() - 1);
    EXPECT_EQ(request.at(0).real(), links.real());
    EXPECT_EQ(request.at(1).real(), 320) << "her links fired from where she lies";
    // This request has three entries. The one sent at first sight is longer, with values at
    // positions 3 and 4 as well.
    EXPECT_EQ(CallBuiltin("array_length_1d", request).real(), 3);
    int32_t bodies = 0;
    for (int32_t i = 0; i < InstanceCount(obj::obj_enemy_body); ++i) {
        const int32_t id = CallBuiltin("instance_find", obj::obj_enemy_body, i).int32();
        // Ids whose instance no longer exists are passed over, so the corpse destroyed above
        // cannot be counted in place of the new one.
        if (CallBuiltin("instance_exists", id).real() == 0) continue;
        ++bodies;
        EXPECT_EQ(GetVariable(id, var::x).real(), 320);
        EXPECT_EQ(GetVariable(id, var::image_xscale).real(), -1);
        EXPECT_EQ(GetVariable(id, var::image_index).real(), 9);
    }
    EXPECT_EQ(bodies, 1);
}

TEST_F(RoduRovuTest, WithoutAPlayerNoStateFails) {
    for (const int32_t act :
         {kRoduIdle, kRoduWalk, kRoduMeleeSlam, kRoduRecoil, kRoduSpikeStrike, kRoduGroundSlam}) {
        SCOPED_TRACE(act);
        Player(kX + 60, kY);
        Awake(act);
        SetVariable(m_id, var::current_direction, 33);
        StepRodu(act == kRoduIdle ? 1 : 3);
        // She enters the state with a player present and loses him in the middle of it, so the
        // code that looks for him while the state runs is exercised as well as the choice that
        // follows.
        CallBuiltin("instance_destroy", IdOf(m_player));
        // The pointer is dropped together with its instance. The next round calls Player again
        // before using it.
        m_player = nullptr;
        StepRodu(300);
        EXPECT_TRUE(Act() == kRoduIdle || Act() == kRoduWalk) << Act();
    }
}

} // namespace
} // namespace vornak::game::testing
