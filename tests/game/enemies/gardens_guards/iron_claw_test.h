#pragma once

#include <cstdint>

#include "tests/game/enemies/gardens_guards/guard_test.h"

namespace vornak::game::testing {

class IronClawTest : public GuardTest {
  protected:
    /// The operator's states (current_act) that the tests put it in or expect.
    static constexpr int32_t kStrike = 2, kCombo = 3, kVolley = 4, kStomp = 5, kDying = 6, kRising = 7;

    void SetUp() override {
        GuardTest::SetUp();
        Make(obj::obj_enemy_ironclawoperator, obj_enemy_ironclawoperator_Step_0, kX, kY);
    }
};

} // namespace vornak::game::testing
