#pragma once

#include <vector>

#include "tests/game/enemies/enemy_test.h"

/// What the modifier tests share: enemies and other instances of an open level, modifiers placed
/// on them as the editor records' holders place them, and the level-start pass of the loader.
namespace vornak::game::testing {

class ModifierTest : public EnemyTest {
  protected:
    /// A modifier of `object` at (x, y) attached to `target`, as its record's holder makes it.
    static CInstance* ModifierOn(int32_t object, const CInstance* target, double x, double y) {
        CInstance* modifier = Instance_CreateDepth(object, static_cast<float>(x), static_cast<float>(y), 0);
        SetVariable(modifier, var::connected_child, GetVariable(target->id, var::object_index));
        SetVariable(modifier, var::child_x, GetVariable(target->id, var::x));
        SetVariable(modifier, var::child_y, GetVariable(target->id, var::y));
        return modifier;
    }
    /// A modifier placed on its target's own spot.
    static CInstance* ModifierOn(int32_t object, const CInstance* target) {
        return ModifierOn(object, target, GetVariable(target->id, var::x).real(),
                          GetVariable(target->id, var::y).real());
    }
    /// A plain instance that is no enemy, with a mask the modifiers meet.
    static CInstance* NonEnemyAt(double x, double y) { return Mover(x, y, 7, 7, 7, 7); }
    /// The loader's pass once the records are in play: the linkers, the stops, the paths.
    static void StartLevel() { Script(scr_editor_update_paths); }
    /// By id: an instance that is gone has had its memory freed by the step that removed it.
    static bool Exists(int32_t id) { return CallBuiltin("instance_exists", id).real() != 0; }
    /// The wait at each point of a path.
    static std::vector<double> Waits(double path) {
        std::vector<double> waits;
        for (double i = 0; i < CallBuiltin("path_get_number", path).real(); ++i)
            waits.push_back(CallBuiltin("path_get_point_speed", path, i).real());
        return waits;
    }
};

} // namespace vornak::game::testing
