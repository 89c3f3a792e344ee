#pragma once

#include <cstdint>

#include "game/bosses/vulgus/vulgus_calia.h"
#include "tests/game/bosses/boss_test.h"

/// Vulgus Calia made by her own Create event at (400, 300), out of the camera's view, stepped by
/// her own Step event, with the enemy animation table built; metal grids made on demand.
namespace vornak::game::testing {

class VulgusCaliaTest : public BossTest {
  protected:
    static constexpr double kX = 400, kY = 300;

    void SetUp() override {
        BossTest::SetUp();
        Make(obj::obj_boss_vulgus_calia, obj_boss_vulgus_calia_Step_0, kX, kY);
    }
    /// The entry of enemy_animations she plays; -1 for none of hers.
    int32_t Entry() const { return EntryIn(kCaliaAnimOpenIdle, kCaliaAnimDeath); }
    /// A metal grid made by its own Create event at (x, y).
    static int32_t Grid(double x, double y) {
        return IdOf(
            Instance_CreateDepth(obj::obj_metal_grid, static_cast<float>(x), static_cast<float>(y), 0));
    }
    static void StepGrid(int32_t grid, int count = 1) {
        for (int i = 0; i < count; ++i) {
            CInstance* instance = Instance_Find(nullptr, nullptr, grid, 0);
            obj_metal_grid_Step_0(instance, instance);
        }
    }
    double ListSize(int32_t slot) const {
        return CallBuiltin("ds_list_size", GetVariable(m_id, slot)).real();
    }
};

} // namespace vornak::game::testing
