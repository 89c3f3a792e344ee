#include "game/boot/game_handler_blocks.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Clearing a checkpoint: the player restarts with full potions and gas, at full health (no
// saved hit points), and without the buffs of the run unless the caller keeps them.
namespace vornak::game {

// scr_data_write("player", "potions", scr_data_read("player", "max_potions", 0, 2), 2)
// scr_data_write("player", "gas_tanks", scr_data_read("player", "max_gas", 0, 2), 2)
// scr_data_clear("player", "hp", 2)
// if (argument_count == 0 || argument0 == 1) ds_list_clear(global.player_buffs)
RValue& scr_save_clear_checkpoint(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_save_clear_checkpoint", self, other, argc, args);
    code.Line(1);
    code.Script(scr_data_write, "player", "potions",
                code.Script(scr_data_read, "player", "max_potions", 0, kGameStateSlot), kGameStateSlot);
    code.Line(2);
    code.Script(scr_data_write, "player", "gas_tanks",
                code.Script(scr_data_read, "player", "max_gas", 0, kGameStateSlot), kGameStateSlot);
    code.Line(3);
    code.Script(scr_data_clear, "player", "hp", kGameStateSlot);
    code.Line(4);
    if (code.ArgumentCount() == 0 || code.Argument(0) == 1)
        code.Call(builtin::ds_list_clear, code.Global(var::player_buffs));
    return result;
}

} // namespace vornak::game
