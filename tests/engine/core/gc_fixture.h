#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/gc/collector_link.h"
#include "engine/core/gc/gc_barrier.h"
#include "engine/core/gc/gc_collect.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/gc/gc_mark.h"
#include "engine/core/gc/gc_state.h"
#include "engine/core/gc/gc_thread.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/objects/object_table.h"
#include "engine/core/objects/script_ref.h"
#include "engine/core/values/rvalue.h"
#include "engine/core/values/shared_array.h"

namespace vornak::test {

inline WZObjectBase* NewPlainObject() {
    return WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
}
inline CScriptRef* NewScriptReference() {
    auto* reference = new CScriptRef(0);
    reference->objectKind = OBJECT_KIND_SCRIPT_REF;
    WZObjectBase_Register(reference);
    return reference;
}

/// An enabled, single-threaded collector for a scope; afterwards everything is finished, the
/// thread stopped, the object pool emptied and the collector switched off again.
class GCScope {
  public:
    GCScope() {
        GC_Init(true);
        GC_SetMultithreaded(false);
    }
    ~GCScope() {
        GC_Finish();
        GC_WaitForThread();
        GC_SetMultithreaded(true);
        GC_Init(false);
        WZObjectBase_FreePool();
    }
    GCScope(const GCScope&) = delete;
    GCScope& operator=(const GCScope&) = delete;
};

/// An enabled collector whose only root source is the fixture's root list; everything is
/// finished, the thread stopped and the collector switched off again afterwards.
class GCFixture : public ::testing::Test {
  public:
    static WZObjectBase* NewPlain() { return NewPlainObject(); }
    static WZObjectBase* NewWithSlots(std::int32_t slots) {
        return WZObjectBase_AllocFromPool(slots, KIND_UNSET, true);
    }
    static CScriptRef* NewScriptRef() { return NewScriptReference(); }

    static RValue ObjectValue(WZObjectBase* object) {
        RValue value = RValue_MakeEmpty(KIND_OBJECT);
        value.obj = object;
        return value;
    }
    /// container.variable[slot] = target, through the value copy and its write barrier.
    static void Store(WZObjectBase* container, std::int32_t slot, WZObjectBase* target) {
        const RValue value = ObjectValue(target);
        CollectorContainerScope scope(container);
        RValue_Assign(WZObjectBase_SlotPtr(container, slot), &value);
    }
    static void Cut(WZObjectBase* container, std::int32_t slot) {
        const RValue zero = RValue_MakeReal(0);
        RValue_Assign(WZObjectBase_SlotPtr(container, slot), &zero);
    }

    /// Every object in the object table.
    static std::set<WZObjectBase*> TableObjects() {
        std::set<WZObjectBase*> objects;
        for (std::int32_t slot = 0; slot < ObjectTable_Capacity(); ++slot)
            if (WZObjectBase* object = ObjectTable_Get(slot)) objects.insert(object);
        return objects;
    }
    static bool InTable(const WZObjectBase* object) {
        return TableObjects().count(const_cast<WZObjectBase*>(object)) != 0;
    }

  protected:
    void SetUp() override {
        m_scope = std::make_unique<GCScope>();
        s_roots.clear();
        GC_AddRootSource(GCRootSource{&Gather, nullptr});
    }
    void TearDown() override {
        m_scope.reset();
        GC_RemoveRootSource(&Gather);
        s_roots.clear();
    }

    static inline std::vector<WZObjectBase*> s_roots;

  private:
    std::unique_ptr<GCScope> m_scope;

    static void Gather(GCRootList* roots) {
        for (WZObjectBase* root : s_roots)
            roots->Push(root);
    }
};

} // namespace vornak::test
