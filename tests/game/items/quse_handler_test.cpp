/*
 * Checks the item records that obj_quse_handler holds, each a ds_map from numeric keys to values.
 * Readers fetch a record by id with scr_quse_item_get and one of its values with
 * scr_quse_item_get_key, which takes a default for absent keys. The handler owns the maps and the
 * list of them, so destroying it ends both. The expected contents are in kTable, where a row's
 * position is the record's id.
 */
#include <array>
#include <optional>
#include <string>

#include "engine/world/instances/instance_queries.h"
#include "tests/game/items/items_test.h"

namespace vornak::game::testing {
namespace {

constexpr int kRecords = 20;

class QuseHandlerTest : public ItemsTest {
  protected:
    static Value Get(const Value& id) { return Script(scr_quse_item_get, id); }
    static Value KeyOf(const Value& record, double key, const Value& fallback) {
        return Script(scr_quse_item_get_key, record, key, fallback);
    }
    static CInstance* Handler() { return Instance_Find(nullptr, nullptr, obj::obj_quse_handler, 0); }
};

// The table as the player's item use and the HUD read it: kind, tag, amount, user sprite,
// effect sprite, colour, name key and buff; absent keys are nullopt.
struct Row {
    double kind;
    std::optional<double> tag, amount;
    double user, effect, colour;
    const char* name;
    std::optional<double> buff;
};
// The short name keeps the columns of the table readable.
constexpr std::nullopt_t no = std::nullopt;
const std::array<Row, kRecords> kTable{{
    {0, 8, 40, 1224, 1625, 255, "stone_of_dibrom", no},
    {1, 9, 10, 1224, 1644, 16711680, "sanity_potion", no},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 0},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 1},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 2},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 3},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 4},
    {1, 10, no, 1224, 1644, 12632256, "sanity_potion", no},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 28},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 29},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 31},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 32},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 33},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 34},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 36},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 35},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 37},
    {1, 9, -10, 1223, 1644, 12632256, "sanity_potion", no},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 6},
    {1, no, no, 1223, 1644, 12632256, "sanity_potion", 7},
}};

TEST_F(QuseHandlerTest, TheBootMakesOneHandlerHoldingTheTwentyRecords) {
    ASSERT_EQ(InstanceCount(obj::obj_quse_handler), 1);
    // A text serves as the default because the optional values are numbers: a missing key then
    // cannot be mistaken for a stored 0 or -10.
    const Value absent = Value("absent");
    // Turns an absent column into that same marker, so one comparison covers both present and
    // absent keys.
    const auto expect = [&](const std::optional<double>& value) { return value ? Value(*value) : absent; };
    for (int id = 0; id < kRecords; ++id) {
        const Row& row = kTable[static_cast<size_t>(id)];
        const Value record = Get(id);
        EXPECT_EQ(KeyOf(record, 2, absent).real(), row.kind) << id;
        EXPECT_EQ(KeyOf(record, 3, absent), expect(row.tag)) << id;
        EXPECT_EQ(KeyOf(record, 4, absent), expect(row.amount)) << id;
        EXPECT_EQ(KeyOf(record, 5, absent).real(), row.user) << id;
        EXPECT_EQ(KeyOf(record, 6, absent).real(), row.effect) << id;
        EXPECT_EQ(KeyOf(record, 7, absent).real(), row.colour) << id;
        EXPECT_EQ(KeyOf(record, 11, absent).text(), "General_Items") << id;
        EXPECT_EQ(KeyOf(record, 12, absent).text(), row.name) << id;
        EXPECT_EQ(KeyOf(record, 13, absent), expect(row.buff)) << id;
        // Six keys are in every record: 2, 5, 6, 7, 11 and 12. Keys 3, 4 and 13 are counted only
        // where the row has them, so record 0 must hold 8 and record 2 must hold 7. An extra key
        // would show up here and nowhere else.
        EXPECT_EQ(CallBuiltin("ds_map_size", record).real(),
                  6 + (row.tag ? 1 : 0) + (row.amount ? 1 : 0) + (row.buff ? 1 : 0))
            << id;
    }
    const Value list = GetVariable(obj::obj_quse_handler, var::quse_items_all);
    ASSERT_EQ(CallBuiltin("ds_list_size", list).real(), kRecords);
    for (int id = 0; id < kRecords; ++id) {
        // The list holds the very maps that the ids lead to, in id order.
        EXPECT_EQ(CallBuiltin("ds_list_find_value", list, id), Get(id)) << id;
    }
    EXPECT_EQ(CallBuiltin("array_length_1d", GetVariable(obj::obj_quse_handler, var::quse_item_all)).real(),
              kRecords);
}

TEST_F(QuseHandlerTest, StoredZerosAndMinusOnesAreReturnedAndOnlyAbsentKeysTakeTheDefault) {
    // The default differs from the stored 0, so a reader that took zero for missing would answer
    // 2.
    EXPECT_EQ(KeyOf(Get(0), 2, 2).real(), 0);
    EXPECT_EQ(KeyOf(Get(0), 13, -1).real(), -1);
    EXPECT_EQ(KeyOf(Get(2), 13, -1).real(), 0);
    // Record 7 has no amount, so this 0 is the default, while the -10 of record 17 below is
    // stored.
    EXPECT_EQ(KeyOf(Get(7), 4, 0).real(), 0);
    EXPECT_EQ(KeyOf(Get(17), 4, 0).real(), -10);
    // 3.7 leads to record 3, whose buff is 1; rounding would lead to record 4 and give 2.
    EXPECT_EQ(KeyOf(Get(3.7), 13, -1).real(), 1) << "the id is truncated";
}

TEST_F(QuseHandlerTest, AnIdOutsideTheTableAnswersUndefinedSoReadersTakeTheirDefaults) {
    // The values lie just below the first id, just past the last one, 19, and far beyond it.
    for (const double id : {-1.0, 20.0, 1000.0}) {
        EXPECT_EQ(Get(id).kind(), KIND_UNDEFINED) << id;
        EXPECT_EQ(KeyOf(Get(id), 5, 1224).real(), 1224) << id;
    }
}

TEST_F(QuseHandlerTest, AddReplacesPairsOfARecord) {
    const Value record = Get(1);
    // Pairs of key and value follow the record. Key 4 goes from 10 to 25, while key 13, which
    // record 1 does not have at first, is added.
    Script(scr_quse_item_add, record, 4, 25, 13, 9);
    EXPECT_EQ(KeyOf(record, 4, 0).real(), 25);
    EXPECT_EQ(KeyOf(record, 13, -1).real(), 9);
}

TEST_F(QuseHandlerTest, AKeyWithoutValueIsAnArgumentError) {
    // Key 5 is argument 3, so its value would be argument 4, one past the end. The error names
    // that index.
    EXPECT_EQ(ErrorOf([&] { RunAs(Handler(), scr_quse_item_create, 1, "General_Items", "x", 5); }),
              "referencing argument index out of range 4");
}

TEST_F(QuseHandlerTest, WithoutAHandlerTheReadersAnswerZero) {
    // Both handles have to be taken while the handler lives, since it is the way to reach them.
    const Value record = Get(0);
    const Value list = GetVariable(obj::obj_quse_handler, var::quse_items_all);
    CallBuiltin("instance_destroy", obj::obj_quse_handler);
    EXPECT_EQ(InstanceCount(obj::obj_quse_handler), 0);
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("ds_exists", record, 1))) << "Destroy frees the records";
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("ds_exists", list, 2))) << "and their list";
    EXPECT_EQ(Get(0).real(), 0);
    // Without a handler the answer is 0 and not the default of 1224, unlike for an id outside the
    // table.
    EXPECT_EQ(KeyOf(record, 5, 1224).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
