/*
 * Follows the boss through her acts (intro, closed, open, dead) and the animation entry that must
 * change with each of them. Some tests run whole Step events until an animation ends a cycle,
 * which is when her state script runs. Others call scr_boss_vulgus_calia_update directly, so that
 * one call stands for one finished cycle. The act, timer or animation is often set by hand first,
 * so a test can start in the middle of a fight.
 */
#include "tests/game/bosses/vulgus/vulgus_calia_test.h"

namespace vornak::game::testing {
namespace {

class VulgusCaliaStateMachineTest : public VulgusCaliaTest {
  protected:
    void SetUp() override {
        VulgusCaliaTest::SetUp();
        Player(kX - 600, kY);
    }
    /// Steps until her state machine has run once more (her animation ended a cycle); false past
    /// `cap` steps. A run always restarts an animation, so its progress falls back.
    bool StepToCycleEnd(int cap = 400) {
        // The cap turns a stalled animation into a false result instead of an endless loop.
        for (int i = 0; i < cap; ++i) {
            const double progress = GetVariable(m_id, var::animation_progress).real();
            const double animation = GetVariable(m_id, var::current_animation).real();
            StepEnemy();
            // Two signs are needed: a new entry shows a switch of animation, while a fall in
            // progress shows the same one starting over, as when open idle follows open idle.
            if (GetVariable(m_id, var::current_animation).real() != animation ||
                GetVariable(m_id, var::animation_progress).real() < progress)
                return true;
        }
        return false;
    }
    double Sanity() const { return GetVariable(IdOf(m_player), var::player_sanity).real(); }
};

TEST_F(VulgusCaliaStateMachineTest, HerIntroLastsTenCyclesFromTheEncounterStartThenSheCloses) {
    SetVariable(m_id, var::active, 1);
    SetGlobal(var::in_cutscene, 1);
    Player(kX - 60, kY);
    // The player stands close and has eye frames left, so the sanity lost at the end can only come
    // from a strike that ignores them.
    SetVariable(IdOf(m_player), var::eye_frames, 30);
    for (int cycle = 1; cycle <= 9; ++cycle) {
        ASSERT_TRUE(StepToCycleEnd()) << cycle;
        // The timer reads 9 after the first cycle and 1 after the ninth; the tenth run closes her.
        EXPECT_EQ(GetVariable(m_id, var::open_timer).real(), 10 - cycle);
        EXPECT_EQ(Act(), kCaliaIntro);
        EXPECT_EQ(Entry(), kCaliaAnimOpenIdle);
    }
    // Still full after nine cycles, which pins the loss of 10 checked below to the closing.
    EXPECT_EQ(Sanity(), 100);
    ASSERT_TRUE(StepToCycleEnd());
    EXPECT_EQ(Act(), kCaliaClosed);
    EXPECT_EQ(Entry(), kCaliaAnimClosing);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_x).real(), 0.25);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_y).real(), 0.4);
    EXPECT_EQ(Sanity(), 90) << "the closing's first frame strikes at once, through the eye frames";
    EXPECT_EQ(InstanceCount(obj::obj_boss_rat_king), 0);
}

TEST_F(VulgusCaliaStateMachineTest, ClosedWithNoMinionSheOpensOnTheNextCycleAndCallsWaveZero) {
    // The grid lies 100 pixels to her left, which is the offset of -100 expected in its spawn
    // entry at the end.
    const int32_t grid = Grid(kX - 100, kY);
    SetAct(kCaliaClosed);
    Animate(kCaliaAnimClosing);
    SetVariable(m_id, var::active, 1);
    SetVariable(m_id, var::hp, 2000);
    ASSERT_TRUE(StepToCycleEnd());
    EXPECT_EQ(Act(), kCaliaOpen);
    EXPECT_EQ(Entry(), kCaliaAnimOpening);
    EXPECT_EQ(GetVariable(m_id, var::open_timer).real(), 9);
    // The threshold is worked out from her hp as she opens: 2000 gives 1700.
    EXPECT_EQ(GetVariable(m_id, var::closing_hp).real(), 1700);
    EXPECT_EQ(GetVariable(m_id, var::current_wave_number).real(), 0)
        << "not before the opening's third frame";
    for (int i = 0; i < 100 && GetVariable(m_id, var::current_wave_number).real() == 0; ++i)
        StepEnemy();
    // The number has already moved on to the next wave, so 1 means that wave 0 was called.
    EXPECT_EQ(GetVariable(m_id, var::current_wave_number).real(), 1);
    const Value entry = GetVariable(grid, var::wave_spawn);
    ASSERT_EQ(entry.kind(), KIND_ARRAY) << "wave 0's first ghost";
    EXPECT_EQ(entry.at(kEntryDx).real(), -100);
}

TEST_F(VulgusCaliaStateMachineTest, AnOpenPhaseIsTheOpeningAndNineMoreCyclesFlinchesIncluded) {
    SetAct(kCaliaOpen);
    SetVariable(m_id, var::open_timer, 9);
    Animate(kCaliaAnimOpening);
    for (int cycle = 1; cycle <= 9; ++cycle) {
        SCOPED_TRACE(cycle);
        // A flinch put in place of open idle uses up a cycle like any other: this run still takes
        // the timer from 6 to 5 and returns her to open idle.
        if (cycle == 4) Animate(kCaliaAnimFlinch);
        Run(scr_boss_vulgus_calia_update);
        EXPECT_EQ(Act(), kCaliaOpen);
        EXPECT_EQ(Entry(), kCaliaAnimOpenIdle);
        EXPECT_EQ(GetVariable(m_id, var::open_timer).real(), 9 - cycle);
    }
    // The timer already stands at 0 here, and the run that finds it so closes her. With the nine
    // before it, that makes ten runs.
    Run(scr_boss_vulgus_calia_update);
    EXPECT_EQ(Act(), kCaliaClosed);
    EXPECT_EQ(Entry(), kCaliaAnimClosing);
}

TEST_F(VulgusCaliaStateMachineTest, SheStaysClosedWhileAnyListedMinionLives) {
    SetAct(kCaliaClosed);
    const Value list = GetVariable(m_id, var::minion_list);
    CInstance* dead = EnemyAt(kX + 200, kY);
    CInstance* alive = EnemyAt(kX - 200, kY);
    CallBuiltin("ds_list_add", list, IdOf(dead));
    CallBuiltin("ds_list_add", list, IdOf(alive));
    // The test leaves the dead minion's id in the list, so the script has to ask whether a listed
    // instance still exists and not just whether the list is empty.
    CallBuiltin("instance_destroy", IdOf(dead));
    Run(scr_boss_vulgus_calia_update);
    EXPECT_EQ(Act(), kCaliaClosed);
    EXPECT_EQ(Entry(), kCaliaAnimClosedIdle);
    CallBuiltin("instance_destroy", IdOf(alive));
    Run(scr_boss_vulgus_calia_update);
    EXPECT_EQ(Act(), kCaliaOpen);
    EXPECT_EQ(Entry(), kCaliaAnimOpening);
}

TEST_F(VulgusCaliaStateMachineTest, AnUnknownStateDoesNothing) {
    SetAct(7);
    Animate(kCaliaAnimClosedIdle);
    Run(scr_boss_vulgus_calia_update);
    EXPECT_EQ(Act(), 7);
    EXPECT_EQ(Entry(), kCaliaAnimClosedIdle);
}

TEST_F(VulgusCaliaStateMachineTest, HerDeathAnimationsEndBringsTheRatKingFifteenPixelsBelowHer) {
    SetVariable(m_id, var::active, 1);
    // Cleared so that the 1 read at the end shows that her death gave the camera back.
    SetVariable(IdOf(m_player), var::update_camera, 0);
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    ASSERT_EQ(Act(), kCaliaDead);
    // The loop ends as soon as she is gone, because StepEnemy needs her instance.
    for (int i = 0; i < 400 && InstanceCount(obj::obj_boss_vulgus_calia) > 0; ++i)
        StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_boss_vulgus_calia), 0);
    ASSERT_EQ(InstanceCount(obj::obj_boss_rat_king), 1);
    const int32_t king = IdOf(FirstOf(obj::obj_boss_rat_king));
    EXPECT_EQ(GetVariable(king, var::x).real(), kX);
    EXPECT_EQ(GetVariable(king, var::y).real(), kY + 15);
    EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 1);
}

TEST_F(VulgusCaliaStateMachineTest, TheRiteTextComesOnceOnlyWhenPutrusAndBibeLieDeadToo) {
    if (InstanceCount(obj::obj_UI) == 0) Instance_CreateDepth(obj::obj_UI, 0, 0, 0);
    const Value quests = GetVariable(obj::obj_UI, var::quest_texts);
    // The order matters: the record for Bibe written in the second pass stays, so the case without
    // it has to come first. Putrus is recorded in both passes, which shows that two of the three
    // are not enough.
    for (const bool othersBeaten : {false, true}) {
        SCOPED_TRACE(othersBeaten);
        // The first pass uses the boss from SetUp; the second needs a new one, since the script
        // destroyed her.
        if (m_enemy == nullptr) Make(obj::obj_boss_vulgus_calia, obj_boss_vulgus_calia_Step_0, kX, kY);
        Script(scr_data_write, "enemy", "obj_boss_vulgus_caliax", kX, 2);
        Script(scr_data_write, "enemy", "obj_boss_putrusx", 1, 2);
        if (othersBeaten) Script(scr_data_write, "enemy", "obj_boss_bibex", 1, 2);
        // Only the growth of the list is compared, so texts already in it do not matter.
        const double before = CallBuiltin("ds_list_size", quests).real();
        SetAct(kCaliaDead);
        Run(scr_boss_vulgus_calia_update);
        EXPECT_EQ(InstanceCount(obj::obj_boss_vulgus_calia), 0);
        const double after = CallBuiltin("ds_list_size", quests).real();
        ASSERT_EQ(after, before + (othersBeaten ? 1 : 0));
        if (othersBeaten) {
            EXPECT_EQ(CallBuiltin("ds_list_find_value", quests, after - 1).text(),
                      "[Rite_of_Gulgahar | transcendence_achieved]");
        }
        // The pointer refers to a destroyed instance now; clearing it makes the next pass create
        // another.
        m_enemy = nullptr;
    }
}

} // namespace
} // namespace vornak::game::testing
