/*
 * Checks Putrus through a whole encounter: what his Create event sets, when the fight starts, how
 * his step slides him, steers the camera and fills the health bar, and what his death pays out.
 * The tests place a player, write variables straight into the instance, run StepEnemy and read
 * back the variables, saved data, log lines or link queue it changed. His step does nothing while
 * no player exists, so a test needs one before it can expect a result from StepEnemy.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/bosses/putrus/putrus_boss_test.h"

namespace vornak::game::testing {
namespace {

class PutrusEncounterTest : public PutrusBossTest {
  protected:
    void SetUp() override {
        PutrusBossTest::SetUp();
        // At delta 1 a step has a fixed length, which the per-step figures below rely on, such as
        // 0.85 of the last speed or 0.15 of the camera's remaining way.
        SetGlobal(var::delta, 1);
    }
    /// The view with him in the middle of it.
    static void ViewOnHim() { ViewAt(kX - 300, kY - 200); }
    static double Slots() { return Script(scr_data_read, "blessing", "slots", 0, 2).real(); }
    /// The position in the log of the first line holding `text`; -1 when none does.
    int LogPosition(const std::string& text) const {
        // The index is returned, not just a yes or no, so that a test can tell which of two lines
        // was written first.
        const std::vector<std::string> lines = Log();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // Lives on the obj_link_holder instance, so a test makes that instance before it reads the
    // queue. Its size tells how often a request was sent, and each entry is an array read by
    // index.
    static Value LinkQueue() { return GetVariable(obj::obj_link_holder, var::link_list); }
};

TEST_F(PutrusEncounterTest, HisCreateSetsHimUpAsHisTableGivesIt) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 5000);
    EXPECT_EQ(GetVariable(m_id, var::full_hp).real(), 5000);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 10000);
    EXPECT_EQ(GetVariable(m_id, var::boss_name).text(), "[Bosses | putrus_name]");
    // He starts facing left with a target point 20 pixels ahead on his own row, at x 980, while
    // target itself is -4, meaning no instance.
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 180);
    EXPECT_EQ(GetVariable(m_id, var::target_x).real(), kX - 20);
    EXPECT_EQ(GetVariable(m_id, var::target_y).real(), kY);
    EXPECT_EQ(GetVariable(m_id, var::target).real(), -4);
    EXPECT_EQ(GetVariable(m_id, var::walk_speed).real(), 2);
    EXPECT_EQ(GetVariable(m_id, var::camera_need_x).real(), kX);
    // A share of 1 puts the camera wholly on him for the intro; the end of the intro lowers the
    // two shares to 0.25 and 0.4.
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_x).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_y).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::intro_timer).real(), 2);
    EXPECT_EQ(Entry(), kPutrusAnimIdle);
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::animation_speed).real(), 0.1) << "the idle's first keyframe";
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1) << "every keyframe makes him damageable";
    EXPECT_EQ(GetVariable(m_id, var::weapon_animation, 1).real(), kX);
    EXPECT_EQ(GetVariable(m_id, var::tongue_attacks).real(), 3);
    EXPECT_EQ(GetVariable(m_id, var::attack_min_distance).real(), 110);
    EXPECT_EQ(GetVariable(m_id, var::attack_damage_splash).real(), 40);
    EXPECT_EQ(GetVariable(m_id, var::projectile_speed_max).real(), 22);
    EXPECT_EQ(GetVariable(m_id, var::projectile_speed).real(), 22);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 1).real(), 0.5);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 2).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 3).real(), -1);
    EXPECT_EQ(GetVariable(m_id, var::energy).real(), 3);
    EXPECT_EQ(GetVariable(m_id, var::energy_max).real(), 3);
    // The kind is checked as well as the value, because comparing numbers alone would not notice
    // the act being stored as a real.
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).kind(), KIND_INT64);
    EXPECT_EQ(Act(), kPutrusIntro);
}

TEST_F(PutrusEncounterTest, WithoutAPlayerHisStepDoesNothingAndAReloadLeavesOnlyHisCorpse) {
    // The reload state and the view are both ready before the first step, so the missing player is
    // the one thing holding that step back. The same step with a player present then swaps him for
    // his corpse.
    SetVariable(m_id, var::load_state, 1);
    ViewOnHim();
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_boss_putrus), 1) << "no player: not even the corpse check";
    EXPECT_EQ(GetVariable(m_id, var::active).real(), 0);
    Player(kX - 600, kY);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_boss_putrus), 0);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    const int32_t body = IdOf(FirstOf(obj::obj_enemy_body));
    EXPECT_EQ(GetVariable(body, var::sprite_index).real(), spr::spr_1566);
    EXPECT_EQ(GetVariable(body, var::image_index).real(), 3) << "the last of his 4 dying frames";
    EXPECT_EQ(InstanceCount(obj::obj_boss_putrus_rezideze), 0);
    EXPECT_EQ(InstanceCount(obj::obj_boss_putrus_tongue), 0);
}

TEST_F(PutrusEncounterTest, TheEncounterStartsOnceOnTheFirstStepInViewWhateverTheDistance) {
    // The player stays 3000 pixels away for the whole test, so it is the move of the view between
    // the two groups of steps that starts the encounter.
    Player(kX - 3000, kY);
    Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
    const Value links = CallBuiltin("ds_list_create");
    SetVariable(m_id, var::linked_with, links.real());
    StepEnemy(3);
    EXPECT_EQ(GetVariable(m_id, var::active).real(), 0) << "out of view";
    EXPECT_EQ(GetVariable(m_id, var::animation_progress).real(), 0) << "frozen before the encounter";
    EXPECT_EQ(CallBuiltin("ds_list_size", LinkQueue()).real(), 0);
    ViewOnHim();
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::active).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 1);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    ASSERT_EQ(CallBuiltin("ds_list_size", LinkQueue()).real(), 1);
    // Field 0 is the list from linked_with and field 1 his x. The request sent at his death has -1
    // in fields 1 and 2 instead.
    const Value request = CallBuiltin("ds_list_find_value", LinkQueue(), 0);
    EXPECT_EQ(request.at(0).real(), links.real());
    EXPECT_EQ(request.at(1).real(), kX);
    EXPECT_EQ(request.at(3).real(), 0);
    EXPECT_EQ(request.at(4).real(), 11);
    EXPECT_GT(GetVariable(m_id, var::animation_progress).real(), 0)
        << "his animation runs from the encounter on";
    StepEnemy(5);
    EXPECT_EQ(CallBuiltin("ds_list_size", LinkQueue()).real(), 1) << "never twice";
}

// A player who arrives beside his pit has him in view on his first step awake, before any waiting
// step copied the view: his camera starts from where the view stands all the same, not from the
// room's corner, from which the view would sweep across the level.
TEST_F(PutrusEncounterTest, OnHisFirstStepAwakeInViewHisCameraStartsWhereTheViewStands) {
    // The view stands at (1700, 580) before his first step. With a needed x of 1000 the camera
    // must come out at 1700 - 0.15 * 700 = 1595; a start from 0 would give 150.
    constexpr double kViewX = kX + 700, kViewY = kY - 20;
    Player(kViewX, kY);
    Script(scr_camera_set, 0, kViewX, kViewY, 0, 1);
    ViewOnHim();
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::active).real(), 1);
    const double needX = GetVariable(m_id, var::camera_need_x).real();
    const double needY = GetVariable(m_id, var::camera_need_y).real();
    EXPECT_NEAR(GetVariable(m_id, var::camerax).real(), kViewX + 0.15 * (needX - kViewX), 1e-3);
    EXPECT_NEAR(GetVariable(m_id, var::cameray).real(), kViewY + 0.15 * (needY - kViewY), 1e-3);
}

TEST_F(PutrusEncounterTest, APushSlidesHimByEightyFivePercentOfTheStepBefore) {
    Player(kX - 3000, kY);
    // A push of 9 along 0 degrees is scattered by up to a tenth either way, so the real speed, 8.1
    // to 9.9, is read back and the slide is computed from that.
    RunAs(m_enemy, scr_boss_putrus_walk, 0, 9);
    const double push = GetVariable(m_id, var::spd).real();
    EXPECT_GE(push, 9 * 0.9);
    EXPECT_LE(push, 9 * 1.1);
    EXPECT_EQ(GetVariable(m_id, var::flying).real(), 1);
    double last = kX, expected = push;
    double total = 0;
    for (int i = 0; i < 200; ++i) {
        StepEnemy();
        // The speed shrinks before he moves, so the push itself is never travelled in full: a push
        // of 9 gives steps of 7.65, 6.5 and 5.53 pixels.
        expected *= 0.85;
        // His position is kept in single precision.
        if (i < 3) {
            EXPECT_NEAR(GetVariable(m_id, var::x).real() - last, expected, 1e-3) << "step " << i + 1;
        }
        total += GetVariable(m_id, var::x).real() - last;
        last = GetVariable(m_id, var::x).real();
    }
    // Sum of the series 0.85 + 0.85^2 + ..., so a push of 9 carries him 51 pixels. After 200 steps
    // the part still left is far below the tolerance.
    EXPECT_NEAR(total, push * 0.85 / 0.15, 0.01) << "about 5.67 times the push";
    EXPECT_EQ(GetVariable(m_id, var::y).real(), kY) << "a push along 0 degrees stays on its row";
}

TEST_F(PutrusEncounterTest, HisCameraIsOnHimInTheIntroAndOnThePlayerPulledTowardsHimAfter) {
    Player(kX - 400, kY + 100);
    SetVariable(m_id, var::active, 1);
    // The offsets belong to the player but are added to Putrus's position: (1010, 580) is needed
    // while the camera is wholly on him.
    SetVariable(IdOf(m_player), var::camera_xoffset, 10);
    SetVariable(IdOf(m_player), var::camera_yoffset, -20);
    SetVariable(IdOf(m_player), var::update_camera, 1);
    SetVariable(m_id, var::update_camera, 1);
    StepEnemy();
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::camera_need_x).real(), kX + 10);
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::camera_need_y).real(), kY - 20);
    // The player's own camera flag is cleared so that one of the two steers the view; the end of
    // his death sets it again.
    EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 0);
    // The shares the fight uses. The point needed lies between the player, taken without offsets,
    // and Putrus with them: x is 600 + 0.25 * 410 = 702.5 and y is 700 + 0.4 * -120 = 652.
    SetVariable(m_id, var::camera_lerp_x, 0.25);
    SetVariable(m_id, var::camera_lerp_y, 0.4);
    // From 0 the camera covers 0.15 of the way in one step, so the expected x is simply 0.15 *
    // 702.5.
    SetVariable(m_id, var::camerax, 0);
    StepEnemy();
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::camera_need_x).real(),
                     (kX - 400) + 0.25 * (kX + 10 - (kX - 400)));
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::camera_need_y).real(), (kY + 100) + 0.4 * (kY - 20 - (kY + 100)));
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::camerax).real(),
                     GetVariable(m_id, var::camera_need_x).real() * 0.15);
}

TEST_F(PutrusEncounterTest, TheBarShowsTheHealthBeforeEachHitAndNothingBelowZero) {
    Player(kX - 3000, kY);
    const int32_t hud =
        CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_UI).int32();
    // The bar is written before the step takes the hit, so it lags one blow behind hp. The last
    // value shows the clamp: -30 must appear as 0.
    const double before[] = {5000, 4990, -30};
    for (const double hp : before) {
        SetVariable(m_id, var::hp, hp);
        Blow(0);
        StepEnemy();
        EXPECT_EQ(GetVariable(hud, var::boss_health).real(), std::max(hp, 0.0)) << hp;
        if (hp > 0) {
            EXPECT_LT(GetVariable(m_id, var::hp).real(), hp) << "the hit taken after";
        }
    }
}

TEST_F(PutrusEncounterTest, HisDeathIsRewardedSavedAndClearsHisPoisonOnce) {
    Player(kX - 3000, kY);
    // Needed for the (6) progress line; the next test clears the flag and expects no such line.
    SetVariable(IdOf(m_player), var::no_damage, 1);
    Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
    const Value links = CallBuiltin("ds_list_create");
    SetVariable(m_id, var::linked_with, links.real());
    Fighting(kPutrusPhase4);
    // Two of each kind, so that removing just the first instance found would fail the test.
    for (const int32_t kind : {obj::obj_blood_drop_particle, obj::obj_poison_puddle,
                               obj::obj_poison_mortar_projectile, obj::obj_poison_projectile}) {
        CallBuiltin("instance_create_layer", kX, kY + 200, "Instances", kind);
        CallBuiltin("instance_create_layer", kX + 50, kY + 200, "Instances", kind);
    }
    const int32_t cicada =
        CallBuiltin("instance_create_layer", kX, kY, "Instances", obj::obj_enemy_cicada).int32();
    // The count is read before the kill, as the test looks for a rise of exactly one and not for a
    // fixed total.
    const double slots = Slots();
    SetVariable(m_id, var::hp, -5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 0);
    EXPECT_EQ(Act(), kPutrusDead);
    EXPECT_EQ(Entry(), kPutrusAnimDeath);
    EXPECT_EQ(Slots(), slots + 1);
    // His defeat is saved as his x under the object's name with an x appended. The rite at the end
    // of his death animation looks for keys of this form.
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_boss_putrusx", -1, 2).real(), kX);
    const int perfection = LogPosition("(6) progression: 100"), own = LogPosition("(24) progression: 100");
    EXPECT_GE(perfection, 0) << "no damage taken";
    EXPECT_GT(own, perfection);
    ASSERT_EQ(CallBuiltin("ds_list_size", LinkQueue()).real(), 1);
    const Value request = CallBuiltin("ds_list_find_value", LinkQueue(), 0);
    EXPECT_EQ(request.at(1).real(), -1);
    EXPECT_EQ(request.at(2).real(), -1);
    for (const int32_t kind : {obj::obj_blood_drop_particle, obj::obj_poison_puddle,
                               obj::obj_poison_mortar_projectile, obj::obj_poison_projectile})
        EXPECT_EQ(InstanceCount(kind), 0) << kind;
    EXPECT_EQ(GetVariable(cicada, var::hp).real(), 0) << "it dies by its own animation";
    // Another blow and three more steps on a dead boss must not pay the reward, send the request
    // or restart the death animation again.
    Blow(0);
    StepEnemy(3);
    EXPECT_EQ(Slots(), slots + 1) << "once";
    EXPECT_EQ(CallBuiltin("ds_list_size", LinkQueue()).real(), 1);
    EXPECT_EQ(Entry(), kPutrusAnimDeath);
}

TEST_F(PutrusEncounterTest, WithoutDamageTakenOnlyTheFightWithNoHitEarnsPerfection) {
    Player(kX - 3000, kY);
    SetVariable(IdOf(m_player), var::no_damage, 0);
    Fighting(kPutrusPhase1);
    // Exactly 0 is already death; hp need not fall below it.
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    // Searched without a value, so progress of any amount on this entry would fail the test.
    EXPECT_EQ(LogPosition("(6) progression"), -1);
    EXPECT_GE(LogPosition("(24) progression: 100"), 0);
}

TEST_F(PutrusEncounterTest, AStateOutsideHisOwnStartsNothingAndIsReported) {
    // 5 comes right after the last phase, 9 is further out and -1 is negative, so both ends of the
    // range are covered.
    for (const int64_t act : {5, 9, -1}) {
        SetAct(act);
        // Read again for each act: the update must leave whatever is playing untouched, and the
        // warning must name the act it met.
        const double playing = GetVariable(m_id, var::current_animation).real();
        Run(scr_boss_putrus_update);
        EXPECT_EQ(GetVariable(m_id, var::current_animation).real(), playing);
        EXPECT_TRUE(Logged("[Warning] Putrus: no state " + std::to_string(act))) << act;
    }
}

} // namespace
} // namespace vornak::game::testing
