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

    /// The player at (x, y), made on the first call with a 64 px box mask, moved on later ones.
    void Player(double x, double y) {
        if (m_player == nullptr) {
            m_player = PlayerAt(x, y);
            SetVariable(IdOf(m_player), var::sprite_index, kBoxSprite);
            SetVariable(IdOf(m_player), var::mask_index, kBoxSprite);
        }
        Place(m_player, x, y);
    }
    /// Puts the enemy into `act` showing its sprite at `frame`, as if it had been in it a while.
    void Show(int32_t act, double frame) {
        SetVariable(m_id, var::current_act, act);
        SetVariable(m_id, var::sprite_index, GetVariable(m_id, var::sprite, act).real());
        SetVariable(m_id, var::image_index, frame);
    }
    /// A blow of 10 damage that breaks guards up to `block`, landing on the next step.
    void Blow(double block) {
        SetVariable(m_id, var::damaged, 1);
        SetVariable(m_id, var::damage_received, 10);
        SetVariable(m_id, var::damage_block, block);
    }

    CInstance* m_enemy = nullptr;
    int32_t m_id = 0;
    StepEvent m_step = nullptr;
    CInstance* m_player = nullptr;
};

} // namespace vornak::game::testing
