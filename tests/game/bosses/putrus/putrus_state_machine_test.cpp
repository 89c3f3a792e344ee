/*
 * Checks how Putrus chooses his next attack. Most tests call scr_boss_putrus_update directly
 * through Decide, which makes one decision without running his step, and compare the animation
 * started and the act left behind. The choice depends on the act, the distance to target_x, the
 * lashes left in tongue_attacks, energy, cannon_shot and damage_taken_ratio. A decision also
 * changes several of these for the next one, so sequences of calls show his attack cycles.
 */
#include <string>
#include <vector>

#include "tests/game/bosses/putrus/putrus_boss_test.h"

namespace vornak::game::testing {
namespace {

class PutrusStateMachineTest : public PutrusBossTest {
  protected:
    void SetUp() override {
        PutrusBossTest::SetUp();
        Player(kX - 3000, kY);
    }
    /// One decision with the player dx pixels to his right.
    int32_t Decide(double dx) const {
        // Distance is judged from target_x, so writing it is enough to set dx; the player instance
        // can stay 3000 pixels away.
        SetVariable(m_id, var::target_x, kX + dx);
        Run(scr_boss_putrus_update);
        return Entry();
    }
    /// His entries over `count` decisions at dx, each started from the idle.
    std::vector<int32_t> Decisions(double dx, int count) const {
        // Nothing is reset between the calls: lashes, energy and the cannon count carry over, and
        // that is what makes the result a cycle.
        std::vector<int32_t> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back(Decide(dx));
        return entries;
    }
};

// One decision: the act, distance and counters he starts from, then the animation it must start
// and the act it must leave behind.
struct DecisionRow {
    const char* what;
    int64_t act;
    double dx, tongues, energy, cannon, ratio;
    int32_t entry;
    int64_t next;
};

TEST_F(PutrusStateMachineTest, EachDecisionStartsTheAnimationOfHisPhaseAndPicksTheNext) {
    // Rows sit on both sides of each limit. In phase 1 a distance of exactly 110 still counts as
    // close, in phases 2 to 4 it is already far. A phase ends only when the damage share is above
    // its limit, so 0.25 stays in phase 1 and 0.26 moves on, yet the attack of that decision still
    // follows the old phase. Lack of energy comes before distance: at 500 pixels with none he
    // rests and does not walk.
    const DecisionRow rows[] = {
        {"1: beyond 110 left walks left", 1, -111, 3, 3, 0, 0, kPutrusAnimWalkLeft, 1},
        {"1: exactly 110 left is close", 1, -110, 3, 3, 0, 0, kPutrusAnimTongue, 1},
        {"1: exactly 110 right is close", 1, 110, 3, 3, 0, 0, kPutrusAnimTongue, 1},
        {"1: beyond 110 right walks right", 1, 111, 3, 3, 0, 0, kPutrusAnimWalkRight, 1},
        {"1: no lash left: double splash", 1, 0, 0, 3, 0, 0, kPutrusAnimDoubleSplash, 1},
        {"1: no energy: rest, far or not", 1, 500, 3, 0, 0, 0, kPutrusAnimRest, 1},
        {"1: past a quarter", 1, 0, 3, 3, 0, 0.26, kPutrusAnimTongue, 2},
        {"1: exactly a quarter stays", 1, 0, 3, 3, 0, 0.25, kPutrusAnimTongue, 1},
        {"2: 109.9 is close", 2, -109.9, 1, 3, 0, 0.3, kPutrusAnimTripleTongue, 2},
        {"2: exactly 110 is far", 2, 110, 1, 3, 0, 0.3, kPutrusAnimLeap, 2},
        {"2: close without a lash leaps", 2, 0, 0, 3, 0, 0.3, kPutrusAnimLeap, 2},
        {"2: past half", 2, 500, 1, 3, 0, 0.51, kPutrusAnimLeap, 3},
        {"3: the cannon first", 3, 109.9, 1, 3, 0, 0.6, kPutrusAnimCannon, 3},
        {"3: then the tongue", 3, 109.9, 1, 3, 1, 0.6, kPutrusAnimTripleTongue, 3},
        {"3: exactly 110 leaps", 3, -110, 1, 3, 0, 0.6, kPutrusAnimLeap, 3},
        {"3: past three quarters", 3, 0, 1, 3, 0, 0.76, kPutrusAnimCannon, 4},
        {"4: cannon", 4, 0, 1, 3, 0, 0.8, kPutrusAnimCannon, 4},
        {"4: mortar", 4, 0, 1, 3, 1, 0.8, kPutrusAnimMortar, 4},
        {"4: tongue", 4, 0, 1, 3, 2, 0.8, kPutrusAnimTripleTongue, 4},
        {"4: exactly 110 leaps", 4, 110, 1, 3, 0, 0.8, kPutrusAnimLeap, 4},
        {"4: no energy rests", 4, 0, 1, 0, 0, 0.99, kPutrusAnimRest, 4},
    };
    for (const DecisionRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Back to the idle first, since neighbouring rows may expect the same animation and one
        // left over from the row before would pass unnoticed.
        Animate(kPutrusAnimIdle);
        SetAct(row.act);
        SetVariable(m_id, var::tongue_attacks, row.tongues);
        SetVariable(m_id, var::energy, row.energy);
        SetVariable(m_id, var::cannon_shot, row.cannon);
        SetVariable(m_id, var::damage_taken_ratio, row.ratio);
        // Set so that the 0 expected below proves that the decision itself ends a slide.
        SetVariable(m_id, var::flying, 1);
        EXPECT_EQ(Decide(row.dx), row.entry);
        EXPECT_EQ(Act(), row.next);
        EXPECT_EQ(GetVariable(m_id, var::flying).real(), 0);
    }
}

TEST_F(PutrusStateMachineTest, TheIntroPlaysTwiceAndOpensTheFightWithATongue) {
    // The state in which the start of the encounter leaves him; the end of the intro must lift the
    // cutscene again.
    SetVariable(m_id, var::active, 1);
    SetGlobal(var::in_cutscene, 1);
    EXPECT_EQ(Decide(0), kPutrusAnimIdle);
    EXPECT_EQ(Act(), kPutrusIntro);
    // His Create event sets the timer to 2. The first decision brings it to 1 and repeats the
    // idle, the second uses it up and opens the fight.
    EXPECT_EQ(GetVariable(m_id, var::intro_timer).real(), 1);
    EXPECT_EQ(Decide(0), kPutrusAnimTongue);
    EXPECT_EQ(Act(), kPutrusPhase1);
    // The opening tongue already counts as a lash, leaving 2 of 3.
    EXPECT_EQ(GetVariable(m_id, var::tongue_attacks).real(), 2);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_x).real(), 0.25);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_y).real(), 0.4);
    // This is the object, not the id of one instance; until now target was -4.
    EXPECT_EQ(GetVariable(m_id, var::target).real(), obj::obj_player);
}

TEST_F(PutrusStateMachineTest, PhaseOneWalksTurningFirstAndLashesThriceBeforeItsPaidSplash) {
    SetAct(kPutrusPhase1);
    SetVariable(m_id, var::direction, 0);
    EXPECT_EQ(Decide(-300), kPutrusAnimWalkLeft);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 180) << "turned before the push";
    EXPECT_EQ(Decide(300), kPutrusAnimWalkRight);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 0);
    // Three lashes are used up, the double splash refills them for one energy, and the fifth
    // decision spends one again, leaving 2. The two walks before cost neither a lash nor energy,
    // or the cycle would be shorter.
    const std::vector<int32_t> cycle{kPutrusAnimTongue, kPutrusAnimTongue, kPutrusAnimTongue,
                                     kPutrusAnimDoubleSplash, kPutrusAnimTongue};
    EXPECT_EQ(Decisions(0, 5), cycle);
    EXPECT_EQ(GetVariable(m_id, var::energy).real(), 2) << "the splash is paid";
    EXPECT_EQ(GetVariable(m_id, var::tongue_attacks).real(), 2);
}

TEST_F(PutrusStateMachineTest, AtCloseRangeHeRestsAfterTheThirdPaidAttackAndSummonsFourCicadas) {
    SetAct(kPutrusPhase2);
    // From one lash, each triple tongue uses it up and each leap gives it back. Energy 3 pays for
    // three tongues, so the sixth decision finds none and rests where a leap would have come.
    SetVariable(m_id, var::tongue_attacks, 1);
    const std::vector<int32_t> cycle{kPutrusAnimTripleTongue, kPutrusAnimLeap,
                                     kPutrusAnimTripleTongue, kPutrusAnimLeap,
                                     kPutrusAnimTripleTongue, kPutrusAnimRest};
    EXPECT_EQ(Decisions(0, 6), cycle);
    // Read before the rest has played a single step: energy is refilled when the rest is chosen,
    // not when it ends.
    EXPECT_EQ(GetVariable(m_id, var::energy).real(), 3);
    // His animation is frozen until he is active, so without this the rest would never end.
    SetVariable(m_id, var::active, 1);
    // The limit of 2000 steps turns a rest that never ends into a failed check and not an endless
    // loop.
    for (int i = 0; i < 2000 && Entry() == kPutrusAnimRest; ++i)
        StepEnemy();
    EXPECT_NE(Entry(), kPutrusAnimRest) << "the rest ends";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_cicada), 4);
}

TEST_F(PutrusStateMachineTest, PhaseThreeAlternatesCannonAndTongueAndItsLeapRestoresTheCannonSpeed) {
    SetAct(kPutrusPhase3);
    SetVariable(m_id, var::damage_taken_ratio, 0.6);
    // More than his usual 3, so that no rest breaks into the cycle. The share of 0.6 likewise
    // stays below three quarters and keeps him in phase 3.
    SetVariable(m_id, var::energy, 10);
    SetVariable(m_id, var::tongue_attacks, 1);
    SetVariable(m_id, var::projectile_speed, 10);
    const std::vector<int32_t> cycle{kPutrusAnimCannon, kPutrusAnimTripleTongue, kPutrusAnimLeap,
                                     kPutrusAnimCannon, kPutrusAnimTripleTongue};
    // Stops right after the leap, while the values it restores can still be read: speed back from
    // 10 to 22 and the cannon count to 0. The remaining two decisions then begin the cycle anew.
    EXPECT_EQ(Decisions(50, 3), std::vector<int32_t>(cycle.begin(), cycle.begin() + 3));
    EXPECT_EQ(GetVariable(m_id, var::projectile_speed).real(), 22);
    EXPECT_EQ(GetVariable(m_id, var::cannon_shot).real(), 0);
    EXPECT_EQ(Decisions(50, 2), std::vector<int32_t>(cycle.begin() + 3, cycle.end()));
}

TEST_F(PutrusStateMachineTest, PhaseFourOpensWithCannonMortarAndTongueThenLeaps) {
    SetAct(kPutrusPhase3);
    SetVariable(m_id, var::damage_taken_ratio, 0.8);
    SetVariable(m_id, var::energy, 10);
    SetVariable(m_id, var::tongue_attacks, 0);
    SetVariable(m_id, var::cannon_shot, 1);
    // Far away, so he leaps by the rules of phase 3, but 0.8 is past three quarters and the act
    // becomes phase 4. The leap leaves one lash and a cannon count of 0, which is what the cycle
    // below needs to open with the cannon.
    EXPECT_EQ(Decide(500), kPutrusAnimLeap);
    EXPECT_EQ(Act(), kPutrusPhase4);
    EXPECT_EQ(GetVariable(m_id, var::tongue_attacks).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::cannon_shot).real(), 0);
    // A value the cannon does not start from, so that 22 at the end can only come from the leap.
    SetVariable(m_id, var::projectile_speed, 4);
    const std::vector<int32_t> cycle{kPutrusAnimCannon, kPutrusAnimMortar, kPutrusAnimTripleTongue,
                                     kPutrusAnimLeap, kPutrusAnimCannon};
    EXPECT_EQ(Decisions(-20, 5), cycle);
    EXPECT_EQ(GetVariable(m_id, var::projectile_speed).real(), 22) << "the leap restored it";
}

TEST_F(PutrusStateMachineTest, AShareAlreadyPastHalfMovesHimOnOnePhasePerDecision) {
    SetAct(kPutrusPhase1);
    // 0.6 is past the limits of both phase 1 and phase 2, yet each decision checks just the limit
    // of its own phase. It takes two decisions to reach phase 3, where 0.6 is below three quarters
    // and he stays.
    SetVariable(m_id, var::damage_taken_ratio, 0.6);
    EXPECT_EQ(Decide(300), kPutrusAnimWalkRight) << "still by phase 1's rules";
    EXPECT_EQ(Act(), kPutrusPhase2);
    EXPECT_EQ(Decide(300), kPutrusAnimLeap) << "by phase 2's";
    EXPECT_EQ(Act(), kPutrusPhase3);
    EXPECT_EQ(Decide(300), kPutrusAnimLeap);
    EXPECT_EQ(Act(), kPutrusPhase3);
}

TEST_F(PutrusStateMachineTest, TheAimedPushGoesAtThePlayerByATenthOfTheDistanceUpToThirty) {
    const struct {
        // The last argument makes the push aimed, so the 180 and 9 passed in are overridden. Only
        // the horizontal distance counts: the player is also 200 pixels lower, yet dx 0 gives
        // speed 0. At -900 a tenth would be 90, which is cut to 30.
        double dx, direction, speed;
    } cases[] = {{-100, 180, 10}, {200, 0, 20}, {300, 0, 30}, {-900, 180, 30}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        Player(kX + c.dx, kY + 200);
        RunAs(m_enemy, scr_boss_putrus_walk, 180, 9, 1);
        EXPECT_EQ(GetVariable(m_id, var::direction).real(), c.direction);
        // The same scatter of a tenth either way applies after the cut, so 27 to 33 is accepted
        // for a speed of 30. The tiny slack absorbs rounding.
        EXPECT_GE(GetVariable(m_id, var::spd).real(), c.speed * 0.9 - 1e-9);
        EXPECT_LE(GetVariable(m_id, var::spd).real(), c.speed * 1.1 + 1e-9);
        EXPECT_EQ(GetVariable(m_id, var::flying).real(), 1);
    }
}

TEST_F(PutrusStateMachineTest, TheEndOfHisDeathLeavesHisCorpseAndTheRiteOnlyWithAllThreeDefeats) {
    const int32_t hud =
        CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_UI).int32();
    const Value quests = GetVariable(hud, var::quest_texts);
    const struct {
        const char* what;
        const char* defeated[2];
        double titles;
    } cases[] = {
        {"only his", {nullptr, nullptr}, 0},
        {"and Vulgus Calia's", {"obj_boss_vulgus_caliax", nullptr}, 0},
        {"and Bibe's", {"obj_boss_vulgus_caliax", "obj_boss_bibex"}, 1},
    };
    // Saved defeats add up from case to case, so the order matters: the last case is the first
    // with all three keys present.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* key : c.defeated)
            if (key != nullptr) Script(scr_data_write, "enemy", key, 100, 2);
        // Written by hand because the update is called directly here, without the step that saves
        // his defeat.
        Script(scr_data_write, "enemy", "obj_boss_putrusx", kX, 2);
        const double before = CallBuiltin("ds_list_size", quests).real();
        // Corpses of earlier cases remain, so one more than before is expected and not exactly
        // one.
        const double bodies = InstanceCount(obj::obj_enemy_body);
        SetVariable(IdOf(m_player), var::update_camera, 0);
        SetAct(kPutrusDead);
        Run(scr_boss_putrus_update);
        EXPECT_EQ(InstanceCount(obj::obj_boss_putrus), 0);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), bodies + 1);
        EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 1);
        EXPECT_EQ(CallBuiltin("ds_list_size", quests).real(), before + c.titles);
        if (c.titles > 0) {
            // The old size is the index of the first title added.
            EXPECT_EQ(CallBuiltin("ds_list_find_value", quests, before).text(),
                      "[Rite_of_Gulgahar | transcendence_achieved]");
        }
        // The update has removed him, so the next case needs a new Putrus.
        Make(obj::obj_boss_putrus, obj_boss_putrus_Step_0, kX, kY);
    }
}

} // namespace
} // namespace vornak::game::testing
