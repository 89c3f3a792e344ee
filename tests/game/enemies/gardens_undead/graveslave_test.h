#pragma once

#include <cstdint>
#include <vector>

#include "tests/game/enemies/enemy_object_test.h"

/// A graveslave made by its own Create event at (400, 400) in an open level room, stepped by its
/// own Step event. Its sprites are 64 px wide with the origin in the middle, so the distance from
/// its box to a player level with it is the horizontal gap less 32 px.
namespace vornak::game::testing {

class GraveslaveTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 400, kY = 400;
    /// The graveslave's states (current_act) that the tests put it in or expect.
    static constexpr int32_t kWalk = 1, kSwipe = 2, kHeavy = 3, kThrow = 4, kSummon = 5;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        Make(obj::obj_enemy_graveslave, obj_enemy_graveslave_Step_0, kX, kY);
    }
    void StepSlave(int count = 1) { StepEnemy(count); }

    /// Puts the graveslave into `act` (its entry runs on the next step) with the player known.
    void Enter(int32_t act) {
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::current_act, act);
        StepSlave();
    }

    /// The `direction` of every instance of `object`, in creation order.
    static std::vector<double> Directions(int32_t object) {
        std::vector<double> found;
        const int32_t count = InstanceCount(object);
        for (int32_t i = 0; i < count; ++i) {
            const Value id = CallBuiltin("instance_find", object, i);
            found.push_back(GetVariable(id.int32(), var::direction).real());
        }
        return found;
    }
};

} // namespace vornak::game::testing
