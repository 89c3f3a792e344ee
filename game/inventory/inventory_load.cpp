#include "game/facade/game_code.h"
#include "game/inventory/inventory_saved_form.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Bringing the inventory back after a game state is loaded: the saved items replace the player's,
// the old interface goes as a whole, and a level's player gets a fresh window (the intro's window is replaced
// too), so that every level has its inventory screen, not only the one the intro opens.
namespace vornak::game {

// <the saved inventory and equipment>
// with (obj_inventory_ui_parent) instance_destroy()
// if (instance_exists(obj_player) && !instance_exists(obj_inventory_window))
//     obj_player.inventory_window = instance_create_layer(336, 0, "important_instances", 247)
// scr_player_stats_update()
RValue& scr_inventory_load(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_inventory_load", self, other, argc, args);
    code.Line(1);
    InventorySavedForm_Read(code);
    code.With(obj::obj_inventory_ui_parent, [&] { code.Call(builtin::instance_destroy); });
    code.Line(2);
    if (code.Call(builtin::instance_exists, obj::obj_player) &&
        !code.Call(builtin::instance_exists, obj::obj_inventory_window)) {
        code.On(obj::obj_player, var::inventory_window) = code.Call(
            builtin::instance_create_layer, 336, 0, "important_instances", obj::obj_inventory_window);
    }
    code.Line(3);
    code.Script(scr_player_stats_update);
    return result;
}

} // namespace vornak::game
