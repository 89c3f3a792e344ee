/*
 * Calls her update script directly and checks two results: the animation it started, read by
 * Entry(), and the act it left for the next run. A run acts on the current act, so calling it
 * repeatedly walks her through her states without waiting for animations to end. Distances,
 * exhaustion and health are written by hand before a run, as her step is not there to work them
 * out. Where several runs follow each other, what one leaves behind is the input of the next.
 */
#include <string>
#include <vector>

#include "tests/game/bosses/tristana/tristana_test.h"

namespace vornak::game::testing {
namespace {

class TristanaStateMachineTest : public TristanaTest {
  protected:
    void SetUp() override {
        TristanaTest::SetUp();
        // Due left of her, which makes 180 the expected angle when she aims; the distance she
        // decides by is set separately.
        Player(kX - 600, kY);
    }
};

// The act, distance, exhaustion and health she decides on, then the animation and the act that
// must follow.
struct DecisionRow {
    const char* what;
    int64_t act;
    double distance, exhaustion, hp;
    int32_t entry;
    int64_t next;
};

TEST_F(TristanaStateMachineTest, EachRunStartsTheAnimationOfHerStateAndPicksTheNext) {
    // Her reach with the placenta is 200 less 10 for each point of exhaustion: 150 at 5, 110 at 9,
    // 105 at 9.5. The limits are strict: 49 pixels bring the quick blow and 50 the placenta, 199
    // the placenta and 200 a walk. Half of 2500 is 1250, and the spiral needs less than that,
    // besides an exhaustion that suits it.
    const DecisionRow rows[] = {
        {"woken: the scream", kTristanaWoken, 500, 0, 2500, kTristanaAnimScream, kTristanaDecide},
        {"after the rest: the placenta", kTristanaAfterRest, 500, 0, 2500, kTristanaAnimPlacenta,
         kTristanaDecide},
        {"jump at the player", kTristanaJumpAtPlayer, 500, 0, 2500, kTristanaAnimJump, kTristanaDecide},
        {"exactly half health: no spiral", kTristanaDecide, 500, 3.5, 1250, kTristanaAnimWalk,
         kTristanaDecide},
        {"below half: spiral at 3.5", kTristanaDecide, 500, 3.5, 1249, kTristanaAnimRest, kTristanaRest},
        {"no spiral at 2.5", kTristanaDecide, 500, 2.5, 1249, kTristanaAnimWalk, kTristanaDecide},
        {"no spiral at 8", kTristanaDecide, 500, 8, 1249, kTristanaAnimWalk, kTristanaDecide},
        {"spiral at 7.2", kTristanaDecide, 500, 7.2, 1000, kTristanaAnimRest, kTristanaRest},
        {"exhausted with the player in reach: home", kTristanaDecide, 40, 10, 2500, kTristanaAnimJump,
         kTristanaRest},
        {"quick blow below 50", kTristanaDecide, 49, 0, 2500, kTristanaAnimQuick, kTristanaDecide},
        {"exactly 50: the placenta", kTristanaDecide, 50, 0, 2500, kTristanaAnimPlacenta, kTristanaDecide},
        {"reach 200 at 0", kTristanaDecide, 199, 0, 2500, kTristanaAnimPlacenta, kTristanaDecide},
        {"beyond 200 at 0: walk", kTristanaDecide, 200, 0, 2500, kTristanaAnimWalk, kTristanaDecide},
        {"reach 150 at 5", kTristanaDecide, 149, 5, 2500, kTristanaAnimPlacenta, kTristanaDecide},
        {"beyond 150 at 5", kTristanaDecide, 151, 5, 2500, kTristanaAnimWalk, kTristanaDecide},
        {"reach 110 at 9", kTristanaDecide, 109, 9, 2500, kTristanaAnimPlacenta, kTristanaDecide},
        {"beyond 105 at 9.5", kTristanaDecide, 106, 9.5, 2500, kTristanaAnimWalk, kTristanaDecide},
        {"reach 105 at 9.5", kTristanaDecide, 104, 9.5, 2500, kTristanaAnimPlacenta, kTristanaDecide},
        {"defeated: again", kTristanaDefeated, 500, 0, 0, kTristanaAnimDefeatedAgain, kTristanaDefeated},
    };
    for (const DecisionRow& row : rows) {
        SCOPED_TRACE(row.what);
        SetAct(row.act);
        SetVariable(m_id, var::distance_to_target, row.distance);
        SetVariable(m_id, var::exhaustion, row.exhaustion);
        SetVariable(m_id, var::hp, row.hp);
        // Cleared for each row, so that nothing a former row left here can sway the decision.
        SetVariable(m_id, var::quick_rest, 0);
        // No row expects the lull, so a run that started no animation would be caught by the check
        // of Entry().
        Animate(kTristanaAnimLull);
        Run(scr_boss_tristana_update);
        EXPECT_EQ(Entry(), row.entry);
        EXPECT_EQ(Act(), row.next);
    }
}

TEST_F(TristanaStateMachineTest, TheDecisionsTireHerAndAimHer) {
    SetAct(kTristanaDecide);
    SetVariable(m_id, var::distance_to_target, 40);
    SetVariable(m_id, var::direction_to_target, 123);
    SetVariable(m_id, var::walk_speed, 1.5);
    Run(scr_boss_tristana_update);
    // The quick blow costs 0.5 exhaustion and the placenta 1, hence 0.5 here and 1.5 after the
    // next run.
    EXPECT_EQ(GetVariable(m_id, var::exhaustion).real(), 0.5);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 123);
    EXPECT_EQ(GetVariable(m_id, var::walk_speed).real(), 0);
    // At exhaustion 0.5 her reach is 195, so 120 pixels still bring the placenta.
    SetVariable(m_id, var::distance_to_target, 120);
    Run(scr_boss_tristana_update);
    EXPECT_EQ(GetVariable(m_id, var::exhaustion).real(), 1.5);
    // direction_to_target still holds 123, so 180 shows that the placenta does its own aiming
    // while the quick blow takes the stored direction.
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 180) << "aimed at the player, due left";
    // Beyond her reach of 185 she walks, which must restore the walking speed that the blows set
    // to 0.
    SetVariable(m_id, var::distance_to_target, 300);
    Run(scr_boss_tristana_update);
    EXPECT_EQ(GetVariable(m_id, var::walk_speed).real(), 1.5);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 1) << "the camera handed back";
}

TEST_F(TristanaStateMachineTest, TheLullRepeatsTwiceThenSheWakes) {
    std::vector<int32_t> entries;
    // Her creation leaves her in the lull with a counter of 2: two runs lull, the third wakes her
    // and the fourth screams.
    for (int i = 0; i < 4; ++i) {
        Run(scr_boss_tristana_update);
        entries.push_back(Entry());
    }
    EXPECT_EQ(entries, (std::vector<int32_t>{kTristanaAnimLull, kTristanaAnimLull, kTristanaAnimWake,
                                             kTristanaAnimScream}));
    EXPECT_EQ(Act(), kTristanaDecide);
    EXPECT_EQ(GetVariable(m_enemy, var::target).real(), obj::obj_player);
}

TEST_F(TristanaStateMachineTest, ASpiralRestsThreePlaysAndJumpsAtThePlayer) {
    // 1000 is below half her health, and an exhaustion of 3 is one at which the spiral comes.
    SetVariable(m_id, var::hp, 1000);
    SetVariable(m_id, var::exhaustion, 3);
    SetVariable(m_id, var::distance_to_target, 500);
    SetAct(kTristanaDecide);
    Run(scr_boss_tristana_update);
    EXPECT_EQ(GetVariable(m_id, var::attack_spirals).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::exhaustion).real(), 4);
    // The deciding run already started the first rest. This one plays the second, and the third
    // hands over to the jump, so the act changes only after three plays.
    Run(scr_boss_tristana_update);
    EXPECT_EQ(Act(), kTristanaRest);
    Run(scr_boss_tristana_update);
    EXPECT_EQ(Entry(), kTristanaAnimRest);
    EXPECT_EQ(Act(), kTristanaJumpAtPlayer);
    Run(scr_boss_tristana_update);
    EXPECT_EQ(Entry(), kTristanaAnimJump);
}

TEST_F(TristanaStateMachineTest, AfterTheJumpHomeSheRestsOffHerExhaustionThenScreams) {
    // Above 10 she breaks off and jumps home. attack_spirals is set beforehand to show that this
    // clears it, which keeps the rest that follows from being taken for a spiral.
    SetVariable(m_id, var::exhaustion, 10.5);
    SetVariable(m_id, var::attack_spirals, 1);
    SetAct(kTristanaDecide);
    Run(scr_boss_tristana_update);
    EXPECT_EQ(GetVariable(m_id, var::attack_spirals).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::leap_speed).real(), 0) << "home is where she stands";
    std::vector<double> exhaustion;
    for (int i = 0; i < 4; ++i) {
        Run(scr_boss_tristana_update);
        EXPECT_EQ(Entry(), kTristanaAnimRest);
        exhaustion.push_back(GetVariable(m_id, var::exhaustion).real());
    }
    // Each rest takes off 3 and she rests again while the value is 0 or more: 10.5 falls to 7.5,
    // 4.5, 1.5 and -1.5. The run after that finds it negative, sets it to 0 and screams.
    EXPECT_EQ(exhaustion, (std::vector<double>{7.5, 4.5, 1.5, -1.5}));
    Run(scr_boss_tristana_update);
    EXPECT_EQ(Entry(), kTristanaAnimScream);
    EXPECT_EQ(Act(), kTristanaAfterRest);
    EXPECT_EQ(GetVariable(m_id, var::exhaustion).real(), 0);
    // An exhaustion of exactly 0 is still "0 or more".
    SetAct(kTristanaRest);
    Run(scr_boss_tristana_update);
    EXPECT_EQ(GetVariable(m_id, var::exhaustion).real(), -3);
    EXPECT_EQ(Act(), kTristanaRest);
}

TEST_F(TristanaStateMachineTest, AStateSheHasNoneForStartsNothingAndIsReported) {
    // Two numbers within the range of acts for which she has no state.
    for (const int64_t act : {int64_t{5}, int64_t{9}}) {
        SCOPED_TRACE(act);
        Animate(kTristanaAnimLull);
        // The lull must be stopped first, or Entry() would still report it and -1 would prove
        // nothing.
        Run(scr_animation_stop);
        SetAct(act);
        Run(scr_boss_tristana_update);
        EXPECT_EQ(Entry(), -1);
        EXPECT_EQ(Act(), act);
        EXPECT_TRUE(Logged("[Warning] Tristana: no state " + std::to_string(act)));
    }
}

TEST_F(TristanaStateMachineTest, HerDyingRunLeavesHerCorpseAndTheRiteTitleOnlyWithAllThreeDefeats) {
    // The titles are kept in a list on this object, so it is made when the fixture has not done
    // so.
    if (InstanceCount(obj::obj_UI) == 0) Instance_CreateDepth(obj::obj_UI, 0, 0, 0);
    // The case without the other defeats has to come first, because the records written for the
    // second stay in the saved data.
    for (const bool othersBeaten : {false, true}) {
        SCOPED_TRACE(othersBeaten);
        // The dying run removes her, so the second case needs a new one.
        if (m_enemy == nullptr) Make(obj::obj_boss_tristana, obj_boss_tristana_Step_0, kX, kY);
        // Setting the dying act directly skips the defeat that would have saved this record, so it
        // is written by hand.
        Script(scr_data_write, "enemy", "obj_boss_tristanax", kX, 2);
        if (othersBeaten) {
            Script(scr_data_write, "enemy", "obj_boss_lornx", 1, 2);
            Script(scr_data_write, "enemy", "obj_boss_corneliusx", 1, 2);
        }
        const Value quests = GetVariable(obj::obj_UI, var::quest_texts);
        const double before = CallBuiltin("ds_list_size", quests).real();
        const double bodies = InstanceCount(obj::obj_enemy_body);
        SetAct(kTristanaDying);
        Run(scr_boss_tristana_update);
        EXPECT_EQ(InstanceCount(obj::obj_boss_tristana), 0);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), bodies + 1);
        const double after = CallBuiltin("ds_list_size", quests).real();
        EXPECT_EQ(after, before + (othersBeaten ? 1 : 0));
        if (othersBeaten) {
            // The new title is appended, so it sits at the old size of the list, which is the new
            // size less 1.
            EXPECT_EQ(CallBuiltin("ds_list_find_value", quests, after - 1).text(),
                      "[Rite_of_Dolgahar | exaltation_achieved]");
        }
        // She is gone after the run; dropping the pointer keeps it from being used again and tells
        // the next pass to make her anew.
        m_enemy = nullptr;
    }
}

} // namespace
} // namespace vornak::game::testing
