#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/values/shared_array.h"
#include "game/boot/boot_handlers.h"
#include "game/boot/game_handler_blocks.h"
#include "game/boot/stored_number.h"
#include "game/facade/array_element.h"
#include "game/inventory/inventory_saved_form.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The game-state tracker: the object variables that a profile's game state keeps, registered
// with the game handler's save tracker under section + "/" + key as [object name, variable name,
// default], and the trophies' progress under section "trophy". Saving copies the variables into
// data slot 2 (scr_game_save_file then writes the slot); loading copies them back. A value whose
// object has no instance is neither saved nor loaded, so a save made outside a level keeps the
// stored value.
namespace vornak::game {
namespace {

constexpr int32_t kTrackedObject = 0;
constexpr int32_t kTrackedVariable = 1;
constexpr int32_t kTrackedDefault = 2;

/// The game variable of that name; -1 for a name the game does not have. The names are in strict
/// order, so a binary search finds it.
int32_t VariableNamed(std::string_view name) {
    const auto* const first = std::begin(var::kNames);
    const auto* const last = std::end(var::kNames);
    const auto* const found = std::lower_bound(
        first, last, name, [](const char* entry, std::string_view wanted) { return entry < wanted; });
    return found != last && *found == name ? static_cast<int32_t>(found - first) : -1;
}

/// One registered value, resolved: its place in the game state and the variable it keeps.
struct TrackedValue {
    Value section;
    Value key;
    int32_t object;
    int32_t variable;
    Value fallback;
};

/// Each registered value whose object has an instance, in the tracker's order.
template <typename Visit> void ForEachTracked(const GameCode& code, Visit visit) {
    if (!Boot_Exists(code, obj::obj_game_handler)) return;
    const Value tracker = code.On(obj::obj_game_handler, var::save_tracker);
    if (!code.Call(builtin::is_real, tracker) || !code.Call(builtin::ds_exists, tracker, kDsTypeMap)) return;
    for (Value name = code.Call(builtin::ds_map_find_first, tracker); !code.Call(builtin::is_undefined, name);
         name = code.Call(builtin::ds_map_find_next, tracker, name)) {
        const Value entry = code.Call(builtin::ds_map_find_value, tracker, name);
        const std::string text = name.text();
        const size_t slash = text.find('/');
        const int32_t object = code.Call(builtin::asset_get_index, Element(entry, kTrackedObject)).int32();
        const int32_t variable = VariableNamed(Element(entry, kTrackedVariable).text());
        if (slash == std::string::npos || object < 0 || variable < 0 || !Boot_Exists(code, object)) continue;
        visit(TrackedValue{Value(text.substr(0, slash).c_str()), Value(text.substr(slash + 1).c_str()),
                           object, variable, Element(entry, kTrackedDefault)});
    }
}

/// The trophy table has a fixed 26 rows: the placeholder row 0 and the 25 trophies.
constexpr int32_t kTrophyRows = 26;
constexpr int32_t kTrophyName = 0;
constexpr int32_t kTrophyProgress = 1;

/// The rows of the trophy table there are to visit: none before the table is made.
int32_t TrophyRows(const GameCode& code) {
    const Value table = code.On(obj::obj_trophy_handler, var::trophy_data);
    if (table.kind() != KIND_ARRAY) return 0;
    return std::min(kTrophyRows, code.Call(builtin::array_height_2d, table).int32());
}

VariableRef TrophyCell(const GameCode& code, int32_t row, int32_t column) {
    return code.On(obj::obj_trophy_handler, var::trophy_data, row * kArrayRowStride + column);
}

} // namespace

// scr_game_add_value(section, key, object name, variable name, default):
// save_tracker[? section + "/" + key] = [object name, variable name, default]
RValue& scr_game_add_value(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_game_add_value", self, other, argc, args);
    code.Line(1);
    if (!Boot_Exists(code, obj::obj_game_handler)) return result;
    const Value entry = code.Script(scr_array_create, code.Argument(2), code.Argument(3), code.Argument(4));
    code.Call(builtin::ds_map_set, code.On(obj::obj_game_handler, var::save_tracker),
              code.Argument(0) + "/" + code.Argument(1), entry);
    return result;
}

// Every tracked value, then the inventory and each trophy's progress into the game state (slot 2)
RValue& scr_game_save(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_game_save", self, other, argc, args);
    code.Line(1);
    ForEachTracked(code, [&](const TrackedValue& tracked) {
        code.Script(scr_data_write, tracked.section, tracked.key, code.On(tracked.object, tracked.variable),
                    kGameStateSlot);
    });
    code.Line(2);
    InventorySavedForm_Write(code);
    code.Line(3);
    const int32_t rows = TrophyRows(code);
    for (int32_t row = 0; row < rows; ++row) {
        code.Script(scr_data_write, "trophy", TrophyCell(code, row, kTrophyName).Get(),
                    TrophyCell(code, row, kTrophyProgress).Get(), kGameStateSlot);
    }
    return result;
}

// Every tracked value from the game state (its default when absent), the inventory, then
// trophy_data[row][1] = scr_data_read("trophy", trophy_data[row][0], 0, 2)
RValue& scr_game_load(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_game_load", self, other, argc, args);
    code.Line(1);
    ForEachTracked(code, [&](const TrackedValue& tracked) {
        // A default held as text is read as the number it spells (the player's health registers
        // its maximum that way); one that spells none, such as a level name, stays a text.
        const Value fallback = StoredNumber_FromText(code, tracked.fallback);
        code.On(tracked.object, tracked.variable) =
            code.Call(builtin::is_string, fallback)
                ? code.Script(scr_data_read, tracked.section, tracked.key, fallback, kGameStateSlot)
                : StoredNumber_Read(code, tracked.section, tracked.key, fallback, kGameStateSlot);
    });
    code.Line(2);
    code.Script(scr_inventory_load);
    code.Line(3);
    const int32_t rows = TrophyRows(code);
    for (int32_t row = 0; row < rows; ++row) {
        TrophyCell(code, row, kTrophyProgress) =
            StoredNumber_Read(code, "trophy", TrophyCell(code, row, kTrophyName), 0, kGameStateSlot);
    }
    return result;
}

} // namespace vornak::game
