#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/items/item_keys.h"
#include "game/items/item_record_index.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// An owned item: a map keyed by small numbers that points at its record of the item database
// and carries what differs between two items of one kind (amount, runes, cell, drawn position).
namespace vornak::game {

// scr_item_get_property(map, key, default): a plain keyed read with a fallback
RValue& scr_item_get_property(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_item_get_property", self, other, argc, args);
    code.Line(1);
    return code.Return(result,
                       code.Script(scr_ds_map_get, code.Argument(0), code.Argument(1), code.Argument(2)));
}

// scr_item_get_subproperty(item, key, subkey, default): subkey of the map found under key;
// a missing first entry reads as noone, which is never a map, so the default comes back
RValue& scr_item_get_subproperty(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_item_get_subproperty", self, other, argc, args);
    code.Line(1);
    const Value inner = code.Script(scr_ds_map_get, code.Argument(0), code.Argument(1), kNoone);
    code.Line(2);
    return code.Return(result, code.Script(scr_ds_map_get, inner, code.Argument(2), code.Argument(3)));
}

// The one-value readers: a key of the item itself, or a property of its record, with the
// default an item of no record answers.
#define VORNAK_ITEM_KEY_READER(name, key, fallback)                                                          \
    RValue& name(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {           \
        GameCode code("wzl_Script_" #name, self, other, argc, args);                                         \
        code.Line(1);                                                                                        \
        return code.Return(result, code.Script(scr_item_get_property, code.Argument(0), key, fallback));     \
    }
#define VORNAK_ITEM_RECORD_READER(name, property, fallback)                                                  \
    RValue& name(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {           \
        GameCode code("wzl_Script_" #name, self, other, argc, args);                                         \
        code.Line(1);                                                                                        \
        return code.Return(result, code.Script(scr_item_get_subproperty, code.Argument(0),                   \
                                               item_key::kRecord, property, fallback));                      \
    }

VORNAK_ITEM_KEY_READER(scr_item_get_base_item, item_key::kRecord, Value())
VORNAK_ITEM_KEY_READER(scr_item_get_amount, item_key::kAmount, 0)
VORNAK_ITEM_RECORD_READER(scr_item_get_id, item_property::kId, Value())
VORNAK_ITEM_RECORD_READER(scr_item_get_name, item_property::kName, "")
VORNAK_ITEM_RECORD_READER(scr_item_get_text, item_property::kText, "")
VORNAK_ITEM_RECORD_READER(scr_item_get_type, item_property::kKind, 1)
VORNAK_ITEM_RECORD_READER(scr_item_get_width, item_property::kWidth, 1)
VORNAK_ITEM_RECORD_READER(scr_item_get_height, item_property::kHeight, 1)
VORNAK_ITEM_RECORD_READER(scr_item_get_icon, item_property::kIcon, spr::spr_default_icon)
VORNAK_ITEM_RECORD_READER(scr_item_get_icon_subimage, item_property::kIconSubimage, 0)
VORNAK_ITEM_RECORD_READER(scr_item_get_quse_id, item_property::kQuickUseId, -1)
VORNAK_ITEM_RECORD_READER(scr_item_get_runeslots, item_property::kRuneSlots, 0)

#undef VORNAK_ITEM_KEY_READER
#undef VORNAK_ITEM_RECORD_READER

// scr_item_create(record, [amount]): a new item of the record, in no cell, with no runes
RValue& scr_item_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_create", self, other, argc, args);
    code.Line(1);
    const Value amount = code.ArgumentCount() > 1 ? code.Argument(1) : Value(1.0);
    code.Line(2);
    const Value item = code.Call(builtin::ds_map_create);
    code.Line(3);
    const Value record = code.Argument(0);
    const Value id = code.Script(scr_ds_map_get, record, item_property::kId, -1);
    code.Line(4);
    code.Call(builtin::ds_map_set, item, item_key::kRecord, record);
    code.Call(builtin::ds_map_set, item, item_key::kAmount, amount);
    code.Call(builtin::ds_map_add_list, item, item_key::kRunes, code.Call(builtin::ds_list_create));
    code.Call(builtin::ds_map_set, item, item_key::kColumn, -1);
    code.Call(builtin::ds_map_set, item, item_key::kRow, -1);
    code.Call(builtin::ds_map_set, item, item_key::kId, id);
    code.Line(5);
    return code.Return(result, item);
}

// scr_item_destroy(item): the map and its nested runes list, when the map still exists
RValue& scr_item_destroy(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_destroy", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    if (code.Call(builtin::ds_exists, item, kDsTypeMap)) {
        code.Line(2);
        code.Call(builtin::ds_map_destroy, item);
    }
    return result;
}

namespace {

// Whether the value is a list that holds numbers only: the runes of a loaded item must be ids.
bool IsListOfNumbers(const GameCode& code, const Value& list) {
    if (!code.Call(builtin::is_real, list) || !code.Call(builtin::ds_exists, list, kDsTypeList)) return false;
    const int32_t size = code.Call(builtin::ds_list_size, list).int32();
    for (int32_t i = 0; i < size; ++i) {
        if (!code.Call(builtin::is_real, code.Call(builtin::ds_list_find_value, list, i))) return false;
    }
    return true;
}

} // namespace

// scr_item_find_id(id): the first record of that id
RValue& scr_item_find_id(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_find_id", self, other, argc, args);
    code.Line(1);
    return code.Return(result, ItemRecords_IdIndex().FindById(code, code.Argument(0)));
}

// scr_item_find_name(name): the first record of that display name
RValue& scr_item_find_name(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_find_name", self, other, argc, args);
    code.Line(1);
    const Value records = code.Global(var::base_items);
    const int32_t count = code.Call(builtin::ds_list_size, records).int32();
    return code.Return(
        result, ItemRecords_Walk(code, records, count, item_property::kName, Value(-1), code.Argument(0)));
}

// scr_item_load_item_id(item): after a load, key 0 is a stale map index; the id under key 8
// names the current record. A saved file is outside input, so an id or a runes list that is
// not made of numbers is not trusted: the id is not looked up, the runes become an empty list.
RValue& scr_item_load_item_id(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_item_load_item_id", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    const Value runes = code.Script(scr_ds_map_get, item, item_key::kRunes, -1);
    if (code.Call(builtin::ds_exists, item, kDsTypeMap) && !IsListOfNumbers(code, runes)) {
        code.Line(2);
        code.Call(builtin::show_debug_message,
                  "scr_item_load_item_id: runes that are not a list of ids dropped");
        code.Call(builtin::ds_map_delete, item, item_key::kRunes);
        code.Call(builtin::ds_map_add_list, item, item_key::kRunes, code.Call(builtin::ds_list_create));
    }
    code.Line(3);
    const Value id = code.Script(scr_ds_map_get, item, item_key::kId, -1);
    if (!code.Call(builtin::is_real, id)) return result;
    code.Line(4);
    const Value record = code.Script(scr_item_find_id, id);
    if (!code.Call(builtin::is_undefined, record)) {
        code.Line(5);
        code.Call(builtin::ds_map_set, item, item_key::kRecord, record);
    }
    return result;
}

// scr_item_move_to_point(item, x, y, [factor]): eases the drawn position a share of the way
// towards the target once per drawn frame; an item never moved starts at the target
RValue& scr_item_move_to_point(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_item_move_to_point", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    if (item == -1) return result;
    code.Line(2);
    const Value factor = code.ArgumentCount() > 3 ? code.Argument(3) : Value(0.2);
    const Value x = code.Argument(1);
    const Value y = code.Argument(2);
    const Value drawnX = code.Script(scr_item_get_property, item, item_key::kDrawnX, x);
    const Value drawnY = code.Script(scr_item_get_property, item, item_key::kDrawnY, y);
    code.Line(3);
    code.Call(builtin::ds_map_set, item, item_key::kDrawnX, code.Call(builtin::lerp, drawnX, x, factor));
    code.Call(builtin::ds_map_set, item, item_key::kDrawnY, code.Call(builtin::lerp, drawnY, y, factor));
    return result;
}

} // namespace vornak::game
