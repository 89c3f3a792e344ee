#pragma once

#include <cstdint>

#include "tests/game/enemies/enemy_object_test.h"

/// A Gardens guard made by its own Create event at (400, 400) in an open level room, stepped by
/// its own Step event, on screen.
namespace vornak::game::testing {

class GuardTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 400, kY = 400;
    static constexpr int32_t kIdle = 0, kWalk = 1;

    /// Puts the guard, aware of the player, into `act` from another sprite; its entry runs on
    /// this step.
    void Enter(int32_t act) {
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::sprite_index, 0);
        SetVariable(m_id, var::current_act, act);
        StepEnemy();
    }
    /// One decision from idle with the player at (dx, dy) from the guard: the idle timer runs out
    /// in this step.
    void DecideWith(double dx, double dy) {
        Player(kX + dx, kY + dy);
        SetVariable(m_id, var::current_act, kIdle);
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
    }
    double PlayerHurt() const { return GetVariable(m_player, var::damaged_amount).real(); }
    /// Unhurt and open to the next hit.
    void HealPlayer() const {
        SetVariable(IdOf(m_player), var::damaged, 0);
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        SetVariable(IdOf(m_player), var::eye_frames, 0);
    }
    /// The player blocks at the right moment, facing a guard that faces left.
    void PlayerParries() const {
        SetVariable(IdOf(m_player), var::block_state, 3);
        SetVariable(IdOf(m_player), var::eye_frames, 0);
        SetVariable(IdOf(m_player), var::image_xscale, 1);
    }
};

} // namespace vornak::game::testing
