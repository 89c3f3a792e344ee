#include "engine/core/objects/global_scope.h"

#include <gtest/gtest.h>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/values/value.h"

namespace vornak {
namespace {

constexpr std::int32_t kId = kScriptVariableIdBase + 1;

int g_getterCalls = 0;
int g_setterCalls = 0;

void CountingGetter(WZObjectBase*, RValue* value, const RValue*) {
    ++g_getterCalls;
    *value = RValue_MakeReal(42);
}

void CountingSetter(WZObjectBase*, const RValue*, const RValue*) {
    ++g_setterCalls;
}

/// The global object with an outer scope of its own.
class GlobalScope : public ::testing::Test {
  protected:
    GlobalScope() {
        Variable_CreateGlobalObject(3);
        m_parent = WZObjectBase_AllocFromPool(3, KIND_UNSET, true);
        Variable_GlobalObject()->outerScope = m_parent;
        g_getterCalls = g_setterCalls = 0;
        m_previous = Variable_SetScopeAccessorLink({CountingGetter, CountingSetter});
    }
    ~GlobalScope() override {
        Variable_SetScopeAccessorLink(m_previous);
        Variable_GlobalObject()->outerScope = nullptr;
        Variable_FreeGlobalObject();
        WZObjectBase_Dispose(m_parent, false);
    }

    static double Read() {
        Value value = Value::Of(KIND_UNSET);
        EXPECT_TRUE(Variable_GetInScope(kId, kNoArrayIndex, value.raw()));
        return value.raw()->real;
    }

    WZObjectBase* m_parent = nullptr;
    ScopeAccessorLink m_previous{};
};

TEST_F(GlobalScope, TheFirstSetSlotAlongTheChainIsTheVariable) {
    Value value = Value::Of(KIND_UNSET);
    EXPECT_FALSE(Variable_GetInScope(kId, kNoArrayIndex, value.raw()));
    m_parent->slots[1] = RValue_MakeReal(5);
    EXPECT_EQ(Read(), 5);
    Value six(6.0);
    EXPECT_TRUE(Variable_SetInScope(kId, kNoArrayIndex, six.raw()));
    EXPECT_EQ(m_parent->slots[1].real, 6) << "the holder on the chain is written";
    EXPECT_EQ(RValue_Kind(&Variable_GlobalObject()->slots[1]), KIND_UNSET);
    Variable_GlobalObject()->slots[1] = RValue_MakeReal(1);
    EXPECT_EQ(Read(), 1);
}

TEST_F(GlobalScope, ANewVariableGoesIntoTheGlobalObject) {
    Value seven(7.0);
    EXPECT_TRUE(Variable_SetInScope(kId + 1, kNoArrayIndex, seven.raw()));
    EXPECT_EQ(Variable_GlobalObject()->slots[2].real, 7);
    EXPECT_EQ(Variable_GlobalObject()->slots[2].flags, kFlagsAssignedProperty);
}

TEST_F(GlobalScope, AccessorsAreReadAndWrittenThroughTheRuntime) {
    WZObjectBase* accessor = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    accessor->objectKind = OBJECT_KIND_ACCESSOR;
    m_parent->slots[1] = RValue_MakeEmpty(KIND_OBJECT);
    m_parent->slots[1].obj = accessor;
    EXPECT_EQ(Read(), 42);
    Value one(1.0);
    Variable_SetInScope(kId, kNoArrayIndex, one.raw());
    EXPECT_EQ(g_getterCalls, 1);
    EXPECT_EQ(g_setterCalls, 1);
    EXPECT_EQ(m_parent->slots[1].obj, accessor) << "the accessor stays";
    m_parent->slots[1] = RValue_MakeEmpty(KIND_UNSET);
    accessor->objectKind = OBJECT_KIND_PLAIN;
    WZObjectBase_Dispose(accessor, false);
}

TEST_F(GlobalScope, DeleteNeedsTheDeletableFlag) {
    EXPECT_TRUE(Variable_DeleteInScope(kId, kNoArrayIndex)) << "nothing holds it";
    Variable_GlobalObject()->slots[1] = RValue_MakeReal(3);
    EXPECT_FALSE(Variable_DeleteInScope(kId, kNoArrayIndex));
    Variable_GlobalObject()->slots[1].flags = 2;
    EXPECT_TRUE(Variable_DeleteInScope(kId, kNoArrayIndex));
    EXPECT_EQ(RValue_Kind(&Variable_GlobalObject()->slots[1]), KIND_UNSET);
}

} // namespace
} // namespace vornak
