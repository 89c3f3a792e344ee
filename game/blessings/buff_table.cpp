#include "game/blessings/buff_table.h"

#include <array>
#include <utility>
#include <vector>

#include "game/blessings/blessing_keys.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The buff definitions, built once with the item database and read only afterwards; a running
// buff names its definition by id.
namespace vornak::game {
namespace {

constexpr int32_t kIconSheet = spr::spr_1683;
/// Every weapon buff lasts as long.
constexpr double kWeaponBuffSeconds = 45;

struct BuffRow {
    int64_t id;
    bool exclusive;
    double iconFrame;
    double duration;
    std::vector<std::pair<int64_t, double>> effects;
};

BuffRow WeaponBuff(int64_t id, double iconFrame, std::pair<int64_t, double> effect) {
    return {id, true, iconFrame, kWeaponBuffSeconds, {effect}};
}

// In the order the table is built. Effect codes: 6 melee damage, 8 melee speed, 9 fire rate,
// 10/11/12 health/stamina/sanity regeneration, 13-17 damage shares by type, 21/22 health and
// stamina maxima, 28 sanity resistance, 33 unlimited stamina, 34/35 health/sanity on kill.
const std::array<BuffRow, 26>& BuffRows() {
    static const std::array<BuffRow, 26> rows{{
        WeaponBuff(0, 0, {13, 0.2}),
        WeaponBuff(1, 1, {14, 0.2}),
        WeaponBuff(2, 2, {15, 0.2}),
        WeaponBuff(3, 3, {17, 0.2}),
        WeaponBuff(4, 4, {16, 0.2}),
        WeaponBuff(6, 5, {35, 0.04}),
        WeaponBuff(7, 6, {34, 0.04}),
        {27, false, 17, 10, {{9, 1.0}}},
        {28, false, 7, 30, {{8, 0.2}, {12, -1}}},
        {29, false, 14, 10, {{10, 2}}},
        {34, false, 9, 10, {{12, 0.8}, {28, 0.55}}},
        {30, false, 14, 30, {{10, 1}}},
        {31, false, 8, 30, {{10, 3}, {12, 3}}},
        {32, false, 15, 30, {{10, -1}, {11, 0.5}, {22, 40}}},
        {35, false, 10, 30, {{12, -1}, {10, 0.5}, {6, 0.25}, {21, 40}}},
        {36, false, 12, 30, {{22, -15}, {28, 0.9}, {12, 2.5}}},
        {33, false, 13, 5, {{8, 0.2}, {6, 0.5}, {12, -100}}},
        {37, false, 15, 15, {{33, 1}}},
        {39, false, 14, 60, {{21, 30}}},
        {40, false, 14, 60, {{21, 50}}},
        {41, false, 15, 60, {{22, 30}}},
        {42, false, 15, 60, {{22, 50}}},
        {43, false, 9, 10, {{33, 1}, {8, 0.55}}},
        {45, false, 14, 30, {{21, -30}}},
        {46, false, 15, 30, {{22, -50}}},
        {44, false, 9, 10, {{11, -0.8}, {8, -0.3}}},
    }};
    return rows;
}

void SetCode(const GameCode& code, const Value& definition, int64_t key, double value) {
    code.Call(builtin::ds_map_set, definition, Value::Int64(key), value);
}

} // namespace

void BuffTable_Free(const GameCode& code) {
    const Value buffs = code.Global(var::buffs);
    // Nothing to free before the table is first made.
    const uint32_t kind = buffs.kind();
    if (kind == KIND_UNDEFINED || kind == KIND_UNSET || !code.Call(builtin::ds_exists, buffs, kDsTypeMap))
        return;
    const Value count = code.Call(builtin::ds_map_size, buffs);
    Value key = code.Call(builtin::ds_map_find_first, buffs);
    for (int32_t i = 0; Value(i) < count; ++i) {
        code.Call(builtin::ds_map_destroy, code.Call(builtin::ds_map_find_value, buffs, key));
        key = code.Call(builtin::ds_map_find_next, buffs, key);
    }
    code.Call(builtin::ds_map_destroy, buffs);
}

// buffs = ds_map_create(); buffs[? id] = a definition map, for each buff in build order. A table
// made before (a rebuilt inventory handler) is freed first, so the definitions never pile up.
RValue& scr_buffs_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_buffs_create", self, other, argc, args);
    code.Line(1);
    BuffTable_Free(code);
    const Value buffs = code.Call(builtin::ds_map_create);
    code.Global(var::buffs) = buffs;
    code.Line(2);
    for (const BuffRow& row : BuffRows()) {
        const Value definition = code.Call(builtin::ds_map_create);
        if (row.exclusive) SetCode(code, definition, buff_property::kExclusive, 1);
        SetCode(code, definition, buff_property::kIconSprite, kIconSheet);
        SetCode(code, definition, buff_property::kIconFrame, row.iconFrame);
        SetCode(code, definition, buff_property::kDuration, row.duration);
        for (const auto& [effect, value] : row.effects)
            SetCode(code, definition, effect, value);
        code.Call(builtin::ds_map_set, buffs, Value::Int64(row.id), definition);
    }
    return result;
}

// scr_ds_map_get(scr_ds_map_get(buffs, buff[0], -1), code, default)
RValue& scr_buff_get_property(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_buff_get_property", self, other, argc, args);
    code.Line(1);
    const Value definition = code.Script(scr_ds_map_get, code.Global(var::buffs), code.Argument(0).at(0), -1);
    code.Line(2);
    return code.Return(result, code.Script(scr_ds_map_get, definition, code.Argument(1), code.Argument(2)));
}

} // namespace vornak::game
