#pragma once

#include <cstdint>

#include "game/bosses/frame/boss_frame.h"
#include "tests/game/enemies/enemy_object_test.h"

/// A boss made by its own Create event, out of the camera's view, stepped by its own Step event,
/// with the enemy animation table built: what every boss's tests start from.
namespace vornak::game::testing {

class BossTest : public EnemyObjectTest {
  protected:
    /// Builds the animation table and moves the view away; the boss is then made by Make.
    void SetUp() override {
        EnemyObjectTest::SetUp();
        Script(scr_enemy_animations_create);
        ViewAt(5000, 5000);
    }
    static void ViewAt(double x, double y) {
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), x, y);
    }
    int64_t Act() const { return GetVariable(m_enemy, var::current_act).int64(); }
    void SetAct(int64_t act) const { SetVariable(m_id, var::current_act, Value::Int64(act)); }
    /// The entry of enemy_animations in [first, last] the boss plays; -1 for none of them.
    int32_t EntryIn(int32_t first, int32_t last) const {
        const Value playing = GetVariable(m_enemy, var::current_animation);
        const Value table = GetGlobal(var::enemy_animations);
        for (int32_t i = first; i <= last; ++i)
            if (playing.real() == table.at(i).real()) return i;
        return -1;
    }
    void Animate(int32_t entry) const {
        RunAs(m_enemy, scr_animation_start, GetGlobal(var::enemy_animations).at(entry));
    }
    Value Run(ScriptFn script) const { return RunAs(m_enemy, script); }
};

} // namespace vornak::game::testing
