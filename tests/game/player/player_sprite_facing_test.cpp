/*
 * Checks how the player's facing follows the movement input, at three levels: the gradual turn
 * computed by scr_player_direction, the immediate update made by scr_player_update_direction, and
 * the start of an attack, which takes on the held direction. The scripts read their input from the
 * player's variables and the global delta, so each test sets these before the call.
 */
#include "tests/game/player/combat_test.h"

namespace vornak::game::testing {
namespace {

class FacingTest : public CombatTest {
  protected:
    // Acceleration and delta are inputs of the script although they are not arguments, so they are
    // stored first. The returned angle is the new direction; the target is not necessarily
    // reached.
    double Turn(double target, double current, double acceleration, double delta) const {
        SetVariable(IdOf(m_player), var::acceleration, acceleration);
        SetGlobal(var::delta, delta);
        return RunAs(m_player, scr_player_direction, target, current).real();
    }
};

TEST_F(FacingTest, TheTurnCoversAShareOfTheShortestWayAndWraps) {
    // The turn is the shortest difference * delta / (3 * acceleration). From 2 to 350 that is -12
    // / 3 = -4, which wraps to 358. From 0 to 90 at acceleration 0.2 it is 90 / 0.6 = 150, so a
    // slow player turns further and the result is not limited to the target.
    const struct {
        double target, current, acceleration, delta, expected;
    } cases[] = {
        {350, 10, 1, 1, 10 - 20.0 / 3},
        {350, 2, 1, 1, 358},
        {90, 0, 0.2, 1, 150},
        {40, 40, 1, 1, 40},
        {90, 0, 1, 0.5, 15},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Turn(c.target, c.current, c.acceleration, c.delta), c.expected, 1e-4)
            << c.target << " from " << c.current;
}

TEST_F(FacingTest, TheMovementInputTurnsThePlayerAtOnce) {
    // Only angles strictly between 90 and 270 face left: straight up and straight down count as
    // right, while 90.5 is already left.
    const struct { double move, side; } cases[] = {{90, 1}, {270, 1}, {90.5, -1}, {180, -1}, {0, 1}};
    for (const auto& c : cases) {
        // Cleared in each round, so the 1 read below must come from this call.
        SetVariable(IdOf(m_player), var::update_sprite_direction, 0);
        SetVariable(IdOf(m_player), var::move, c.move);
        RunAs(m_player, scr_player_update_direction);
        EXPECT_EQ(GetVariable(m_player, var::current_direction).real(), c.move);
        EXPECT_EQ(GetVariable(m_player, var::horizontal_dir).real(), c.side) << c.move;
        EXPECT_EQ(GetVariable(m_player, var::image_xscale).real(), c.side) << c.move;
        EXPECT_EQ(GetVariable(m_player, var::update_sprite_direction).real(), 1);
    }
}

TEST_F(FacingTest, NoMovementInputChangesNothing) {
    SetVariable(IdOf(m_player), var::current_direction, 33);
    SetVariable(IdOf(m_player), var::update_sprite_direction, 0);
    // A move of -1 stands for no input; 0 would be a real direction, to the right.
    SetVariable(IdOf(m_player), var::move, -1);
    RunAs(m_player, scr_player_update_direction);
    EXPECT_EQ(GetVariable(m_player, var::current_direction).real(), 33);
    EXPECT_EQ(GetVariable(m_player, var::update_sprite_direction).real(), 0);
}

TEST_F(FacingTest, AnAttackStartsItsAnimationAndFacesTheHeldDirection) {
    const Value attack = Script(scr_animation_create, kCornerSprite, 0.5);
    SetVariable(IdOf(m_player), var::new_action_ready, 1);
    SetVariable(IdOf(m_player), var::is_player, 1);
    for (const int32_t slot : {var::melee_speed, var::roll_allowed, var::heavy_attack_allowed,
                               var::heavy_attack_advantage, var::animation_speed})
        SetVariable(IdOf(m_player), slot, 1);
    // The held direction is left, so the -1 in image_xscale shows that starting the attack also
    // turned the player.
    SetVariable(IdOf(m_player), var::move, 180);
    RunAs(m_player, scr_player_start_attack, attack);
    EXPECT_EQ(GetVariable(m_player, var::new_action_ready).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::current_animation).real(), attack.real());
    EXPECT_EQ(GetVariable(m_player, var::sprite_index).real(), kCornerSprite);
    EXPECT_EQ(GetVariable(m_player, var::image_xscale).real(), -1);
}

} // namespace
} // namespace vornak::game::testing
