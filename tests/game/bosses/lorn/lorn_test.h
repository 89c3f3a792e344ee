#pragma once

#include <cstdint>

#include "game/bosses/lorn/lorn.h"
#include "tests/game/bosses/boss_test.h"

/// Lorn made by his own Create event at (900, 1200), where his arena holds him, in a room as large
/// as his level, out of the camera's view, stepped by his own Step event.
namespace vornak::game::testing {

class LornTest : public BossTest {
  protected:
    static constexpr double kX = 900, kY = 1200;
    /// The point whose surroundings start his encounter.
    static constexpr double kTriggerX = 500, kTriggerY = 1350;

    void SetUp() override {
        BossTest::SetUp();
        EnterRoom(2048, 4096);
        ViewAt(5000, 5000);
        Make(obj::obj_boss_lorn, obj_boss_lorn_Step_0, kX, kY);
    }
    /// The entry of enemy_animations he plays; -1 for none.
    int32_t Entry() const { return EntryIn(kLornAnimPause, kLornAnimLungeStrike); }
    int64_t Behaviour() const { return GetVariable(m_enemy, var::current_behaviour).int64(); }
    void SetBehaviour(int64_t behaviour) const {
        SetVariable(m_id, var::current_behaviour, Value::Int64(behaviour));
    }
    /// The player standing in state `act` at (x, y).
    void PlayerIn(double act, double x, double y) {
        Player(x, y);
        SetVariable(IdOf(m_player), var::current_act, act);
    }
    static void ClearPathGrid() { CallBuiltin("mp_grid_clear_all", GetGlobal(var::path_grid)); }
    /// Lorn at (x, y), where he was at the start of the step as well.
    void LornAt(double x, double y) const {
        SetVariable(m_id, var::x, x);
        SetVariable(m_id, var::y, y);
        SetVariable(m_id, var::xprevious, x);
        SetVariable(m_id, var::yprevious, y);
    }
};

} // namespace vornak::game::testing
