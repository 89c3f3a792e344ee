#pragma once

#include <cstdint>

#include "game/bosses/tristana/tristana.h"
#include "tests/game/enemies/enemy_object_test.h"

/// Tristana made by her own Create event at (400, 300), out of the camera's view, stepped by her
/// own Step event, with the enemy animation table built.
namespace vornak::game::testing {

class TristanaTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 400, kY = 300;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        Script(scr_enemy_animations_create);
        ViewAt(5000, 5000);
        Make(obj::obj_boss_tristana, obj_boss_tristana_Step_0, kX, kY);
    }
    static void ViewAt(double x, double y) {
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), x, y);
    }
    int64_t Act() const { return GetVariable(m_enemy, var::current_act).int64(); }
    void SetAct(int64_t act) const { SetVariable(m_id, var::current_act, Value::Int64(act)); }
    /// The entry of enemy_animations she plays; -1 for none.
    int32_t Entry() const {
        const Value playing = GetVariable(m_enemy, var::current_animation);
        const Value table = GetGlobal(var::enemy_animations);
        for (int32_t i = kTristanaAnimLull; i <= kTristanaAnimDying; ++i)
            if (playing.real() == table.at(i).real()) return i;
        return -1;
    }
    void Animate(int32_t entry) const {
        RunAs(m_enemy, scr_animation_start, GetGlobal(var::enemy_animations).at(entry));
    }
    Value Run(ScriptFn script) const { return RunAs(m_enemy, script); }
    /// Awake and fighting, as after her scream.
    void Fighting() const {
        Set(var::active, 1);
        SetAct(kTristanaDecide);
    }
};

} // namespace vornak::game::testing
