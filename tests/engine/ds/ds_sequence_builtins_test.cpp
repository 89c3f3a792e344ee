/*
 * Calls the list, stack, queue and priority queue functions by name, the way a script would, and
 * checks their results. A structure is made through Create, which gives an integer handle, and
 * that handle is then the first argument to the later calls. Failures are seen through two
 * separate channels: TakeError for a raised error and TakeLines for console output, so a test can
 * tell a refused call from one that merely prints. Some tests also look past the named functions
 * into the list table, because the values handed to a script hide details of what is stored.
 */
#include <gtest/gtest.h>

#include "engine/ds/ds_common.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_tables.h"
#include "tests/engine/ds/ds_builtin_fixture.h"

namespace vornak {
namespace {

using DsListBuiltins = test::DsBuiltinTest;

// The three functions take a handle followed by any number of values, but they disagree about zero
// values. The list function reports the same error as for a handle that does not exist, even
// though this handle is good, while push and enqueue accept the call and store nothing.
TEST_F(DsListBuiltins, AddWithoutAValueIsABadHandleButPushAndEnqueueDoNothing) {
    const int list = Create("ds_list_create");
    Call("ds_list_add", {Value(list)});
    EXPECT_EQ(TakeError(), "Data structure with index does not exist.");

    const int stack = Create("ds_stack_create");
    const int queue = Create("ds_queue_create");
    Call("ds_stack_push", {Value(stack)});
    Call("ds_queue_enqueue", {Value(queue)});
    // This also relies on the earlier TakeError having cleared the list's message, or that message
    // would show up here.
    EXPECT_EQ(TakeError(), "");
    EXPECT_EQ(Call("ds_stack_size", {Value(stack)}).real(), 0.0);
    EXPECT_EQ(Call("ds_queue_size", {Value(queue)}).real(), 0.0);
}

// The values 1, 2, 3 are stored from left to right, so the last argument ends up on top of the
// stack and the first one at the head of the queue. Removing one value from each therefore gives 3
// and 1, and leaves 2 as the next in both.
TEST_F(DsListBuiltins, VariableArgumentsStoreInArgumentOrder) {
    const int list = Create("ds_list_create");
    const int stack = Create("ds_stack_create");
    const int queue = Create("ds_queue_create");
    Call("ds_list_add", {Value(list), Value(1), Value(2), Value(3)});
    Call("ds_stack_push", {Value(stack), Value(1), Value(2), Value(3)});
    Call("ds_queue_enqueue", {Value(queue), Value(1), Value(2), Value(3)});
    EXPECT_EQ(Call("ds_list_find_value", {Value(list), Value(2)}).real(), 3.0);
    EXPECT_EQ(Call("ds_stack_pop", {Value(stack)}).real(), 3.0);
    EXPECT_EQ(Call("ds_stack_top", {Value(stack)}).real(), 2.0);
    EXPECT_EQ(Call("ds_queue_dequeue", {Value(queue)}).real(), 1.0);
    EXPECT_EQ(Call("ds_queue_head", {Value(queue)}).real(), 2.0);
    EXPECT_EQ(Call("ds_queue_tail", {Value(queue)}).real(), 3.0);
}

TEST_F(DsListBuiltins, SetGrowsTheListAndANegativePositionIsOnlyAConsoleLine) {
    const int list = Create("ds_list_create");
    Call("ds_list_add", {Value(list), Value(1), Value(2)});
    // Drops whatever was printed so far, so that the comparison below sees only the output of the
    // two sets. The growing set must print nothing for it to pass.
    TakeLines();
    // The list holds 2 items. Writing position 5 extends it to 5 + 1 = 6 items, not to 3.
    Call("ds_list_set", {Value(list), Value(5), Value("v")});
    EXPECT_EQ(Call("ds_list_size", {Value(list)}).real(), 6.0);
    // A negative position cannot be reached by growing, so the write is dropped: one console line,
    // no raised error, and the size stays 6.
    Call("ds_list_set", {Value(list), Value(-1), Value("w")});
    EXPECT_EQ(TakeLines(),
              std::vector<std::string>{"LIST " + std::to_string(list) + " index is negative (-1)\n"});
    EXPECT_EQ(Call("ds_list_size", {Value(list)}).real(), 6.0);
    EXPECT_EQ(TakeError(), "");
}

// Both functions store the new value; they differ only in what they return. Position 0 goes "old",
// "new", "newer": the first call answers what it replaced, the second what it has just stored.
TEST_F(DsListBuiltins, SetPostAnswersTheOldItemAndSetPreTheNewOne) {
    const int list = Create("ds_list_create");
    Call("ds_list_add", {Value(list), Value("old")});
    EXPECT_EQ(Call("ds_list_set_post", {Value(list), Value(0), Value("new")}).text(), "old");
    EXPECT_EQ(Call("ds_list_set_pre", {Value(list), Value(0), Value("newer")}).text(), "newer");
    EXPECT_EQ(Call("ds_list_find_value", {Value(list), Value(0)}).text(), "newer");
}

// A mark is an extra bit in the item's kind that says the number names a nested structure. It
// stays on the stored item but is removed from values given to the script, which would otherwise
// see a kind that is not plain KIND_NUMBER.
TEST_F(DsListBuiltins, MarkedItemsReadBackAsPlainNumbers) {
    const int list = Create("ds_list_create");
    const int map = Create("ds_map_create");
    Call("ds_list_add", {Value(list), Value(map)});
    const Value marked = Call("ds_list_mark_as_map", {Value(list), Value(0)});
    EXPECT_EQ(marked.raw()->kind, KIND_NUMBER);
    // Read straight from the table, because ds_list_find_value removes the mark and could not show
    // whether it was stored.
    EXPECT_EQ(DS_ListTable().Get(list)->GetItem(0)->kind, KIND_NUMBER | DS_MARK_MAP)
        << "the item keeps its mark";
    const Value found = Call("ds_list_find_value", {Value(list), Value(0)});
    EXPECT_EQ(found.raw()->kind, KIND_NUMBER);
    EXPECT_EQ(found.real(), map);
    // The list has one item, so position 1 is just past its end. Marking there answers -1, and
    // reading there answers undefined without growing the list.
    EXPECT_EQ(Call("ds_list_mark_as_list", {Value(list), Value(1)}).real(), -1.0) << "outside the list";
    EXPECT_EQ(Call("ds_list_find_value", {Value(list), Value(1)}).kind(), KIND_UNDEFINED);

    // The mark gives the list charge of the map. Without it the item would be a mere number and
    // the map would outlive the list.
    Call("ds_list_destroy", {Value(list)});
    EXPECT_EQ(Call("ds_exists", {Value(map), Value(1)}).real(), 0.0) << "the marked map goes with the list";
}

// The precision is the largest difference at which two numbers still count as equal, and the sign
// of the argument is ignored.
TEST_F(DsListBuiltins, PrecisionIsTheMagnitudeOfItsArgument) {
    const int list = Create("ds_list_create");
    Call("ds_list_add", {Value(list), Value(5), Value(1.2)});
    EXPECT_EQ(Call("ds_list_find_index", {Value(list), Value(1)}).real(), -1.0);
    // With a tolerance of 0.5, the search for 1 passes over 5, which is 4 away, and accepts 1.2,
    // which is 0.2 away, at position 1. Under the earlier tolerance the same search found nothing.
    Call("ds_set_precision", {Value(-0.5)});
    EXPECT_EQ(DsPrecision, 0.5);
    EXPECT_EQ(Call("ds_list_find_index", {Value(list), Value(1)}).real(), 1.0);
    // The setting is not tied to this list, so the wide tolerance must be narrowed again before
    // other code compares numbers.
    Call("ds_set_precision", {Value(1e-8)});
}

TEST_F(DsListBuiltins, EmptyEndsAnswerUndefinedExceptPriorityDeletes) {
    const int stack = Create("ds_stack_create");
    const int queue = Create("ds_queue_create");
    const int priority = Create("ds_priority_create");
    EXPECT_EQ(Call("ds_stack_pop", {Value(stack)}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("ds_queue_dequeue", {Value(queue)}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("ds_priority_find_min", {Value(priority)}).kind(), KIND_UNDEFINED);
    // An empty priority queue answers a delete with the number 0, where its find answers
    // undefined. A script cannot tell this from a stored 0, so it has to check the size first.
    const Value deleted = Call("ds_priority_delete_min", {Value(priority)});
    EXPECT_EQ(deleted.kind(), KIND_NUMBER);
    EXPECT_EQ(deleted.real(), 0.0);
}

TEST_F(DsListBuiltins, PriorityOperationsFollowThePriorities) {
    const int queue = Create("ds_priority_create");
    Call("ds_priority_add", {Value(queue), Value("low"), Value(1)});
    Call("ds_priority_add", {Value(queue), Value("high"), Value(9)});
    Call("ds_priority_add", {Value(queue), Value("mid"), Value(5)});
    // Moves "low" from 1 to 7, which leaves mid 5, low 7, high 9. The minimum is now "mid",
    // although "low" was added with the smallest priority.
    Call("ds_priority_change_priority", {Value(queue), Value("low"), Value(7)});
    EXPECT_EQ(Call("ds_priority_find_priority", {Value(queue), Value("low")}).real(), 7.0);
    EXPECT_EQ(Call("ds_priority_find_min", {Value(queue)}).text(), "mid");
    EXPECT_EQ(Call("ds_priority_delete_max", {Value(queue)}).text(), "high");
    // After "high" and "mid" are gone, only "low" remains, hence the size of 1.
    Call("ds_priority_delete_value", {Value(queue), Value("mid")});
    EXPECT_EQ(Call("ds_priority_size", {Value(queue)}).real(), 1.0);
    EXPECT_EQ(Call("ds_priority_find_priority", {Value(queue), Value("gone")}).kind(), KIND_UNDEFINED);
}

// Runs the same write and read cycle over three kinds of structure. Each Kind row holds the
// function names for one of them, so another kind with the same call shapes needs only another
// row.
TEST_F(DsListBuiltins, TextFormsRoundTripThroughTheBuiltins) {
    struct Kind {
        const char* create;
        const char* fill;
        const char* write;
        const char* read;
        const char* size;
    };
    for (const Kind& kind :
         {Kind{"ds_list_create", "ds_list_add", "ds_list_write", "ds_list_read", "ds_list_size"},
          Kind{"ds_stack_create", "ds_stack_push", "ds_stack_write", "ds_stack_read", "ds_stack_size"},
          Kind{"ds_queue_create", "ds_queue_enqueue", "ds_queue_write", "ds_queue_read", "ds_queue_size"}}) {
        const int from = Create(kind.create);
        const int to = Create(kind.create);
        // A number and a string, so that two different payload forms pass through the text.
        Call(kind.fill, {Value(from), Value(1), Value("two")});
        const Value text = Call(kind.write, {Value(from)});
        ASSERT_EQ(text.kind(), KIND_STRING) << kind.write;
        Call(kind.read, {Value(to), text});
        EXPECT_EQ(Call(kind.size, {Value(to)}).real(), 2.0) << kind.read;
        // Writing the copy again compares contents and order at once, which the size check alone
        // would not.
        EXPECT_EQ(Call(kind.write, {Value(to)}).text(), text.text()) << kind.read;
    }
}

// Uses the functions that engine code calls directly with native integers instead of script
// values.
TEST_F(DsListBuiltins, EngineEntriesAppendMarkAndEmpty) {
    const int list = DS_ListCreateAt();
    const int map = Create("ds_map_create");
    // The value needs more than 32 bits, and the item is stored as a 64-bit integer and not as a
    // floating-point number.
    DS_ListAddValue(list, 1LL << 40);
    DS_ListAddMap(list, map);
    // This pointer is used again after DS_ListDestroy. That works only because the call empties
    // the list and leaves the object in its table slot.
    const CDS_List* stored = DS_ListTable().Get(list);
    EXPECT_EQ(stored->GetItem(0)->kind, KIND_INT64);
    EXPECT_EQ(stored->GetItem(1)->kind, KIND_NUMBER | DS_MARK_MAP);
    DS_ListDestroy(list);
    EXPECT_EQ(stored->Size(), 0);
    EXPECT_EQ(DS_ListTable().Get(list), stored) << "the slot stays in use";
    EXPECT_EQ(Call("ds_exists", {Value(map), Value(1)}).real(), 0.0);
    // An index that is not in use gives null and also raises the error, so a caller has both to
    // deal with.
    EXPECT_EQ(DS_GetList(100000), nullptr);
    EXPECT_EQ(TakeError(), "Data structure with index does not exist.");
}

} // namespace
} // namespace vornak
