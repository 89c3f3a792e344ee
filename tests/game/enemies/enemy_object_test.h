#pragma once

#include <cstdint>

#include "tests/game/enemies/enemy_test.h"

/// Tests of one enemy object made by its own Create event and stepped by its own Step event.
namespace vornak::game::testing {

class EnemyObjectTest : public EnemyTest {
  protected:
    using StepEvent = void (*)(CInstance*, CInstance*);

    void Make(int32_t object, StepEvent step, double x, double y) {
        m_enemy = Instance_CreateDepth(object, static_cast<float>(x), static_cast<float>(y), 0);
        m_id = IdOf(m_enemy);
        m_step = step;
    }
    void StepEnemy(int count = 1) {
        for (int i = 0; i < count; ++i)
            m_step(m_enemy, m_enemy);
    }
    double Get(int32_t slot) const { return GetVariable(m_enemy, slot).real(); }
    double Get(const NameIdRecord& builtin) const { return GetVariable(m_enemy, builtin).real(); }
    void Set(int32_t slot, double value) const { SetVariable(m_id, slot, value); }
    void Set(const NameIdRecord& builtin, double value) const { SetVariable(m_id, builtin, value); }

    CInstance* m_enemy = nullptr;
    int32_t m_id = 0;
    StepEvent m_step = nullptr;
};

} // namespace vornak::game::testing
