#pragma once

#include <cstdint>

#include "tests/game/enemies/gardens_guards/guard_test.h"

namespace vornak::game::testing {

class GreyGuardTest : public GuardTest {
  protected:
    /// The grey guard's states (current_act) that the tests put it in or expect.
    static constexpr int32_t kThrust = 2, kStrike = 3, kSlash = 4, kShot = 5, kDying = 6, kRising = 7,
                             kRecoil = 8;

    void SetUp() override {
        GuardTest::SetUp();
        Make(obj::obj_enemy_greyguard, obj_enemy_greyguard_Step_0, kX, kY);
    }
};

} // namespace vornak::game::testing
