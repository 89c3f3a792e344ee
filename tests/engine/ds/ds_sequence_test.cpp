/*
 * Exercises the container classes directly, without handles or script calls. Values go in as
 * RValue pointers and are copied into slots that the container owns. Stack pops and queue dequeues
 * give back a pointer into those slots, so the taken value lives until its slot is written again
 * or the container is cleared; priority deletes copy into a result supplied by the caller instead.
 * The tests follow this through string reference counts, queue positions and visits to stored
 * objects, and check which item wins when priorities are equal.
 */
#include <gtest/gtest.h>

#include "engine/ds/ds_list.h"
#include "engine/ds/ds_priority.h"
#include "engine/ds/ds_queue.h"
#include "engine/ds/ds_stack.h"
#include "tests/engine/ds/ds_test_support.h"

namespace vornak {
namespace {

// Pop lowers the count and returns the address of the slot without releasing what it holds. After
// both pops the string still has two owners: the local value and slot 0.
TEST(DsStack, PopsInReverseAndKeepsThePoppedValueUntilItsSlotIsWritten) {
    CDS_Stack stack;
    Value first("first");
    stack.Push(first.raw());
    stack.Push(Value(2).raw());
    EXPECT_EQ(test::Show(stack.Top()), "2");
    EXPECT_EQ(test::Show(stack.Pop()), "2");
    RValue* popped = stack.Pop();
    EXPECT_EQ(test::Show(popped), "\"first\"");
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Top(), nullptr);
    // The popped string is released by the push that reuses its slot.
    EXPECT_EQ(first.raw()->str->refcount.load(), 2);
    stack.Push(Value("second").raw());
    EXPECT_EQ(first.raw()->str->refcount.load(), 1);
}

// After the pop the count is 0 but slot 0 still owns the string. Clear must therefore release the
// slots beyond the count too; going by the count alone would leave the reference count at 2.
TEST(DsStack, ClearReleasesPoppedValuesToo) {
    Value text("kept");
    CDS_Stack stack;
    stack.Push(text.raw());
    stack.Pop();
    stack.Clear();
    EXPECT_EQ(text.raw()->str->refcount.load(), 1);
    EXPECT_TRUE(stack.Empty());
}

// Compaction needs both conditions: a head above 16 and above half the tail. With 20 values the
// head reaches 16 without a move, and the next dequeue makes it 17, which passes 16 as well as 20
// / 2 = 10.
TEST(DsQueue, CompactsOnceTheHeadPassesSixteenAndHalfTheTail) {
    CDS_Queue queue;
    for (int i = 0; i < 20; ++i) {
        queue.Enqueue(Value(i).raw());
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(test::Show(queue.Dequeue()), std::to_string(i));
    }
    EXPECT_EQ(queue.HeadPosition(), 16);
    // The 17th dequeue returns 16 and moves the three waiting values to the front.
    EXPECT_EQ(test::Show(queue.Dequeue()), "16");
    EXPECT_EQ(queue.HeadPosition(), 0);
    EXPECT_EQ(queue.TailPosition(), 3);
    EXPECT_EQ(test::Show(queue.Head()), "17");
    EXPECT_EQ(test::Show(queue.Tail()), "19");
    EXPECT_EQ(queue.Size(), 3);
}

// With 40 values half the tail is 20, so the 21st dequeue is the first to compact. It moves the 19
// waiting values into slots 0 to 18 and leaves slot 20, where the returned pointer leads,
// untouched. A head above half the tail means fewer values wait than were taken, so the move
// cannot reach the slot just dequeued.
TEST(DsQueue, DequeuedSlotStillHoldsTheTakenValueAfterCompaction) {
    CDS_Queue queue;
    for (int i = 0; i < 40; ++i) {
        queue.Enqueue(Value("v" + std::to_string(i)).raw());
    }
    RValue* taken = nullptr;
    for (int i = 0; i < 21; ++i) {
        taken = queue.Dequeue();
    }
    EXPECT_EQ(test::Show(taken), "\"v20\"");
    EXPECT_EQ(queue.HeadPosition(), 0);
    EXPECT_EQ(test::Show(queue.Head()), "\"v21\"");
    queue.Clear();
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Head(), nullptr);
    EXPECT_EQ(queue.Tail(), nullptr);
}

TEST(DsQueue, CopyTakesPositionsAndEverySlot) {
    CDS_Queue source;
    for (int i = 0; i < 5; ++i) {
        source.Enqueue(Value(i).raw());
    }
    // Puts the head at 1, so a copy that restarted its positions at zero would show 0 at its head
    // instead of 1.
    source.Dequeue();
    CDS_Queue copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(test::TextOf(copy), test::TextOf(source));
    EXPECT_EQ(test::Show(copy.Head()), "1");
}

struct PriorityFixture : ::testing::Test {
    // Callers pass plain literals that become temporary values. Their raw pointers last only for
    // this call, so the queue has to keep its own copies.
    void Add(const Value& value, const Value& priority) { queue.Add(value.raw(), priority.raw()); }
    // The result starts out undefined, so a "0" from an empty queue proves that the delete wrote
    // it.
    std::string TakeMax() {
        Value result;
        queue.DeleteMax(result.raw());
        return test::Show(result.raw());
    }
    std::string TakeMin() {
        Value result;
        queue.DeleteMin(result.raw());
        return test::Show(result.raw());
    }
    CDS_Priority queue;
};

// A later item replaces the current choice only if its priority is strictly better, so "a" at
// position 0 beats "b" at position 1.
TEST_F(PriorityFixture, EqualPrioritiesGoToTheLowestPosition) {
    Add("a", 5);
    Add("b", 5);
    Add("c", 1);
    EXPECT_EQ(test::Show(queue.FindMax()), "\"a\"");
    EXPECT_EQ(TakeMax(), "\"a\"");
    // The last item ("c") filled position 0.
    EXPECT_EQ(test::Show(queue.FindMin()), "\"c\"");
    EXPECT_EQ(TakeMax(), "\"b\"");
    EXPECT_EQ(TakeMax(), "\"c\"");
}

// Equal priorities do not come out in order of arrival. The positions go from b, c, d to d, c once
// b is taken, and so d leaves before c although it was added later.
TEST_F(PriorityFixture, DeleteMovesTheLastItemIntoTheHoleSoTiesFollowPositions) {
    Add("a", 5);
    Add("b", 5);
    EXPECT_EQ(TakeMax(), "\"a\"");
    Add("c", 5);
    Add("d", 5);
    // b took position 0; c and d follow, so among the equal priorities b is selected first.
    EXPECT_EQ(TakeMin(), "\"b\"");
    // d moved into position 0 and now wins the tie over c.
    EXPECT_EQ(TakeMin(), "\"d\"");
    EXPECT_EQ(TakeMin(), "\"c\"");
}

TEST_F(PriorityFixture, EmptyQueueDeletesGiveZeroAndFindsGiveNull) {
    EXPECT_EQ(TakeMax(), "0");
    EXPECT_EQ(TakeMin(), "0");
    EXPECT_EQ(queue.FindMax(), nullptr);
    EXPECT_EQ(queue.FindMin(), nullptr);
}

TEST_F(PriorityFixture, ValueOperationsUseTheFirstEqualValue) {
    Add("x", 1);
    Add("y", 2);
    Add("x", 3);
    // Only the first x changes, from 1 to 9; the one with priority 3 keeps its own. Lookups stop
    // at the first match as well, so they now answer 9.
    queue.ChangePriority(Value("x").raw(), Value(9).raw());
    EXPECT_EQ(test::Show(queue.FindPriority(Value("x").raw())), "9");
    EXPECT_EQ(queue.FindPriority(Value("z").raw()), nullptr);
    // Removes a single match, not every x. The positions become x with 3, then y with 2, which is
    // why x is still the maximum below.
    queue.DeleteValue(Value("x").raw());
    EXPECT_EQ(queue.Size(), 2);
    // The second x (priority 3) moved into the first position.
    EXPECT_EQ(test::Show(queue.FindPriority(Value("x").raw())), "3");
    EXPECT_EQ(TakeMax(), "\"x\"");
    EXPECT_EQ(TakeMax(), "\"y\"");
}

// The pointers passed below lead into the same storage that the store has to enlarge. The item
// must stay readable while that happens, or the container would copy from memory it has already
// given up.
TEST(DsContainers, StoringTheirOwnItemSurvivesTheGrowthItCauses) {
    CDS_List list;
    CDS_Stack stack;
    CDS_Queue queue;
    CDS_Priority priority;
    // 64 items fill a heap block exactly, so the next store moves every item.
    for (int i = 0; i < 64; ++i) {
        const Value text("item " + std::to_string(i));
        list.Add(text.raw());
        stack.Push(text.raw());
        queue.Enqueue(text.raw());
        priority.Add(text.raw(), text.raw());
    }
    list.Add(list.GetItem(3));
    list.Set(200, list.GetItem(4));
    stack.Push(stack.Top());
    queue.Enqueue(queue.Head());
    // Both arguments point into the queue's own storage, so the value and the priority must each
    // survive the growth.
    priority.Add(priority.FindMin(), priority.FindPriority(Value("item 0").raw()));
    EXPECT_EQ(test::Show(list.GetItem(64)), "\"item 3\"");
    EXPECT_EQ(test::Show(list.GetItem(200)), "\"item 4\"");
    EXPECT_EQ(test::Show(stack.Pop()), "\"item 63\"");
    EXPECT_EQ(test::Show(queue.Tail()), "\"item 0\"");
    EXPECT_EQ(test::Show(priority.FindPriority(Value("item 0").raw())), "\"item 0\"");
    EXPECT_EQ(priority.Size(), 65);
}

// Checks which slots report object references. The visit count is shared and runs on through the
// three containers: 0 after the stack, 1 after the queue, 3 after the priority queue.
TEST(DsContainers, CollectorVisitsTheSlotsEachKindKeeps) {
    // Objects are only compared here, never followed.
    auto* object = reinterpret_cast<WZObjectBase*>(std::uintptr_t{0x1000});
    RValue objectValue = RValue_MakeEmpty(KIND_OBJECT);
    objectValue.obj = object;
    int visits = 0;
    // The lambda captures nothing; the counter reaches it through the context pointer.
    const DsObjectVisitor count = [](WZObjectBase*, void* context) { ++*static_cast<int*>(context); };

    CDS_Stack stack;
    stack.Push(&objectValue);
    stack.Push(Value(1).raw());
    stack.Pop();
    stack.Pop();
    stack.VisitObjects(count, &visits);
    EXPECT_EQ(visits, 0) << "popped slots are past the count";

    CDS_Queue queue;
    queue.Enqueue(&objectValue);
    queue.Dequeue();
    queue.VisitObjects(count, &visits);
    EXPECT_EQ(visits, 1) << "a queue visits every slot";

    CDS_Priority priority;
    // The object is stored both as value and as priority, and each is visited, which takes the
    // count from 1 to 3.
    priority.Add(&objectValue, &objectValue);
    priority.VisitObjects(count, &visits);
    EXPECT_EQ(visits, 3);
}

} // namespace
} // namespace vornak
