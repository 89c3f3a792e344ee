/*
 * Follows the boss through his whole encounter, from the values his create event sets, through the
 * opening scene and the health bar, to his feigned and real deaths. Tests write a state into his
 * variables, run his step with StepEnemy and read what it changed there, in the globals, the saved
 * data and the trophy log. KilledIn prepares a killing blow without running it, so a test can
 * still alter the scene before the step that notices it. Saved data and log outlast a single case,
 * hence the cleared defeat record and the trophy counts taken beforehand.
 */
#include <algorithm>
#include <cmath>

#include <string>

#include "tests/game/bosses/odius/odius_test.h"
#include "tests/game/bosses/odius/trophy_log.h"

namespace vornak::game::testing {
namespace {

class OdiusEncounterTest : public OdiusTest {
  protected:
    /// A fresh Odius in `act` with 0 hit points, the player beside him.
    void KilledIn(int64_t act) {
        // The old Odius goes first, so that one alone stands and m_id can refer to the new one.
        CallBuiltin("instance_destroy", m_id);
        // DefeatSaved takes -1 for no defeat, so a record left by an earlier case must not remain.
        Script(scr_data_write, "enemy", "obj_boss_odiusx", -1, 2);
        Make(obj::obj_boss_odius, obj_boss_odius_Step_0, kX, kY);
        Fighting(act, kX - 300, kY);
        // Set last and without a step: the death itself happens in the caller's next StepEnemy.
        SetVariable(m_id, var::hp, 0);
    }
    static bool DefeatSaved() {
        return Script(scr_data_read, "enemy", "obj_boss_odiusx", -1, 2).real() != -1;
    }
};

TEST_F(OdiusEncounterTest, HisCreateSetsHimUpAsHisTableGivesIt) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 5000);
    EXPECT_EQ(GetVariable(m_id, var::full_hp).real(), 5000);
    EXPECT_EQ(GetVariable(m_id, var::update_distance).real(), 20);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 10000);
    EXPECT_EQ(GetVariable(m_id, var::boss_name).text(), "[Bosses | odius_name]");
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 180);
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 10).real(), -11);
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 11).real(), -4);
    // The kind is checked as well as the number, because real() would hide a change from an
    // integer to a floating-point value.
    EXPECT_EQ(GetVariable(m_id, var::rock_shape).kind(), KIND_INT64);
    EXPECT_EQ(GetVariable(m_id, var::target_x).real(), kX - 20);
    // -4 is GameMaker's noone: he has no target yet, and further down no dialog box.
    EXPECT_EQ(GetVariable(m_id, var::target).real(), -4);
    EXPECT_EQ(GetVariable(m_id, var::current_act).kind(), KIND_INT64);
    EXPECT_EQ(Act(), kOdiusIntro);
    EXPECT_EQ(GetVariable(m_id, var::walk_speed).real(), 1.5);
    EXPECT_EQ(GetVariable(m_id, var::frict).real(), 0.93);
    EXPECT_EQ(GetVariable(m_id, var::camera_need_x).real(), kX);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_x).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_y).real(), 1);
    EXPECT_EQ(Entry(), kOdiusAnimWaiting);
    EXPECT_EQ(GetVariable(m_id, var::damage_resistance).real(), 1)
        << "the waiting animation's first keyframe";
    EXPECT_EQ(GetVariable(m_id, var::weapon_animation, 2).real(), kY);
    EXPECT_EQ(GetVariable(m_id, var::basic_attack_count).real(), 3);
    // The state machine tests stand the player at 79 to be just inside this reach.
    EXPECT_EQ(GetVariable(m_id, var::melee_attack_distance).real(), 80);
    EXPECT_EQ(GetVariable(m_id, var::move_set).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::miasma_radius).real(), 100);
    EXPECT_EQ(GetVariable(m_id, var::miasma_radius_max).real(), 250);
    EXPECT_EQ(GetVariable(m_id, var::regen_speed).real(), 80);
    EXPECT_EQ(GetVariable(m_id, var::dialog_delay).real(), 80);
    EXPECT_EQ(GetVariable(m_id, var::dialog).real(), -4);
    EXPECT_EQ(GetVariable(m_id, var::load_state).real(), 0);
}

TEST_F(OdiusEncounterTest, OutOfViewHeNeverAnimatesNorSpeaksAndKeepsTheCamerasPlace) {
    Player(kX - 300, kY);
    ASSERT_GT(InstanceCount(obj::obj_camera), 0);
    // Two places of the view show that camerax is refreshed and not merely kept from the first.
    // The 300 steps together far exceed the dialog delay of 80, so an unchanged delay means that
    // it does not count at all out of view.
    for (const double viewX : {5000.0, 5200.0}) {
        ViewAt(viewX, 5000);
        Script(scr_camera_set, 0, viewX, 5000, 0, 1);
        StepEnemy(150);
        EXPECT_EQ(GetVariable(m_id, var::camerax).real(),
                  GetVariable(obj::obj_camera, var::cam_mem, 1).real());
    }
    EXPECT_EQ(GetVariable(m_id, var::active).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::animation_progress).real(), 0) << "never animated";
    EXPECT_EQ(GetVariable(m_id, var::dialog_delay).real(), 80);
    EXPECT_EQ(GetVariable(m_id, var::dialog_started).real(), 0);
}

TEST_F(OdiusEncounterTest, InViewHeTakesTheSceneAndSpeaksAfterEightyOfDelta) {
    const struct {
        double delta;
        int steps;
    } cases[] = {{1, 80}, {1.75, 46}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        CallBuiltin("instance_destroy", m_id);
        Make(obj::obj_boss_odius, obj_boss_odius_Step_0, kX, kY);
        Player(kX, kY + 200);
        // Cleared for each case, so that the 1 read after the first step is his own doing.
        SetGlobal(var::in_cutscene, 0);
        SetGlobal(var::delta, c.delta);
        ViewAt(kX - 200, kY - 200);
        int steps = 0;
        // The limit makes a dialog that never starts fail on the step count instead of looping
        // forever.
        while (GetVariable(m_id, var::dialog_started).real() == 0 && steps < 200) {
            StepEnemy();
            ++steps;
            if (steps == 1) {
                EXPECT_EQ(GetVariable(m_id, var::active).real(), 1);
                EXPECT_EQ(GetVariable(m_id, var::intro).real(), 1);
                EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
                SetGlobal(var::in_cutscene, 0);
            }
        }
        EXPECT_EQ(steps, c.steps);
    }
}

// Without its tree no box opens: the scene he started is over at once.
TEST_F(OdiusEncounterTest, AMissingTreeHoldsNoCutScene) {
    Fighting(kOdiusFirstPhase, kX - 300, kY);
    // An undefined tree takes the place of his feigned death's dialog. He still goes down, but the
    // cut scene, the dialog flag and the camera are released within the same step.
    SetVariable(m_id, var::fake_death_dialog, Value());
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    EXPECT_EQ(Act(), kOdiusDown);
    EXPECT_EQ(GetVariable(m_id, var::dialog).real(), -4);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::dialog_started).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 0);
}

TEST_F(OdiusEncounterTest, TheFightRunsOnThePlayersCameraOnlyWhenTheIdleEndsAsTheBoxCloses) {
    for (const bool idleEnds : {true, false}) {
        SCOPED_TRACE(idleEnds);
        Fighting(kOdiusIntro, kX - 300, kY);
        SetVariable(m_id, var::update_camera, 1);
        SetVariable(m_id, var::dialog_started, 1);
        // Started, yet with no box left: this is how a closed dialog looks to his step.
        SetVariable(m_id, var::dialog, -4);
        SetGlobal(var::in_cutscene, 1);
        Animate(kOdiusAnimRest);
        // From 5.99 a single step carries the idle over its end, where he decides and the fight
        // begins. From 1 the idle goes on, so he stays in the intro and keeps the camera, although
        // the cut scene is over in both cases.
        SetVariable(m_id, var::animation_progress, idleEnds ? 5.99 : 1);
        StepEnemy();
        EXPECT_EQ(Act(), idleEnds ? kOdiusFirstPhase : kOdiusIntro);
        EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), idleEnds ? 0 : 1);
        EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    }
}

TEST_F(OdiusEncounterTest, TheBarShowsHisHealthAsItWasBeforeEachHit) {
    Instance_CreateDepth(obj::obj_UI, 0, 0, 0);
    Fighting(kOdiusFirstPhase, kX - 300, kY);
    // Without this a hit might cost him nothing, as the waiting animation sets the resistance to
    // 1.
    SetVariable(m_id, var::damage_resistance, 0);
    double before = GetVariable(m_id, var::hp).real();
    for (int i = 0; i < 3; ++i) {
        Hit();
        StepEnemy();
        // The step hands the bar his health before it takes the damage off, so the bar trails by
        // one hit. This is why the value is read again at the end of each round.
        EXPECT_EQ(GetVariable(obj::obj_UI, var::boss_health).real(), before);
        EXPECT_LT(GetVariable(m_id, var::hp).real(), before);
        before = GetVariable(m_id, var::hp).real();
    }
}

TEST_F(OdiusEncounterTest, AKillingBlowFakesHisDeathInTheFirstPhaseAndEndsHimOtherwise) {
    const struct {
        int64_t act;
        int32_t entry;
        bool saved;
    } cases[] = {{kOdiusFirstPhase, kOdiusAnimCollapse, false},
                 {kOdiusHealed, kOdiusAnimCollapse, false},
                 {kOdiusSecondPhase, kOdiusAnimDeathLoop, true},
                 {4, kOdiusAnimDeathLoop, true},
                 {kOdiusIntro, kOdiusAnimDeathLoop, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        KilledIn(c.act);
        // The log keeps the reports of earlier cases, so the rise is compared and not the total.
        const int reports = TrophyReports(Log(), 25);
        StepEnemy();
        EXPECT_EQ(Act(), kOdiusDown);
        EXPECT_EQ(Entry(), c.entry);
        EXPECT_EQ(DefeatSaved(), c.saved);
        EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
        EXPECT_EQ(GetVariable(m_id, var::dialog_started).real(), 1);
        EXPECT_EQ(TrophyReports(Log(), 25), reports + (c.saved ? 1 : 0));
    }
}

TEST_F(OdiusEncounterTest, ThePerfectionTrophyNeedsAnUnhurtPlayer) {
    for (const double unhurt : {0.0, 1.0}) {
        SCOPED_TRACE(unhurt);
        KilledIn(kOdiusSecondPhase);
        // Set between the blow and the step, because the step that ends him is the one that looks
        // at it.
        SetVariable(IdOf(m_player), var::no_damage, unhurt);
        const int reports = TrophyReports(Log(), 6);
        StepEnemy();
        EXPECT_EQ(TrophyReports(Log(), 6), reports + (unhurt == 1 ? 1 : 0));
    }
}

TEST_F(OdiusEncounterTest, AKillingBlowWhileHeIsDownChangesNothing) {
    // At 0 health he would meet the death branch again on each step; being down already has to
    // keep his last animation running and the defeat unsaved.
    KilledIn(kOdiusDown);
    Animate(kOdiusAnimLastDeath);
    StepEnemy();
    EXPECT_EQ(Entry(), kOdiusAnimLastDeath);
    EXPECT_FALSE(DefeatSaved());
}

TEST_F(OdiusEncounterTest, AHitOnTheCollapsedBodyRaisesHimAtAThousandIntoHisSecondPhase) {
    KilledIn(kOdiusFirstPhase);
    StepEnemy();
    ASSERT_EQ(Entry(), kOdiusAnimCollapse);
    // The 3 points are not built upon: the hit puts him at exactly 1000. With no blows left, his
    // second phase opens with a ring or a leap.
    SetVariable(m_id, var::hp, 3);
    Hit();
    StepEnemy();
    EXPECT_EQ(Act(), kOdiusSecondPhase);
    EXPECT_EQ(GetVariable(m_id, var::current_act).kind(), KIND_INT64);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 1000);
    EXPECT_EQ(Entry(), kOdiusAnimRise);
    EXPECT_EQ(GetVariable(m_id, var::basic_attack_count).real(), 0);
}

TEST_F(OdiusEncounterTest, RegenerationRestoresEightyADeltaWithinHisFullHealth) {
    Fighting(kOdiusFirstPhase, kX - 300, kY);
    SetGlobal(var::delta, 1);
    SetVariable(m_id, var::hp, 4000);
    SetVariable(m_id, var::regen, 100);
    // Two steps give 2 * 80 = 160 points although 100 were queued. The last portion is not cut to
    // the remainder, which leaves regen at -60, and from there the third step adds nothing.
    StepEnemy(2);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 4160);
    EXPECT_EQ(GetVariable(m_id, var::regen).real(), -60);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 4160) << "nothing left to restore";
    // 4990 + 80 would be 5070; the sum stops at his full 5000.
    SetVariable(m_id, var::hp, 4990);
    SetVariable(m_id, var::regen, 100);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 5000);
}

TEST_F(OdiusEncounterTest, HisMiasmaSpreadEvenlyOnARingThatTurnsAndBreathes) {
    Fighting(kOdiusFirstPhase, kX - 300, kY);
    SetGlobal(var::delta, 1);
    StepEnemy();
    EXPECT_NEAR(GetVariable(m_id, var::miasma_angle).real(), 0.45, 1e-9) << "the ring turns without miasma";
    EXPECT_NEAR(GetVariable(m_id, var::miasma_timer).real(), 0.01, 1e-9);
    // The radius swings with the timer: |sin(0.01) * 250| + 30 is about 32.5, and the 30 keeps the
    // ring from closing on him.
    EXPECT_NEAR(GetVariable(m_id, var::miasma_radius).real(), std::fabs(std::sin(0.01) * 250) + 30, 1e-6);
    for (int i = 0; i < 3; ++i)
        Instance_CreateDepth(obj::obj_enemy_miasma, kX, kY - 70, 0);
    SetVariable(m_id, var::miasma_angle, 10);
    // Read before the step, because the miasma are placed by the radius as it was before that step
    // moves it on.
    const double radius = GetVariable(m_id, var::miasma_radius).real();
    StepEnemy();
    std::vector<double> angles;
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t miasma = IdOf(Instance_Find(nullptr, nullptr, obj::obj_enemy_miasma, i));
        const double dx = GetVariable(miasma, var::target_x).real() - kX;
        // Screen y grows downwards, so the difference is turned round to give angles counted
        // anticlockwise.
        const double dy = kY - GetVariable(miasma, var::target_y).real();
        EXPECT_NEAR(std::hypot(dx, dy), radius, 1e-6);
        // Whole degrees absorb the 0.45 that the ring turns in a step. Three miasma stand 120
        // apart at 10, 130 and 250, and atan2 gives the last as -110.
        angles.push_back(std::round(std::atan2(dy, dx) * 180 / M_PI));
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<double>{-110, 10, 130}));
}

TEST_F(OdiusEncounterTest, EitherDeathKillsEveryOtherEnemyAndHisMoveLeavesThemAllSolid) {
    for (const int64_t act : {kOdiusFirstPhase, kOdiusSecondPhase}) {
        SCOPED_TRACE(act);
        KilledIn(act);
        // Raises him from the 0 of KilledIn, so that the first step is one of a living boss who
        // moves; the death follows below.
        SetVariable(m_id, var::hp, 100);
        CInstance* loose = EnemyAt(kX + 300, kY);
        CInstance* firm = EnemyAt(kX + 400, kY);
        // One enemy starts out solid and one does not. His move leaves both at 1 instead of giving
        // each its earlier value back.
        SetVariable(IdOf(loose), var::solid, 0);
        SetVariable(IdOf(firm), var::solid, 1);
        StepEnemy();
        EXPECT_EQ(GetVariable(IdOf(loose), var::solid).real(), 1) << "made solid by his move";
        EXPECT_EQ(GetVariable(IdOf(firm), var::solid).real(), 1);
        SetVariable(m_id, var::hp, 0);
        StepEnemy();
        for (CInstance* other : {loose, firm}) {
            EXPECT_EQ(GetVariable(IdOf(other), var::hp).real(), 0);
            EXPECT_EQ(GetVariable(IdOf(other), var::damaged).real(), 1);
        }
        EXPECT_EQ(GetVariable(m_id, var::damaged).real(), 0) << "not himself";
    }
}

} // namespace
} // namespace vornak::game::testing
