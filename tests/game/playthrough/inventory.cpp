/*
 * Changes the equipped melee weapon by key presses alone and judges the outcome from the game's
 * variables. Equip opens the window, finds the item's cell, steers the cursor there one tap at a
 * time, confirms and closes, and each stage has to succeed before the next one starts. MeleeWeapon
 * supplies the reading taken before the change and the one that ends the confirming presses.
 */
#include <cmath>

#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/playthrough/playthrough_fixture.h"

namespace vornak::game::testing {

Value PlaythroughTest::MeleeWeapon() {
    const int32_t window = FirstOf(obj::obj_inventory_window)->id;
    const int32_t set = GetGlobal(var::player_equipment_set).int32();
    // The current set's slot holds a position, not the item itself; the item is looked up at that
    // position in the global equipment list. The window instance has to exist, as its id is read
    // unchecked.
    const Value entry = GetVariable(GetVariable(window, var::melee_slot, set).int32(), var::player_equipment);
    return CallBuiltin("ds_list_find_value", GetGlobal(var::player_equipment), entry);
}

bool PlaythroughTest::Equip(const Value& item, int budget) {
    CInstance* window = FirstOf(obj::obj_inventory_window);
    const auto shows = [window] { return static_cast<bool>(GetVariable(window, var::visible)); };
    const auto damage = [] { return GetVariable(obj::obj_player, var::melee_damage_total).real(); };
    // This is the total on entry, whatever is equipped then.
    const double fists = damage();
    const Value before = MeleeWeapon();
    // An item that is already equipped fails here, before a key is pressed, as no change could be
    // shown afterwards.
    if (before == item || !Press(input::kKeyTab, shows, budget)) return false;
    // The grid cell that holds the item's top-left corner is the one the cursor selects it by.
    int32_t cell = -1;
    for (int32_t n = 0; n < Instance_Count(obj::obj_inventory_slot); ++n) {
        CInstance* slot = Instance_Find(nullptr, nullptr, obj::obj_inventory_slot, n);
        if (GetVariable(slot, var::item) == item) cell = slot->id;
    }
    if (cell < 0) return false;
    // One arrow key at a time, along the axis on which the cell lies farther off the cursor.
    int moves = 0;
    // The cursor is read anew each round because a tap steps the game. With the cell 100 to the
    // right and 40 below, Right is tapped; on equal distances the horizontal axis wins. Here
    // `budget` counts taps, each two steps long.
    for (; moves < budget && GetVariable(window, var::current_UI_slot).int32() != cell; ++moves) {
        const int32_t cursor = GetVariable(window, var::current_UI_slot).int32();
        const double dx = GetVariable(cell, var::center_x).real() - GetVariable(cursor, var::center_x).real();
        const double dy = GetVariable(cell, var::center_y).real() - GetVariable(cursor, var::center_y).real();
        if (std::fabs(dx) >= std::fabs(dy))
            Tap(dx > 0 ? input::kKeyRight : input::kKeyLeft);
        else
            Tap(dy > 0 ? input::kKeyDown : input::kKeyUp);
    }
    if (!Press(
            input::kKeyE, [item] { return MeleeWeapon() == item; }, budget) ||
        !Press(
            input::kKeyTab, [&] { return !shows() && InPlay(); }, budget))
        return false;
    // The player's blows are the weapon's from here on.
    if (damage() <= fists) return false;
    Note("equipped " + Script(scr_item_get_name, item).text() + " through the inventory, the cursor moved " +
         std::to_string(moves) + " times: melee damage " + std::to_string(static_cast<int>(fists)) +
         " became " + std::to_string(static_cast<int>(damage())));
    return true;
}

} // namespace vornak::game::testing
