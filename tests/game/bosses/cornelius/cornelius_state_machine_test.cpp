/*
 * Checks which animation and which act the boss picks each time an animation ends, by running his
 * update script directly and without his Step event. The acts form a cycle: he throws his hooks,
 * waits, hauls them in, closes for a combo, then may vomit or close for a blood throw before the
 * hooks come again. The health he has lost decides how much of that cycle he takes after a combo.
 * The intro leads into the cycle, and the defeat ends it.
 */
#include "tests/game/bosses/cornelius/cornelius_test.h"

namespace vornak::game::testing {
namespace {

class CorneliusStateMachineTest : public CorneliusTest {
  protected:
    /// One decision from `act` at `distance` with `lost` of his health gone.
    void Decide(int64_t act, double distance, double lost) {
        SetAct(act);
        SetVariable(m_id, var::distance_to_target, distance);
        SetVariable(m_id, var::damage_taken_ratio, lost);
        Run(scr_boss_cornelius_update);
    }
    // The x key alone is written, with 100 as an arbitrary position.
    static void Record(const char* boss) { Script(scr_data_write, "enemy", std::string(boss) + "x", 100, 2); }
};

TEST_F(CorneliusStateMachineTest, TheIntroIdlesFiveTimesThenBreaksFreeAndFiresHisLinks) {
    Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
    SetVariable(m_id, var::linked_with, CallBuiltin("ds_list_create").real());
    // Starts at 1 because Create has already begun the first idle. The limit of 10 ends the loop
    // if the intro never does.
    int idles = 1;
    while (Act() == kCorneliusIntro && idles < 10) {
        Run(scr_boss_cornelius_update);
        // The update that leaves the intro starts the break-free entry, so it is not counted. Four
        // updates start an idle and the fifth breaks free.
        if (Entry() == kCorneliusAnimIdle) ++idles;
    }
    EXPECT_EQ(idles, 5) << "the Create's play and four more";
    EXPECT_EQ(Entry(), kCorneliusAnimBreakFree);
    EXPECT_EQ(Act(), kCorneliusThrowHooks);
    EXPECT_EQ(GetVariable(m_id, var::target).real(), obj::obj_player);
    const Value queue = GetVariable(obj::obj_link_holder, var::link_list);
    ASSERT_EQ(CallBuiltin("ds_list_size", queue).real(), 1);
    const Value request = CallBuiltin("ds_list_find_value", queue, 0);
    EXPECT_EQ(request.at(1).real(), kX) << "his own position";
    EXPECT_EQ(request.at(4).real(), 11);
}

TEST_F(CorneliusStateMachineTest, EachStateStartsItsAnimationAndGoesOnByDistanceAndHealthLost) {
    // Distances must be below the limit: 90 still walks and 89 starts the combo, as do 110 and 109
    // for the blood throw. After a combo, up to 0.25 lost leads to the hooks, above 0.25 up to 0.5
    // to the blood throw, and above 0.5 to the vomit. While he walks the act stays the same, so
    // the distance is tested again at the next update.
    const struct {
        int64_t act;
        double distance, lost;
        int32_t entry;
        int64_t next;
    } cases[] = {
        {kCorneliusCloseForCombo, 90, 0, kCorneliusAnimWalk, kCorneliusCloseForCombo},
        {kCorneliusCloseForCombo, 89, 0.25, kCorneliusAnimCombo, kCorneliusThrowHooks},
        {kCorneliusCloseForCombo, 89, 0.26, kCorneliusAnimCombo, kCorneliusCloseForBlood},
        {kCorneliusCloseForCombo, 89, 0.5, kCorneliusAnimCombo, kCorneliusCloseForBlood},
        {kCorneliusCloseForCombo, 89, 0.51, kCorneliusAnimCombo, kCorneliusVomit},
        {kCorneliusCloseForBlood, 110, 0.3, kCorneliusAnimWalk, kCorneliusCloseForBlood},
        {kCorneliusCloseForBlood, 109, 0.3, kCorneliusAnimBloodThrow, kCorneliusThrowHooks},
        {kCorneliusVomit, 500, 0.6, kCorneliusAnimVomit, kCorneliusCloseForBlood},
        {kCorneliusThrowHooks, 500, 0, kCorneliusAnimHookThrow, kCorneliusHooksOut},
        {kCorneliusHaul, 500, 0, kCorneliusAnimHaul, kCorneliusCloseForCombo},
    };
    for (const auto& c : cases) {
        Decide(c.act, c.distance, c.lost);
        EXPECT_EQ(Entry(), c.entry) << c.act << " at " << c.distance << ", " << c.lost;
        EXPECT_EQ(Act(), c.next) << c.act << " at " << c.distance << ", " << c.lost;
    }
}

TEST_F(CorneliusStateMachineTest, TheVomitCapGrowsWithTheHealthLostFromHalf) {
    // From half lost on, the cap is eight times the loss, rounded down: 0.6 gives 4.8 and so 4,
    // and 0.99 gives 7.92 and so 7. Below half it is 0, where the same sum would give 3 for 0.4.
    const struct { double lost, cap; } cases[] = {{0.4, 0}, {0.5, 4}, {0.6, 4}, {0.75, 6}, {0.99, 7}, {1, 8}};
    for (const auto& c : cases) {
        Decide(kCorneliusVomit, 500, c.lost);
        EXPECT_EQ(GetVariable(m_id, var::max_vomit_times).real(), c.cap) << c.lost;
    }
}

TEST_F(CorneliusStateMachineTest, TheHookThrowHandsTheCameraBackAndHeWaitsTillAHookSendsHimOn) {
    Player(kX - 200, kY);
    // Starts as in a cutscene, with the camera on him and not on the player. The throw has to turn
    // all three values round.
    SetVariable(IdOf(m_player), var::update_camera, 0);
    SetGlobal(var::in_cutscene, 1);
    SetVariable(m_id, var::update_camera, 1);
    Decide(kCorneliusThrowHooks, 500, 0);
    EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 1);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    // Waiting does not look for hooks: with or without one he repeats the waiting animation. It is
    // a returning hook that changes his act to the haul.
    for (const bool hookOut : {true, false}) {
        SCOPED_TRACE(hookOut ? "a hook out" : "no hook");
        if (hookOut) Instance_CreateDepth(obj::obj_boss_cornelius_hook, kX, kY, 0);
        Decide(kCorneliusHooksOut, 500, 0);
        EXPECT_EQ(Entry(), kCorneliusAnimWaiting);
        EXPECT_EQ(Act(), kCorneliusHooksOut) << "the state has no exit of its own";
        CallBuiltin("instance_destroy", obj::obj_boss_cornelius_hook);
    }
}

TEST_F(CorneliusStateMachineTest, AGlideStillRunningAtAnAnimationsEndStops) {
    SetVariable(m_id, var::flying, 1);
    // At a speed of 5 the glide is far from stopping by itself, so it is the update that ends it.
    SetVariable(m_id, var::spd, 5);
    Decide(kCorneliusCloseForCombo, 500, 0);
    EXPECT_EQ(GetVariable(m_id, var::flying).real(), 0);
}

TEST_F(CorneliusStateMachineTest, HisDeathLeavesHisCorpseAndTheRiteTextOnlyWithAllThreeRecords) {
    // The UI instance owns the list of quest texts and has to exist before its size can be read.
    Instance_CreateDepth(obj::obj_UI, 0, 0, 0);
    const Value quests = GetVariable(obj::obj_UI, var::quest_texts);
    const double before = CallBuiltin("ds_list_size", quests).real();
    Record("obj_boss_cornelius");
    Record("obj_boss_tristana");
    Animate(kCorneliusAnimExhausted);
    Decide(kCorneliusDefeated, 500, 1);
    EXPECT_EQ(Entry(), kCorneliusAnimDeath) << "the exhausted loop ends in his death";
    // The second update comes at the end of the death animation and swaps him for the corpse.
    Decide(kCorneliusDefeated, 500, 1);
    EXPECT_EQ(InstanceCount(obj::obj_boss_cornelius), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(CallBuiltin("ds_list_size", quests).real(), before) << "Lorn undefeated";

    // The first boss is gone, so a new one is made for the death with all three records in place.
    // It starts in the death animation and needs one update.
    Make(obj::obj_boss_cornelius, obj_boss_cornelius_Step_0, kX, kY);
    Record("obj_boss_lorn");
    Animate(kCorneliusAnimDeath);
    Decide(kCorneliusDefeated, 500, 1);
    ASSERT_EQ(CallBuiltin("ds_list_size", quests).real(), before + 1);
    // List positions start at 0, so the old size is the position of the text just added.
    EXPECT_EQ(CallBuiltin("ds_list_find_value", quests, before).text(),
              "[Rite_of_Dolgahar | exaltation_achieved]");
}

} // namespace
} // namespace vornak::game::testing
