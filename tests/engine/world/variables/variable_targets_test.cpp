/*
 * Checks how a target number, such as an object index or an instance id, picks the instances whose
 * variables are read or written, or that a with-statement visits. Reads come in a slot form, given
 * a bare slot number, and an id form, given a variable id; the checked calls end in an exception
 * and a logged message when nothing matches. Two tests run the general indexed read or write first
 * and demand the same outcome from the slot form. Tests change the fixture's instance flags, its
 * lists or the global lookup records before the call they examine, so the order of statements
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/world/instances/with_iterator.h"
#include "tests/engine/world/variables_fixture.h"

namespace vornak {
namespace {

using Targets = test::VariablesTest;

constexpr std::int32_t kSlot = 2;
constexpr std::int32_t kSlotId = kScriptVariableIdBase + kSlot;

TEST_F(Targets, ReadsFindTheFirstInstanceOfEachKindOfTarget) {
    // Three different numbers, so the value read tells which instance was found.
    SetSlot(a, kSlot, 10);
    SetSlot(b, kSlot, 20);
    SetSlot(c, kSlot, 30);
    struct Case {
        std::int32_t target;
        double expected;
    };
    const Case cases[] = {
        {kTargetAll, 10},               // the first of the room
        {1, 10},                        // the parent object: its own instance comes first in its list
        {2, 20},                        // the child object
        {3, 30},          {100002, 20}, // an instance id
    };
    for (const Case& test : cases) {
        Value value;
        EXPECT_TRUE(Variable_GetFromTargetById(test.target, kSlotId, kNoArrayIndex, value.raw()))
            << test.target;
        EXPECT_EQ(value.raw()->real, test.expected) << test.target;
        // The record stays false after a hit; the next test shows a miss setting it.
        EXPECT_FALSE(g_variableLookup.instanceNotFound);
    }
}

TEST_F(Targets, InactiveInstancesAreSkippedButAnIdFindsADeactivatedOne) {
    SetSlot(b, kSlot, 20);
    SetSlot(c, kSlot, 30);
    // C is left as the only active instance. The two flags differ for a lookup by id: 100002 still
    // gives B's 20, while 100001 fails.
    a->instanceFlags |= kInstanceMarkedForDestroy;
    b->instanceFlags |= kInstanceDeactivated;
    Value value;
    ASSERT_TRUE(Variable_GetFromTargetById(kTargetAll, kSlotId, kNoArrayIndex, value.raw()));
    EXPECT_EQ(value.raw()->real, 30) << "all: the first active instance";
    ASSERT_TRUE(Variable_GetFromTargetById(100002, kSlotId, kNoArrayIndex, value.raw()));
    EXPECT_EQ(value.raw()->real, 20) << "a deactivated instance is found by its id";
    EXPECT_FALSE(Variable_GetFromTargetById(100001, kSlotId, kNoArrayIndex, value.raw()));
    EXPECT_TRUE(g_variableLookup.instanceNotFound) << "one marked for destroy is not";
    // Object 1 could match A or, through the child object, B, but neither is active. The next two
    // targets select no instance at all.
    EXPECT_FALSE(Variable_GetFromTargetById(1, kSlotId, kNoArrayIndex, value.raw()));
    EXPECT_FALSE(Variable_GetFromTargetById(-4, kSlotId, kNoArrayIndex, value.raw()));
    EXPECT_FALSE(Variable_GetFromTargetById(100099, kSlotId, kNoArrayIndex, value.raw()));
}

TEST_F(Targets, ThePendingListsAreSearchedAfterTheObjectList) {
    CInstance* fresh = Add(3, 100010, false); // created this step: not in the object's list yet
    // Clearing drops C as well, so 77 can come only from the pending list.
    m_room.objectLists[3].clear();
    m_lists.pending[0].AddUnique(fresh);
    SetSlot(fresh, kSlot, 77);
    Value value;
    EXPECT_TRUE(Variable_GetFromTarget(3, kSlot, kNoArrayIndex, value.raw()));
    EXPECT_EQ(value.raw()->real, 77);
    value = Value(5.0);
    EXPECT_FALSE(Variable_GetFromTarget(4, kSlot, kNoArrayIndex, value.raw()));
    EXPECT_EQ(value.raw()->real, 5) << "the slot form leaves the value alone when nothing matched";
    EXPECT_FALSE(Variable_GetFromTarget(-7, kSlot, kNoArrayIndex, value.raw()));
}

TEST_F(Targets, TheSlotFormReadsEveryKindAsTheIndexedReadDoes) {
    // Over a value that held a text, and after a read out of range: the result and the
    // out-of-range record must be the general indexed read's.
    Value array;
    // Setting index 1 makes an array of two elements, so index 1 reads 8 and index 7 lies past the
    // end.
    array.set(1, Value(8.0));
    struct Case {
        Value held;
        std::int32_t index;
    };
    const Case cases[] = {{Value(4.5), kNoArrayIndex},
                          {Value(std::nan("")), kNoArrayIndex},
                          {Value::Int64(9), kNoArrayIndex},
                          {Value::Bool(true), kNoArrayIndex},
                          {Value("text"), kNoArrayIndex},
                          {Value(), kNoArrayIndex},
                          {array, kNoArrayIndex},
                          {array, 1},
                          {array, 7}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.held.text() + " at " + std::to_string(test.index));
        RValue_SetIndexed(Instance_VariableSlot(c, kSlot), const_cast<RValue*>(test.held.raw()),
                          kNoArrayIndex);
        Value expected("before");
        RValue_GetIndexed(expected.raw(), Instance_VariableSlot(c, kSlot), test.index);
        const bool outOfRange = g_arrayOutOfRange.outOfRange;
        // Flipping the record makes the slot form prove that it writes it. Left as the general
        // read set it, a form that never touched the record would still pass.
        g_arrayOutOfRange.outOfRange = !outOfRange;
        const Value before("before");
        // The copy shares its text with the original, which puts the count at 2. The read has to
        // release that share as it overwrites the output, or the count would not be back at 1.
        Value read = before;
        EXPECT_TRUE(Variable_GetFromTarget(3, kSlot, test.index, read.raw()));
        EXPECT_EQ(before.raw()->str->refcount.load(), 1) << "the text the read wrote over is let go";
        EXPECT_EQ(g_arrayOutOfRange.outOfRange, outOfRange);
        EXPECT_EQ(read.kind(), expected.kind());
        // Comparing texts instead of numbers lets the NaN case pass, since NaN is unequal to
        // itself.
        EXPECT_EQ(read.text(), expected.text());
    }
}

TEST_F(Targets, TheSlotFormReadsOnlyInstancesOfTheObjectItself) {
    SetSlot(b, kSlot, 20);
    // With A inactive, B is the only candidate for object 1, and it belongs there only through its
    // parent link.
    a->instanceFlags |= kInstanceDeactivated;
    Value value;
    EXPECT_FALSE(Variable_GetFromTarget(1, kSlot, kNoArrayIndex, value.raw())) << "B is of the child object";
    EXPECT_TRUE(Variable_GetFromTargetById(1, kSlotId, kNoArrayIndex, value.raw()));
    EXPECT_EQ(value.raw()->real, 20) << "the id form takes children";
}

TEST_F(Targets, SlotWritesReachEveryMatchingInstance) {
    Value five(5.0);
    EXPECT_TRUE(Variable_SetInstanceVarOnTargets(kTargetAll, kSlot, kNoArrayIndex, five.raw()));
    // Three writes of 5 add up to 15, so no instance was passed over.
    EXPECT_EQ(Slot(a, kSlot) + Slot(b, kSlot) + Slot(c, kSlot), 15);
    Value seven(7.0);
    // Unlike the slot form of the read, this write by object index also reaches instances of child
    // objects.
    EXPECT_TRUE(Variable_SetInstanceVarOnTargets(1, kSlot, kNoArrayIndex, seven.raw()));
    EXPECT_EQ(Slot(a, kSlot), 7);
    EXPECT_EQ(Slot(b, kSlot), 7) << "the object's list holds its children's instances";
    EXPECT_EQ(Slot(c, kSlot), 5);
    Value nine(9.0);
    EXPECT_TRUE(Variable_SetInstanceVarOnTargets(100003, kSlot, kNoArrayIndex, nine.raw()));
    EXPECT_EQ(Slot(c, kSlot), 9);
    EXPECT_FALSE(Variable_SetInstanceVarOnTargets(-4, kSlot, kNoArrayIndex, nine.raw()));
}

// Over a number, a text and an array, by object and by id: the slot left, the record of an index
// out of range and the written array's owner must be the general indexed write's.
TEST_F(Targets, TheSlotFormWritesEveryKindAsTheIndexedWriteDoes) {
    Value array;
    array.set(1, Value(8.0));
    const Value helds[] = {Value(4.5), Value("held"), array};
    struct Case {
        Value written;
        std::int32_t index;
    };
    const Case cases[] = {{Value(2.5), kNoArrayIndex},
                          {Value::Bool(true), kNoArrayIndex},
                          {Value("text"), kNoArrayIndex},
                          {Value(), kNoArrayIndex},
                          {array, kNoArrayIndex},
                          {Value(3.0), 1},
                          {Value(3.0), -1}};
    // Both targets lead to C, one through its object and one by its id. With three held values,
    // seven writes and two starting records this makes 84 runs.
    for (const std::int32_t target : {3, 100003}) {
        for (const Value& held : helds) {
            for (const Case& test : cases) {
                // A write may leave the record as it was, so it is tried from both states, and
                // both writes start from the same one.
                for (const bool outOfRangeBefore : {false, true}) {
                    SCOPED_TRACE(std::to_string(target) + ": " + test.written.text() + " at " +
                                 std::to_string(test.index) + " over " + held.text());
                    Value expected = held;
                    Value expectedWritten = test.written;
                    g_arrayOutOfRange.outOfRange = outOfRangeBefore;
                    RValue_SetIndexed(expected.raw(), expectedWritten.raw(), test.index);
                    const bool outOfRange = g_arrayOutOfRange.outOfRange;
                    Value heldCopy = held;
                    // Puts the held value back in C's slot, which the previous run wrote over.
                    // This call can change the out-of-range record too, so the record is set again
                    // before the write being tested.
                    RValue_SetIndexed(Instance_VariableSlot(c, kSlot), heldCopy.raw(), kNoArrayIndex);
                    Value written = test.written;
                    g_arrayOutOfRange.outOfRange = outOfRangeBefore;
                    EXPECT_TRUE(Variable_SetInstanceVarOnTargets(target, kSlot, test.index, written.raw()));
                    EXPECT_EQ(g_arrayOutOfRange.outOfRange, outOfRange);
                    const RValue* slot = Instance_VariableSlot(c, kSlot);
                    EXPECT_EQ(RValue_Kind(slot), expected.kind());
                    EXPECT_EQ(Value::CopyOf(*slot).text(), expected.text());
                    // The two runs write from different values at different addresses, so the
                    // owner pointers cannot be compared directly. What must agree is whether each
                    // array ended up owned by the value it was written from.
                    if (written.kind() == KIND_ARRAY) {
                        EXPECT_EQ(written.raw()->arr->owner == written.raw(),
                                  expectedWritten.raw()->arr->owner == expectedWritten.raw());
                    }
                }
            }
        }
    }
}

TEST_F(Targets, CheckedWritesSetBuiltinsOnEveryInstanceOfTheTree) {
    Value x(12.0);
    EXPECT_TRUE(Variable_SetOnTargetsChecked(1, Id("x"), kNoArrayIndex, x.raw()));
    EXPECT_EQ(a->GetX(), 12);
    EXPECT_EQ(b->GetX(), 12);
    EXPECT_EQ(c->GetX(), 0);
    // A read-only variable is refused with a plain false, without the exit that a missing instance
    // causes.
    EXPECT_FALSE(Variable_SetOnTargetsChecked(1, Id("id"), kNoArrayIndex, x.raw())) << "read-only";
    EXPECT_EQ(a->id, 100001);
}

TEST_F(Targets, CheckedAccessReportsWhatWasMissing) {
    Value value(1.0);
    struct Case {
        std::int32_t target;
        bool write;
        const char* message;
    };
    // The message adds a name only for object indexes: 3 has a record, while 9 has none and prints
    // as (null). An instance id or the all target appears as a bare number.
    const Case cases[] = {
        {3, false, "Unable to find any instance for object index '3' name 'obj_other'"},
        {100077, true, "Unable to find any instance for object index '100077'"},
        {3, true, "Unable to find any instance for object index '3' name 'obj_other'"},
        {9, true, "Unable to find any instance for object index '9' name '(null)'"},
        {kTargetAll, true, "Unable to find any instance for object index '-3'"},
    };
    // C is the only instance of object 3, so that target now matches nothing; 100077 and 9 never
    // had an instance.
    c->instanceFlags |= kInstanceDeactivated;
    for (const Case& test : cases) {
        ResetRuntime(); // an aborting error silences later reports
        // The all target matches while any instance is active, so A and B have to go as well. The
        // cases before this one do not depend on them.
        if (test.target == kTargetAll) {
            a->instanceFlags |= kInstanceDeactivated;
            b->instanceFlags |= kInstanceDeactivated;
        }
        if (test.write) {
            EXPECT_THROW(Variable_SetOnTargetsChecked(test.target, kSlotId, kNoArrayIndex, value.raw()),
                         test::ProcessExited);
        } else {
            EXPECT_THROW(Variable_GetFromTargetChecked(test.target, kSlotId, kNoArrayIndex, value.raw()),
                         test::ProcessExited);
        }
        EXPECT_THAT(LastError(), ::testing::HasSubstr(test.message));
    }
}

TEST_F(Targets, CheckedReadsReportAnIndexOutOfRange) {
    Value array;
    RValue one = RValue_MakeReal(1);
    // Writing index 2 into an empty value makes three elements, 0 to 2, hence the 3 in the
    // expected [1,3]. Index 5 falls outside.
    RValue_SetIndexed(array.raw(), &one, 2);
    RValue_SetIndexed(Instance_VariableSlot(c, kSlot), array.raw(), kNoArrayIndex);
    Value value;
    EXPECT_THROW(Variable_GetFromTargetChecked(100003, kSlotId, 5, value.raw()), test::ProcessExited);
    EXPECT_THAT(LastError(),
                ::testing::HasSubstr("Variable Index [0,5] out of range [1,3] - 100003.100002(100002,5)"));
}

TEST_F(Targets, ObjectNamesOfTargets) {
    EXPECT_STREQ(Object_NameOfTarget(2), "obj_child");
    // An instance id is named after the object of its instance. An id without an instance and an
    // object index without a record give different placeholders.
    EXPECT_STREQ(Object_NameOfTarget(100003), "obj_other");
    EXPECT_STREQ(Object_NameOfTarget(kTargetAll), "obj_parent");
    EXPECT_STREQ(Object_NameOfTarget(100050), "<unknown_object>");
    EXPECT_STREQ(Object_NameOfTarget(-1), "<unknown_object>");
    EXPECT_STREQ(Object_NameOfTarget(42), "<undefined>");
}

/// Runs a with-statement as compiled code does and records (self, other) of each pass.
std::vector<std::pair<CInstance*, CInstance*>> RunWith(std::int32_t target, CInstance*& self,
                                                       CInstance*& other, std::int32_t* count = nullptr) {
    std::vector<std::pair<CInstance*, CInstance*>> visits;
    WithIterator iterator;
    const std::int32_t n = With_Begin(&iterator, &self, &other, target);
    if (count != nullptr) *count = n;
    // With_Begin has already put the first instance in self, so the body runs before With_Next is
    // asked for another. The count can also be -1, so the test is for more than 0, not for
    // nonzero.
    if (n > 0) {
        do {
            visits.emplace_back(self, other);
        } while (With_Next(&iterator, &self));
    }
    // Needed after an empty selection too, because this call puts self and other back for the
    // caller.
    With_End(&iterator, &self, &other);
    return visits;
}

TEST_F(Targets, WithVisitsTheLastInstanceFirstAndSwapsSelfAndOther) {
    // C is the outer self, so it must show up as other in every pass, whatever the target. The
    // other target means the outer other, B, and not the one set for the body.
    CInstance* self = c;
    CInstance* other = b;
    using Visits = std::vector<std::pair<CInstance*, CInstance*>>;
    EXPECT_EQ(RunWith(kTargetAll, self, other), (Visits{{c, c}, {b, c}, {a, c}}));
    EXPECT_EQ(self, c);
    EXPECT_EQ(other, b) << "self and other are restored";
    EXPECT_EQ(RunWith(kTargetOther, self, other), (Visits{{b, c}}));
    EXPECT_EQ(RunWith(kTargetSelf, self, other), (Visits{{c, c}}));
    EXPECT_EQ(RunWith(1, self, other), (Visits{{b, c}, {a, c}}));
    EXPECT_EQ(RunWith(100001, self, other), (Visits{{a, c}}));
    std::int32_t count = 0;
    EXPECT_TRUE(RunWith(kTargetNoone, self, other, &count).empty());
    // The noone target gives -1, whereas targets that match nothing, here -9 and object 8, give 0.
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(RunWith(-9, self, other, &count).empty());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(RunWith(8, self, other, &count).empty());
    EXPECT_EQ(count, 0);
}

TEST_F(Targets, WithOverAnEmptyRoomRunsNothing) {
    for (CInstance* instance : {a, b, c})
        instance->instanceFlags |= kInstanceDeactivated;
    CInstance* self = a;
    CInstance* other = nullptr;
    // Starts at a number no selection here can give, so the 0 proves that the count was set.
    std::int32_t count = 7;
    EXPECT_TRUE(RunWith(kTargetAll, self, other, &count).empty());
    EXPECT_EQ(count, 0);
    // A variable read by id does find a deactivated instance; a with-statement does not.
    EXPECT_TRUE(RunWith(100002, self, other, &count).empty()) << "a deactivated instance is not visited";
    EXPECT_EQ(self, a);
}

TEST_F(Targets, WithOverAnObjectGathersPendingInstancesOnce) {
    CInstance* fresh = Add(3, 100011, false);
    m_lists.pending[0].AddUnique(fresh);
    // The new instance sits in both pending lists, and C in one of them besides its object's list.
    // Gathering without a check for duplicates would give at least four visits instead of two.
    m_lists.pending[1].AddUnique(fresh);
    m_lists.pending[1].AddUnique(c); // already in the object's list
    CInstance* self = a;
    CInstance* other = nullptr;
    using Visits = std::vector<std::pair<CInstance*, CInstance*>>;
    EXPECT_EQ(RunWith(3, self, other), (Visits{{fresh, a}, {c, a}}));
}

} // namespace
} // namespace vornak
