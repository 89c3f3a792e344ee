#pragma once

#include <cstdint>

#include "tests/game/enemies/enemy_object_test.h"

/// A miniboss made by its own Create event at (300, 200), in view of a camera at (0, 0), stepped
/// by its own Step event, and a player with a 64 px box mask.
namespace vornak::game::testing {

class MinibossTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 300, kY = 200;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
    }
    void MakeMiniboss(int32_t object, StepEvent step) { Make(object, step, kX, kY); }
    int32_t Act() const { return static_cast<int32_t>(Get(var::current_act)); }

    void Player(double x, double y) {
        if (m_player == nullptr) m_player = BoxedPlayerAt(x, y);
        Place(m_player, x, y);
        // What the parent's end step keeps up, and a sight that needs no second look.
        Set(var::player_exists, 1);
        Set(var::view_timer, 0);
    }
    double PlayerHurt() const { return GetVariable(m_player, var::damaged_amount).real(); }

    /// The miniboss has seen the player and is in `act` (its entry runs on the next step).
    void Awake(int32_t act) {
        Set(var::seen_player, 1);
        Set(var::current_act, act);
    }
    /// Steps until the state is `act`, at most `cap` steps; the steps taken, -1 when never.
    int StepUntilAct(int32_t act, int cap) {
        for (int i = 1; i <= cap; ++i) {
            StepEnemy();
            if (Act() == act) return i;
        }
        return -1;
    }
};

} // namespace vornak::game::testing
