/*
 * Compares the collector's results with an independent model of the same heap, then pins down
 * stepping, compaction and shutdown with small fixed heaps. RandomHeap makes each change twice,
 * once in the real objects and once in its edge map, so a search over the map tells which objects
 * must survive. The comparisons hold only while the two agree, so nodes that were reclaimed have
 * to be dropped from the model before it is used again. The GCCollectTest cases run both with and
 * without the collector thread, the GCStepTest cases without it.
 */
#include <map>
#include <memory>
#include <random>

#include "tests/engine/core/exit_trap.h"
#include "tests/engine/core/gc_fixture.h"

#include "engine/core/report/stack_trace.h"

namespace vornak::test {
namespace {

constexpr std::int32_t kSlotsPerNode = 4;

/// A random heap of plain objects (structs with variable maps), slot-array objects and script
/// references, with a model of its edges that an independent breadth-first search reads.
/// Slot 3 of the plain objects holds an array of objects.
class RandomHeap {
  public:
    explicit RandomHeap(std::uint32_t seed) : m_random(seed) {}

    WZObjectBase* Add() {
        WZObjectBase* object = nullptr;
        // Out of ten draws, 0 to 5 give a plain object, 6 and 7 a slot-array object, 8 and 9 a
        // script reference.
        const std::uint32_t kind = m_random() % 10;
        if (kind < 6) {
            object = NewPlainObject();
        } else if (kind < 8) {
            object = WZObjectBase_AllocFromPool(kSlotsPerNode, KIND_UNSET, true);
        } else {
            object = NewScriptReference();
        }
        m_nodes.push_back(object);
        return object;
    }

    /// One random edge out of `from` to `to`, through a variable, an array element or a script
    /// reference's bound values.
    void Link(WZObjectBase* from, WZObjectBase* to) {
        RValue value = RValue_MakeEmpty(KIND_OBJECT);
        value.obj = to;
        // Names `from` as the container for the write barrier. Without it an edge from an old node
        // to a young one would leave no remembered entry, and a young collection could free the
        // target.
        CollectorContainerScope scope(from);
        if (from->objectKind == OBJECT_KIND_SCRIPT_REF) {
            auto* reference = static_cast<CScriptRef*>(from);
            const bool bound = m_random() % 2 == 0;
            RValue_Assign(bound ? &reference->boundSelf : &reference->capturedScope, &value);
            // The keys -1 and -2 stand for boundSelf and capturedScope. They cannot clash with
            // variable slots, which run from 0 to 3.
            m_edges[{from, bound ? -1 : -2}] = {to};
            return;
        }
        const std::int32_t slot = static_cast<std::int32_t>(m_random() % kSlotsPerNode);
        // Objects with a slot array store directly in slot 3 as well; only plain objects get an
        // array there.
        if (slot == 3 && from->slots == nullptr) {
            const std::int32_t index = static_cast<std::int32_t>(m_random() % 3);
            Array_AssignElement(WZObjectBase_SlotPtr(from, slot), &value, index);
            auto& elements = m_edges[{from, slot}];
            // The list grows but never shrinks, and gaps hold null. A first store at index 2 gives
            // {null, null, to}; a later one at index 0 fills the first place and keeps the third.
            elements.resize(std::max<size_t>(elements.size(), index + 1), nullptr);
            elements[index] = to;
        } else {
            RValue_Assign(WZObjectBase_SlotPtr(from, slot), &value);
            // Replaces the whole list, because the assignment overwrites whatever the slot held
            // before.
            m_edges[{from, slot}] = {to};
        }
    }
    // Removes edges from the object and the model together. A script reference loses both of its
    // bound values; other objects lose one random slot, which may already be empty.
    void Cut(WZObjectBase* from) {
        if (from->objectKind == OBJECT_KIND_SCRIPT_REF) {
            auto* reference = static_cast<CScriptRef*>(from);
            RValue_Clear(&reference->boundSelf);
            RValue_Clear(&reference->capturedScope);
            m_edges.erase({from, -1});
            m_edges.erase({from, -2});
            return;
        }
        const std::int32_t slot = static_cast<std::int32_t>(m_random() % kSlotsPerNode);
        const RValue zero = RValue_MakeReal(0);
        // Writing a number over slot 3 of a plain object drops the array with all its elements,
        // which is why the whole edge entry goes. No container scope is needed, since no object is
        // stored.
        RValue_Assign(WZObjectBase_SlotPtr(from, slot), &zero);
        m_edges.erase({from, slot});
    }

    // Neither list may be empty, because its size is the divisor of the random index. A pair may
    // repeat or link a node to itself, which gives the collector cycles to deal with.
    void RandomLinks(int count, const std::vector<WZObjectBase*>& from,
                     const std::vector<WZObjectBase*>& to) {
        for (int i = 0; i < count; ++i)
            Link(from[m_random() % from.size()], to[m_random() % to.size()]);
    }
    void RandomCuts(int count, const std::vector<WZObjectBase*>& from) {
        for (int i = 0; i < count; ++i)
            Cut(from[m_random() % from.size()]);
    }

    // Works from a stack and follows only the model's edges, never the objects' own memory. The
    // roots may contain duplicates: they are merely expanded twice, while other nodes are pushed
    // only on their first insertion into `seen`.
    std::set<WZObjectBase*> Reachable(const std::vector<WZObjectBase*>& roots) const {
        std::set<WZObjectBase*> seen(roots.begin(), roots.end());
        std::vector<WZObjectBase*> pending(roots.begin(), roots.end());
        while (!pending.empty()) {
            WZObjectBase* object = pending.back();
            pending.pop_back();
            // Keys sort by object and then by slot, and -2 is the lowest slot in use, so the loop
            // meets all edges of this object in one run.
            for (auto it = m_edges.lower_bound({object, -2});
                 it != m_edges.end() && it->first.first == object; ++it)
                for (WZObjectBase* target : it->second)
                    if (target != nullptr && seen.insert(target).second) pending.push_back(target);
        }
        return seen;
    }
    /// Forgets nodes the collector reclaimed, so the model never reads them again.
    void KeepOnly(const std::set<WZObjectBase*>& live) {
        std::vector<WZObjectBase*> kept;
        for (WZObjectBase* node : m_nodes)
            if (live.count(node) != 0) kept.push_back(node);
        m_nodes = kept;
        // Edges out of dead nodes must go too: a later object can get the same address from the
        // pool and would inherit them.
        for (auto it = m_edges.begin(); it != m_edges.end();)
            it = live.count(it->first.first) != 0 ? std::next(it) : m_edges.erase(it);
    }
    // Draws with replacement, so the result can hold fewer distinct nodes than `count`. The heap
    // must not be empty.
    std::vector<WZObjectBase*> Pick(int count) {
        std::vector<WZObjectBase*> picked;
        for (int i = 0; i < count; ++i)
            picked.push_back(m_nodes[m_random() % m_nodes.size()]);
        return picked;
    }
    const std::vector<WZObjectBase*>& Nodes() const { return m_nodes; }

  private:
    std::mt19937 m_random;
    std::vector<WZObjectBase*> m_nodes;
    // Maps a node and slot to its targets: one target for a plain value, one per element for an
    // array, with null for unset elements.
    std::map<std::pair<WZObjectBase*, std::int32_t>, std::vector<WZObjectBase*>> m_edges;
};

class GCCollectTest : public GCFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        // Has to come first, because the fixture's scope switches multithreading off.
        GCFixture::SetUp();
        if (GetParam()) {
            GC_SetMultithreaded(true);
            GC_StartThread();
            ASSERT_TRUE(GC_ThreadRunning());
        }
    }
};

TEST_P(GCCollectTest, YoungCollectionFreesExactlyWhatAFullMarkFindsUnreachable) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        RandomHeap heap(seed);
        for (int i = 0; i < 300; ++i)
            heap.Add();
        s_roots = heap.Pick(20);
        heap.RandomLinks(500, heap.Nodes(), heap.Nodes());
        heap.RandomCuts(200, heap.Nodes());
        // Taken before the collection, while every node in the model still exists.
        const std::set<WZObjectBase*> reachable = heap.Reachable(s_roots);

        std::set<WZObjectBase*> fullMarkUnreachable;
        // With an object as argument, GC_Mark answers whether that object is unreachable and
        // reclaims nothing, so the whole heap can be queried before the collection below.
        for (WZObjectBase* node : heap.Nodes())
            if (GC_Mark(node)) fullMarkUnreachable.insert(node);
        std::set<WZObjectBase*> expectedUnreachable;
        for (WZObjectBase* node : heap.Nodes())
            if (reachable.count(node) == 0) expectedUnreachable.insert(node);
        ASSERT_EQ(fullMarkUnreachable, expectedUnreachable) << "seed " << seed;

        // All nodes are new and thus in generation 0, so a collection of that generation alone
        // must leave exactly the reachable set.
        GC_Collect(0, static_cast<std::int32_t>(seed), true);
        EXPECT_EQ(TableObjects(), reachable) << "seed " << seed;
        EXPECT_EQ(GC_Generation(0).freedCount, static_cast<std::int32_t>(expectedUnreachable.size()));
        s_roots.clear();
        // Null makes GC_Mark reclaim instead of answer. With no roots left this empties the table,
        // so the next seed starts from nothing.
        GC_Mark(nullptr);
        EXPECT_TRUE(TableObjects().empty());
    }
}

TEST_P(GCCollectTest, StepsAcrossGenerationsNeverFreeLiveObjectsAndAFullCollectionFreesTheRest) {
    RandomHeap heap(42);
    for (int i = 0; i < 400; ++i)
        heap.Add();
    s_roots = heap.Pick(30);
    heap.RandomLinks(700, heap.Nodes(), heap.Nodes());
    // Three full collections age the survivors, so that the rounds below store young objects into
    // old ones.
    for (std::int32_t frame = 0; frame < 3; ++frame)
        GC_Collect(3, frame, true);
    heap.KeepOnly(TableObjects());
    ASSERT_EQ(TableObjects(), heap.Reachable(s_roots));

    for (int round = 0; round < 25; ++round) {
        // Must be a copy: Nodes() returns a reference to the list that Add() extends, and the
        // young nodes would otherwise count as older.
        const std::vector<WZObjectBase*> older = heap.Nodes();
        std::vector<WZObjectBase*> young;
        for (int i = 0; i < 60; ++i)
            young.push_back(heap.Add());
        heap.RandomLinks(80, older, young);
        heap.RandomLinks(80, young, heap.Nodes());
        heap.RandomCuts(40, heap.Nodes());
        const std::set<WZObjectBase*> reachable = heap.Reachable(s_roots);
        GC_Step();
        const std::set<WZObjectBase*> live = TableObjects();
        // Checked in one direction only. A step may leave unreachable objects of older generations
        // in the table, but it must not free a reachable one.
        for (WZObjectBase* object : reachable)
            ASSERT_TRUE(live.count(object) != 0) << "round " << round;
        // Keeps the next round from linking or cutting objects that have been reclaimed.
        heap.KeepOnly(live);
    }
    GC_Collect(3, 1000, true);
    EXPECT_EQ(TableObjects(), heap.Reachable(s_roots));
}

TEST_P(GCCollectTest, ObjectsHeldByTheGlobalObjectSurviveEveryGeneration) {
    WZObjectBase* global = NewWithSlots(4);
    // The object is not in s_roots, so its adoption alone has to keep it and what it holds alive.
    GC_AdoptGlobalObject(global);
    WZObjectBase* held = NewPlain();
    Store(global, 1, held);
    WZObjectBase* dropped = NewPlain();
    for (std::int32_t g = 0; g < kGCGenerationCount; ++g)
        GC_Collect(g, g, true);
    EXPECT_TRUE(InTable(global));
    EXPECT_TRUE(InTable(held));
    EXPECT_FALSE(InTable(dropped));
    EXPECT_EQ(global->generation, 3);
    // Four collections passed over the held object, yet it stays at 2; only the adopted object is
    // in 3.
    EXPECT_EQ(held->generation, 2);
}

// Young objects that only old ones reach, each stored after both existed: through a container
// wider than the marker's look-ahead, down a long young chain, in an array element, and in an
// old object's own child. A young object that an old container held and then let go stays in
// generation 0's remembered set, so only collections from generation 1 up free it.
TEST_P(GCCollectTest, YoungObjectsReachedOnlyThroughOldOnesSurviveEveryCollection) {
    constexpr std::int32_t kOldChildren = 40;
    for (std::int32_t g = 0; g < kGCGenerationCount; ++g) {
        WZObjectBase* old = NewPlain();
        s_roots = {old};
        std::set<WZObjectBase*> expected = {old};
        std::vector<WZObjectBase*> oldChildren;
        for (std::int32_t i = 0; i < kOldChildren; ++i) {
            oldChildren.push_back(NewPlain());
            Store(old, i, oldChildren.back());
            expected.insert(oldChildren.back());
        }
        // Brings the container and its children to generation 2, as the assertions below confirm,
        // before a young object exists.
        for (std::int32_t frame = 0; frame < 3; ++frame)
            GC_Collect(3, frame, true);
        ASSERT_EQ(old->generation, 2);
        ASSERT_EQ(oldChildren.back()->generation, 2);

        WZObjectBase* young = NewPlain();
        WZObjectBase* link = young;
        // Adds 50 objects behind the first, 51 in all. These stores join objects of generation 0,
        // so only the head gets an entry once the old container takes it; the rest must be found
        // by tracing.
        for (int i = 0; i < 50; ++i) {
            WZObjectBase* next = NewPlain();
            Store(link, 0, next);
            expected.insert(link);
            link = next;
        }
        expected.insert(link);
        WZObjectBase* inArray = NewPlain();
        WZObjectBase* heldByOldChild = NewPlain();
        WZObjectBase* replaced = NewPlain();
        WZObjectBase* replacement = NewPlain();
        expected.insert({inArray, heldByOldChild, replacement});
        WZObjectBase* garbage = NewPlain();
        // A dead object that points at a live one must not be kept for that, nor the second object
        // that only it holds.
        Store(garbage, 0, old);
        Store(garbage, 1, NewPlain());

        Store(old, kOldChildren, young);
        {
            const RValue value = ObjectValue(inArray);
            CollectorContainerScope scope(old);
            // Writing element 5 first also makes the collector deal with an array whose elements 0
            // to 4 were never assigned.
            Array_AssignElement(WZObjectBase_SlotPtr(old, kOldChildren + 1), &value, 5);
        }
        Store(oldChildren[7], 0, heldByOldChild);
        Store(old, kOldChildren + 2, replaced);
        Store(old, kOldChildren + 2, replacement);
        // The first store entered the object in set 0, and the second store does not take it out
        // again. Expected are 95 objects: the container, 40 children, 51 in the chain and 3
        // others; for generation 0 this one makes 96.
        if (g == 0) expected.insert(replaced);

        GC_Collect(g, 10 + g, true);
        EXPECT_EQ(TableObjects(), expected) << "generation " << g;
        // Empties the table so that the next generation is tested on a heap of its own.
        s_roots.clear();
        GC_Mark(nullptr);
        EXPECT_TRUE(TableObjects().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Thread, GCCollectTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ThreadOn" : "ThreadOff"; });

using GCStepTest = GCFixture;

std::vector<WZObjectBase*> NewObjects(int count) {
    std::vector<WZObjectBase*> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(NewPlainObject());
    return objects;
}

// The first step sets 150 as the reference count. The second finds 150 + 250 = 400 live objects,
// more than twice 150, and so selects generation 1 for the next step.
TEST_F(GCStepTest, SmallGenerationsNeverEscalateAndADoubledLiveCountDoes) {
    s_roots = NewObjects(150);
    GC_Step();
    EXPECT_EQ(GC_Generation(0).referenceLiveCount, 150);
    EXPECT_EQ(GC_NextGeneration(), 0);
    for (WZObjectBase* object : NewObjects(250))
        s_roots.push_back(object);
    GC_Step();
    EXPECT_EQ(GC_Generation(0).liveCount, 400);
    EXPECT_EQ(GC_NextGeneration(), 1);
}

TEST_F(GCStepTest, EscalationPastTheOldestGenerationFallsBackToZero) {
    s_roots = NewObjects(150);
    GC_State().nextGeneration = 3;
    GC_Step();
    for (WZObjectBase* object : NewObjects(250))
        s_roots.push_back(object);
    // Set again because the first step chose the next generation itself. The second step then sees
    // generation 3 grow from 150 to 400, and as no older generation exists, the choice returns to
    // 0.
    GC_State().nextGeneration = 3;
    GC_Step();
    EXPECT_EQ(GC_NextGeneration(), 0);
    EXPECT_EQ(GC_Generation(3).referenceLiveCount, 400);
}

TEST_F(GCStepTest, CompactionMovesLiveObjectsDownAndPromotesThem) {
    NewObjects(100); // garbage below the live objects
    s_roots = NewObjects(20);
    // Collecting up to generation 2 still promotes survivors by one generation only, from 0 to 1.
    // The 20 live objects move down into slots 0 to 19, and each tableSlot must follow the move.
    GC_Collect(2, 0, true);
    for (std::size_t i = 0; i < s_roots.size(); ++i) {
        EXPECT_LT(s_roots[i]->tableSlot, 20);
        EXPECT_EQ(ObjectTable_Get(s_roots[i]->tableSlot), s_roots[i]);
        EXPECT_EQ(s_roots[i]->generation, 1);
    }
    EXPECT_EQ(GC_Generation(1).lowestSlot, 0);
    EXPECT_EQ(GC_Generation(1).highestSlot, 19);
    EXPECT_EQ(GC_Generation(0).highestSlot, -1);
}

TEST_F(GCStepTest, InstancesAreNeverReclaimedOnlyTakenOutOfTheTableAtShutdown) {
    auto instance = std::make_unique<WZObjectBase>(0, KIND_UNSET);
    WZObjectBase_Register(instance.get());
    instance->objectKind = OBJECT_KIND_INSTANCE;
    const std::int32_t poolBefore = WZObjectBase_PoolSize();
    for (std::int32_t g = 0; g < kGCGenerationCount; ++g)
        GC_Collect(g, g, true);
    GC_Mark(nullptr);
    EXPECT_TRUE(InTable(instance.get()));
    // The unique_ptr destroys the instance at the end of this body, before the fixture's own
    // finish, so it has to be out of the table by then.
    GC_Finish();
    EXPECT_EQ(instance->tableSlot, -1);
    EXPECT_EQ(WZObjectBase_PoolSize(), poolBefore) << "an instance never joins the object pool";
}

TEST_F(GCStepTest, AnObjectInAnotherEntryIsReportedAndReclaimedOnce) {
    WZObjectBase* twice = NewPlain();
    const std::int32_t strayEntry = ObjectTable_Add(twice);
    WZObjectBase* misplaced = NewPlain();
    // Saved before tableSlot is overwritten, since the entry can no longer be found through the
    // object.
    const std::int32_t ownEntry = misplaced->tableSlot;
    misplaced->tableSlot = 100000;
    const std::int32_t poolBefore = WZObjectBase_PoolSize();
    GC_Collect(0, 0, true);
    EXPECT_EQ(ObjectTable_Get(strayEntry), nullptr);
    EXPECT_EQ(ObjectTable_Get(ownEntry), nullptr);
    EXPECT_EQ(ObjectTable_UsedCount(), 0);
    // Three entries refer to two objects, so the pool may grow by 2; a count of 3 would mean the
    // doubly entered object was pooled twice.
    EXPECT_EQ(WZObjectBase_PoolSize(), poolBefore + 2) << "each object pooled once";
}

TEST_F(GCStepTest, ShutdownEmptiesATableWithAMisplacedObject) {
    WZObjectBase* twice = NewPlain();
    ObjectTable_Add(twice);
    // This object's tableSlot does not lead to its entry, so finishing has to clear the entry by
    // where it was found.
    NewPlain()->tableSlot = 100000;
    const std::int32_t poolBefore = WZObjectBase_PoolSize();
    GC_Finish();
    EXPECT_EQ(ObjectTable_UsedCount(), 0);
    EXPECT_EQ(WZObjectBase_PoolSize(), poolBefore + 2);
}

TEST_F(GCStepTest, AStepWithGameCodeOnTheStackEndsTheProcess) {
    ExitTrap trap;
    // The frame exists only within this body, so the fixture can still finish the collector
    // afterwards.
    StackTraceGuard frame("gml_Script_caller");
    EXPECT_THROW(GC_Step(), ProcessExited);
    EXPECT_THROW(GC_Collect(0, 0, true), ProcessExited);
}

} // namespace
} // namespace vornak::test
