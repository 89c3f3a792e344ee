#include <array>
#include <optional>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What using a consumable does (the player's sprite, the effect and its colour, the amount, the
// buff started) is kept apart from the item records, in one table of quick-use records that the
// handler builds once and frees when it goes. An item names its record by quick-use id.
namespace vornak::game {
namespace {

constexpr int32_t kStoneEffect = spr::spr_1625;
constexpr int32_t kUseEffect = spr::spr_1644;
constexpr int32_t kRecordCount = 20;

// One row of the table: either a tag with an optional amount, or a buff, or neither.
struct QuseRow {
    double hudKind;
    const char* nameKey;
    double userSprite;
    double effectSprite;
    double effectColour;
    std::optional<double> tag;
    std::optional<double> amount;
    std::optional<double> buff;
};

constexpr std::nullopt_t kNone = std::nullopt;

QuseRow Buff(double buff) {
    return {1, "sanity_potion", spr::spr_player_eat, kUseEffect, kSilver, kNone, kNone, buff};
}

const std::array<QuseRow, kRecordCount>& QuseTable() {
    static const std::array<QuseRow, kRecordCount> table{{
        {0, "stone_of_dibrom", spr::spr_player_drink, kStoneEffect, kRed, 8, 40, kNone},
        {1, "sanity_potion", spr::spr_player_drink, kUseEffect, kBlue, 9, 10, kNone},
        Buff(0),
        Buff(1),
        Buff(2),
        Buff(3),
        Buff(4),
        {1, "sanity_potion", spr::spr_player_drink, kUseEffect, kSilver, 10, kNone, kNone},
        Buff(28),
        Buff(29),
        Buff(31),
        Buff(32),
        Buff(33),
        Buff(34),
        Buff(36),
        Buff(35),
        Buff(37),
        {1, "sanity_potion", spr::spr_player_eat, kUseEffect, kSilver, 9, -10, kNone},
        Buff(6),
        Buff(7),
    }};
    return table;
}

// The record of one row: kind and name, then the pairs in the order sprite, effect, colour,
// followed by the tag and amount or by the buff.
Value CreateRecord(const GameCode& code, const QuseRow& row) {
    const auto create = [&](const auto&... tail) {
        return code.Script(scr_quse_item_create, row.hudKind, "General_Items", row.nameKey,
                           quse_key::kUserSprite, row.userSprite, quse_key::kEffectSprite, row.effectSprite,
                           quse_key::kEffectColour, row.effectColour, tail...);
    };
    if (row.tag && row.amount) return create(quse_key::kTag, *row.tag, quse_key::kAmount, *row.amount);
    if (row.tag) return create(quse_key::kTag, *row.tag);
    return create(quse_key::kBuff, *row.buff);
}

// The key/value pairs from argument `first` on, each replacing what the record held.
void ReplacePairs(const GameCode& code, const Value& record, int32_t first) {
    for (int32_t i = first; i < code.ArgumentCount();) {
        const Value key = code.Argument(i);
        ++i;
        const Value value = code.Argument(i);
        code.Call(builtin::ds_map_replace, record, key, value);
        ++i;
    }
}

} // namespace

// event_inherited()
void obj_quse_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quse_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// quse_items_all = ds_list_create(); quse_item_all[id] = scr_quse_item_create(...) for each row
void obj_quse_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quse_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::quse_items_all) = code.Call(builtin::ds_list_create);
    code.Line(2);
    const auto& table = QuseTable();
    for (int32_t id = 0; id < kRecordCount; ++id) {
        code.Self(var::quse_item_all, id) = CreateRecord(code, table[static_cast<size_t>(id)]);
    }
}

// every record, then the list of them
void obj_quse_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quse_handler_Destroy_0", self, other);
    code.Line(1);
    const Value records = code.Self(var::quse_items_all);
    for (int32_t i = 0; i < code.Call(builtin::ds_list_size, records).int32(); ++i) {
        code.Call(builtin::ds_map_destroy, code.Call(builtin::ds_list_find_value, records, i));
    }
    code.Line(2);
    code.Call(builtin::ds_list_destroy, records);
}

// scr_quse_item_create(hud_kind, name_section, name_key, [key, value]...): a new record, kept
// in the calling handler's list so its Destroy frees it
RValue& scr_quse_item_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_quse_item_create", self, other, argc, args);
    code.Line(1);
    const Value record = code.Call(builtin::ds_map_create);
    code.Line(2);
    code.Call(builtin::ds_map_add, record, quse_key::kHudKind, code.Argument(0));
    code.Call(builtin::ds_map_add, record, quse_key::kNameSection, code.Argument(1));
    code.Call(builtin::ds_map_add, record, quse_key::kNameKey, code.Argument(2));
    code.Line(3);
    ReplacePairs(code, record, 3);
    code.Line(4);
    code.Call(builtin::ds_list_add, code.Self(var::quse_items_all), record);
    return code.Return(result, record);
}

// scr_quse_item_add(record, [key, value]...)
RValue& scr_quse_item_add(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_quse_item_add", self, other, argc, args);
    code.Line(1);
    ReplacePairs(code, code.Argument(0), 1);
    return result;
}

// scr_quse_item_get(quse_id): the record of that id from the handler.
// Differs from the script: an id outside the table answers undefined, so the readers take their
// defaults instead of reading past the array.
RValue& scr_quse_item_get(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_quse_item_get", self, other, argc, args);
    code.Line(1);
    const Value id = code.Call(builtin::floor, code.Argument(0));
    if (!code.Call(builtin::instance_exists, obj::obj_quse_handler)) return result;
    code.Line(2);
    const Value records = code.On(obj::obj_quse_handler, var::quse_item_all);
    if (id < 0 || !(id < code.Call(builtin::array_length_1d, records))) return code.Return(result, Value());
    code.Line(3);
    return code.Return(result, Element(records, id.int32()));
}

// scr_quse_item_get_key(record, key, default): with (obj_quse_handler) the stored value, or
// the default for a key the record lacks
RValue& scr_quse_item_get_key(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_quse_item_get_key", self, other, argc, args);
    code.Line(1);
    const Value record = code.Argument(0);
    const Value key = code.Argument(1);
    const Value fallback = code.Argument(2);
    bool done = false;
    code.With(obj::obj_quse_handler, [&] {
        if (done) return;
        done = true;
        code.Line(2);
        // A record of no id (undefined) or a key it lacks both answer the default.
        code.Return(result, code.Script(scr_ds_map_get, record, key, fallback));
    });
    return result;
}

} // namespace vornak::game
