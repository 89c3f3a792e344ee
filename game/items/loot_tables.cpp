#include <array>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/items/loot_tables.h"
#include "game/registry/game_functions.h"

// Weighted loot tables: arrays of [record or -1, weight, nested table or -1] entries, grown in
// place so that a table nested before more entries were added sees them too.
namespace vornak::game {
namespace {

enum LootEntrySlot : int32_t { kEntryItem = 0, kEntryWeight = 1, kEntryTable = 2 };

/// Differs from the script: a pick gives up this many tables deep and yields nothing. A table is
/// never meant to contain itself; one that does (directly or further down) would roll forever.
constexpr int32_t kMaxNesting = 16;

void AddEntry(const GameCode& code, const Value& table, const Value& item, const Value& weight,
              const Value& nested) {
    code.Script(scr_array_add, table, code.Script(scr_array_create, item, weight, nested));
}

Value Weight(const Value& table, int32_t i) {
    return Element(Element(table, i), kEntryWeight);
}

Value Pick(const GameCode& code, const Value& table, int32_t depth) {
    if (depth > kMaxNesting) return Value(-1);
    const int32_t count = code.Call(builtin::array_length_1d, table).int32();
    Value total(0);
    for (int32_t i = 0; i < count; ++i)
        total += Weight(table, i);
    const Value roll = code.Call(builtin::random, total);
    Value running(0);
    for (int32_t i = 0; i < count; ++i) {
        running += Weight(table, i);
        if (running >= roll) {
            const Value entry = Element(table, i);
            const Value item = Element(entry, kEntryItem);
            if (item != -1) return item;
            const Value nested = Element(entry, kEntryTable);
            if (nested != -1) return Pick(code, nested, depth + 1);
            return Value(-1);
        }
    }
    return Value(-1);
}

struct LootRow {
    int32_t id;
    double weight;
};

constexpr double kGradeOne = 100;
constexpr double kGradeTwo = 30;
constexpr double kGradeThree = 10;

// The runes, added before the generic table nests this one.
constexpr std::array<LootRow, 18> kRuneRows{{
    {19, kGradeOne},
    {20, kGradeTwo},
    {21, kGradeThree},
    {22, kGradeOne},
    {23, kGradeTwo},
    {24, kGradeThree},
    {25, kGradeOne},
    {26, kGradeTwo},
    {27, kGradeThree},
    {31, kGradeOne},
    {32, kGradeTwo},
    {33, kGradeThree},
    {28, kGradeOne},
    {29, kGradeTwo},
    {30, kGradeThree},
    {34, kGradeOne},
    {35, kGradeTwo},
    {36, kGradeThree},
}};

// Consumables and weapons, added after the nesting.
constexpr std::array<LootRow, 17> kLaterRows{{
    {40, 100},
    {44, 100},
    {47, 100},
    {45, 100},
    {46, 100},
    {49, 20},
    {50, 20},
    {2, 5},
    {3, 5},
    {5, 25},
    {6, 25},
    {7, 25},
    {0, 5},
    {4, 5},
    {37, 5},
    {38, 5},
    {39, 5},
}};

constexpr double kGenericWeight = 100;

template <size_t N>
void AddRows(const GameCode& code, const Value& table, const std::array<LootRow, N>& rows) {
    for (const LootRow& row : rows)
        code.Script(scr_loot_table_add_item, table, code.Script(scr_item_find_id, row.id), row.weight);
}

} // namespace

// scr_loot_table_create(): a new table with no entries
RValue& scr_loot_table_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_loot_table_create", self, other, argc, args);
    code.Line(1);
    return code.Return(result, code.Call(builtin::array_create, 0));
}

// scr_loot_table_add_item(table, record, weight)
RValue& scr_loot_table_add_item(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_loot_table_add_item", self, other, argc, args);
    code.Line(1);
    AddEntry(code, code.Argument(0), code.Argument(1), code.Argument(2), -1);
    return result;
}

// scr_loot_table_add_empty(table, weight): a share that yields nothing
RValue& scr_loot_table_add_empty(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_loot_table_add_empty", self, other, argc, args);
    code.Line(1);
    AddEntry(code, code.Argument(0), -1, code.Argument(1), -1);
    return result;
}

// scr_loot_table_add_loot_table(table, nested, weight): a share rolled again on the nested table
RValue& scr_loot_table_add_loot_table(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                      RValue** args) {
    GameCode code("wzl_Script_scr_loot_table_add_loot_table", self, other, argc, args);
    code.Line(1);
    AddEntry(code, code.Argument(0), -1, code.Argument(2), code.Argument(1));
    return result;
}

// scr_loot_table_get_item(table): the record of one weighted roll, or -1 for nothing
RValue& scr_loot_table_get_item(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_loot_table_get_item", self, other, argc, args);
    code.Line(1);
    return code.Return(result, Pick(code, code.Argument(0), 1));
}

void LootTables_Build(const GameCode& code) {
    const Value runes = code.Script(scr_loot_table_create);
    code.Global(var::loot_table_all_runes) = runes;
    AddRows(code, runes, kRuneRows);
    const Value generic = code.Script(scr_loot_table_create);
    code.Global(var::loot_table_generic_test) = generic;
    code.Script(scr_loot_table_add_loot_table, generic, runes, kGenericWeight);
    AddRows(code, runes, kLaterRows);
}

} // namespace vornak::game
