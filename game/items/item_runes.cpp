#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"

// Runes socketed into an item: their ids stand in the item's runes list, in the order attached.
namespace vornak::game {

// scr_item_get_used_runeslots(item): the length of the runes list; 0 without one
RValue& scr_item_get_used_runeslots(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_item_get_used_runeslots", self, other, argc, args);
    code.Line(1);
    const Value runes = code.Script(scr_ds_map_get, code.Argument(0), item_key::kRunes, -1);
    if (!code.Call(builtin::ds_exists, runes, kDsTypeList)) return code.Return(result, 0);
    code.Line(2);
    return code.Return(result, code.Call(builtin::ds_list_size, runes));
}

// scr_item_get_empty_runeslots(item): slots minus runes; negative only for an over-full item
RValue& scr_item_get_empty_runeslots(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_item_get_empty_runeslots", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    return code.Return(result, code.Script(scr_item_get_runeslots, item) -
                                   code.Script(scr_item_get_used_runeslots, item));
}

// scr_item_add_rune(item, rune): the rune's id goes into a free slot; the rune item itself is
// left to the caller, which takes one from its stack
RValue& scr_item_add_rune(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_add_rune", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    const Value rune = code.Argument(1);
    if (code.Script(scr_item_get_empty_runeslots, item) <= 0) return code.Return(result, Value::Bool(false));
    code.Line(2);
    if (code.Script(scr_item_get_type, rune) != item_kind::kRune)
        return code.Return(result, Value::Bool(false));
    code.Line(3);
    const Value runes = code.Script(scr_ds_map_get, item, item_key::kRunes, -1);
    code.Line(4);
    code.Call(builtin::ds_list_add, runes, code.Script(scr_item_get_id, rune));
    return code.Return(result, Value::Bool(true));
}

// scr_item_clear_runes(item): the attached runes are gone; none comes back as an item
RValue& scr_item_clear_runes(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_clear_runes", self, other, argc, args);
    code.Line(1);
    const Value runes = code.Script(scr_item_get_property, code.Argument(0), item_key::kRunes, -1);
    code.Line(2);
    code.Call(builtin::ds_list_clear, runes);
    return result;
}

} // namespace vornak::game
