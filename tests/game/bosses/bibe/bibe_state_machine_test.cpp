/*
 * Checks the switches between Bibe's acts, what his opening and his death leave behind, and the
 * throw of his ranged minion. Most tests force an act with SetAct, call the update script once as
 * the boss, and read the result from his variables, the instance counts and the recorded sounds.
 * The minion's throw is run directly as the minion instead. Records written with scr_data_write
 * outlive a loop pass, so the order of the passes matters.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/bosses/bibe/bibe_test.h"

namespace vornak::game::testing {
namespace {

class BibeStateMachineTest : public BibeTest {
  protected:
    // Counts every play of his four voice sounds, leaving out other sounds that the same recorder
    // caught.
    static int Voices(const std::vector<int32_t>& sounds) {
        int voices = 0;
        for (const int32_t sound : {snd::snd_118, snd::snd_119, snd::snd_120, snd::snd_124})
            voices += static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
        return voices;
    }
    // Marks a boss as beaten: the key is the object's name with an x at the end, the same form the
    // death test uses for Bibe himself.
    static void Record(const char* boss) { Script(scr_data_write, "enemy", std::string(boss) + "x", 300, 2); }
    /// A ranged minion whose throwing hand is at its own origin, facing east.
    int32_t Thrower() {
        // Entries 1 and 2 of weapon_animation place the hand relative to the body. Zeroing them
        // lets the throw test expect the balls at exactly (300, 600).
        const int32_t minion = Spawn(obj::obj_enemy_bibe_minion_ranged, 300, 600);
        SetVariable(minion, var::weapon_animation, 0, 1);
        SetVariable(minion, var::weapon_animation, 0, 2);
        SetVariable(minion, var::image_xscale, 1);
        SetVariable(minion, var::direction, 0);
        return minion;
    }
};

TEST_F(BibeStateMachineTest, HisOpeningEndsWithHisTwoMinionsComingUpBelowTheView) {
    // The base fixture switches the cutscene off, so it is switched on here to see the opening end
    // it.
    SetGlobal(var::in_cutscene, 1);
    Run(scr_boss_bibe_update);
    EXPECT_EQ(Act(), kBibeFirstShow);
    // The act has to stay a 64-bit integer, the kind SetAct also writes, and not turn into a real
    // when the script assigns it.
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).kind(), KIND_INT64);
    EXPECT_EQ(EntryIn(kBibeAnimIntro, kBibeAnimDeath), kBibeAnimFirstShow);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_x).real(), 0.8);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_y).real(), 0.35);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_bibe_minion_melee), 1);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_bibe_minion_ranged), 1);
    const Value camera = CallBuiltin("view_get_camera", 0);
    // The base fixture moved the view to (5000, 5000), far from the boss at y 300, so minions
    // placed relative to him instead of to the view would fail the y checks below.
    const double bottom = CallBuiltin("camera_get_view_y", camera).real() +
                          CallBuiltin("camera_get_view_height", camera).real();
    const int32_t melee = IdOf(FirstOf(obj::obj_enemy_bibe_minion_melee));
    const int32_t ranged = IdOf(FirstOf(obj::obj_enemy_bibe_minion_ranged));
    EXPECT_EQ(GetVariable(melee, var::x).real(), kX + 100);
    EXPECT_EQ(GetVariable(ranged, var::x).real(), kX - 100);
    EXPECT_EQ(GetVariable(melee, var::y).real(), bottom + 120);
    EXPECT_EQ(GetVariable(ranged, var::y).real(), bottom + 120);
    EXPECT_EQ(GetVariable(melee, var::hp).real(), 3000);
    EXPECT_EQ(GetVariable(ranged, var::hp).real(), 1500);
}

TEST_F(BibeStateMachineTest, HisVoiceComesOnAboutAThirdOfTheSwitchesToHisSecondShowOnly) {
    // A fixed seed makes the count repeatable. A third of 300 switches is 100, and the bounds
    // leave room for 71 to 129.
    CallBuiltin("random_set_seed", 11);
    const CallRecorder recorder({"audio_play_sound_on"});
    // A sound started once in a step is not started again in it: one switch a step.
    for (int i = 0; i < 300; ++i) {
        SetAct(kBibeFirstShow);
        Run(scr_boss_bibe_update);
        ASSERT_EQ(Act(), kBibeSecondShow);
        Step();
    }
    const int voices = Voices(Sounds(recorder));
    EXPECT_GT(voices, 70);
    EXPECT_LT(voices, 130);
    // The same recorder keeps running, so an unchanged total proves silence. At odds of one in
    // three, a hundred switches without a voice would be all but impossible by chance.
    for (int i = 0; i < 100; ++i) {
        SetAct(kBibeSecondShow);
        Run(scr_boss_bibe_update);
        ASSERT_EQ(Act(), kBibeFirstShow);
        ASSERT_EQ(EntryIn(kBibeAnimIntro, kBibeAnimDeath), kBibeAnimFirstShow);
        Step();
    }
    EXPECT_EQ(Voices(Sounds(recorder)), voices) << "never on the way back to the first";
}

TEST_F(BibeStateMachineTest, TheEndOfHisDeathLeavesHisCorpseAndTheTitleAndTheRiteOnlyWhenEarned) {
    // The pass without records must come first, because what Record writes is still there in the
    // next pass.
    for (const bool othersDown : {false, true}) {
        SCOPED_TRACE(othersDown ? "Putrus and Vulgus Calia recorded" : "first of the three");
        UiPresent();
        // The titles of the pass before are removed, as the whole list is compared below, order
        // included.
        CallBuiltin("ds_list_clear", GetVariable(obj::obj_UI, var::quest_texts));
        if (othersDown) {
            Record("obj_boss_putrus");
            Record("obj_boss_vulgus_calia");
        }
        Script(scr_data_write, "enemy", "obj_boss_bibex", 500, 2);
        // Set to the opposite of what is expected at the end, so that the checks show the script
        // handing the camera back and closing the cutscene.
        SetVariable(IdOf(m_player), var::update_camera, 0);
        SetGlobal(var::in_cutscene, 1);
        SetAct(kBibeDying);
        Run(scr_boss_bibe_update);
        EXPECT_EQ(InstanceCount(obj::obj_boss_bibe), 0);
        // Corpses are not cleared between passes, so the second one finds two.
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), othersDown ? 2 : 1);
        EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 1);
        EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
        std::vector<std::string> expected{"[Bosses | boss_victory_title_text]"};
        if (othersDown) expected.emplace_back("[Rite_of_Gulgahar | transcendence_achieved]");
        EXPECT_EQ(QuestTexts(), expected);
        // The boss destroyed himself in this pass, and the next one needs a new one to run the
        // script on.
        Make(obj::obj_boss_bibe, obj_boss_bibe_Step_0, kX, kY);
    }
}

TEST_F(BibeStateMachineTest, AThrowSendsFourBallsEachWithItsOwnSpeedFromTheHand) {
    const int32_t minion = Thrower();
    // The player stands due east at the same height, so the throw's middle direction is 0 whether
    // it follows the facing or the target.
    Player(600, 600);
    RunAs(Instance_Find(nullptr, nullptr, minion, 0), scr_boss_bibe_minion_throw);
    ASSERT_EQ(InstanceCount(obj::obj_bloob_bone_ball), 4);
    std::vector<double> speeds;
    for (double i = 0; i < 4; ++i) {
        const int32_t ball = CallBuiltin("instance_find", obj::obj_bloob_bone_ball, i).int32();
        const double hs = GetVariable(ball, var::h_speed).real(), vs = GetVariable(ball, var::v_speed).real();
        speeds.push_back(std::hypot(hs, vs));
        EXPECT_GE(speeds.back(), 9);
        EXPECT_LE(speeds.back(), 13);
        // y grows downwards, so v_speed is negated to get the usual angle: a h_speed of 10 with a
        // v_speed of -3 is about 17 degrees up, inside the fan of 20.
        EXPECT_LE(std::abs(std::atan2(-vs, hs) * 180 / M_PI), 20) << "fanned around its facing";
        EXPECT_EQ(GetVariable(ball, var::x).real(), 300);
        EXPECT_EQ(GetVariable(ball, var::y).real(), 600);
        EXPECT_EQ(GetVariable(ball, var::z).real(), 20);
        EXPECT_GE(GetVariable(ball, var::z_speed).real(), 6);
        EXPECT_LE(GetVariable(ball, var::z_speed).real(), 8);
    }
    // std::unique drops only neighbouring duplicates, so the speeds are sorted first. It returns
    // the end when there was nothing to drop.
    std::sort(speeds.begin(), speeds.end());
    EXPECT_EQ(std::unique(speeds.begin(), speeds.end()), speeds.end()) << "four different speeds";
}

TEST_F(BibeStateMachineTest, WithoutAPlayerTheThrowThrowsNothing) {
    // The minion is set up exactly as for a successful throw, so the missing player is the only
    // difference.
    const int32_t minion = Thrower();
    CallBuiltin("instance_destroy", IdOf(m_player));
    RunAs(Instance_Find(nullptr, nullptr, minion, 0), scr_boss_bibe_minion_throw);
    EXPECT_EQ(InstanceCount(obj::obj_bloob_bone_ball), 0);
}

} // namespace
} // namespace vornak::game::testing
