/*
 * Tests how unreachable objects are taken down while the collector thread runs. An object with a
 * dispose method is kept for the collection that calls it and reclaimed by a later one, unless it
 * became reachable in between. Other objects leave the table at once, but return to the pool only
 * at the next collection, after the thread has cleared their variables. The fixture keeps the
 * shared method object alive through a rooted holder.
 */
#include "tests/engine/core/gc_fixture.h"
#include "tests/engine/core/object_model_fake.h"

#include "engine/core/values/value_node_pool.h"

namespace vornak::test {
namespace {

class GCDisposeTest : public GCFixture {
  protected:
    void SetUp() override {
        GCFixture::SetUp();
        GC_SetMultithreaded(true);
        GC_StartThread();
        ASSERT_TRUE(GC_ThreadRunning());
        m_holder = NewPlain();
        m_method = NewPlain();
        m_model.MakeCallable(m_method);
        s_roots.push_back(m_holder);
        // Without this edge the method object would itself become garbage once no reachable object
        // held it.
        Store(m_holder, m_model.SlotOf("method"), m_method);
    }
    /// A plain object whose "dispose" member is the callable method object.
    WZObjectBase* NewDisposable() {
        WZObjectBase* object = NewPlain();
        Store(object, m_model.SlotOf("dispose"), m_method);
        return object;
    }

    ObjectModelFake m_model;
    WZObjectBase* m_holder = nullptr;
    WZObjectBase* m_method = nullptr;
};

TEST_F(GCDisposeTest, DisposeRunsOnceAndTheNextCollectionReclaims) {
    WZObjectBase* object = NewDisposable();
    WZObjectBase* child = NewPlain();
    Store(object, m_model.SlotOf("child"), child);

    GC_Collect(0, 0, true);
    ASSERT_EQ(m_model.Calls().size(), 1u);
    EXPECT_EQ(m_model.Calls()[0].self, object);
    EXPECT_TRUE(InTable(object));
    EXPECT_TRUE(InTable(child)) << "what a disposed object reaches lives as long as it does";
    EXPECT_NE(object->flags & kObjectDisposeCalled, 0u);

    // The flag set by the first collection marks the call as done, so this one reclaims the object
    // and its child without a second call.
    GC_Collect(0, 1, true);
    EXPECT_EQ(m_model.Calls().size(), 1u);
    EXPECT_FALSE(InTable(object));
    EXPECT_FALSE(InTable(child));
}

TEST_F(GCDisposeTest, AResurrectedObjectGetsItsDisposeCalledAgainWhenLostAgain) {
    WZObjectBase* object = NewDisposable();
    GC_Collect(0, 0, true);
    ASSERT_EQ(m_model.Calls().size(), 1u);
    Store(m_holder, m_model.SlotOf("kept"), object);
    // Finding the object reachable clears the flag. If it stayed set, the third collection would
    // reclaim the object without calling dispose again.
    GC_Collect(0, 1, true);
    EXPECT_TRUE(InTable(object));
    EXPECT_EQ(object->flags & kObjectDisposeCalled, 0u);
    Cut(m_holder, m_model.SlotOf("kept"));
    GC_Collect(0, 2, true);
    EXPECT_EQ(m_model.Calls().size(), 2u);
    EXPECT_TRUE(InTable(object));
}

TEST_F(GCDisposeTest, TheThreadClearsVariablesAndTheNextCollectionPoolsThem) {
    std::vector<WZObjectBase*> garbage;
    for (int i = 0; i < 50; ++i) {
        WZObjectBase* object = NewPlain();
        RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_InitString(&text, "a string the thread releases");
        RValue_Assign(WZObjectBase_SlotPtr(object, 0), &text);
        // Gives up the test's own value, leaving the string to the object's variable.
        RValue_Free(&text);
        garbage.push_back(object);
    }
    CScriptRef* reference = NewScriptRef();
    // Measured after all allocations, so later growth comes from reclaiming alone. The script
    // reference is not pooled, hence 50 rather than 51.
    const std::int32_t poolBefore = WZObjectBase_PoolSize();
    const std::int32_t nodesBefore = ValueNode_FreeListLength();
    GC_Collect(0, 0, true);
    EXPECT_FALSE(InTable(reference)) << "script references are deleted at once";
    EXPECT_EQ(GC_State().reclaimQueue.Count(), 50);
    for (WZObjectBase* object : garbage)
        EXPECT_EQ(object->tableSlot, -1);
    // The 50 queued objects reach the pool only here, each giving back the one value node of its
    // single variable.
    GC_Collect(0, 1, true);
    EXPECT_EQ(WZObjectBase_PoolSize(), poolBefore + 50);
    EXPECT_EQ(ValueNode_FreeListLength(), nodesBefore + 50);
    EXPECT_EQ(GC_State().reclaimQueue.Count(), 0);
}

TEST_F(GCDisposeTest, SwitchingTheThreadOffTakesEffectAtTheNextCollection) {
    GC_SetMultithreaded(false);
    NewPlain();
    const std::int32_t poolBefore = WZObjectBase_PoolSize();
    GC_Collect(0, 0, true);
    EXPECT_FALSE(GC_MultithreadedInEffect());
    // With the thread out of use, the object is pooled within the same collection and nothing is
    // queued.
    EXPECT_EQ(WZObjectBase_PoolSize(), poolBefore + 1);
    EXPECT_EQ(GC_State().reclaimQueue.Count(), 0);
}

TEST_F(GCDisposeTest, FinishDisposesEverythingWithoutDisposeMethods) {
    NewDisposable();
    NewScriptRef();
    // Also clears the rooted holder and method, so the table must end up empty although s_roots
    // still names the holder.
    GC_Finish();
    EXPECT_EQ(ObjectTable_UsedCount(), 0);
    EXPECT_TRUE(m_model.Calls().empty());
    EXPECT_EQ(GC_GlobalObject(), nullptr);
}

} // namespace
} // namespace vornak::test
