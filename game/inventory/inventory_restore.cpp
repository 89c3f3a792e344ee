#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "game/boot/data_slots.h"
#include "game/facade/script_constants.h"
#include "game/inventory/inventory_saved_form.h"
#include "game/items/inventory_grid.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Reading the player's inventory back from the game state. Each saved item is decoded, its text
// keys turned into numbers, its runes nested again and its record found again by the id in key 8;
// it then goes to its saved cell or equipment entry. The decoded text is destroyed as a whole
// afterwards, so every restored item is a map of its own and no decoded map is left behind.
namespace vornak::game {
namespace {

constexpr double kLargestSide = 64;
constexpr double kFirstSet = 1;
constexpr double kSecondSet = 2;

/// The item kind each equipment entry takes: the melee and ranged weapons of the two loadouts and
/// the three quick-use items; no item belongs in the other entries.
double EntryKind(int32_t entry) {
    switch (entry) {
    case 1:
    case 2:
        return item_kind::kMelee;
    case 3:
    case 4:
        return item_kind::kRanged;
    case 9:
    case 10:
    case 11:
        return item_kind::kConsumable;
    default:
        return -1;
    }
}

bool IsWholeNumber(const GameCode& code, const Value& value) {
    if (!code.Call(builtin::is_real, value)) return false;
    const double number = value.real();
    return std::isfinite(number) && number == std::floor(number);
}

void Warn(const GameCode& code, const Value& line) {
    code.Call(builtin::show_debug_message, "[Warning] " + line);
}

Value Text(const GameCode& code, const Value& value) {
    return code.Call(builtin::string, value);
}

Value SavedItemLine(const GameCode& code, const Value& id, const char* what) {
    return "Saved item " + Text(code, id) + Value(what);
}

/// The saved side, when it is a whole number from 1 to 64.
bool IsSide(const GameCode& code, const Value& side) {
    return IsWholeNumber(code, side) && side >= 1 && side <= kLargestSide;
}

/// The grid of the saved size; 11 x 4 when none is saved or the saved one is no size.
void MakeGrid(GameCode& code) {
    const Value width =
        code.Script(scr_data_read, "inventory", "width", kPlayerInventoryWidth, kGameStateSlot);
    const Value height =
        code.Script(scr_data_read, "inventory", "height", kPlayerInventoryHeight, kGameStateSlot);
    const bool valid = IsSide(code, width) && IsSide(code, height);
    if (!valid)
        Warn(code,
             "Saved inventory size " + Text(code, width) + " x " + Text(code, height) + " invalid; 11 x 4");
    code.Script(scr_inventory_destroy, code.Global(var::player_inventory));
    code.Global(var::player_inventory) =
        code.Script(scr_inventory_create, valid ? width : Value(kPlayerInventoryWidth),
                    valid ? height : Value(kPlayerInventoryHeight));
}

/// A saved part ("items" or "equipment") decoded: the decoded map, which the caller destroys, and
/// its list of entries. No map when none is saved; when the text is no JSON array, none with a
/// warning, and the rest of the game state loads as usual.
struct DecodedPart {
    Value map{-1};
    Value entries{-1};
};

DecodedPart Decode(const GameCode& code, const char* part) {
    const Value text = code.Script(scr_data_read, "inventory", part, Value(), kGameStateSlot);
    if (code.Call(builtin::is_undefined, text)) return {};
    const Value map = code.Call(builtin::is_string, text) ? code.Call(builtin::json_decode, text) : Value(-1);
    if (map != -1 && code.Call(builtin::ds_map_is_list, map, "default"))
        return {map, code.Call(builtin::ds_map_find_value, map, "default")};
    if (map != -1) code.Call(builtin::ds_map_destroy, map);
    Warn(code, Value("Saved inventory unreadable"));
    return {};
}

int32_t EntryCount(const GameCode& code, const DecodedPart& part) {
    return part.map == -1 ? 0 : code.Call(builtin::ds_list_size, part.entries).int32();
}

/// A decoded item is a map with its id under the text key 8; a bare number of the saved text may
/// name any map of the running game and is none.
bool IsSavedItem(const GameCode& code, const Value& entry) {
    return code.Call(builtin::is_real, entry) && code.Call(builtin::ds_exists, entry, kDsTypeMap) &&
           code.Call(builtin::ds_map_exists, entry, "8");
}

/// The records of the ids one load has looked up: a saved inventory names few kinds many times,
/// and each search walks the whole item database.
class RecordCache {
  public:
    explicit RecordCache(GameCode& code) : m_code(code) {}

    /// The record of `id` (a number), undefined when none has it.
    Value Find(const Value& id) {
        const auto found = m_records.find(id.real());
        if (found != m_records.end()) return found->second;
        const Value record = m_code.Script(scr_item_find_id, id);
        m_records.emplace(id.real(), record);
        return record;
    }

  private:
    GameCode& m_code;
    std::unordered_map<double, Value> m_records;
};

class ItemRestore {
  public:
    ItemRestore(GameCode& code, RecordCache& records, const Value& saved)
        : m_code(code), m_records(records), m_saved(saved) {}

    /// A new item map made from the saved one; -1, with a warning, for one whose id names no
    /// record (its key 0 would be a stale map number naming any other map).
    Value Run() {
        const bool map = IsSavedItem(m_code, m_saved);
        m_id = map ? m_code.Call(builtin::ds_map_find_value, m_saved, "8") : m_saved;
        if (!map || !m_code.Call(builtin::is_real, m_id) ||
            m_code.Call(builtin::is_undefined, m_records.Find(m_id))) {
            Warn(m_code, SavedItemLine(m_code, m_id, " has no record; dropped"));
            return Value(-1);
        }
        m_item = m_code.Script(scr_map_copy, m_saved);
        // The decoded runes list belongs to the decoded text; the item gets a list of its own.
        m_code.Call(builtin::ds_map_delete, m_item, "2");
        m_code.Script(scr_map_covert_string_keys_to_int, m_item);
        m_code.Call(builtin::ds_map_replace_list, m_item, item_key::kRunes,
                    m_code.Call(builtin::ds_list_create));
        m_code.Script(scr_item_load_item_id, m_item);
        TrustAmount();
        TrustDrawnPosition();
        CopyRunes();
        return m_item;
    }

    Value Id() const { return m_id; }

  private:
    Value Key(double key) const { return m_code.Call(builtin::ds_map_find_value, m_item, key); }

    void TrustAmount() {
        const Value amount = Key(item_key::kAmount);
        if (IsWholeNumber(m_code, amount) && amount >= 1) return;
        Warn(m_code, SavedItemLine(m_code, m_id, " amount ") + Text(m_code, amount) + " invalid; 1");
        m_code.Call(builtin::ds_map_set, m_item, item_key::kAmount, 1);
    }

    /// A drawn position that is no finite number is forgotten: the icon starts at its target.
    void TrustDrawnPosition() {
        for (const double key : {item_key::kDrawnX, item_key::kDrawnY}) {
            const Value position = Key(key);
            if (m_code.Call(builtin::is_undefined, position)) continue;
            if (!m_code.Call(builtin::is_real, position) || !std::isfinite(position.real()))
                m_code.Call(builtin::ds_map_delete, m_item, key);
        }
    }

    /// The saved rune ids that name a rune, as many as the item has rune slots.
    void CopyRunes() {
        if (!m_code.Call(builtin::ds_map_is_list, m_saved, "2")) return;
        const Value saved = m_code.Call(builtin::ds_map_find_value, m_saved, "2");
        const Value runes = Key(item_key::kRunes);
        const Value slots = m_code.Script(scr_item_get_runeslots, m_item);
        const int32_t count = m_code.Call(builtin::ds_list_size, saved).int32();
        for (int32_t i = 0; i < count; ++i) {
            const Value rune = m_code.Call(builtin::ds_list_find_value, saved, i);
            if (IsRune(rune) && m_code.Call(builtin::ds_list_size, runes) < slots) {
                m_code.Call(builtin::ds_list_add, runes, rune);
            } else {
                Warn(m_code, SavedItemLine(m_code, m_id, " rune ") + Text(m_code, rune) + " dropped");
            }
        }
    }

    bool IsRune(const Value& id) const {
        if (!m_code.Call(builtin::is_real, id)) return false;
        const Value record = m_records.Find(id);
        return !m_code.Call(builtin::is_undefined, record) &&
               m_code.Script(scr_ds_map_get, record, item_property::kKind, -1) == item_kind::kRune;
    }

    GameCode& m_code;
    RecordCache& m_records;
    Value m_saved;
    Value m_id;
    Value m_item{-1};
};

Value PlayerInventory(GameCode& code) {
    return code.Global(var::player_inventory);
}

/// Into the first free region (or onto an equal stack); dropped with a warning when there is no room.
void PlaceAnew(GameCode& code, const Value& item, const Value& id) {
    if (code.Script(scr_inventory_item_add, PlayerInventory(code), item)) return;
    Warn(code, SavedItemLine(code, id, " does not fit; dropped"));
    code.Script(scr_item_destroy, item);
}

/// At its saved cell; where that is outside the grid or taken, placed anew with a warning.
void PlaceAtCell(GameCode& code, const Value& item, const Value& id) {
    const Value x = code.Call(builtin::ds_map_find_value, item, item_key::kColumn);
    const Value y = code.Call(builtin::ds_map_find_value, item, item_key::kRow);
    if (IsWholeNumber(code, x) && IsWholeNumber(code, y) &&
        code.Script(scr_inventory_region_inside, PlayerInventory(code), x, y,
                    code.Script(scr_item_get_width, item), code.Script(scr_item_get_height, item)) &&
        code.Script(scr_inventory_item_insert, PlayerInventory(code), x, y, item))
        return;
    Warn(code, SavedItemLine(code, id, " has no free saved cell; placed anew"));
    PlaceAnew(code, item, id);
}

void RestoreGrid(GameCode& code, RecordCache& records) {
    const DecodedPart part = Decode(code, "items");
    const int32_t count = EntryCount(code, part);
    for (int32_t i = 0; i < count; ++i) {
        ItemRestore restore(code, records, code.Call(builtin::ds_list_find_value, part.entries, i));
        const Value item = restore.Run();
        if (item != -1) PlaceAtCell(code, item, restore.Id());
    }
    if (part.map != -1) code.Call(builtin::ds_map_destroy, part.map);
}

/// Each saved entry at its index; an item that does not belong there goes into the grid.
void RestoreEquipment(GameCode& code, RecordCache& records) {
    const DecodedPart part = Decode(code, "equipment");
    const Value equipment = code.Global(var::player_equipment);
    const int32_t count =
        std::min(EntryCount(code, part), code.Call(builtin::ds_list_size, equipment).int32());
    for (int32_t i = 0; i < count; ++i) {
        const Value saved = code.Call(builtin::ds_list_find_value, part.entries, i);
        if (saved == -1) continue;
        ItemRestore restore(code, records, saved);
        const Value item = restore.Run();
        if (item == -1) continue;
        if (code.Script(scr_item_get_type, item) == EntryKind(i)) {
            code.Call(builtin::ds_list_set, equipment, i, item);
        } else {
            Warn(code,
                 SavedItemLine(code, restore.Id(), " does not belong in equipment entry ") + Text(code, i));
            PlaceAnew(code, item, restore.Id());
        }
    }
    if (part.map != -1) code.Call(builtin::ds_map_destroy, part.map);
}

void RestoreSet(GameCode& code) {
    const Value set = code.Script(scr_data_read, "inventory", "set", kFirstSet, kGameStateSlot);
    if (set == kFirstSet || set == kSecondSet) {
        code.Global(var::player_equipment_set) = set;
        return;
    }
    Warn(code, "Saved loadout " + Text(code, set) + " invalid; loadout 1");
    code.Global(var::player_equipment_set) = kFirstSet;
}

/// The items the open windows hold go with the inventory they are replaced with.
void DestroyHeldItems(GameCode& code) {
    code.With(obj::obj_inventory_window, [&] {
        code.Script(scr_item_destroy, code.Self(var::hold_item));
        code.Self(var::hold_item) = -1;
    });
}

} // namespace

void InventorySavedForm_Read(GameCode& code) {
    const Value equipment = code.Global(var::player_equipment);
    if (!code.Call(builtin::is_array, code.Global(var::player_inventory)) ||
        !code.Call(builtin::is_real, equipment) || !code.Call(builtin::ds_exists, equipment, kDsTypeList))
        return;
    DestroyHeldItems(code);
    code.Script(scr_player_inventory_clear);
    MakeGrid(code);
    RecordCache records(code);
    RestoreGrid(code, records);
    RestoreEquipment(code, records);
    RestoreSet(code);
}

} // namespace vornak::game
