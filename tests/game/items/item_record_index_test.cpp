/*
 * Changes the item database step by step and compares scr_item_find_id with ItemRecords_Walk over
 * the same list. The changes build on one another, so their order matters: later steps rely on the
 * positions and ids that earlier ones left. Before each change a look-up runs, so that the index
 * has something remembered which the change can make stale. The expected answers come from the
 * walk, and a few fixed checks guard the starting state.
 */
#include <functional>
#include <string>

#include "game/items/item_record_index.h"
#include "tests/game/items/items_test.h"

namespace vornak::game::testing {
namespace {

/// The look-up by id against the walk over the database it stands for: after every change made
/// to the records or to the list behind the index's back, each id finds what the walk finds.
class ItemRecordIndexTest : public ItemsTest {
  protected:
    // The global is read anew on each call because one of the steps puts another list in it.
    static Value Records() { return GetGlobal(var::base_items); }

    static Value Walked(const Value& wanted) {
        const GameCode code("test", nullptr, nullptr);
        const Value records = Records();
        // The count is taken afresh as well, since the steps add and remove records. The 1 passed
        // below is the property that holds the id.
        const int32_t count = CallBuiltin("ds_list_size", records).int32();
        return ItemRecords_Walk(code, records, count, 1, Value(), wanted);
    }

    /// Every probe id answers as the walk does, through the script and through the index, asked
    /// twice: the second time from what the index remembers of the first.
    static void ExpectFoundAsWalked(const std::string& step) {
        ExpectEachFoundAsWalked(step);
        ExpectEachFoundAsWalked(step + ", asked again");
    }
    static void ExpectEachFoundAsWalked(const std::string& step) {
        // The probes cover the number kinds and near misses: 3.000001 lies within the usual
        // epsilon of 0.00001 from 3, true compares as 1, and 61.5 lies exactly 0.5 from 61, on the
        // edge of the epsilon set in the last step. Undefined and the text "3" are ids that are no
        // numbers.
        const Value probes[] = {Value(3),  Value(3.000001), Value::Int64(3), Value::Bool(true), Value(1),
                                Value(7),  Value(9),        Value(20),       Value(61.5),       Value(61),
                                Value(-1), Value(99),       Value(),         Value("3"),        Value(5)};
        for (const Value& wanted : probes) {
            const Value walked = Walked(wanted);
            const Value found = Script(scr_item_find_id, wanted);
            EXPECT_EQ(found.kind(), walked.kind()) << step << ": id " << wanted.text();
            EXPECT_TRUE(found == walked) << step << ": id " << wanted.text() << " found " << found.text()
                                         << ", the walk finds " << walked.text();
        }
    }
};

TEST_F(ItemRecordIndexTest, FindsWhatTheWalkFindsAfterEveryChangeToTheDatabase) {
    // Positions matter below: this record is at 0, `three` at 1, the second record of id 3 at 2
    // and `sixtyOne` at 3.
    Record({{2, Value("no id")}});
    const Value three = Record({{1, Value::Int64(3)}});
    Record({{1, Value(3.0)}});
    const Value sixtyOne = Record({{1, Value::Int64(61)}});
    Record({{1, Value(1)}});
    ExpectFoundAsWalked("built");
    EXPECT_TRUE(Script(scr_item_find_id, 3) == three) << "the first of two records of one id";
    EXPECT_TRUE(CallBuiltin("is_undefined", Script(scr_item_find_id, 99)).real() != 0);

    const struct {
        const char* step;
        std::function<void()> change;
    } changes[] = {
        {"a record added",
         [] {
             Record({{1, Value(9)}});
         }},
        {"a record added before a later one of its id",
         [] {
             // This record goes to the end. The next step gives `three`, near the front, the id 20
             // too, so 20 must then find `three`, and 3 must move on to the record at position 2.
             Record({{1, Value(20)}});
         }},
        {"an id changed in the found record", [&] { CallBuiltin("ds_map_set", three, 1, 20); }},
        {"an id removed from a record", [&] { CallBuiltin("ds_map_delete", sixtyOne, 1); }},
        {"a record removed from the list", [] { CallBuiltin("ds_list_delete", Records(), 2); }},
        {"a record's map destroyed", [&] { CallBuiltin("ds_map_destroy", three); }},
        {"a record replaced in the list",
         [] {
             // The map is built by hand because Record() would append it, while this one has to
             // take the place at position 0.
             const Value record = CallBuiltin("ds_map_create");
             CallBuiltin("ds_map_set", record, 1, 7);
             CallBuiltin("ds_list_replace", Records(), 0, record);
         }},
        {"an id that is a text",
         [] {
             Record({{1, Value("5")}});
         }},
        {"another list",
         [] {
             // The old list still exists with its records, so answers remembered from it must not
             // be given for the new one.
             SetGlobal(var::base_items, CallBuiltin("ds_list_create"));
             Record({{1, Value(61)}});
             Record({{1, Value(5)}});
         }},
        {"a wider epsilon", [] { CallBuiltin("math_set_epsilon", 0.5); }},
    };
    for (const auto& [step, change] : changes) {
        // Makes the index remember the state before the change; without it a step might only test
        // an index built afresh.
        Script(scr_item_find_id, 3);
        change();
        ExpectFoundAsWalked(step);
    }
    // The epsilon is a setting of the whole runner, so it is put back for whatever runs next.
    CallBuiltin("math_set_epsilon", 0.00001);
}

TEST_F(ItemRecordIndexTest, AnEmptyOrMissingDatabaseFindsNothing) {
    // The fixture leaves an empty list, so the walk has a count of 0 and each probe below must
    // come back as it does from no records at all.
    EXPECT_TRUE(CallBuiltin("is_undefined", Script(scr_item_find_id, 0)).real() != 0);
    ExpectFoundAsWalked("empty");
}

} // namespace
} // namespace vornak::game::testing
