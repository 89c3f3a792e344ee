/*
 * Checks which animation the boss picks next, and which counters and acts he changes in picking
 * it. Counters sets the state a decision starts from, Decide makes one at a given distance from
 * the player, and Decisions strings several together, each starting from what the one before left
 * behind. Rests are skipped there, so expected lists show attacks and movement alone. The last two
 * tests go past the choices to the end of the fight, when an animation of his death runs out.
 */
#include <vector>

#include "tests/game/bosses/odius/odius_test.h"

namespace vornak::game::testing {
namespace {

class OdiusStateMachineTest : public OdiusTest {
  protected:
    void SetUp() override {
        // Fighting needs the Odius of the base set-up, so this order is fixed.
        OdiusTest::SetUp();
        Fighting(kOdiusFirstPhase, kX - 300, kY);
    }
    /// The counters of a fresh cycle, in `act` with `lost` of his health gone.
    void Counters(int64_t act, double lost, double blows, double charges, double heavy) const {
        // What is not listed here outlives the call, such as the turn of the alternating specials,
        // which the test of the second phase's cycle relies on.
        SetAct(act);
        SetVariable(m_id, var::damage_taken_ratio, lost);
        SetVariable(m_id, var::need_to_rest, 0);
        SetVariable(m_id, var::basic_attack_count, blows);
        SetVariable(m_id, var::charge_count, charges);
        SetVariable(m_id, var::perform_heavy_attack, heavy);
    }
    /// The entries of `count` decisions in a row, the player `distance` away, rests skipped.
    std::vector<int32_t> Decisions(int count, double distance) {
        std::vector<int32_t> entries;
        // Counts the entries kept, not the decisions made, so a rest in between costs no place in
        // the list.
        while (static_cast<int>(entries.size()) < count) {
            Decide(distance);
            if (Entry() != kOdiusAnimRest) entries.push_back(Entry());
        }
        return entries;
    }
};

TEST_F(OdiusStateMachineTest, TheIntroIdlesWhileTheDelayRunsOrABoxStandsThenTheFightBegins) {
    SetAct(kOdiusIntro);
    SetVariable(m_id, var::dialog_delay, 0.6);
    Decide(300);
    EXPECT_EQ(Act(), kOdiusIntro) << "0.6 still counts";
    SetVariable(m_id, var::dialog_delay, 0.5);
    // The player's id serves as the box, since a living instance is what keeps the intro idling.
    // The delay of 0.5 already counts as run out, so the box alone holds him here.
    SetVariable(m_id, var::dialog, IdOf(m_player));
    Decide(300);
    EXPECT_EQ(Act(), kOdiusIntro) << "a box stands";
    EXPECT_EQ(Entry(), kOdiusAnimRest);
    SetVariable(m_id, var::dialog, -4);
    SetVariable(m_id, var::intro, 1);
    Decide(300);
    EXPECT_EQ(Act(), kOdiusFirstPhase);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_x).real(), 0.5);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_y).real(), 0.5);
    EXPECT_EQ(GetVariable(m_id, var::target).real(), obj::obj_player);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::intro).real(), 0);
}

TEST_F(OdiusStateMachineTest, OnlyAboveThreeQuartersLostHeHealsDroppingHisChargeSeries) {
    // Exactly 0.75 is not enough, so he goes on with the series of two charges. At 0.76 the heal
    // takes precedence over both the charges and the heavy blow, and clears them.
    Counters(kOdiusFirstPhase, 0.75, 3, 2, 0);
    Decide(30);
    EXPECT_EQ(Entry(), kOdiusAnimCharge);
    EXPECT_EQ(Act(), kOdiusFirstPhase);
    Counters(kOdiusFirstPhase, 0.76, 3, 2, 1);
    SetVariable(m_id, var::flying, 1);
    Decide(30);
    EXPECT_EQ(Entry(), kOdiusAnimHeal);
    EXPECT_EQ(Act(), kOdiusHealed);
    EXPECT_EQ(GetVariable(m_id, var::charge_count).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::perform_heavy_attack).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::flying).real(), 0) << "every decision ends a glide";
    ASSERT_EQ(InstanceCount(obj::obj_active_dialog), 1) << "his heal's lines";
    const int32_t box = IdOf(FirstOf(obj::obj_active_dialog));
    EXPECT_EQ(GetVariable(box, var::can_be_destroyed).real(), 0);
    EXPECT_EQ(GetVariable(box, var::timer).real(), 100);
}

TEST_F(OdiusStateMachineTest, AHeavyBlowOpensAChargeSeriesThatGrowsWithTheHealthLost) {
    // The further he is down, the longer the series and the fewer blows follow it: with half his
    // health lost there are 4 charges, then 2 blows.
    const struct { double lost, charges, blowsAfter; } cases[] = {{0, 1, 3}, {0.5, 4, 2}, {0.7, 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lost);
        Counters(kOdiusFirstPhase, c.lost, 0, 0, 1);
        Decide(30);
        EXPECT_EQ(Entry(), kOdiusAnimHeavy);
        EXPECT_EQ(GetVariable(m_id, var::charge_count).real(), c.charges);
        EXPECT_EQ(GetVariable(m_id, var::need_to_rest).real(), 2);
        EXPECT_EQ(Decisions(static_cast<int>(c.charges), 30),
                  std::vector<int32_t>(static_cast<size_t>(c.charges), kOdiusAnimCharge));
        // 2 after the heavy blow and 3 once the series is spent, for a single charge as for five.
        EXPECT_EQ(GetVariable(m_id, var::need_to_rest).real(), 3);
        EXPECT_EQ(GetVariable(m_id, var::basic_attack_count).real(), c.blowsAfter);
    }
}

TEST_F(OdiusStateMachineTest, TheFirstPhaseStrikesInReachAndWalksOutOfIt) {
    Counters(kOdiusFirstPhase, 0, 2, 0, 0);
    EXPECT_EQ(Decisions(1, 300), std::vector<int32_t>{kOdiusAnimWalk});
    // The walk has used up neither of the two blows. At 79, just inside his reach of 80, both are
    // struck before the heavy one.
    EXPECT_EQ(Decisions(3, 79), (std::vector<int32_t>{kOdiusAnimBasic, kOdiusAnimBasic, kOdiusAnimHeavy}));
    Counters(kOdiusFirstPhase, 0, 3, 0, 0);
    CallBuiltin("instance_destroy", IdOf(m_player));
    m_player = nullptr;
    // Called directly, because Decide would place a player first.
    Run(scr_boss_odius_update);
    EXPECT_EQ(Entry(), kOdiusAnimWalk) << "without a player he is out of every reach";
}

TEST_F(OdiusStateMachineTest, AfterTheHealHeRingsLeapsAndCharges) {
    // 0.8 is above the share that triggers the heal, but in this act he no longer heals. His one
    // blow is followed by the ring, the leap attack and a series of four charges: one within this
    // list, three still counted afterwards.
    Counters(kOdiusHealed, 0.8, 1, 0, 0);
    EXPECT_EQ(Decisions(4, 60), (std::vector<int32_t>{kOdiusAnimBasic, kOdiusAnimRocks, kOdiusAnimLeapAttack,
                                                      kOdiusAnimCharge}));
    EXPECT_EQ(GetVariable(m_id, var::charge_count).real(), 3);
    EXPECT_EQ(Decisions(3, 60), (std::vector<int32_t>(3, kOdiusAnimCharge)));
    EXPECT_EQ(GetVariable(m_id, var::basic_attack_count).real(), 3);
    Counters(kOdiusHealed, 0.8, 0, 0, 0);
    // The blows are used up as before, but at 200 he closes in with a leap instead of raising the
    // ring.
    EXPECT_EQ(Decisions(1, 200), std::vector<int32_t>{kOdiusAnimApproachLeap}) << "no ring beyond 180";
}

TEST_F(OdiusStateMachineTest, InTheSecondPhaseHeLeapsToCloseIn) {
    const struct {
        double distance;
        int32_t entry;
    } cases[] = {{79, kOdiusAnimBasic},
                 {150, kOdiusAnimApproachLeap},
                 {200, kOdiusAnimApproachLeap},
                 {250, kOdiusAnimLeapAttack}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        // Set anew for each distance, because a blow struck in one case would change the choice in
        // the next.
        Counters(kOdiusSecondPhase, 0.5, 2, 0, 0);
        Decide(c.distance);
        EXPECT_EQ(Entry(), c.entry);
    }
}

// The rise leaves no blows: a closing ring first (or a leap from afar), then three blows, the
// fourth a double ring that queues the specials, which alternate.
TEST_F(OdiusStateMachineTest, TheSecondPhaseCyclesThroughRingsAndAlternatingSpecials) {
    Counters(kOdiusSecondPhase, 0.6, 0, 0, 0);
    // With no blows left he would raise the ring, but 300 is too far. The leap leaves the counters
    // alone, so the ring comes with the next decision at 60.
    EXPECT_EQ(Decisions(1, 300), std::vector<int32_t>{kOdiusAnimApproachLeap});
    EXPECT_EQ(Decisions(1, 60), std::vector<int32_t>{kOdiusAnimRocks});
    EXPECT_EQ(GetVariable(m_id, var::rock_shape).real(), 1);
    // Four blows, of which three are struck: the last one turns into the double ring, shape 2.
    EXPECT_EQ(GetVariable(m_id, var::basic_attack_count).real(), 4);
    EXPECT_EQ(Decisions(4, 60),
              (std::vector<int32_t>{kOdiusAnimBasic, kOdiusAnimBasic, kOdiusAnimBasic, kOdiusAnimRocks}));
    EXPECT_EQ(GetVariable(m_id, var::rock_shape).real(), 2);
    EXPECT_EQ(Decisions(3, 60),
              (std::vector<int32_t>{kOdiusAnimDemons, kOdiusAnimMiasma, kOdiusAnimSmallHeal}))
        << "more than half lost: the small heal";
    EXPECT_EQ(GetVariable(m_id, var::miasma_angle).real(), 0);
    // Health lost is below half from here on, and the single blow left makes the first decision
    // the double ring. The specials take turns across calls of Counters: demons and miasma came
    // last, so now it is the leap attack with a closing ring, and after that the demons again.
    Counters(kOdiusSecondPhase, 0.4, 1, 0, 0);
    EXPECT_EQ(Decisions(3, 60),
              (std::vector<int32_t>{kOdiusAnimRocks, kOdiusAnimLeapAttack, kOdiusAnimRocks}))
        << "the leap attack, then the closing ring";
    Counters(kOdiusSecondPhase, 0.4, 1, 0, 0);
    EXPECT_EQ(Decisions(3, 60), (std::vector<int32_t>{kOdiusAnimRocks, kOdiusAnimDemons, kOdiusAnimMiasma}));
    EXPECT_EQ(GetVariable(m_id, var::healing).real(), 0) << "not half lost";
}

TEST_F(OdiusStateMachineTest, ACollapseThatRunsOutUnhitFinishesHimAndStartsTheEnd) {
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    ASSERT_EQ(Entry(), kOdiusAnimCollapse);
    // Puts the collapse on its last frame with no loop left, so the next step runs over its end.
    // No hit has come, so he is removed instead of being raised.
    SetVariable(m_id, var::animation_loop_times, 0);
    SetVariable(m_id, var::animation_progress, 13.99);
    SetVariable(m_id, var::image_index, 13);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_boss_odius), 0) << "not raised again";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(InstanceCount(obj::obj_game_end), 1);
}

TEST_F(OdiusStateMachineTest, TheEndOfHisLastAnimationLeavesHisCorpseAndStartsTheEndOnce) {
    SetAct(kOdiusDown);
    Animate(kOdiusAnimLastDeath);
    // Without a player the end has to take its place from him, which is why its x is compared with
    // kX.
    CallBuiltin("instance_destroy", IdOf(m_player));
    m_player = nullptr;
    // Reset, so that a value above 0 afterwards comes from this end.
    Script(scr_data_write, "trophy", "duty", 0, 2);
    Run(scr_boss_odius_update);
    EXPECT_EQ(InstanceCount(obj::obj_boss_odius), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_GT(Script(scr_data_read, "trophy", "duty", 0, 2).real(), 0);
    ASSERT_EQ(InstanceCount(obj::obj_game_end), 1);
    EXPECT_EQ(GetVariable(obj::obj_game_end, var::x).real(), kX) << "where he fell, without a player";
    // The first Odius is gone by now, so a second one dies the same way while the end already
    // stands; it must not start another.
    Make(obj::obj_boss_odius, obj_boss_odius_Step_0, kX, kY);
    SetAct(kOdiusDown);
    Animate(kOdiusAnimLastDeath);
    Run(scr_boss_odius_update);
    EXPECT_EQ(InstanceCount(obj::obj_game_end), 1) << "only once";
}

} // namespace
} // namespace vornak::game::testing
