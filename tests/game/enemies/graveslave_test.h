#pragma once

#include <cstdint>
#include <vector>

#include "tests/game/enemies/enemy_test.h"

/// A graveslave made by its own Create event at (400, 400) in an open level room, stepped by its
/// own Step event. Its sprites are 64 px wide with the origin in the middle, so the distance from
/// its box to a player level with it is the horizontal gap less 32 px.
namespace vornak::game::testing {

class GraveslaveTest : public EnemyTest {
  protected:
    static constexpr double kX = 400, kY = 400;

    void SetUp() override {
        EnemyTest::SetUp();
        m_slave = Instance_CreateDepth(obj::obj_enemy_graveslave, kX, kY, 0);
        m_id = IdOf(m_slave);
    }
    void StepSlave(int count = 1) {
        for (int i = 0; i < count; ++i)
            obj_enemy_graveslave_Step_0(m_slave, m_slave);
    }
    double Get(int32_t slot) const { return Read(m_slave, slot); }
    double Get(const NameIdRecord& builtin) const { return Read(m_slave, builtin); }
    void Set(int32_t slot, double value) const { SetVariable(m_id, slot, value); }
    void Set(const NameIdRecord& builtin, double value) const { SetVariable(m_id, builtin, value); }

    /// Puts the graveslave into `act` (its entry runs on the next step) with the player known.
    void Enter(int32_t act) {
        Set(var::seen_player, 1);
        Set(var::current_act, act);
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

    CInstance* m_slave = nullptr;
    int32_t m_id = 0;
};

} // namespace vornak::game::testing
