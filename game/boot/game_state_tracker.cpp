#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/shared_array.h"
#include "game/boot/boot_handlers.h"
#include "game/boot/game_handler_blocks.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The game-state tracker: the object variables that a profile's game state keeps, each under a
// section and key of data slot 2, and the trophies' progress under section "trophy". Saving
// copies the variables into the slot (scr_game_save_file then writes the slot); loading copies
// them back. A value whose object has no instance is neither saved nor loaded, so a save made
// outside a level keeps the stored value.
namespace vornak::game {
namespace {

struct TrackedValue {
    const char* section;
    const char* key;
    int32_t object;
    int32_t variable;
    /// The value when the game state has none; the player's own values keep what its creation
    /// gave them (full health, the starting sanity and consumables).
    std::optional<double> fallback;
};

constexpr std::array kTracked{
    TrackedValue{"player", "xp", obj::obj_levelup_handler, var::player_xp, 0},
    TrackedValue{"player", "level", obj::obj_levelup_handler, var::player_level, 0},
    TrackedValue{"player", "level_points", obj::obj_levelup_handler, var::player_level_points, 0},
    TrackedValue{"player", "level_next", obj::obj_levelup_handler, var::player_next_level, 1000},
    TrackedValue{"player", "hp", obj::obj_player, var::player_hp, std::nullopt},
    TrackedValue{"player", "potions", obj::obj_player, var::health_potions, std::nullopt},
    TrackedValue{"player", "gas_tanks", obj::obj_player, var::gas_tanks, std::nullopt},
    TrackedValue{"player", "sanity", obj::obj_player, var::player_sanity, std::nullopt},
    TrackedValue{"player", "sanity_potions", obj::obj_player, var::player_sanity_potions, std::nullopt},
};

/// The trophy table has a fixed 26 rows: the placeholder row 0 and the 25 trophies.
constexpr int32_t kTrophyRows = 26;
constexpr int32_t kTrophyName = 0;
constexpr int32_t kTrophyProgress = 1;

/// The rows of the trophy table there are to visit: none before the table is made.
int32_t TrophyRows(const GameCode& code) {
    const Value table = code.On(obj::obj_trophy_handler, var::trophy_data).Get();
    if (table.kind() != KIND_ARRAY) return 0;
    return std::min(kTrophyRows, code.Call(builtin::array_height_2d, table).int32());
}

VariableRef TrophyCell(const GameCode& code, int32_t row, int32_t column) {
    return code.On(obj::obj_trophy_handler, var::trophy_data, row * kArrayRowStride + column);
}

} // namespace

// Every tracked value and each trophy's progress into the game state (slot 2)
RValue& scr_game_save(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_game_save", self, other, argc, args);
    code.Line(1);
    for (const TrackedValue& tracked : kTracked) {
        if (!Boot_Exists(code, tracked.object)) continue;
        code.Script(scr_data_write, tracked.section, tracked.key,
                    code.On(tracked.object, tracked.variable).Get(), kGameStateSlot);
    }
    code.Line(2);
    const int32_t rows = TrophyRows(code);
    for (int32_t row = 0; row < rows; ++row) {
        code.Script(scr_data_write, "trophy", TrophyCell(code, row, kTrophyName).Get(),
                    TrophyCell(code, row, kTrophyProgress).Get(), kGameStateSlot);
    }
    return result;
}

// Every tracked value from the game state (its fallback when absent), the inventory screen, then
// trophy_data[row][1] = scr_data_read("trophy", trophy_data[row][0], 0, 2)
RValue& scr_game_load(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_game_load", self, other, argc, args);
    code.Line(1);
    for (const TrackedValue& tracked : kTracked) {
        if (!Boot_Exists(code, tracked.object)) continue;
        VariableRef variable = code.On(tracked.object, tracked.variable);
        const Value fallback = tracked.fallback ? Value(*tracked.fallback) : variable.Get();
        variable = code.Script(scr_data_read, tracked.section, tracked.key, fallback, kGameStateSlot);
    }
    code.Line(2);
    code.Script(scr_inventory_load);
    code.Line(3);
    const int32_t rows = TrophyRows(code);
    for (int32_t row = 0; row < rows; ++row) {
        TrophyCell(code, row, kTrophyProgress) =
            code.Script(scr_data_read, "trophy", TrophyCell(code, row, kTrophyName).Get(), 0, kGameStateSlot);
    }
    return result;
}

} // namespace vornak::game
