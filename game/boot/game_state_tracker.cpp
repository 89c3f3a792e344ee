#include <algorithm>
#include <array>

#include "engine/core/shared_array.h"
#include "game/boot/game_handler_blocks.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The game-state tracker: the object variables that a profile's game state keeps, each under a
// section and key of data slot 2, and the trophies' progress under section "trophy". Saving
// copies the variables into the slot (scr_game_save_file then writes the slot); loading copies
// them back.
namespace vornak::game {
namespace {

struct TrackedValue {
    const char* section;
    const char* key;
    int32_t object;
    int32_t variable;
    double fallback; ///< the value when the game state has none
};

constexpr std::array kTracked{
    TrackedValue{"player", "xp", obj::obj_levelup_handler, var::player_xp, 0},
    TrackedValue{"player", "level", obj::obj_levelup_handler, var::player_level, 0},
    TrackedValue{"player", "level_points", obj::obj_levelup_handler, var::player_level_points, 0},
    TrackedValue{"player", "level_next", obj::obj_levelup_handler, var::player_next_level, 1000},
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

// Every tracked value from the game state (its fallback when absent), then
// trophy_data[row][1] = scr_data_read("trophy", trophy_data[row][0], 0, 2)
RValue& scr_game_load(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_game_load", self, other, argc, args);
    code.Line(1);
    for (const TrackedValue& tracked : kTracked) {
        code.On(tracked.object, tracked.variable) =
            code.Script(scr_data_read, tracked.section, tracked.key, tracked.fallback, kGameStateSlot);
    }
    code.Line(2);
    const int32_t rows = TrophyRows(code);
    for (int32_t row = 0; row < rows; ++row) {
        TrophyCell(code, row, kTrophyProgress) =
            code.Script(scr_data_read, "trophy", TrophyCell(code, row, kTrophyName).Get(), 0, kGameStateSlot);
    }
    return result;
}

} // namespace vornak::game
