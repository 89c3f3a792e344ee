#include <array>
#include <optional>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"

// The effective numbers of an item: its record's properties, with the bonuses and multipliers
// of its attached runes. Pure reads; nothing is cached.
namespace vornak::game {
namespace {

// The six damage types as the sums take them: physical, fire, cold, poison, electricity,
// bleed; each with its base damage code and its rune multiplier code.
struct DamageType {
    double base;
    double multiplier;
};
constexpr std::array<DamageType, 6> kDamageTypes{
    {{28, 34}, {29, 35}, {32, 38}, {30, 36}, {31, 37}, {33, 39}}};

struct RuneSums {
    Value bonus{0};
    Value multiplier{0};
};

// What the item's runes add: each entry of the runes list counts, the same rune twice counts
// twice, and an id that names no record adds nothing. The look-ups and map reads of the loop
// change no list, so the size is read once.
RuneSums SumRunes(const GameCode& code, const Value& item, const Value& bonusCode,
                  const std::optional<Value>& multiplierCode) {
    RuneSums sums;
    const Value runes = code.Script(scr_ds_map_get, item, item_key::kRunes, -1);
    if (!code.Call(builtin::ds_exists, runes, kDsTypeList)) return sums;
    const int32_t count = code.Call(builtin::ds_list_size, runes).int32();
    for (int32_t i = 0; i < count; ++i) {
        const Value rune = code.Script(scr_item_find_id, code.Call(builtin::ds_list_find_value, runes, i));
        sums.bonus += code.Script(scr_ds_map_get, rune, bonusCode, 0);
        if (multiplierCode) sums.multiplier += code.Script(scr_ds_map_get, rune, *multiplierCode, 0);
    }
    return sums;
}

} // namespace

// scr_item_get_stat(item, base, bonus, multiplier, default, [damage]): base x (1 + the runes'
// multipliers) + their bonuses; in damage mode the multipliers add their share of the item's
// whole base damage instead of scaling this type's own
RValue& scr_item_get_stat(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_get_stat", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    const Value baseCode = code.Argument(1);
    const Value bonusCode = code.Argument(2);
    const Value multiplierCode = code.Argument(3);
    const Value fallback = code.Argument(4);
    const bool damage = code.ArgumentCount() > 5 && code.Argument(5);
    const Value record = code.Script(scr_ds_map_get, item, item_key::kRecord, -1);
    if (record == -1) return code.Return(result, fallback);
    code.Line(2);
    const Value value = code.Script(scr_ds_map_get, record, baseCode, fallback);
    code.Line(3);
    const RuneSums runes = SumRunes(code, item, bonusCode, multiplierCode);
    const Value factor = 1 + runes.multiplier;
    if (!damage) return code.Return(result, value * factor + runes.bonus);
    code.Line(4);
    return code.Return(result,
                       value + (factor - 1) * code.Script(scr_item_get_base_damage, item) + runes.bonus);
}

// scr_item_get_stat_no_multiplier(item, base, bonus, default): base + the runes' bonuses
RValue& scr_item_get_stat_no_multiplier(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                        RValue** args) {
    GameCode code("wzl_Script_scr_item_get_stat_no_multiplier", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    const Value fallback = code.Argument(3);
    const Value record = code.Script(scr_ds_map_get, item, item_key::kRecord, -1);
    if (record == -1) return code.Return(result, fallback);
    code.Line(2);
    const Value value = code.Script(scr_ds_map_get, record, code.Argument(1), fallback);
    return code.Return(result, value + SumRunes(code, item, code.Argument(2), std::nullopt).bonus);
}

// scr_item_stat_exists(item, base, bonus): whether the record sets the stat (0 included) or a
// rune gives a bonus to it that is not 0
RValue& scr_item_stat_exists(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_item_stat_exists", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    const Value record = code.Script(scr_ds_map_get, item, item_key::kRecord, -1);
    if (record == -1) return code.Return(result, Value::Bool(false));
    code.Line(2);
    const Value own = code.Script(scr_ds_map_get, record, code.Argument(1), Value());
    if (!code.Call(builtin::is_undefined, own)) return code.Return(result, Value::Bool(true));
    code.Line(3);
    const Value runes = code.Script(scr_ds_map_get, item, item_key::kRunes, -1);
    if (code.Call(builtin::ds_exists, runes, kDsTypeList)) {
        for (int32_t i = 0; i < code.Call(builtin::ds_list_size, runes).int32(); ++i) {
            const Value rune =
                code.Script(scr_item_find_id, code.Call(builtin::ds_list_find_value, runes, i));
            if (code.Script(scr_ds_map_get, rune, code.Argument(2), 0) != 0)
                return code.Return(result, Value::Bool(true));
        }
    }
    code.Line(4);
    return code.Return(result, Value::Bool(false));
}

// scr_item_get_base_damage(item): the record's six base damages summed; runes do not count
RValue& scr_item_get_base_damage(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_item_get_base_damage", self, other, argc, args);
    code.Line(1);
    const Value record = code.Script(scr_item_get_base_item, code.Argument(0));
    Value sum = 0;
    for (const DamageType& type : kDamageTypes) {
        sum += code.Script(scr_ds_map_get, record, type.base, 0);
    }
    return code.Return(result, sum);
}

// scr_item_get_stat_damage(item, base, bonus, multiplier, default): one type's damage with the
// runes' share of the whole base damage; an item of no record still gets the runes' bonuses
RValue& scr_item_get_stat_damage(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_item_get_stat_damage", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    const Value fallback = code.Argument(4);
    const Value record = code.Script(scr_item_get_base_item, item);
    const Value baseDamage = code.Script(scr_item_get_base_damage, item);
    if (record == -1) return code.Return(result, fallback);
    code.Line(2);
    const Value value = code.Script(scr_ds_map_get, record, code.Argument(1), fallback);
    code.Line(3);
    const RuneSums runes = SumRunes(code, item, code.Argument(2), code.Argument(3));
    return code.Return(result, value + baseDamage * runes.multiplier + runes.bonus);
}

// scr_item_get_total_damage(item): every type's damage in damage mode, summed
RValue& scr_item_get_total_damage(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_item_get_total_damage", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    Value sum = 0;
    for (const DamageType& type : kDamageTypes) {
        sum +=
            code.Script(scr_item_get_stat, item, type.base, type.base, type.multiplier, 0, Value::Bool(true));
    }
    return code.Return(result, sum);
}

} // namespace vornak::game
