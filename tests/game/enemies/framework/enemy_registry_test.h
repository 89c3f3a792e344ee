#pragma once

#include <cstdint>

#include "tests/game/enemies/enemy_test.h"

/// Enemy tests that read the deactivation handler's registry.
namespace vornak::game::testing {

class EnemyRegistryTest : public EnemyTest {
  protected:
    /// The room change of the set-up armed the registry's reset; it runs in this first step.
    void SetUp() override {
        EnemyTest::SetUp();
        Step();
    }
    static CInstance* HandlerInstance() { return FirstOf(obj::obj_enemy_deactivation_handler); }
    static int32_t Handler() { return IdOf(HandlerInstance()); }
    static Value HandlerValue(int32_t slot) { return GetVariable(Handler(), slot); }
    static double ListSize(int32_t slot) { return CallBuiltin("ds_list_size", HandlerValue(slot)).real(); }
    static double ListIndex(int32_t slot, int32_t id) {
        return CallBuiltin("ds_list_find_index", HandlerValue(slot), id).real();
    }
    static double Cell(int32_t column, int32_t row) {
        return CallBuiltin("ds_grid_get", HandlerValue(var::enemy_list), column, row).real();
    }
    /// Alarm `index` of instance `id`.
    static double Alarm(int32_t id, int32_t index) { return GetVariable(id, var::alarm, index).real(); }
    /// An enemy at (x, y), alive, registered by its alarm 9 in the step after its creation.
    CInstance* RegisteredEnemy(double x, double y) {
        CInstance* enemy = EnemyAt(x, y);
        SetVariable(IdOf(enemy), var::hp, 10);
        Step();
        return enemy;
    }
};

} // namespace vornak::game::testing
