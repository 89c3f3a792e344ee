#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/code/code_variables.h"
#include "engine/core/values/value_text.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "tests/engine/core/gc_fixture.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

std::string g_thrown;

/// A runtime whose objects are numbers: 1 deletes any property and answers true, other numbers
/// name no object. Script function values are 1000 + the script's index.
bool FakeDelete(const RValue* target, const char*, RValue* out) {
    if (target->real != 1) return false;
    *out = RValue_MakeBool(true);
    return true;
}

bool FakeThrow(const char* message) {
    g_thrown = message;
    return true;
}

bool FakeScriptFunction(int32_t index, RValue* out) {
    *out = RValue_MakeReal(1000 + index);
    return true;
}

class VMPopTest : public VMTest {
  protected:
    VMPopTest() {
        VMObjectAccess access{};
        access.deleteProperty = FakeDelete;
        access.throwReferenceError = FakeThrow;
        access.scriptFunction = FakeScriptFunction;
        m_previous = VM_SetObjectAccess(access);
        g_thrown.clear();
    }
    ~VMPopTest() override {
        VM_SetObjectAccess(m_previous);
        VM_SetBadReferencesIgnored(false);
    }
    VMObjectAccess m_previous{};
};

/// `lines` preceded by storing 5 into the global scope's x.
std::vector<std::string> AfterScopeStore(const std::vector<std::string>& lines) {
    return Then({"push.i 5", "conv.i.v", "push.i -11", "pop.v.v stack.x"}, lines);
}

TEST_F(VMPopTest, DeleteAnswersByInstanceCode) {
    struct Case {
        const char* what;
        std::vector<std::string> code;
        std::string answer;
    };
    const std::vector<Case> cases{
        // A global scope variable assigned by code is deletable.
        {"global scope", AfterScopeStore({"push.i -11", "pop.v.~ stack.x", "ret.v"}), "1"},
        // A local stored by value carries no deletable flag; the slot is still cleared.
        {"scope chain",
         {"push.i 5", "conv.i.v", "pop.v.v local.x", "push.i -12", "pop.v.~ stack.x", "ret.v"},
         "0"},
        {"argument", {"pop.v.~ arg.0", "ret.v"}, "1"},
        {"target object", {"push.i 1", "conv.i.v", "push.i -9", "pop.v.~ stack.x", "ret.v"}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(Run(c.code, {RValue_MakeReal(7)})), c.answer);
    }
}

TEST_F(VMPopTest, DeletedVariablesReadAsUnset) {
    EXPECT_EQ(ErrorOf(AfterScopeStore(
                  {"push.i -11", "pop.v.~ stack.x", "popz.v", "push.i -11", "push.v stack.x", "ret.v"})),
              "Variable <unknown_object>.<unknown variable>(100000, -2147483648) not set before reading it.");
    EXPECT_EQ(ErrorOf({"push.i 5", "conv.i.v", "pop.v.v local.x", "push.i -12", "pop.v.~ stack.x", "popz.v",
                       "push.l.v x", "ret.v"}),
              "local variable <unknown variable>(100000, -2147483648) not set before reading it.");
}

TEST_F(VMPopTest, DeleteFailures) {
    // Nothing along the locals chain holds the variable.
    EXPECT_EQ(ErrorOf({"push.i -12", "pop.v.~ stack.x", "ret.v"}),
              "Pop :: Execution Error - Variable set failed <unknown variable> - read only variable?");
    const std::vector<std::string> noObject{"push.i 2", "conv.i.v", "push.i -9", "pop.v.~ stack.x", "ret.v"};
    EXPECT_EQ(ErrorOf(noObject),
              "Variable <unknown_object>.<unknown variable>(100000, -2147483648) cannot be resolved.");
    VM_SetBadReferencesIgnored(true);
    const RValue passedOver = Run(noObject);
    EXPECT_EQ(RValue_Kind(&passedOver), KIND_UNDEFINED);
}

TEST_F(VMPopTest, DeleteNeedsAKnownInstanceCode) {
    // The instance code comes from a variable, so preparation cannot tell whether the delete
    // pushes its answer.
    std::unique_ptr<VMBuffer> buffer =
        Assemble({"push.v global.code", "conv.v.i", "pop.v.~ stack.x", "ret.v"});
    EXPECT_FALSE(VMBuffer_Prepare(buffer.get()));
    EXPECT_THAT(buffer->fault, ::testing::HasSubstr("a delete's instance code is not a constant"));
}

TEST_F(VMPopTest, NoValuePopStoresUnset) {
    // Outside the locals chain a type 9 pop stores an unset value, which the next read reports.
    EXPECT_EQ(
        ErrorOf({"push.i 5", "conv.i.v", "pop.v.v global.x", "pop.v.u global.x", "push.v global.x", "ret.v"}),
        "Variable <unknown_object>.<unknown variable>(100000, -2147483648) not set before reading it.");
}

/// The collector's scope as a base, so it begins before the fixture makes the global object and
/// ends after the fixture frees it, as the engine's shutdown frees that object before the
/// collector finishes.
struct CollectorFirst {
    GCScope collector;
};

class VMPopCollectorTest : private CollectorFirst, public VMPopTest {};

TEST_F(VMPopCollectorTest, UnsetStoreWithTheCollectorOnThrowsReferenceError) {
    EXPECT_EQ(Text(Run({"push.i 5", "conv.i.v", "pop.v.v global.x", "pop.v.u global.x", "push.v global.x",
                        "ret.v"})),
              "5");
    EXPECT_EQ(g_thrown, "Attempting to set variable <unknown variable> to an invalid value");
}

TEST_F(VMPopTest, GlobalScopeNameOfAScriptReadsAsItsFunction) {
    AddScript("scr_six", {"push.i 6", "conv.i.v", "ret.v"});
    CodeVariable_Reset(0, 0);
    ASSERT_EQ(CodeVariable_FindOrAddName("scr_six"), 100000);
    ASSERT_EQ(CodeVariable_FindOrAddName("not_a_script"), 100001);
    EXPECT_EQ(Text(Run({"push.i -11", "push.v stack.scr_six", "ret.v"})), "1000");
    EXPECT_EQ(ErrorOf({"push.i -11", "push.v stack.not_a_script", "ret.v"}),
              "Variable <unknown_object>.not_a_script(100001, -2147483648) not set before reading it.");
    CodeVariable_Reset(0, 0);
}

} // namespace
} // namespace vornak::test
