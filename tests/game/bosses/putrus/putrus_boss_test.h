#pragma once

#include <cstdint>

#include "game/bosses/putrus/putrus.h"
#include "tests/game/bosses/boss_test.h"

/// Putrus made by his own Create event at (1000, 600), out of the camera's view, stepped by his
/// own Step event, with the enemy animation table built and a player far to his left.
namespace vornak::game::testing {

class PutrusBossTest : public BossTest {
  protected:
    static constexpr double kX = 1000, kY = 600;

    void SetUp() override {
        BossTest::SetUp();
        Make(obj::obj_boss_putrus, obj_boss_putrus_Step_0, kX, kY);
    }
    /// The entry of enemy_animations he plays; -1 for none.
    int32_t Entry() const { return EntryIn(kPutrusAnimIdle, kPutrusAnimRest); }
    /// In `act` of the fight, with nothing left of the last animation.
    void Fighting(int64_t act) const {
        SetVariable(m_id, var::active, 1);
        SetAct(act);
    }
};

} // namespace vornak::game::testing
