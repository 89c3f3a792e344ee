#pragma once

#include <cstdint>
#include <vector>

#include "game/effects/effect_rows.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/player/combat_test.h"

/// What the effects tests share: an open level with a player that deals hits, the two effect
/// handlers the boot makes, events run by hand at a chosen delta and a look at the draw queue.
namespace vornak::game::testing {

/// 64 x 64, eight frames.
constexpr double kEightFrameSprite = spr::spr_1104;
/// 8 x 8, one frame.
constexpr double kOneFrameSprite = spr::spr_blood_drop;

class EffectsTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        SetGlobal(var::pause, 0);
        CallBuiltin("random_set_seed", 94);
    }

    static CInstance* Pool() { return FirstOf(obj::obj_hud_effect_handler); }
    static CInstance* BloodHandler() { return FirstOf(obj::obj_blood_handler); }
    static Value Grid() { return GetVariable(Pool(), var::fx); }
    static double Cell(int32_t column, double row) {
        return CallBuiltin("ds_grid_get", Grid(), column, row).real();
    }
    /// Row `row` of the pool, all 22 columns.
    static std::vector<double> Row(double row) {
        std::vector<double> cells;
        for (int32_t column = 0; column < effect_rows::kColumns; ++column)
            cells.push_back(Cell(column, row));
        return cells;
    }
    /// The values a free row holds.
    static std::vector<double> FreeRow() {
        return {-1, -1, -1, -1, -1, -1, -1, 1, 1, 0, -1, -1, -1, -1, -1, 1, 16777215, 0, 0, 0, 0, 0};
    }
    /// One stepping pass of the pool at `delta`.
    static void Pass(double delta = 1) {
        SetGlobal(var::delta, delta);
        obj_hud_effect_handler_Alarm_0(Pool(), Pool());
    }

    /// Runs the step event `step` of `instance` at `delta`.
    static void StepAt(void (*step)(CInstance*, CInstance*), CInstance* instance, double delta = 1) {
        SetGlobal(var::delta, delta);
        step(instance, instance);
    }
    static CInstance* Create(int32_t object, double x, double y) {
        return Instance_CreateLayerByName(object, static_cast<float>(x), static_cast<float>(y), "Instances");
    }
    static bool Alive(int32_t id) { return CallBuiltin(builtin::instance_exists, id).real() != 0; }

    /// The draw queue's requests, emptied.
    static Value DrawQueue() { return GetVariable(obj::obj_draw_handler, var::draw_queue); }
    static double QueuedDraws() { return CallBuiltin("ds_priority_size", DrawQueue()).real(); }
    static void ClearDraws() { CallBuiltin("ds_priority_clear", DrawQueue()); }
    /// The key of the one queued request.
    static double OnlyDrawKey() {
        const Value request = CallBuiltin("ds_priority_find_max", DrawQueue());
        return CallBuiltin("ds_priority_find_priority", DrawQueue(), request).real();
    }
};

} // namespace vornak::game::testing
