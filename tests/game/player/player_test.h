#pragma once

#include <initializer_list>
#include <utility>

#include "game_content.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/boot/boot_test_support.h"
#include "tests/game/items/items_test.h"

/// The game booted past its game handler and held there, with a small item database, the bare
/// hands and a plain obj_player instance that the combat scripts run on.
namespace vornak::game::testing {

class PlayerTest : public ItemsTest {
  protected:
    static constexpr double kFistsId = 51;
    static constexpr double kParryDefault = 7001;

    void SetUp() override {
        ItemsTest::SetUp();
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Game handler", 20));
        HoldBoot();
        MakeBlessingCards();
        SetGlobal(var::player_equipment_set, 1);
        SetGlobal(var::demo_mode, 0);
        SetGlobal(var::player_animations, CallBuiltin("array_create", 1, kParryDefault));
        SetGlobal(var::player_fists, Weapon({{1, Value(kFistsId)}, {18, Value(90)}, {28, Value(15)}}));
        // The inventory handler's grid and cell size, which the inventory window the player may
        // make shows.
        SetGlobal(var::player_inventory, Script(scr_inventory_create, 11, 4));
        SetGlobal(var::inventory_cell_size, 24);
        m_player = CallBuiltin("instance_create_layer", 0, 0, "Instances", obj::obj_player).int32();
        for (int32_t resource : {var::player_hp, var::player_stamina, var::gas_tanks})
            SetVariable(m_player, resource, 0);
    }

    /// A fresh record with the given numbered properties and an owned item of it.
    static Value Weapon(std::initializer_list<std::pair<int, Value>> properties) {
        return Script(scr_item_create, Record(properties));
    }

    Value Player(int32_t slot) const { return GetVariable(m_player, slot); }
    double Entry(int32_t slot, int32_t index) const { return Player(slot).at(index).real(); }

    int32_t m_player = -1;
};

} // namespace vornak::game::testing
