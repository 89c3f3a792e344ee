/*
 * Steps the boss through his own Step event and checks the encounter around his attacks: the setup
 * by his Create, the restore of a saved defeat, breathing, facing, gliding and the defeat itself.
 * Most tests place the player, call Fighting to make him active, start a known animation and then
 * overwrite single fields before a step. Sounds are observed through SoundsOfStep or a
 * CallRecorder, and saved progress through the data scripts. The defeat runs in stages: health at
 * zero starts the exhausted animation, the end of his lines records it and fires his links, and a
 * further hit starts the death.
 */
#include <vector>

#include "tests/game/bosses/cornelius/cornelius_test.h"

namespace vornak::game::testing {
namespace {

class CorneliusEncounterTest : public CorneliusTest {
  protected:
    double Blessing(const char* key) const { return Script(scr_data_read, "blessing", key, 0, 2).real(); }
    // The record of his defeat is his x position, stored under his object's name followed by an x.
    // The restore test writes the same key by hand.
    static double Saved() { return Script(scr_data_read, "enemy", "obj_boss_corneliusx", -1, 2).real(); }
    static void SilenceAll() { CallBuiltin("audio_stop_all"); }
};

TEST_F(CorneliusEncounterTest, HisCreateSetsHimUpChainedAndBreathing) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 4500);
    EXPECT_EQ(GetVariable(m_id, var::full_hp).real(), 4500);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 3000);
    EXPECT_EQ(GetVariable(m_id, var::boss_name).text(), "[Bosses | cornelius_name]");
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 180);
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 10).real(), -11);
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 11).real(), -4);
    EXPECT_EQ(GetVariable(m_id, var::target_x).real(), kX - 20);
    EXPECT_EQ(GetVariable(m_id, var::target_y).real(), kY);
    EXPECT_EQ(GetVariable(m_id, var::target).real(), -4);
    EXPECT_EQ(GetVariable(m_id, var::walk_speed).real(), 2);
    EXPECT_EQ(GetVariable(m_id, var::intro_timer).real(), 4);
    EXPECT_EQ(GetVariable(m_id, var::camera_need_x).real(), kX);
    // The act has to be stored as a 64-bit integer; a real of equal value would fail here.
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).kind(), KIND_INT64);
    EXPECT_EQ(Act(), kCorneliusIntro);
    EXPECT_EQ(Entry(), kCorneliusAnimIdle);
    // The resistance comes from the animation and not from a plain assignment, so this shows that
    // Create has already started the idle entry.
    EXPECT_EQ(GetVariable(m_id, var::damage_resistance).real(), 1) << "the idle's first keyframe";
    EXPECT_EQ(GetVariable(m_id, var::weapon_animation, 1).real(), kX);
    EXPECT_EQ(GetVariable(m_id, var::weapon_animation, 2).real(), kY);
    EXPECT_EQ(GetVariable(m_id, var::combo_distance).real(), 90);
    EXPECT_EQ(GetVariable(m_id, var::blood_spray_distance).real(), 110);
    const double arrays[][3] = {{20, 25, 30}, {1, 1, 1}, {5, 6, 7}};
    // Slot a belongs to row a of the table above, so the two lists must keep the same order.
    const int32_t slots[] = {var::combo_damage, var::combo_blockable, var::leap_speed};
    for (int a = 0; a < 3; ++a)
        for (int32_t hit = 0; hit < 3; ++hit)
            EXPECT_EQ(GetVariable(m_id, slots[a], hit).real(), arrays[a][hit]) << a << " " << hit;
    EXPECT_EQ(GetVariable(m_id, var::max_vomit_times).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::dialog).real(), -4);
    EXPECT_EQ(GetVariable(m_id, var::breath_phase).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::hold_breath).real(), 0);
    // A playing sound is held as an array. The -1 in blood_loop below is its state before he
    // bleeds; the defeat test expects an array there too.
    EXPECT_TRUE(GetVariable(m_id, var::audio).kind() == KIND_ARRAY) << "sound 103 plays";
    EXPECT_EQ(GetVariable(m_id, var::blood_loop).real(), -1);
}

TEST_F(CorneliusEncounterTest, ARestoredDefeatStartsHisFirstBreathAndLeavesOnlyHisCorpse) {
    // Both coordinates must be in the save before Make, since the new instance is the one that
    // finds itself already defeated.
    Script(scr_data_write, "enemy", "obj_boss_corneliusx", kX, 2);
    Script(scr_data_write, "enemy", "obj_boss_corneliusy", kY, 2);
    ClearStepSounds();
    {
        // The inner block ends this recorder before the second one starts, so the breath of Create
        // and the sounds of the step are counted apart.
        CallRecorder recorder({"audio_play_sound_on"});
        Make(obj::obj_boss_cornelius, obj_boss_cornelius_Step_0, kX + 100, kY);
        ASSERT_EQ(recorder.Calls().size(), 1U) << "his Create breathes on the reload path too";
        EXPECT_EQ(recorder.Calls()[0].args[1].real(), snd::snd_103);
    }
    EXPECT_TRUE(GetVariable(m_id, var::audio).kind() == KIND_ARRAY);
    Player(kX - 100, kY);
    ClearStepSounds();
    CallRecorder recorder({"audio_play_sound_on"});
    StepEnemy();
    EXPECT_TRUE(recorder.Calls().empty()) << "the corpse's first step draws no breath";
    // The boss made by the fixture still stands, hence a count of 1 and not 0.
    EXPECT_EQ(InstanceCount(obj::obj_boss_cornelius), 1) << "only the restored one is gone";
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_enemy_body)->id, var::sprite_index).real(), spr::spr_1549);
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_enemy_body)->id, var::image_index).real(), 7) << "his last frame";
}

TEST_F(CorneliusEncounterTest, HisBreathsTakeTurnsAndGrowLabouredOnlyPastTwoThirdsLost) {
    Player(kX - 1000, kY);
    EXPECT_TRUE(SoundsOfStep().empty()) << "not active: no breath";
    Fighting();
    Animate(kCorneliusAnimWaiting);
    // A new breath waits until the last one has ended, which is why the loop below silences
    // everything before each step.
    EXPECT_TRUE(SoundsOfStep().empty()) << "the Create's breath still plays";
    // The sounds alternate between two places, 103 and 104 when healthy, 99 and 100 when laboured.
    // The third row holds his breath and does not use up a turn: 104 follows the 103 before it.
    // The switch to laboured lies just past 0.66, as 0.661 already gives 100, and the alternation
    // carries on across it.
    const struct {
        double lost, hold;
        std::vector<double> sounds;
    } steps[] = {{0, 0, {104}},    {0, 0, {103}},     {0, 1, {}},      {0, 0, {104}},
                 {0.66, 0, {103}}, {0.661, 0, {100}}, {0.661, 0, {99}}};
    for (const auto& s : steps) {
        SilenceAll();
        // Health and ratio are set to agree: 0.66 lost leaves 1530 of 4500.
        SetVariable(m_id, var::hp, 4500 * (1 - s.lost));
        SetVariable(m_id, var::hold_breath, s.hold);
        SetVariable(m_id, var::damage_taken_ratio, s.lost);
        EXPECT_EQ(SoundsOfStep(), s.sounds) << s.lost << " " << s.hold;
    }
}

TEST_F(CorneliusEncounterTest, HeFacesRightOnlyStrictlyBetweenNinetyAndTwoHundredSeventyDegrees) {
    Player(kX - 1000, kY);
    // Both limits are exclusive: 90 and 270 keep a scale of -1, while 91 and 269 give 1.
    const struct {
        double direction, xscale;
    } cases[] = {{90, -1}, {91, 1}, {180, 1}, {269, 1}, {270, -1}, {0, -1}};
    for (const auto& c : cases) {
        SetVariable(m_id, var::direction, c.direction);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.xscale) << c.direction;
    }
}

TEST_F(CorneliusEncounterTest, HisGlideSlowsByATenthAStepWhateverTheFrameTimeAndMovesByIt) {
    Player(kX - 1000, kY);
    Fighting();
    Animate(kCorneliusAnimWaiting);
    SetVariable(m_id, var::direction, 0);
    // The speed drops from 10 to 9 in one step for either frame time, while the distance covered
    // is 9 times delta: 4.5 pixels at 0.5 and 9 at 1. He moves by the speed already reduced, not
    // by the 10 he started with.
    for (const double delta : {0.5, 1.0}) {
        SetGlobal(var::delta, delta);
        SetVariable(m_id, var::flying, 1);
        SetVariable(m_id, var::spd, 10);
        const double x = GetVariable(m_id, var::x).real();
        StepEnemy();
        EXPECT_DOUBLE_EQ(GetVariable(m_id, var::spd).real(), 9) << delta;
        EXPECT_NEAR(GetVariable(m_id, var::x).real() - x, 9 * delta, 1e-4) << delta;
    }
    // One more step takes 0.0105 to 0.00945, which is under the limit of 0.01 and ends the glide.
    SetVariable(m_id, var::spd, 0.0105);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::flying).real(), 0) << "stopped below a hundredth";
}

TEST_F(CorneliusEncounterTest, HisDefeatCleansTheArenaAndIsSavedOnceWhenHisLinesAreOver) {
    Player(kX - 1000, kY);
    Fighting();
    Animate(kCorneliusAnimWaiting);
    // One of each thing that his fight can leave behind, so the step of the defeat has something
    // to remove or disarm.
    Instance_CreateDepth(obj::obj_boss_cornelius_hook, kX + 60, kY, 0);
    Instance_CreateDepth(obj::obj_enemy_maggot, kX + 90, kY, 0);
    Instance_CreateDepth(obj::obj_blood_drop_particle, kX + 30, kY, 0);
    const int32_t puddle = IdOf(Instance_CreateDepth(obj::obj_acid_blood_puddle, kX - 40, kY, 0));
    // Read before the defeat, because the test checks the gain of one slot and not an absolute
    // number.
    const double slots = Blessing("slots");
    // A blow may take more than he has left; the health is brought back to 0 and does not stay
    // negative.
    SetVariable(m_id, var::hp, -5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 0);
    EXPECT_EQ(Act(), kCorneliusDefeated);
    EXPECT_EQ(Entry(), kCorneliusAnimExhausted);
    EXPECT_EQ(InstanceCount(obj::obj_boss_cornelius_hook), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_maggot), 0);
    EXPECT_EQ(InstanceCount(obj::obj_blood_drop_particle), 0);
    ASSERT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 1) << "the puddles stay";
    EXPECT_EQ(GetVariable(puddle, var::damage).real(), 0) << "harmless";
    EXPECT_TRUE(GetVariable(m_id, var::blood_loop).kind() == KIND_ARRAY) << "he bleeds";
    // Without the dialogue handler's trees no box opens: his lines are over in the same step.
    EXPECT_EQ(Saved(), kX) << "recorded when his lines are over";
    EXPECT_EQ(Blessing("slots"), slots + 1);
    // Puts him back into the state of a defeated boss and steps him again: the reward must not be
    // given a second time.
    SetVariable(m_id, var::hp, 0);
    Animate(kCorneliusAnimExhausted);
    SetAct(kCorneliusDefeated);
    StepEnemy(3);
    EXPECT_EQ(Blessing("slots"), slots + 1) << "once";
}

TEST_F(CorneliusEncounterTest, AfterTheDialogueTheCameraIsReleasedAndHisLinksFireOnceThenAHitIsTheFinalBlow) {
    Player(kX - 1000, kY);
    // The holder must exist before the defeat, since its link_list is the queue that receives the
    // request of his links.
    Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
    const Value links = CallBuiltin("ds_list_create");
    SetVariable(m_id, var::linked_with, links.real());
    Fighting();
    Animate(kCorneliusAnimWaiting);
    // Exactly 0 is enough to start the defeat; the health does not have to go below it.
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    // Without the dialogue handler's trees no box opens: the dialogue is over at once.
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 0);
    const Value queue = GetVariable(obj::obj_link_holder, var::link_list);
    EXPECT_EQ(CallBuiltin("ds_list_size", queue).real(), 1);
    // He stays at zero health in these steps, so a request tied to health alone would be queued
    // again each time.
    StepEnemy(3);
    EXPECT_EQ(CallBuiltin("ds_list_size", queue).real(), 1) << "once";
    Blow(0);
    StepEnemy();
    EXPECT_EQ(Act(), kCorneliusDefeated);
    EXPECT_EQ(Entry(), kCorneliusAnimDeath) << "the final blow";
    // Health is still 0 and the act is still the defeated one, yet the death animation must not be
    // replaced by the exhausted one.
    StepEnemy();
    EXPECT_EQ(Entry(), kCorneliusAnimDeath) << "the final blow's act 7 starts no second defeat";
}

} // namespace
} // namespace vornak::game::testing
