#pragma once

#include <cstdint>

#include "game/bosses/odius/odius.h"
#include "game/effects/effect_rows.h"
#include "tests/game/bosses/boss_test.h"

/// Odius made by his own Create event at (400, 300), out of the camera's view, stepped by his own
/// Step event, with the enemy animation table built.
namespace vornak::game::testing {

class OdiusTest : public BossTest {
  protected:
    static constexpr double kX = 400, kY = 300;

    void SetUp() override {
        BossTest::SetUp();
        // The splash screen makes the dialogue handler, with his trees.
        if (InstanceCount(obj::obj_dialog_handler) == 0)
            Instance_CreateDepth(obj::obj_dialog_handler, 0, 0, 0);
        Make(obj::obj_boss_odius, obj_boss_odius_Step_0, kX, kY);
    }
    /// The entry of enemy_animations he plays; -1 for none.
    int32_t Entry() const { return EntryIn(kOdiusAnimRest, kOdiusAnimSmallHeal); }
    /// Active and fighting in `act`, the player at (x, y).
    void Fighting(int64_t act, double playerX, double playerY) {
        Player(playerX, playerY);
        SetVariable(m_id, var::active, 1);
        SetVariable(m_id, var::dialog_delay, 0);
        SetAct(act);
    }
    /// One decision of his state machine with the player `distance` pixels to his left.
    void Decide(double distance) {
        Player(kX - distance, kY);
        Run(scr_boss_odius_update);
    }
    /// The effects of the pool showing `sprite`.
    static int EffectsOf(double sprite) {
        if (InstanceCount(obj::obj_hud_effect_handler) == 0) return 0;
        const Value grid = GetVariable(obj::obj_hud_effect_handler, var::fx);
        const double rows = CallBuiltin("ds_grid_height", grid).real();
        int count = 0;
        for (double row = 0; row < rows; ++row)
            if (CallBuiltin("ds_grid_get", grid, effect_rows::kSprite, row).real() == sprite) ++count;
        return count;
    }
    /// A blow of 10 damage landing on his next step.
    void Hit() const {
        SetVariable(m_id, var::damaged, 1);
        SetVariable(m_id, var::damage_received, 10);
    }
};

} // namespace vornak::game::testing
