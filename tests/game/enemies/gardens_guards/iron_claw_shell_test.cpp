/*
 * Steps a single lobbed shell by hand and follows its height, its drift to the landing point and
 * its blast on the player or a prop. Its hit variable goes from 0 to 2 when it blows up, which
 * happens a step after landing or, low over the player, in the air. ShellAt makes the shell and
 * StepShell calls its step function directly, so no other object's step runs along with it. Where
 * the player has no part in a test, it stands at (900, 900) or is not made.
 */
#include <algorithm>
#include <string>

#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

// Both members name the newest shell. A further ShellAt points them at the new one and leaves the
// earlier shell in the room, no longer stepped.
class IronClawShellTest : public EnemyTest {
  protected:
    /// A shell as the volley makes one, given its landing point.
    void ShellAt(double x, double y, double targetX, double targetY) {
        m_instance = Instance_CreateDepth(obj::obj_enemy_ironclawoperator_projectile, static_cast<float>(x),
                                          static_cast<float>(y), 0);
        m_shell = IdOf(m_instance);
        SetVariable(m_shell, var::target_x, targetX);
        SetVariable(m_shell, var::target_y, targetY);
    }
    void StepShell() const { obj_enemy_ironclawoperator_projectile_Step_0(m_instance, m_instance); }

    CInstance* m_instance = nullptr;
    int32_t m_shell = 0;
};

TEST_F(IronClawShellTest, ItPeaksAndLandsByTheFrameTimeButRisesByWholeSpeeds) {
    PlayerAt(900, 900);
    // Half the delta takes nearly twice the steps, 80 against 44, but the peak is higher, 226
    // against 155. With the rise scaled by delta throughout, the two peaks would be about equal.
    const struct {
        double delta, peak;
        int landing;
    } cases[] = {{0.5, 226, 80}, {1, 155, 44}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        SetGlobal(var::delta, c.delta);
        // Start and landing point are the same, so the flight is a matter of height alone.
        ShellAt(300, 300, 300, 300);
        double peak = 0;
        int steps = 0, landed = 0;
        while (GetVariable(m_shell, var::hit).real() != 2 && steps < 500) {
            StepShell();
            ++steps;
            peak = std::max(peak, GetVariable(m_shell, var::z).real());
            // Keeps the first step at or below 0. The loop runs on after it, because the blast
            // follows one step later.
            if (landed == 0 && GetVariable(m_shell, var::z).real() <= 0) landed = steps;
        }
        EXPECT_NEAR(peak, c.peak, 1);
        EXPECT_EQ(landed, c.landing);
        EXPECT_EQ(steps, c.landing + 1) << "landed, it blows up in its next step";
        EXPECT_EQ(GetVariable(m_shell, var::sprite_index).real(), spr::spr_1478);
        CallBuiltin("instance_destroy", m_shell);
    }
}

TEST_F(IronClawShellTest, ItHomesOnItsLandingPointInWholePixels) {
    PlayerAt(900, 900);
    // The goal is 9 px off on both axes, and 9 * 0.05 = 0.45 rounds to 0. Rounding comes before
    // the scaling by delta, or the second shell could not end on a half pixel.
    ShellAt(300, 300, 309, 291);
    StepShell();
    EXPECT_EQ(GetVariable(m_shell, var::x).real(), 300) << "under 10 px away: no ground motion";
    EXPECT_EQ(GetVariable(m_shell, var::y).real(), 300);
    ShellAt(300, 300, 400, 300);
    StepShell();
    EXPECT_EQ(GetVariable(m_shell, var::x).real(), 302.5) << "round(100 * 0.05) at delta 0.5";
}

TEST_F(IronClawShellTest, TheBlastStrikesThePlayerInItsBoxOnce) {
    const int32_t player = IdOf(PlayerAt(330, 300));
    ShellAt(300, 300, 300, 300);
    // Just above the ground and falling fast, so a single step brings it down.
    SetVariable(m_shell, var::z, 0.5);
    SetVariable(m_shell, var::zspeed, -14);
    StepShell();
    EXPECT_EQ(GetVariable(m_shell, var::hit).real(), 0) << "down, the blast comes in the next step";
    StepShell();
    EXPECT_EQ(GetVariable(m_shell, var::hit).real(), 2);
    EXPECT_EQ(GetVariable(player, var::damaged_amount).real(), 35);
    // Damage and eye_frames are reset so that a second blast would show.
    SetVariable(player, var::damaged_amount, 0);
    SetVariable(player, var::eye_frames, 0);
    StepShell();
    StepShell();
    EXPECT_EQ(GetVariable(player, var::damaged_amount).real(), 0) << "one blast a shell";
}

// The blast's effect, as the stomp's, plays through frames of its own before it ends.
TEST_F(IronClawShellTest, ItsBlastEffectHasAnAnimationOfItsOwn) {
    EXPECT_EQ(CallBuiltin("sprite_get_number", spr::spr_1659).real(), 8);
    EXPECT_EQ(CallBuiltin("sprite_get_width", spr::spr_1659).real(), 96);
}

TEST_F(IronClawShellTest, TheBlastStrikesABreakablePropInsideItsBox) {
    PlayerAt(900, 900);
    CInstance* prop = Instance_CreateDepth(obj::obj_breakable_asset, 340, 300, 0);
    // Gives the prop a collision box for the blast to meet, 40 px to the right of the shell.
    SetVariable(IdOf(prop), var::mask_index, kBoxSprite);
    SetVariable(IdOf(prop), var::damaged, 0);
    ShellAt(300, 300, 300, 300);
    SetVariable(m_shell, var::z, 0);
    StepShell();
    EXPECT_EQ(GetVariable(m_shell, var::hit).real(), 2);
    EXPECT_EQ(GetVariable(prop, var::damaged).real(), 1);
    EXPECT_EQ(GetVariable(prop, var::damage_received).real(), 35);
}

TEST_F(IronClawShellTest, LowOverThePlayersHitBoxItBlowsUpInTheAir) {
    PlayerAt(300, 300);
    ShellAt(300, 300, 300, 300);
    // Even a whole step of -4 leaves z at 10, so landing can't be what sets off this blast.
    SetVariable(m_shell, var::z, 14);
    SetVariable(m_shell, var::zspeed, -4);
    StepShell();
    EXPECT_EQ(GetVariable(m_shell, var::hit).real(), 2);
    EXPECT_GT(GetVariable(m_shell, var::z).real(), 0) << "blown up before it landed";
}

TEST_F(IronClawShellTest, WithNoPlayerItStillLandsAndBlowsUp) {
    ShellAt(300, 300, 350, 300);
    // The flight in the first test took 81 steps at delta 0.5, blast included, so 100 leave room
    // for it.
    for (int i = 0; i < 100 && GetVariable(m_shell, var::hit).real() != 2; ++i)
        StepShell();
    EXPECT_EQ(GetVariable(m_shell, var::hit).real(), 2);
}

} // namespace
} // namespace vornak::game::testing
