#pragma once

#include <string>

#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/player/player_object_test.h"

/// The player's room with the quick-use records, an equipment list reaching the three quick-use
/// slots (entries 9, 10 and 11) and helpers for the items a test hands the player.
namespace vornak::game::testing {

class ActionsAimTest : public PlayerObjectTest {
  protected:
    static constexpr int32_t kLeftSlot = 9;
    static constexpr int32_t kUpSlot = 10;
    static constexpr double kItemUseAct = 12;
    static constexpr double kStoredMaxGas = 12;

    void SetUp() override {
        PlayerObjectTest::SetUp();
        MakeBuffTable();
        const Value equipment = GetGlobal(var::player_equipment);
        while (CallBuiltin("ds_list_size", equipment).real() <= 11)
            CallBuiltin("ds_list_add", equipment, -1);
        if (InstanceCount(obj::obj_quse_handler) == 0)
            CallBuiltin("instance_create_layer", 0, 0, "Instances", obj::obj_quse_handler);
        Script(scr_data_write, "player", "max_gas", kStoredMaxGas, 2);
        SetGlobal(var::in_cutscene, 0);
        SetGlobal(var::in_loading_screen, 0);
    }

    /// An owned item of a fresh record whose quick-use id is `quseId`, `amount` of it in the stack.
    static Value QuseItem(double quseId, double amount) {
        const Value record = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", record, 64, quseId);
        return Script(scr_item_create, record, amount);
    }
    static void Equip(int32_t entry, const Value& item) {
        CallBuiltin("ds_list_replace", GetGlobal(var::player_equipment), entry, item);
    }
    static double Amount(const Value& item) { return CallBuiltin("ds_map_find_value", item, 3).real(); }

    /// Steps at delta 1 until the player is no longer in `act`, at most `cap` steps; the steps run.
    int StepWhileIn(int32_t player, double act, int cap = 200) {
        int steps = 0;
        while (GetVariable(player, var::current_act).real() == act && steps < cap) {
            StepAt(1);
            ++steps;
        }
        return steps;
    }

    /// The id of the buff started last, -1 when none runs.
    static double NewestBuff() {
        const Value buffs = GetGlobal(var::player_buffs);
        const double count = CallBuiltin("ds_list_size", buffs).real();
        if (count == 0) return -1;
        return CallBuiltin("ds_list_find_value", buffs, count - 1).at(0).real();
    }
};

} // namespace vornak::game::testing
