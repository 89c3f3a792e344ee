#pragma once

#include <cstdint>

#include "game/bosses/tristana/tristana.h"
#include "tests/game/bosses/boss_test.h"

/// Tristana made by her own Create event at (400, 300), out of the camera's view, stepped by her
/// own Step event, with the enemy animation table built.
namespace vornak::game::testing {

class TristanaTest : public BossTest {
  protected:
    static constexpr double kX = 400, kY = 300;

    void SetUp() override {
        BossTest::SetUp();
        Make(obj::obj_boss_tristana, obj_boss_tristana_Step_0, kX, kY);
    }
    /// The entry of enemy_animations she plays; -1 for none.
    int32_t Entry() const { return EntryIn(kTristanaAnimLull, kTristanaAnimDying); }
    /// Awake and fighting, as after her scream.
    void Fighting() const {
        SetVariable(m_id, var::active, 1);
        SetAct(kTristanaDecide);
    }
};

} // namespace vornak::game::testing
