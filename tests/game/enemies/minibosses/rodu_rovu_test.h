#pragma once

#include "game/enemies/minibosses/rodu_rovu.h"
#include "tests/game/enemies/minibosses/miniboss_test.h"

/// The Rodu Rovu made by her own Create event at (300, 200), in view of a camera at (0, 0),
/// stepped by her own Step event, and a player with a 64 px box mask.
namespace vornak::game::testing {

class RoduRovuTest : public MinibossTest {
  protected:
    void SetUp() override {
        MinibossTest::SetUp();
        MakeMiniboss(obj::obj_enemy_yagamoer, obj_enemy_yagamoer_Step_0);
    }
    void StepRodu(int count = 1) { StepEnemy(count); }
};

} // namespace vornak::game::testing
