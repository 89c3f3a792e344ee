/*
 * Tests how script objects store variables, in a slot array or in a map opened on demand, and how
 * those values are released. Objects made directly with new belong to the fixture, while pooled
 * ones are registered in the object table and handed back by Dispose in the tests themselves.
 * Names become slot numbers through the fake runtime link, which also records dispose calls.
 * Ownership is checked through destruction counters, string reference counts and the length of the
 * free node list. The pool, table and node list outlive a single test, so their sizes are mostly
 * compared with a reading taken beforehand.
 */
#include "engine/core/objects/object_base.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/hash/variable_map.h"
#include "engine/core/objects/object_table.h"
#include "engine/core/objects/script_ref.h"
#include "engine/core/values/value.h"
#include "engine/core/values/value_node_pool.h"
#include "tests/engine/core/object_model_fake.h"

namespace vornak {
namespace {

/// Counts destructions, to show an owned pointer is deleted exactly once.
struct CountedPointee : RValueOwnedPointee {
    explicit CountedPointee(int* deaths) : deaths(deaths) {}
    ~CountedPointee() override { ++*deaths; }
    int* deaths;
};

// Builds a value whose release deletes the pointee. Assigning it straight into a slot hands over
// that duty, so the tests do not free the temporary as well.
RValue OwnedPointer(RValueOwnedPointee* pointee) {
    RValue value = RValue_MakeEmpty(KIND_PTR);
    value.ptr = pointee;
    value.flags = kFlagOwnedPointer;
    return value;
}

// Keeps the fake runtime installed for the whole test and owns the objects from NewObject. An
// object that Dispose will delete or pool must stay out of m_owned.
class ObjectBaseTest : public ::testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so the objects are deleted while the fake
    // link is still in place.
    void TearDown() override {
        for (WZObjectBase* object : m_owned)
            delete object;
    }
    WZObjectBase* NewObject(std::int32_t slots = 0, std::uint32_t initialKind = KIND_UNSET) {
        m_owned.push_back(new WZObjectBase(slots, initialKind));
        return m_owned.back();
    }

    test::ObjectModelFake m_model;
    std::vector<WZObjectBase*> m_owned;
};

TEST_F(ObjectBaseTest, GetSlotCreatesTheMapAndAnUnsetValueOnce) {
    WZObjectBase* object = NewObject();
    EXPECT_EQ(object->variables, nullptr);
    RValue* first = WZObjectBase_GetSlot(object, 42);
    ASSERT_NE(object->variables, nullptr);
    EXPECT_EQ(object->variables->capacity, 8);
    EXPECT_EQ(RValue_Kind(first), KIND_UNSET);
    EXPECT_EQ(first->v64, 0);
    // A second lookup must return the same node and leave the count at 1, since callers hold on to
    // slot pointers.
    EXPECT_EQ(WZObjectBase_GetSlot(object, 42), first);
    EXPECT_EQ(object->GetSlotById(42), first);
    EXPECT_EQ(object->variables->count, 1);
}

// Instance variables are found through hints that any other object may have left: the find
// that missed its hint enters the slot once and leaves the hint on the slot's entry.
TEST_F(ObjectBaseTest, GetSlotRememberingEntersASlotOnceAndLeavesTheHintOnItsEntry) {
    WZObjectBase* object = NewObject(0, KIND_UNDEFINED);
    std::vector<RValue*> nodes;
    for (std::int32_t slot = 0; slot < 20; ++slot) {
        // A negative hint points at no entry, so the find has to ignore it and enter the slot.
        std::int32_t hint = -5;
        nodes.push_back(WZObjectBase_GetSlotRemembering(object, slot * 5, &hint));
        ASSERT_NE(object->variables, nullptr);
        EXPECT_EQ(RValue_Kind(nodes.back()), KIND_UNDEFINED) << slot;
        EXPECT_EQ(object->variables->count, slot + 1);
        *nodes.back() = RValue_MakeReal(slot);
    }
    // The first loop used keys 0, 5, ... 95 and made the map grow. Each saved node pointer must
    // still be the slot's value, so growth may move entries but not the values they point to.
    for (std::int32_t slot = 0; slot < 20; ++slot) {
        // This hint can be in range and yet belong to another key: entry 1 need not hold key 5.
        // The lookup has to compare the key and then correct the hint.
        std::int32_t hint = slot;
        EXPECT_EQ(WZObjectBase_GetSlotRemembering(object, slot * 5, &hint), nodes[slot]) << slot;
        ASSERT_GE(hint, 0);
        ASSERT_LT(hint, object->variables->capacity);
        EXPECT_EQ(object->variables->entries[hint].key, slot * 5) << slot;
        EXPECT_EQ(object->variables->entries[hint].value, nodes[slot]) << slot;
        EXPECT_EQ(WZObjectBase_GetSlot(object, slot * 5), nodes[slot]) << slot;
    }
    EXPECT_EQ(object->variables->count, 20);
}

TEST_F(ObjectBaseTest, AGrownMapIsNotKeptByAClearAndOpensAgainEmpty) {
    WZObjectBase* object = NewObject();
    for (std::int32_t slot = 0; slot < 40; ++slot)
        *WZObjectBase_GetSlot(object, slot) = RValue_MakeReal(slot);
    // Guards the test's premise: 40 slots must have pushed the map past its initial capacity, or
    // the clear below would be allowed to keep it.
    ASSERT_GT(object->variables->capacity, CVariableMap::kInitialCapacity);
    WZObjectBase_ClearVariables(object, true, nullptr);
    EXPECT_EQ(object->variables, nullptr);
    RValue* again = WZObjectBase_GetSlot(object, 5);
    ASSERT_NE(object->variables, nullptr);
    EXPECT_EQ(object->variables->capacity, CVariableMap::kInitialCapacity);
    EXPECT_EQ(object->variables->count, 1);
    EXPECT_EQ(RValue_Kind(again), KIND_UNSET) << "the old value is gone";
    // Slot 6 was filled before the clear, so finding it would mean that old entries had come back
    // with the new map.
    EXPECT_EQ(WZObjectBase_FindSlotById(object, 6), nullptr);
}

// Instances come and go by the hundred a frame: the tables of those that go are the next ones',
// and must come back as empty as new tables.
TEST_F(ObjectBaseTest, RecycledMapsGiveTheirEmptiedTablesToTheNextMapsOpened) {
    WZObjectBase* gone[] = {NewObject(), NewObject()};
    for (WZObjectBase* object : gone) {
        for (std::int32_t slot = 0; slot < 4; ++slot)
            *WZObjectBase_GetSlot(object, slot * 3) = RValue_MakeReal(slot);
    }
    // The table addresses are noted now because the clear below detaches the maps from their
    // objects.
    const CVariableMapEntry* tables[] = {gone[0]->variables->entries, gone[1]->variables->entries};
    for (WZObjectBase* object : gone) {
        WZObjectBase_ClearVariablesRecyclingMap(object);
        EXPECT_EQ(object->variables, nullptr);
    }
    for (int next = 0; next < 2; ++next) {
        WZObjectBase* object = NewObject();
        RValue* fresh = WZObjectBase_GetSlot(object, 100);
        const CVariableMap& map = *object->variables;
        // Tables come back in last-in, first-out order: the first new map gets the table of
        // gone[1], the second that of gone[0].
        ASSERT_EQ(map.entries, tables[1 - next]) << next;
        EXPECT_EQ(map.count, 1);
        EXPECT_EQ(RValue_Kind(fresh), KIND_UNSET);
        // Every entry except the new key's must be blank, because a leftover hash or value from
        // keys 0, 3, 6 or 9 would be taken for a live variable.
        for (std::int32_t entry = 0; entry < CVariableMap::kInitialCapacity; ++entry) {
            if (map.entries[entry].key == 100) continue;
            EXPECT_EQ(map.entries[entry].hash, 0) << next << " at " << entry;
            EXPECT_EQ(map.entries[entry].value, nullptr) << next << " at " << entry;
        }
    }
}

TEST_F(ObjectBaseTest, FindSlotByIdNeverAddsAKey) {
    WZObjectBase* object = NewObject();
    EXPECT_EQ(WZObjectBase_FindSlotById(object, 7), nullptr);
    // The search may open an empty map, so a non-null map does not mean that the object has
    // variables.
    ASSERT_NE(object->variables, nullptr);
    EXPECT_EQ(object->variables->count, 0);
}

TEST_F(ObjectBaseTest, SlotPtrUsesTheSlotArrayAndTheMapBeyondIt) {
    // Four array slots cover ids 0 to 3, which makes id 4 the first one that falls through to the
    // map.
    WZObjectBase* object = WZObjectBase_AllocFromPool(4, KIND_UNDEFINED, true);
    EXPECT_EQ(WZObjectBase_SlotPtr(object, 3), &object->slots[3]);
    EXPECT_EQ(RValue_Kind(&object->slots[3]), KIND_UNDEFINED);
    RValue* beyond = WZObjectBase_SlotPtr(object, 4);
    EXPECT_EQ(WZObjectBase_FindSlotById(object, 4), beyond);
    WZObjectBase_Dispose(object, false);
}

TEST_F(ObjectBaseTest, HasVariableOnlyForSetMapVariables) {
    WZObjectBase* mapped = NewObject();
    WZObjectBase_AddRealProperty(mapped, "speed", 3, 0);
    WZObjectBase_SlotByName(mapped, "pending"); // exists, unset
    EXPECT_TRUE(WZObjectBase_HasVariable(mapped, "speed"));
    EXPECT_FALSE(WZObjectBase_HasVariable(mapped, "pending"));
    EXPECT_FALSE(WZObjectBase_HasVariable(mapped, "never_named"));

    WZObjectBase* arrayed = WZObjectBase_AllocFromPool(8, KIND_UNSET, true);
    WZObjectBase_AddRealProperty(arrayed, "speed", 3, 0);
    // The fake numbers names from 0 in order of first use, so "speed" falls within the eight array
    // slots and never reaches the map.
    EXPECT_EQ(RValue_Kind(&arrayed->slots[m_model.SlotOf("speed")]), KIND_NUMBER);
    // HasVariable consults the map alone, so a value that sits in the slot array is not reported.
    EXPECT_FALSE(WZObjectBase_HasVariable(arrayed, "speed"));
    WZObjectBase_Dispose(arrayed, false);
}

TEST_F(ObjectBaseTest, NamedPropertiesStoreTheirKindPayloadAndAttributes) {
    WZObjectBase* target = NewObject();
    int stamp = 0;
    // Each case pairs a way of storing a property with the kind and payload it must produce. The
    // names match those inside the lambdas, because the lookup below goes by the case's name.
    struct Case {
        const char* name;
        std::function<void(WZObjectBase*)> add;
        std::uint32_t kind;
        std::function<bool(const RValue&)> payloadOk;
    };
    // Integers and booleans are kept as doubles: -9 becomes a number with real -9.0, and true a
    // KIND_BOOL with real 1.0. The last argument, 3, is expected back unchanged in the slot's
    // flags.
    const Case cases[] = {
        {"text", [](WZObjectBase* o) { WZObjectBase_AddStringProperty(o, "text", "hello", 3); }, KIND_STRING,
         [](const RValue& v) { return std::string(v.str->text) == "hello"; }},
        {"count", [](WZObjectBase* o) { WZObjectBase_AddIntProperty(o, "count", -9, 3); }, KIND_NUMBER,
         [](const RValue& v) { return v.real == -9.0; }},
        {"ratio", [](WZObjectBase* o) { WZObjectBase_AddRealProperty(o, "ratio", 0.25, 3); }, KIND_NUMBER,
         [](const RValue& v) { return v.real == 0.25; }},
        {"flag", [](WZObjectBase* o) { WZObjectBase_AddBoolProperty(o, "flag", true, 3); }, KIND_BOOL,
         [](const RValue& v) { return v.real == 1.0; }},
        {"where", [&](WZObjectBase* o) { WZObjectBase_AddPtrProperty(o, "where", &stamp, 3); }, KIND_PTR,
         [&](const RValue& v) { return v.ptr == &stamp; }},
        {"self", [](WZObjectBase* o) { WZObjectBase_AddObjectProperty(o, "self", o, 3); }, KIND_OBJECT,
         [&](const RValue& v) { return v.obj == target; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.add(target);
        const RValue* slot = WZObjectBase_FindProperty(target, c.name);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(RValue_Kind(slot), c.kind);
        EXPECT_EQ(slot->flags, 3u);
        EXPECT_TRUE(c.payloadOk(*slot));

        // With the extensible flag off even an existing property is not overwritten, so storing 99
        // must not turn the slot into a number.
        target->flags &= ~kObjectExtensible;
        WZObjectBase_AddRealProperty(target, c.name, 99, 0);
        EXPECT_EQ(RValue_Kind(slot), c.kind) << "a non-extensible object is left alone";
        // The target is shared by all the cases, so the next one can store its property only if
        // the flag is set again.
        target->flags |= kObjectExtensible;
    }
}

TEST_F(ObjectBaseTest, ReplacingAPropertyReleasesTheOldValueOnce) {
    WZObjectBase* object = NewObject();
    int deaths = 0;
    RValue owned = OwnedPointer(new CountedPointee(&deaths));
    WZObjectBase_AddValueProperty(object, "thing", &owned, 0);
    // Freeing the original deletes the pointee at once. The slot keeps a bare pointer that must
    // not be followed, and replacing it below must not delete it again.
    RValue_Free(&owned);
    EXPECT_EQ(deaths, 1) << "the stored copy does not own the pointer";

    Value text("shared");
    WZObjectBase_AddValueProperty(object, "thing", text.raw(), 0);
    // One reference is held by the local text and one by the slot.
    EXPECT_EQ(text.raw()->str->refcount.load(), 2);
    // Source and destination are the same slot here. Releasing the old value before taking the new
    // reference could free a string that is still needed, so the count must stay at 2.
    WZObjectBase_AddValueProperty(object, "thing", WZObjectBase_FindProperty(object, "thing"), 0);
    EXPECT_EQ(text.raw()->str->refcount.load(), 2) << "storing a slot into itself keeps it alive";
    WZObjectBase_AddIntProperty(object, "thing", 1, 0);
    EXPECT_EQ(text.raw()->str->refcount.load(), 1);

    int ownedDeaths = 0;
    // Writing straight to the slot bypasses the copying of AddValueProperty, so this slot does own
    // its pointer and replacing it must delete the pointee.
    RValue* slot = WZObjectBase_SlotByName(object, "owned");
    *slot = OwnedPointer(new CountedPointee(&ownedDeaths));
    WZObjectBase_AddObjectProperty(object, "owned", object, 0);
    EXPECT_EQ(ownedDeaths, 1);
}

TEST_F(ObjectBaseTest, CopyVariablesCopiesEachKindAndReplacesTheOldMap) {
    WZObjectBase* source = NewObject();
    WZObjectBase* destination = NewObject();
    Value text("copied");
    int deaths = 0;
    WZObjectBase_AddValueProperty(source, "text", text.raw(), 1);
    WZObjectBase_AddRealProperty(source, "number", 2.5, 2);
    WZObjectBase_AddObjectProperty(source, "other", destination, 0);
    *WZObjectBase_SlotByName(source, "owned") = OwnedPointer(new CountedPointee(&deaths));
    *WZObjectBase_SlotByName(source, "small") = RValue_MakeInt32(-4);
    WZObjectBase_AddStringProperty(destination, "stale", "old", 0);
    // A second reference keeps the string readable after the old map is gone; its count falling to
    // 1 then proves that the map released its own.
    Value staleWatch = Value::CopyOf(*WZObjectBase_FindProperty(destination, "stale"));

    WZObjectBase_CopyVariables(destination, source);

    EXPECT_EQ(destination->variables->count, source->variables->count);
    EXPECT_EQ(WZObjectBase_FindSlotById(destination, m_model.SlotOf("stale")), nullptr);
    EXPECT_EQ(staleWatch.raw()->str->refcount.load(), 1) << "the replaced map's values are freed";
    const RValue* copiedText = WZObjectBase_FindProperty(destination, "text");
    EXPECT_EQ(copiedText->str, text.raw()->str);
    EXPECT_EQ(copiedText->flags, 1u);
    // The three holders are the local text, the source's slot and the destination's slot: strings
    // are shared between the objects, not duplicated.
    EXPECT_EQ(text.raw()->str->refcount.load(), 3);
    EXPECT_EQ(WZObjectBase_FindProperty(destination, "number")->real, 2.5);
    EXPECT_EQ(WZObjectBase_FindProperty(destination, "number")->flags, 2u);
    EXPECT_EQ(WZObjectBase_FindProperty(destination, "other")->obj, destination);
    EXPECT_EQ(WZObjectBase_FindProperty(destination, "small")->v32, -4);
    const RValue* ownedCopy = WZObjectBase_FindProperty(destination, "owned");
    // The copy drops the ownership flag, since two owning slots would each delete the same
    // pointee.
    EXPECT_EQ(ownedCopy->flags & kFlagOwnedPointer, 0u);

    // The destination was created last, so pop_back removes exactly its entry and TearDown does
    // not delete it a second time.
    delete destination;
    m_owned.pop_back();
    // Deleting the copy leaves the owned pointee alive but gives back the copied string's
    // reference, taking its count from 3 to 2.
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(text.raw()->str->refcount.load(), 2);
}

TEST_F(ObjectBaseTest, PoolRegistersReusesAndResetsObjects) {
    const std::int32_t used = ObjectTable_UsedCount();
    WZObjectBase* object = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    ASSERT_GE(object->tableSlot, 0);
    EXPECT_EQ(ObjectTable_Get(object->tableSlot), object);
    EXPECT_EQ(ObjectTable_UsedCount(), used + 1);
    WZObjectBase_AddRealProperty(object, "x", 1, 0);
    // The flags and class name are dirtied on purpose, so that the checks after reuse show a real
    // reset and not values that were never changed.
    object->flags = kObjectDisposeCalled;
    object->className = "Function";

    const std::int32_t pooled = WZObjectBase_PoolSize();
    WZObjectBase_Dispose(object, true);
    // Leaving the table sets the slot to -1, so a pooled object no longer claims an index that
    // another object may take.
    EXPECT_EQ(object->tableSlot, -1);
    EXPECT_EQ(ObjectTable_UsedCount(), used);
    EXPECT_EQ(WZObjectBase_PoolSize(), pooled + 1);
    ASSERT_NE(object->variables, nullptr) << "a small map is kept for reuse";
    EXPECT_EQ(object->variables->count, 0);

    // The pool hands out the object returned last, so this must be the same one, now with three
    // array slots of a different initial kind.
    WZObjectBase* again = WZObjectBase_AllocFromPool(3, KIND_NUMBER, true);
    EXPECT_EQ(again, object);
    // Equality, not a bit test: the dispose-called mark from the earlier life has to be gone.
    EXPECT_EQ(again->flags, kObjectExtensible);
    EXPECT_EQ(again->className, nullptr);
    EXPECT_EQ(again->slotCount, 3);
    ASSERT_NE(again->slots, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RValue_Kind(&again->slots[i]), KIND_NUMBER);
    // With false the map is given up as well, unlike the earlier Dispose with true, which kept the
    // small emptied map.
    WZObjectBase_Dispose(again, false);
    EXPECT_EQ(again->variables, nullptr);
}

TEST_F(ObjectBaseTest, DisposeFreesEveryVariableExactlyOnceAndReturnsTheNodes) {
    WZObjectBase* object = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    int deaths = 0;
    Value text("kept elsewhere");
    for (int i = 0; i < 20; ++i)
        WZObjectBase_AddValueProperty(object, ("v" + std::to_string(i)).c_str(), text.raw(), 0);
    *WZObjectBase_SlotByName(object, "owned") = OwnedPointer(new CountedPointee(&deaths));
    // Read only after all the variables exist, because creating them can take nodes from this
    // list.
    const std::int32_t freeNodes = ValueNode_FreeListLength();
    // Twenty properties share the string with the local text, which makes 21 references.
    EXPECT_EQ(text.raw()->str->refcount.load(), 21);

    WZObjectBase_Dispose(object, false);
    EXPECT_EQ(text.raw()->str->refcount.load(), 1);
    EXPECT_EQ(deaths, 1);
    // The 20 strings and the owned pointer each used one node, so 21 nodes come back.
    EXPECT_EQ(ValueNode_FreeListLength(), freeNodes + 21);
}

TEST_F(ObjectBaseTest, DisposeCallsTheDisposeMethodOnceBeforeClearing) {
    WZObjectBase* method = NewObject();
    m_model.MakeCallable(method);
    WZObjectBase* object = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    WZObjectBase_AddObjectProperty(object, "dispose", method, 0);
    // The fake call reads "probe" from the object being disposed, which reveals whether its
    // variables still existed at that moment.
    WZObjectBase_AddRealProperty(object, "probe", 7, 0);
    EXPECT_EQ(WZObjectBase_GetDisposeMethod(object).obj, method);

    WZObjectBase_Dispose(object, false);
    // Exactly one recorded call shows that a single Dispose does not run the method twice.
    ASSERT_EQ(m_model.Calls().size(), 1u);
    EXPECT_EQ(m_model.Calls()[0].self, object);
    EXPECT_EQ(m_model.Calls()[0].function, method);
    EXPECT_EQ(m_model.Calls()[0].probeAtCall, 7) << "called before the variables are freed";
}

TEST_F(ObjectBaseTest, NoDisposeCallWhileDisposeMethodsAreOffOrNotCallable) {
    WZObjectBase* method = NewObject();
    m_model.MakeCallable(method);
    WZObjectBase* notCallable = NewObject();

    WZObjectBase* plain = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    WZObjectBase_AddObjectProperty(plain, "dispose", notCallable, 0);
    // The method is returned by value, so binding it to a const reference gives the temporary an
    // address for the duration of this expression.
    EXPECT_EQ(RValue_Kind(&static_cast<const RValue&>(WZObjectBase_GetDisposeMethod(plain))), KIND_UNSET);
    WZObjectBase_Dispose(plain, false);

    WZObjectBase* atShutdown = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    WZObjectBase_AddObjectProperty(atShutdown, "dispose", method, 0);
    // Only the one callback is filled in; it reports that dispose methods are off, as happens
    // during shutdown.
    CollectorLink off{};
    off.disposeMethodsEnabled = [] { return false; };
    // The collector link is global, so the previous one is put back right after the Dispose, or
    // later tests would run with dispose methods off.
    const CollectorLink previous = Collector_SetLink(off);
    WZObjectBase_Dispose(atShutdown, false);
    Collector_SetLink(previous);
    EXPECT_TRUE(m_model.Calls().empty());
}

TEST_F(ObjectBaseTest, ClearingForTheCollectorThreadGathersNodesOnItsChain) {
    WZObjectBase* object = NewObject();
    for (int i = 0; i < 10; ++i)
        WZObjectBase_AddRealProperty(object, ("n" + std::to_string(i)).c_str(), i, 0);
    // Ten properties have been added by now, enough to grow the map beyond 8 entries and to take
    // ten nodes.
    const std::int32_t freeNodes = ValueNode_FreeListLength();
    ValueNodeChain chain;
    WZObjectBase_ClearVariables(object, true, &chain);
    // Nodes cleared with a chain are held on it and stay off the shared free list until the chain
    // is released.
    EXPECT_EQ(ValueNode_FreeListLength(), freeNodes);
    EXPECT_EQ(object->variables, nullptr) << "a map grown past 8 entries is not kept";
    ASSERT_NE(chain.tail, nullptr);
    // Nodes on the chain are already reset to undefined, so no old payload is left to release
    // later.
    EXPECT_EQ(RValue_Kind(chain.tail), KIND_UNDEFINED);

    // Hands all ten nodes over together and empties the chain.
    ValueNode_ReleaseChain(&chain);
    EXPECT_EQ(chain.head, nullptr);
    EXPECT_EQ(ValueNode_FreeListLength(), freeNodes + 10);
}

TEST_F(ObjectBaseTest, DisposingAScriptReferenceDeletesItAndItsValues) {
    // Not added to m_owned, because Dispose deletes a script reference instead of pooling it.
    // Registration is done by hand since the object does not come from the pool.
    auto* function = new CScriptRef(16);
    WZObjectBase_Register(function);
    EXPECT_EQ(function->objectKind, OBJECT_KIND_SCRIPT_REF);
    EXPECT_EQ(RValue_Kind(&function->boundSelf), KIND_UNSET);
    EXPECT_EQ(RValue_Kind(&function->capturedScope), KIND_UNSET);
    int deaths = 0;
    // One owned pointer goes into a dedicated member and another into a map variable, so two
    // deaths mean that both kinds of storage were released.
    function->boundSelf = OwnedPointer(new CountedPointee(&deaths));
    *WZObjectBase_GetSlot(function, 1) = OwnedPointer(new CountedPointee(&deaths));
    const std::int32_t used = ObjectTable_UsedCount();
    const std::int32_t pooled = WZObjectBase_PoolSize();

    WZObjectBase_Dispose(function, false);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(ObjectTable_UsedCount(), used - 1);
    // An unchanged pool size shows that the object was deleted and not kept for reuse as a plain
    // object.
    EXPECT_EQ(WZObjectBase_PoolSize(), pooled);
}

TEST_F(ObjectBaseTest, FreePoolEmptiesThePool) {
    WZObjectBase* first = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    WZObjectBase* second = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    WZObjectBase_Dispose(first, false);
    WZObjectBase_Dispose(second, false);
    // Earlier tests may have left objects in the pool, so two is only the lower bound.
    EXPECT_GE(WZObjectBase_PoolSize(), 2);
    WZObjectBase_FreePool();
    EXPECT_EQ(WZObjectBase_PoolSize(), 0);
}

} // namespace
} // namespace vornak
