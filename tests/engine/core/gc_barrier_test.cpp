/*
 * Checks which remembered sets a store from an older to a younger object fills, and when those
 * sets stay empty or lose their entries. The stores run inside a container scope, which gives the
 * barrier the container whose generation it compares with the object's. A collection of the young
 * generation then relies on the entries to keep what only an old container holds. The last test
 * works without the fixture, with the collector switched off.
 */
#include "tests/engine/core/gc_fixture.h"

namespace vornak::test {
namespace {

using GCBarrierTest = GCFixture;

struct BarrierCase {
    std::int32_t containerGeneration;
    std::int32_t objectGeneration;
    std::vector<std::int32_t> objectIn;    ///< generations whose set gets the young object
    std::vector<std::int32_t> containerIn; ///< generations whose set gets the container
};

TEST_F(GCBarrierTest, OldToYoungStoreFillsTheRememberedSets) {
    // The object belongs in the set of its own generation, the container in the sets strictly
    // between the two. For 3 to 0 that is set 0 for the object and sets 1 and 2 for the container;
    // 1 to 0 has nothing in between. An equal or younger container fills no set.
    const BarrierCase cases[] = {
        {3, 0, {0}, {1, 2}}, {1, 0, {0}, {}}, {2, 1, {1}, {}},
        {3, 1, {1}, {2}},    {0, 0, {}, {}},  {1, 2, {}, {}},
    };
    for (const BarrierCase& c : cases) {
        WZObjectBase* container = NewPlain();
        WZObjectBase* object = NewPlain();
        container->generation = c.containerGeneration;
        object->generation = c.objectGeneration;
        Store(container, 0, object);
        for (std::int32_t g = 0; g < kGCGenerationCount; ++g) {
            const bool objectExpected = std::count(c.objectIn.begin(), c.objectIn.end(), g) != 0;
            const bool containerExpected = std::count(c.containerIn.begin(), c.containerIn.end(), g) != 0;
            EXPECT_EQ(GC_Generation(g).remembered.Contains(object), objectExpected)
                << c.containerGeneration << "->" << c.objectGeneration << " set " << g;
            EXPECT_EQ(GC_Generation(g).remembered.Contains(container), containerExpected)
                << c.containerGeneration << "->" << c.objectGeneration << " set " << g;
        }
        GC_RemoveFromGenerations(object);
        GC_RemoveFromGenerations(container);
    }
}

TEST_F(GCBarrierTest, YoungObjectHeldOnlyByAnOldContainerSurvivesAYoungCollection) {
    WZObjectBase* old = NewPlain();
    old->generation = 2;
    s_roots.push_back(old);
    WZObjectBase* young = NewPlain();
    WZObjectBase* youngChild = NewPlain();
    Store(old, 0, young);
    // Both ends are in generation 0, so this store leaves no entry; youngChild survives only by
    // being traced from young.
    Store(young, 0, youngChild);
    WZObjectBase* garbage = NewPlain();

    GC_Collect(0, 0, false);
    EXPECT_TRUE(InTable(young));
    EXPECT_TRUE(InTable(youngChild));
    EXPECT_FALSE(InTable(garbage));
}

TEST_F(GCBarrierTest, StoresOutsideAContainerScopeRunNoBarrier) {
    WZObjectBase* old = NewPlain();
    old->generation = 3;
    WZObjectBase* young = NewPlain();
    const RValue value = ObjectValue(young);
    // Assigned without a CollectorContainerScope, so the copy has no current container to compare
    // generations with.
    RValue_Assign(WZObjectBase_SlotPtr(old, 0), &value);
    EXPECT_EQ(GC_CurrentContainer(), nullptr);
    for (std::int32_t g = 0; g < kGCGenerationCount; ++g)
        EXPECT_EQ(GC_Generation(g).remembered.Count(), 0);
}

TEST_F(GCBarrierTest, ReleasedObjectsLeaveEveryRememberedSet) {
    WZObjectBase* container = NewPlain();
    container->generation = 3;
    WZObjectBase* young = NewPlain();
    // A 3 to 0 store touches three sets, so the releases below have entries to remove in sets 0, 1
    // and 2.
    Store(container, 0, young);
    WZObjectBase_ReleaseTableSlot(container);
    WZObjectBase_ReleaseTableSlot(young);
    for (std::int32_t g = 0; g < kGCGenerationCount; ++g)
        EXPECT_EQ(GC_Generation(g).remembered.Count(), 0) << g;
    // Both objects have left the table, so the test disposes them itself instead of leaving them
    // to the fixture.
    WZObjectBase_Dispose(container, false);
    WZObjectBase_Dispose(young, false);
}

TEST(GCDisabledTest, EveryOperationDoesNothing) {
    GC_Init(false);
    WZObjectBase* container = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    WZObjectBase* object = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    // With the collector on, this pair would fill sets 0, 1 and 2.
    container->generation = 3;
    GC_PushContainer(container);
    EXPECT_EQ(GC_CurrentContainer(), nullptr);
    GC_WriteBarrier(container, object);
    for (std::int32_t g = 0; g < kGCGenerationCount; ++g)
        EXPECT_EQ(GC_Generation(g).remembered.Count(), 0);
    GC_Step();
    EXPECT_EQ(GC_Collect(0, 0, true), 0);
    EXPECT_FALSE(GC_Mark(object));
    GC_Mark(nullptr);
    EXPECT_EQ(ObjectTable_Get(object->tableSlot), object);
    EXPECT_EQ(GC_NextGeneration(), 0);
    WZObjectBase_Dispose(container, false);
    WZObjectBase_Dispose(object, false);
    WZObjectBase_FreePool();
}

} // namespace
} // namespace vornak::test
