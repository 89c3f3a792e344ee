#pragma once

#include <cstdint>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/player/combat_test.h"

/// What the world asset tests share: an open level with its grids, a plain player instance that
/// can deal hits, and quick looks at the instances the props leave behind.
namespace vornak::game::testing {

/// 64 x 64 pixels, three frames, no row in either prop table.
constexpr double kThreeFrameSprite = 57;

class WorldTest : public CombatTest {
  protected:
    /// The instances of `object` in creation order.
    static std::vector<CInstance*> InstancesOf(int32_t object) {
        std::vector<CInstance*> instances;
        for (int32_t i = 0; i < InstanceCount(object); ++i) {
            instances.push_back(Instance_Find(nullptr, nullptr, object, i));
        }
        return instances;
    }
    static double Of(const CInstance* instance, int32_t slot) { return GetVariable(instance->id, slot).real(); }
    static double Of(const CInstance* instance, const NameIdRecord& builtin) {
        return GetVariable(instance->id, builtin).real();
    }
    static void Set(const CInstance* instance, int32_t slot, const Value& value) {
        SetVariable(instance->id, slot, value);
    }
    static void Set(const CInstance* instance, const NameIdRecord& builtin, const Value& value) {
        SetVariable(instance->id, builtin, value);
    }
    static double Delta() { return GetVariable(kTargetGlobal, var::delta).real(); }
};

} // namespace vornak::game::testing
