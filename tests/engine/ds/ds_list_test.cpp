/*
 * Exercises CDS_List directly: each test builds a list on the stack, changes it through raw value
 * records and compares what is left. Contents are compared as text through test::ShowItems, where
 * a string shows in quotes and a number bare, so the text 1 and the number 1 stay apart. Capacity
 * and string reference counts are read straight from the objects. Tests share no list; the shuffle
 * test alone sets state outside its list, the random seed.
 */
#include <climits>

#include <gtest/gtest.h>

#include "engine/core/builtins/random.h"
#include "engine/core/values/value_error.h"
#include "engine/ds/ds_list.h"
#include "tests/engine/ds/ds_test_support.h"

namespace vornak {
namespace {

using Items = std::vector<std::string>;

// The values die with the caller's statement, so this relies on Add keeping its own copy or
// reference.
void AddAll(CDS_List& list, std::initializer_list<Value> values) {
    for (const Value& value : values) {
        list.Add(value.raw());
    }
}

TEST(DsList, GrowsBySixteenBelow128ThenByAnEighth) {
    CDS_List list;
    const Value zero(0);
    struct Step {
        int items;
        int capacity;
    };
    // One list grows through all the steps, so they must stand in ascending order of items. Past
    // 128 the step is an eighth: 128 + 16 = 144, then 144 + 18 = 162.
    for (const Step step : {Step{1, 16}, Step{16, 16}, Step{17, 32}, Step{128, 128}, Step{129, 144},
                            Step{144, 144}, Step{145, 162}}) {
        while (list.Size() < step.items) {
            list.Add(zero.raw());
        }
        EXPECT_EQ(list.Capacity(), step.capacity) << "after " << step.items << " items";
    }
}

TEST(DsList, InsertReplaceAndDeleteKeepPositionsInRange) {
    CDS_List list;
    AddAll(list, {1, 2});
    const Value x("x");
    list.Insert(2, x.raw()); // at the count: appends
    list.Insert(4, x.raw()); // past it: nothing
    list.Insert(-1, x.raw());
    list.Insert(0, Value(0).raw());
    EXPECT_EQ(test::ShowItems(list), (Items{"0", "1", "2", "\"x\""}));

    list.Replace(1, x.raw());
    // Four items end at index 3, so index 4 is ignored; after Delete(0) three remain, and
    // Delete(3) is ignored likewise.
    list.Replace(4, x.raw());
    list.Delete(0);
    list.Delete(3);
    EXPECT_EQ(test::ShowItems(list), (Items{"\"x\"", "2", "\"x\""}));
}

TEST(DsList, InsertOfItsOwnItemCopiesTheValue) {
    CDS_List list;
    AddAll(list, {"a", "b"});
    // The insert moves "b" from slot 1 to slot 2; reading the argument only after that shift would
    // give "a".
    list.Insert(0, list.GetItem(1));
    EXPECT_EQ(test::ShowItems(list), (Items{"\"b\"", "\"a\"", "\"b\""}));
}

TEST(DsList, SetPastTheCountGrowsAndNeverWrittenSlotsReadZero) {
    CDS_List list;
    AddAll(list, {"a", "b"});
    Value old;
    // Slots 2 to 4 are filled by the growth, and slot 5 held nothing before, so the old value
    // comes back as 0.
    list.Set(5, Value("z").raw(), old.raw());
    EXPECT_EQ(test::ShowItems(list), (Items{"\"a\"", "\"b\"", "0", "0", "0", "\"z\""}));
    EXPECT_EQ(test::Show(old.raw()), "0");
    list.Set(0, Value(7).raw(), old.raw());
    EXPECT_EQ(test::Show(old.raw()), "\"a\"");
}

TEST(DsList, SetOutsideTheCountableRangeIsARuntimeErrorAndChangesNothing) {
    const struct {
        std::int32_t index;
        const char* message;
    } cases[] = {
        {-3, "DS_LIST index is negative (-3)\n"},
        {INT32_MAX, "DS_LIST index is too large (2147483647)\n"},
        {INT32_MAX - 16, "DS_LIST index is too large (2147483631)\n"},
    };
    for (const auto& c : cases) {
        CDS_List list;
        AddAll(list, {1});
        try {
            list.Set(c.index, Value(2).raw());
            FAIL() << "no error for " << c.index;
        } catch (const ValueRuntimeError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(test::ShowItems(list), (Items{"1"}));
    }
}

TEST(DsList, DeleteLeavesTheVacatedSlotAPlainZero) {
    CDS_List other;
    AddAll(other, {"a", "b", "c"});
    other.Delete(1);
    // Before the delete, slot 2 held "c". Raising the count to four brings that slot back into
    // view, and it must read 0, not the leftover.
    other.Set(3, Value(9).raw());
    EXPECT_EQ(test::ShowItems(other), (Items{"\"a\"", "\"c\"", "0", "9"}));
}

TEST(DsList, FindIndexComparesUnderThePrecision) {
    CDS_List list;
    AddAll(list, {"1", 3, 1.0000000001, 1});
    // Several items equal 1; the lowest position wins.
    EXPECT_EQ(list.FindIndex(Value(1).raw()), 0); // the text 1 equals the number 1
    EXPECT_EQ(list.FindIndex(Value::Int32(3).raw()), 1);
    EXPECT_EQ(list.FindIndex(Value("nope").raw()), -1);
}

TEST(DsList, SortIsStableAscendingAndReversesEqualItemsDescending) {
    CDS_List ascending;
    AddAll(ascending, {3, 1, 2, 1.000000001});
    ascending.Sort(true);
    EXPECT_EQ(test::ShowItems(ascending), (Items{"1", "1.000000001", "2", "3"}));

    CDS_List descending;
    AddAll(descending, {1, 1.000000001});
    descending.Sort(false);
    EXPECT_EQ(test::ShowItems(descending), (Items{"1.000000001", "1"}));
}

TEST(DsList, ShuffleIsAPermutationThatFollowsTheSeed) {
    auto shuffled = [](std::uint32_t seed) {
        CDS_List list;
        for (int i = 0; i < 10; ++i) {
            list.Add(Value(i).raw());
        }
        Random_SetSeed(seed);
        list.Shuffle();
        return test::ShowItems(list);
    };
    Items first = shuffled(42);
    EXPECT_EQ(first, shuffled(42));
    EXPECT_NE(first, shuffled(43));
    // Sorting as text gives numeric order here because every item is a single digit.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (Items{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST(DsList, CopyTakesItemsAndCapacityAndNullEmpties) {
    CDS_List source;
    for (int i = 0; i < 20; ++i) {
        source.Add(Value(i).raw());
    }
    CDS_List copy;
    AddAll(copy, {"old"});
    // The copy already holds an item, so a size of 20 rather than 21 shows that the old contents
    // are replaced.
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.Size(), 20);
    EXPECT_EQ(copy.Capacity(), 32);
    EXPECT_EQ(test::Show(copy.GetItem(19)), "19");
    copy.CopyFrom(&copy);
    EXPECT_EQ(copy.Size(), 20);
    copy.CopyFrom(nullptr);
    EXPECT_TRUE(copy.Empty());
}

TEST(DsList, StoredStringsAreReferencedAndReleased) {
    Value text("shared");
    {
        CDS_List list;
        list.Add(text.raw());
        list.Add(text.raw());
        // One reference belongs to text and one to each of the two items; leaving the block
        // destroys the list and drops the last item's.
        EXPECT_EQ(text.raw()->str->refcount.load(), 3);
        list.Delete(0);
        EXPECT_EQ(text.raw()->str->refcount.load(), 2);
    }
    EXPECT_EQ(text.raw()->str->refcount.load(), 1);
}

} // namespace
} // namespace vornak
