#pragma once

#include <cstdint>

#include "game/enemies/minibosses/rodu_rovu.h"
#include "tests/game/enemies/enemy_object_test.h"

/// The Rodu Rovu made by her own Create event at (300, 200), in view of a camera at (0, 0),
/// stepped by her own Step event, and a player with a 64 px box mask.
namespace vornak::game::testing {

class RoduRovuTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 300, kY = 200;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
        Make(obj::obj_enemy_yagamoer, obj_enemy_yagamoer_Step_0, kX, kY);
    }
    void StepRodu(int count = 1) { StepEnemy(count); }
    int32_t Act() const { return static_cast<int32_t>(Get(var::current_act)); }

    void Player(double x, double y) {
        if (m_player == nullptr) m_player = BoxedPlayerAt(x, y);
        Place(m_player, x, y);
        // What the parent's end step keeps up, and a sight that needs no second look.
        Set(var::player_exists, 1);
        Set(var::view_timer, 0);
    }
    double PlayerHurt() const { return GetVariable(m_player, var::damaged_amount).real(); }

    /// She has seen the player and is in `act` (its entry runs on the next step).
    void Awake(int32_t act) {
        Set(var::seen_player, 1);
        Set(var::current_act, act);
    }
    /// Steps until her state is `act`, at most `cap` steps; the steps taken.
    int StepUntilAct(int32_t act, int cap) {
        for (int i = 1; i <= cap; ++i) {
            StepRodu();
            if (Act() == act) return i;
        }
        return -1;
    }

    CInstance* m_player = nullptr;
};

} // namespace vornak::game::testing
