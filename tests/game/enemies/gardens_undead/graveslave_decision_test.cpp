/*
 * Checks what a graveslave does next by writing its variables, running its Step event and reading
 * the variables back. DecideWith is the shared route to a decision: it places the player, forces
 * idle with an expiring timer and takes one step. The remaining tests cover the start values, the
 * return to idle after an attack, the unaware case and death.
 */
#include <string>

#include "tests/game/enemies/gardens_undead/graveslave_test.h"

namespace vornak::game::testing {
namespace {

class GraveslaveDecisionTest : public GraveslaveTest {
  protected:
    /// One decision from idle: the idle timer runs out in this step with the player at (dx, dy).
    void DecideWith(double dx, double dy) {
        // The player is made on the first call only; later calls move the same instance, so a
        // table of cases runs against one player.
        if (m_player == nullptr) m_player = PlayerAt(kX + dx, kY + dy);
        Place(m_player, kX + dx, kY + dy);
        // The previous decision left the graveslave in the state it chose, so idle must be forced
        // again before the next one.
        SetVariable(m_id, var::current_act, 0);
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepSlave();
    }

    CInstance* m_player = nullptr;
};

TEST_F(GraveslaveDecisionTest, TheCreateEventGivesTheStartValues) {
    EXPECT_EQ(GetVariable(m_id, var::swipe_counter).real(), 2);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), GetVariable(m_id, var::update_distance).real());
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 2.3);
    EXPECT_EQ(GetVariable(m_id, var::sprite, 5).real(), 1494);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, 1).real(), 0.25);
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 10).real(), -10);
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 11).real(), -2);
    EXPECT_EQ(CallBuiltin("array_length_1d", GetVariable(m_id, var::animation_sounds)).real(), 12);
}

// Distances are from the box, 32 px less than dx when level: 130 gives 98. The counter changes
// only in some cases: at 130 px a 2 drops to 1 and gives a heavy swipe, while a 1 is spent and
// comes back as 2 with a summon. At 200 px it stays at 2.
TEST_F(GraveslaveDecisionTest, TheFirstPassingTestPicksTheState) {
    const struct {
        std::string what;
        double dx, dy, swipeCounter, throwTimer, summonTimer;
        int32_t act;
        double counterAfter, facing;
    } cases[] = {
        {"level at 100 px: swipe", 100, 0, 2, 0, 0, kSwipe, 2, -1},
        {"to the left: swipe facing left", -100, 0, 2, 0, 0, kSwipe, 2, 1},
        {"at 130 px with the allowance: heavy swipe", 130, 0, 2, 0, 0, kHeavy, 1, -1},
        {"straight above: heavy swipe", 0, -100, 2, 0, 0, kHeavy, 1, 1},
        {"allowance spent, box 98 px away: no throw, summon", 130, 0, 1, 0, 0, kSummon, 2, -1},
        {"allowance overspent, box 108 px away: throw", 140, 0, 0, 0, 0, kThrow, -1, -1},
        {"out of swipe range, box 168 px away: throw", 200, 0, 2, 0, 0, kThrow, 2, -1},
        {"throw cooling: summon", 200, 0, 2, 50, 0, kSummon, 2, -1},
        {"both cooling: approach", 200, 0, 2, 50, 50, kWalk, 2, 1},
        {"box 268 px away, summon cooling: approach", 300, 0, 2, 0, 10, kWalk, 2, 1},
        {"box 468 px away: approach", 500, 0, 2, 0, 0, kWalk, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetVariable(m_id, var::swipe_counter, c.swipeCounter);
        SetVariable(m_id, var::throw_timer, c.throwTimer);
        SetVariable(m_id, var::summon_timer, c.summonTimer);
        // All cases share one instance, so a facing of -1 left by the case before would let a
        // missing turn pass unnoticed.
        SetVariable(m_id, var::image_xscale, 1);
        DecideWith(c.dx, c.dy);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::swipe_counter).real(), c.counterAfter);
        if (c.act != kWalk) {
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.facing);
        }
    }
}

TEST_F(GraveslaveDecisionTest, TheApproachAimsBesideThePlayerOnItsOwnSide) {
    SetVariable(m_id, var::throw_timer, 50);
    SetVariable(m_id, var::summon_timer, 50);
    DecideWith(300, 0);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    // The player stands to the right, so the aim is 56 px to its left and 8 px up: (644, 392) seen
    // from (400, 400), a little under 2 degrees above level.
    const double expected = CallBuiltin("point_direction", kX, kY, kX + 300 - 56, kY - 8).real();
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::direction).real(), expected);
    EXPECT_EQ(GetVariable(m_id, var::my_path).real(), -1) << "a clear line needs no path";
}

TEST_F(GraveslaveDecisionTest, AnAttackPausesTenFramesInIdle) {
    PlayerAt(kX + 100, kY);
    Enter(kSwipe);
    // Jumps to the end of the swipe, so the next step finishes it without playing the animation
    // through.
    SetVariable(m_id, var::image_index, 9);
    StepSlave();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), 0);
    // The comparison through real() would pass for a real 0 as well, so the kind is checked
    // separately.
    EXPECT_EQ(GetVariable(m_id, var::current_act).kind(), KIND_INT64) << "its own states are integers";
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

// At this distance an aware graveslave swipes, as the table of cases shows; here seen_player is
// left unset.
TEST_F(GraveslaveDecisionTest, AnUnawareGraveslaveStrollsInsteadOfDeciding) {
    PlayerAt(kX + 100, kY);
    SetVariable(m_id, var::idle_timer, 0.25);
    SetVariable(m_id, var::update_distance, 100);
    StepSlave();
    EXPECT_NE(GetVariable(m_id, var::current_act).real(), kSwipe);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);
}

TEST_F(GraveslaveDecisionTest, ADeadGraveslaveLeavesACorpseAtTheEndOfItsDeath) {
    SetVariable(m_id, var::hp, 0);
    StepSlave();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), 6);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    SetVariable(m_id, var::image_index, 9);
    StepSlave();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    // The corpse is counted straight after the graveslave's own step, but its removal only after a
    // whole game step.
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_graveslave), 0);
}

} // namespace
} // namespace vornak::game::testing
