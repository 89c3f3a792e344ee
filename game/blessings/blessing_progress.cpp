#include <cmath>
#include <optional>

#include "game/blessings/blessing_keys.h"
#include "game/blessings/blessing_level.h"
#include "game/boot/data_slots.h"
#include "game/boot/stored_number.h"
#include "game/facade/game_code.h"
#include "game/facade/number_kind.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A profile's blessing progress: the slots it owns and, per card, the slot and level stored in
// the game state's "blessing" section under the card's key joined to "slot" and "lvl".
namespace vornak::game {
namespace {

/// The key of card `card`, its fraction dropped as an array index drops it; none for a number
/// outside the table, or before the card table is made, so that no reader indexes the table of
/// another instance.
std::optional<Value> CardKey(const GameCode& code, const Value& card) {
    if (!NumberKind_IsNumber(card)) return std::nullopt;
    const double whole = std::trunc(card.real());
    if (whole < 0 || whole >= kBlessingCardCount) return std::nullopt;
    if (!code.Call(builtin::instance_exists, obj::obj_blessings_data)) return std::nullopt;
    const Value map = code.On(obj::obj_blessings_data, var::card_array, static_cast<int32_t>(whole));
    return code.Call(builtin::ds_map_find_value, map, Value::Int64(blessing_property::kKey));
}

/// The card's stored slot; -1 for no card and for a stored value that is no number (a
/// hand-edited profile).
Value CardSlot(const GameCode& code) {
    const std::optional<Value> key = CardKey(code, code.Argument(0));
    if (!key) return Value(-1);
    const Value stored = code.Script(scr_data_read, "blessing", *key + "slot", -1, kGameStateSlot);
    return NumberKind_IsNumber(stored) ? stored : Value(-1);
}

} // namespace

Value BlessingLevel_Stored(const GameCode& code, const Value& key) {
    return StoredNumber_ReadCount(code, "blessing", key + "lvl", 0, kBlessingTopLevel, kGameStateSlot);
}

// scr_data_write("blessing", "slots", scr_data_read("blessing", "slots", 0, 2) + 1, 2)
RValue& scr_blessing_add_slot(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_blessing_add_slot", self, other, argc, args);
    code.Line(1);
    const Value slots = code.Script(scr_data_read, "blessing", "slots", 0, kGameStateSlot);
    code.Line(2);
    code.Script(scr_data_write, "blessing", "slots", slots + 1, kGameStateSlot);
    return code.Return(result, 0);
}

// scr_blessing_get_level(card): the card's stored level, 0 when none
RValue& scr_blessing_get_level(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_blessing_get_level", self, other, argc, args);
    code.Line(1);
    const std::optional<Value> key = CardKey(code, code.Argument(0));
    return code.Return(result, key ? BlessingLevel_Stored(code, *key) : Value(0));
}

// scr_blessing_get_equipped(card): whether the card sits in a slot (slot 0 counts)
RValue& scr_blessing_get_equipped(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_blessing_get_equipped", self, other, argc, args);
    code.Line(1);
    return code.Return(result, Value(CardSlot(code) != -1 ? 1 : 0));
}

} // namespace vornak::game
