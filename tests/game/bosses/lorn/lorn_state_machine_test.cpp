/*
 * Checks Lorn's decisions: each call of scr_boss_lorn_update picks the next animation entry and
 * may change his behaviour, his target and his speed. Most tests set position, behaviour and flags
 * by hand, make one decision and read the result, without stepping him. His state lives in
 * instance variables that last from call to call, so consecutive decisions in a test build on each
 * other unless the variables are reset. The smell, melee and leap scripts are called directly, and
 * only the double lunge is played through his Step event.
 */
#include "tests/game/bosses/lorn/lorn_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kParry = 3;

class LornStateMachineTest : public LornTest {
  protected:
    void SetUp() override {
        LornTest::SetUp();
        PlayerIn(1, kX - 600, kY);
        SetVariable(IdOf(m_player), var::image_xscale, 1);
    }
    /// Fighting in `behaviour`, nothing due, the player located or not.
    void Fighting(int64_t behaviour, bool located) const {
        // The tables reuse one Lorn, so a back-step or a pause still due from an earlier decision
        // would otherwise come before the choice under test.
        SetBehaviour(behaviour);
        SetVariable(m_id, var::player_located, located ? 1 : 0);
        SetVariable(m_id, var::dodge, 0);
        SetVariable(m_id, var::rest, 0);
    }
    // Has to be set before the blow is struck: Melee meets the block state as it is at that
    // moment.
    void PlayerParries() const { SetVariable(IdOf(m_player), var::block_state, kParry); }
    // The box is centred at x - reach * image_xscale and y + drop. With image_xscale 1 he faces
    // left, so a positive reach lies in front of him and a negative one behind.
    void Melee(double damage, double reach, double drop, double width, double height, double blockable,
               double keep) const {
        RunAs(m_enemy, scr_boss_lorn_melee, damage, reach, drop, width, height, blockable, keep);
    }
};

TEST_F(LornStateMachineTest, TheIntroWalksPausesSniffsAndStartsTheFightAtTheLastWayPoint) {
    const Value links = CallBuiltin("ds_list_create");
    SetVariable(m_id, var::linked_with, links.real());
    const struct {
        const char* what;
        double x, y;
        int32_t entry;
        // The rows are consecutive decisions of one intro, not separate cases: each starts from
        // the phase, timer and sniff flag that the row before left, so their order matters. The
        // timer falls from 2 to 1 at the first pause and is back at 2 when the second pause moves
        // the phase on.
        double phase, timer, sniffing;
    } decisions[] = {
        {"away from the first way point: walk", 600, 1200, kLornAnimWalk, 0, 2, 0},
        {"within 10 of it: pause, the sniff due", 208, 1090, kLornAnimPause, 0, 1, 1},
        {"the sniff", 208, 1090, kLornAnimSniff, 0, 1, 0},
        {"the second pause ends the way point", 208, 1090, kLornAnimPause, 1, 2, 0},
        {"walk on to the second", 208, 1090, kLornAnimWalk, 1, 2, 0},
        {"a pause there, no sniff at the last", 394, 1253, kLornAnimPause, 1, 1, 0},
    };
    for (const auto& d : decisions) {
        SCOPED_TRACE(d.what);
        // A decision does not carry him along the path, so he is put where the walk would have
        // brought him.
        LornAt(d.x, d.y);
        Run(scr_boss_lorn_update);
        EXPECT_EQ(Entry(), d.entry);
        EXPECT_EQ(GetVariable(m_id, var::intro_phase).real(), d.phase);
        EXPECT_EQ(GetVariable(m_id, var::intro_timer).real(), d.timer);
        EXPECT_EQ(GetVariable(m_id, var::sniffing).real(), d.sniffing);
        EXPECT_EQ(Behaviour(), kLornIntro);
    }
    EXPECT_EQ(GetVariable(m_id, var::walk_speed).real(), 2.5) << "faster at the second way point";
    EXPECT_EQ(GetVariable(m_id, var::target_x).real(), 394);
    EXPECT_EQ(GetVariable(m_id, var::target_y).real(), 1253);
    // Raised by hand so that the 0 expected below can only come from the decision that ends the
    // intro.
    SetGlobal(var::in_cutscene, 1);
    Run(scr_boss_lorn_update);
    EXPECT_EQ(Behaviour(), kLornEngaging);
    // Behaviour() yields just the number, so the stored kind is checked on its own: it has to stay
    // a 64-bit integer.
    EXPECT_EQ(GetVariable(m_enemy, var::current_behaviour).kind(), KIND_INT64);
    EXPECT_EQ(Entry(), kLornAnimAlert) << "the alert replaces the last pause";
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_x).real(), 0.5);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_y).real(), 0.5);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::target_x).real(), kX - 600) << "the player's position";
    EXPECT_EQ(GetVariable(m_id, var::linked_with).real(), links.real())
        << "a request with an event keeps the list";
}

TEST_F(LornStateMachineTest, ASmellDuringTheIntroSniffAlertsHimButTheIntroGoesOn) {
    // The state after the first pause of the intro, with the sniff due, so the next decision is
    // the sniff.
    LornAt(203, 1088);
    SetVariable(m_id, var::sniffing, 1);
    SetVariable(m_id, var::intro_timer, 1);
    Run(scr_boss_lorn_update);
    ASSERT_EQ(Entry(), kLornAnimSniff);
    Player(203 + 139, 1088);
    Run(scr_boss_lorn_smell_player);
    EXPECT_EQ(Entry(), kLornAnimAlert);
    EXPECT_EQ(GetVariable(m_id, var::player_located).real(), 1);
    // The alert replaced the sniff's animation but not the intro's progress, so this decision is
    // the second pause, which ends the way point as it does without a smell.
    Run(scr_boss_lorn_update);
    EXPECT_EQ(Entry(), kLornAnimPause);
    EXPECT_EQ(Behaviour(), kLornIntro) << "no fight yet";
    EXPECT_EQ(GetVariable(m_id, var::intro_phase).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::player_located).real(), 1) << "kept for the fight";

    // The flag outlives the decision and has to be cleared, and the sniff has to play again; then
    // the distance of 140 instead of 139 is all that separates this call from the first.
    SetVariable(m_id, var::player_located, 0);
    Player(203 + 140, 1088);
    Animate(kLornAnimSniff);
    Run(scr_boss_lorn_smell_player);
    EXPECT_EQ(Entry(), kLornAnimSniff) << "140 pixels: out of his smell";
    EXPECT_EQ(GetVariable(m_id, var::player_located).real(), 0);
}

TEST_F(LornStateMachineTest, EngagingByHealthAndDistance) {
    const struct {
        const char* what;
        // Half health is 750 and does not count as below half: the first row pauses although the
        // player is only 50 pixels away.
        double hp, distance;
        bool located;
        int32_t entry;
        int64_t next;
    } rows[] = {
        {"lost at exactly half health: pause", 750, 50, false, kLornAnimPause, kLornHunting},
        {"lost below half, close: heavy strike", 749, 79, false, kLornAnimHeavyStrike, kLornHunting},
        {"lost below half, at 80: lunge strike", 749, 80, false, kLornAnimLungeStrike, kLornHunting},
        {"located within 80: double lunge", 1500, 79, true, kLornAnimDoubleLunge, kLornEngaging},
        {"located at 80: walk", 1500, 80, true, kLornAnimWalk, kLornEngaging},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LornAt(kX, kY);
        Player(kX + row.distance, kY);
        Fighting(kLornEngaging, row.located);
        SetVariable(m_id, var::hp, row.hp);
        // Facing left while the player stands on the right, so each strike has to turn him; the
        // nonzero pathing timer likewise makes its reset visible.
        SetVariable(m_id, var::image_xscale, 1);
        SetVariable(m_id, var::pathing_timer, 9);
        Run(scr_boss_lorn_update);
        EXPECT_EQ(Entry(), row.entry);
        EXPECT_EQ(Behaviour(), row.next);
        EXPECT_EQ(GetVariable(m_id, var::walk_speed).real(), 3);
        EXPECT_EQ(GetVariable(m_id, var::pathing_timer).real(), 0);
        EXPECT_EQ(GetVariable(m_id, var::target_x).real(), kX + row.distance);
        // Only the strikes are checked for the turn; the pause and the walk make no statement
        // about his facing.
        if (row.entry != kLornAnimPause && row.entry != kLornAnimWalk) {
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), -1) << "turned to the player on his right";
        }
    }
}

TEST_F(LornStateMachineTest, HuntingChoosesByDistanceAndSideOrWalksToWhereHeHeard) {
    const struct {
        const char* what;
        double px, xscale;
        int32_t entry;
        double xscaleAfter;
    } rows[] = {
        {"beyond 110: lunge strike, turned", kX + 111, 1, kLornAnimLungeStrike, -1},
        {"in front on his left", kX - 50, 1, kLornAnimHeavyStrike, 1},
        {"behind on his right", kX + 50, 1, kLornAnimRearSwipe, 1},
        {"at his exact x facing left: behind", kX, 1, kLornAnimRearSwipe, 1},
        {"at his exact x facing right: in front", kX, -1, kLornAnimHeavyStrike, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LornAt(kX, kY);
        // At an equal x the player stands 40 pixels lower: the two do not coincide, the distance
        // stays within 110, and the side is decided by the tie alone. A tie counts as the right
        // side, which is behind him when he faces left and in front when he faces right.
        Player(row.px, kY + (row.px == kX ? 40 : 0));
        Fighting(kLornHunting, true);
        SetVariable(m_id, var::image_xscale, row.xscale);
        Run(scr_boss_lorn_update);
        EXPECT_EQ(Entry(), row.entry);
        EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), row.xscaleAfter);
        EXPECT_EQ(Behaviour(), kLornEngaging);
        EXPECT_EQ(GetVariable(m_id, var::walk_speed).real(), 2.25);
    }

    // The rows left him engaging, so hunting is set anew. The player goes 600 pixels away, which
    // leaves the target 30 pixels off as the reason to sniff.
    Fighting(kLornHunting, false);
    Player(kX - 600, kY);
    SetVariable(m_id, var::target_x, kX + 30);
    SetVariable(m_id, var::target_y, kY);
    Run(scr_boss_lorn_update);
    EXPECT_EQ(Entry(), kLornAnimSniff) << "at 30 pixels from the target";
    EXPECT_EQ(GetVariable(m_id, var::target_x).real(), kX - 600) << "the player's position next";
    // The target is now the player's position, 600 pixels away. The heard position takes its
    // place, and the flag is used up by this one decision.
    SetVariable(m_id, var::heard_player, 1);
    SetVariable(m_id, var::heard_player_x, 400);
    SetVariable(m_id, var::heard_player_y, 1300);
    Run(scr_boss_lorn_update);
    EXPECT_EQ(Entry(), kLornAnimWalk);
    EXPECT_EQ(GetVariable(m_id, var::target_x).real(), 400) << "where he heard the player";
    EXPECT_EQ(GetVariable(m_id, var::heard_player).real(), 0);
    EXPECT_EQ(Behaviour(), kLornHunting);
}

TEST_F(LornStateMachineTest, AParryStaggersHimAndTheBackStepAndOnePauseStillFollow) {
    LornAt(kX, kY);
    Player(kX - 40, kY);
    Fighting(kLornEngaging, true);
    Run(scr_boss_lorn_update);
    ASSERT_EQ(Entry(), kLornAnimDoubleLunge);
    // A nonzero lunge speed, so that the stagger's stop can be seen.
    SetVariable(m_id, var::flying_speed, 3);
    PlayerParries();
    Melee(25, 20, -40, 100, 80, 1, 0);
    EXPECT_EQ(Entry(), kLornAnimStagger) << "the attack cut";
    EXPECT_EQ(GetVariable(m_id, var::flying_speed).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::player_located).real(), 0);
    // The back-step and the first pause were due from the double lunge and survive the stagger.
    // The second pause is a fresh engaging decision: the parry cleared player_located, so he
    // pauses and goes hunting.
    const int32_t after[] = {kLornAnimBackStep, kLornAnimPause, kLornAnimPause};
    for (const int32_t entry : after) {
        Run(scr_boss_lorn_update);
        EXPECT_EQ(Entry(), entry);
    }
    EXPECT_EQ(Behaviour(), kLornHunting) << "lost after the one pause";
}

TEST_F(LornStateMachineTest, BothLungesOfTheDoubleLungeLandWhenNotParried) {
    const struct {
        const char* what;
        double eyeFrames;
    } rows[] = {{"landed", 0}, {"the player immune", 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LornAt(kX, kY);
        Player(kX - 40, kY);
        SetVariable(IdOf(m_player), var::eye_frames, row.eyeFrames);
        SetVariable(m_id, var::active, 1);
        Fighting(kLornEngaging, true);
        SetVariable(m_id, var::direction, 180);
        SetVariable(m_id, var::image_xscale, 1);
        Animate(kLornAnimDoubleLunge);
        // Animate starts the entry without a decision, so the back-step that would follow it is
        // made due by hand.
        SetVariable(m_id, var::dodge, 1);
        int hits = 0;
        // The cap ends the loop even if the animation never gives way; the entry check below then
        // fails.
        for (int i = 0; i < 200 && Entry() == kLornAnimDoubleLunge; ++i) {
            StepEnemy();
            if (GetVariable(IdOf(m_player), var::damaged).real() == 1) ++hits;
            // Cleared after each step so that a blow counts once and the second lunge can be told
            // from the first. An immune player gives 0 hits, yet the attack runs on to its
            // back-step.
            SetVariable(IdOf(m_player), var::damaged, 0);
        }
        EXPECT_EQ(Entry(), kLornAnimBackStep) << "the back-step follows";
        EXPECT_EQ(hits, row.eyeFrames > 0 ? 0 : 2);
        EXPECT_EQ(GetVariable(m_id, var::direction).real(), 180) << "made horizontal by the first hit";
    }
}

TEST_F(LornStateMachineTest, TheKeepFlagAndTheFiveHitBoxes) {
    // From a direction of 200, a keep of 0 levels him to the side he faces, 180 for left and 0 for
    // right; a keep of 1 leaves the 200.
    const struct { double xscale, keep, direction; } turns[] = {{1, 0, 180}, {-1, 0, 0}, {1, 1, 200}};
    for (const auto& t : turns) {
        Player(kX - 600, kY);
        SetVariable(m_id, var::image_xscale, t.xscale);
        SetVariable(m_id, var::direction, 200);
        Melee(25, 20, -40, 100, 80, 1, t.keep);
        EXPECT_EQ(GetVariable(m_id, var::direction).real(), t.direction) << t.xscale << " " << t.keep;
    }
    SetGlobal(var::show_mask, 1);
    const struct {
        double damage, reach, drop, width, height, blockable, keep;
    } boxes[] = {{25, 20, -40, 100, 80, 1, 0},
                 {25, 10, 0, 100, 80, 1, 0},
                 {35, -50, -20, 80, 110, 1, 0},
                 {95, 60, -10, 70, 70, 0, 1},
                 {35, 40, 0, 80, 80, 1, 1}};
    for (const double xscale : {1.0, -1.0}) {
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.reach); // the rear swipe's -50 puts its box behind him
            SetVariable(m_id, var::image_xscale, xscale);
            Melee(b.damage, b.reach, b.drop, b.width, b.height, b.blockable, b.keep);
            // Entries 1 to 4 are the left, top, right and bottom edges. The first box facing left
            // is centred at (900 - 20, 1200 - 40) = (880, 1160), so it spans 830 to 930 across and
            // 1120 to 1200 down.
            const auto mask = [&](int32_t i) { return GetVariable(m_id, var::attack_mask, i).real(); };
            EXPECT_DOUBLE_EQ((mask(1) + mask(3)) / 2, kX - b.reach * xscale);
            EXPECT_DOUBLE_EQ((mask(2) + mask(4)) / 2, kY + b.drop);
            EXPECT_DOUBLE_EQ(mask(3) - mask(1), b.width);
            EXPECT_DOUBLE_EQ(mask(4) - mask(2), b.height);
        }
    }
}

TEST_F(LornStateMachineTest, TheLeapSetsTheLungeSpeedAndTheDeathLeavesHisCorpse) {
    RunAs(m_enemy, scr_boss_lorn_leap, -10);
    EXPECT_EQ(GetVariable(m_id, var::flying_speed).real(), -10);
    Run(scr_boss_lorn_update);
    EXPECT_EQ(GetVariable(m_id, var::flying_speed).real(), 0) << "every decision starts without a lunge";
    SetBehaviour(kLornDead);
    // Set to 0 so that the 1 below shows the death's own write. Lorn's instance is gone after the
    // next call, so only the player and the instance counts are read from then on.
    SetVariable(IdOf(m_player), var::update_camera, 0);
    Run(scr_boss_lorn_update);
    EXPECT_EQ(InstanceCount(obj::obj_boss_lorn), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 1) << "the camera handed back";
}

} // namespace
} // namespace vornak::game::testing
