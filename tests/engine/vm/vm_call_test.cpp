#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/timing/timing.h"
#include "engine/core/values/value_text.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "engine/vm/stack/vm_stack_pool.h"
#include "engine/world/instances/instance_id_map.h"
#include "tests/engine/vm/vm_fixture.h"
#include "tests/engine/world/variables_fixture.h"

namespace vornak::test {
namespace {

/// A runtime whose function values are numbers: 1 answers this * 100 followed by the
/// arguments' digits, 2 is not callable, 3 cannot take its this value.
VMCallValueAnswer FakeCallValue(const RValue* function, const RValue* thisValue, int32_t argc, RValue* args,
                                RValue* result, bool ignoreBadReferences) {
    switch (static_cast<int>(function->real)) {
    case 1: {
        double digits = thisValue->real * 100;
        for (int32_t i = 0; i < argc; ++i)
            digits = digits * 10 + args[i].real;
        *result = RValue_MakeReal(digits);
        return VMCallValueAnswer::Called;
    }
    case 2:
        return ignoreBadReferences ? VMCallValueAnswer::PassedOver : VMCallValueAnswer::NotCallable;
    default:
        return VMCallValueAnswer::NoThisObject;
    }
}

class VMCallTest : public VMTest {
  protected:
    VMCallTest() {
        VMObjectAccess access{};
        access.callValue = FakeCallValue;
        m_previous = VM_SetObjectAccess(access);
    }
    ~VMCallTest() override {
        VM_SetObjectAccess(m_previous);
        VM_SetBadReferencesIgnored(false);
        Function_SetExtensionFinder(nullptr);
        Function_SetExtensionCaller(nullptr);
    }
    /// `call.v` of function `function` with this 4 and the arguments 2 and 3 (2 on top), above
    /// a 9 that the result is added to, so that a wrong stack shows in the sum.
    static std::vector<std::string> CallValueCode(int function) {
        return {"push.i 9", "conv.i.v", "push.i 3",
                "conv.i.v", "push.i 2", "conv.i.v",
                "push.i 4", "conv.i.v", "push.i " + std::to_string(function),
                "conv.i.v", "call.v 2", "add.v.v",
                "ret.v"};
    }
    VMObjectAccess m_previous{};
};

TEST_F(VMCallTest, CallvTakesTheFunctionThisAndArgumentsOffTheStack) {
    EXPECT_EQ(Text(Run(CallValueCode(1))), std::to_string(40023 + 9));
}

TEST_F(VMCallTest, CallvFailures) {
    EXPECT_EQ(ErrorOf(CallValueCode(2)), "Invalid callv target");
    EXPECT_EQ(ErrorOf(CallValueCode(3)), "could not convert rvalue of kind=0 to object");
    // Passed over, the call gives its function value 2, added to the 9 below the call's values.
    VM_SetBadReferencesIgnored(true);
    EXPECT_EQ(Text(Run(CallValueCode(2))), "11");
}

TEST_F(VMCallTest, ExtensionCallsGetTheirNumberAndArguments) {
    Function_SetExtensionFinder([](const char* name) { return std::string(name) == "ext_join" ? 1 : -1; });
    const std::vector<std::string> code{"push.i 7", "conv.i.v",           "push.i 3",
                                        "conv.i.v", "call.i ext_join(2)", "ret.v"};
    EXPECT_EQ(ErrorOf(code), "DoCall :: extension function 1 is not available");
    Function_SetExtensionCaller([](int32_t number, int32_t count, RValue** args, RValue* result) {
        if (number != 1 || count != 2) return false;
        *result = RValue_MakeReal(args[0]->real * 10 + args[1]->real);
        return true;
    });
    EXPECT_EQ(Text(Run(code)), "37");
}

/// With statements over an object in a small room with pending instances.
class VMWithTest : public VMTest {
  protected:
    VMWithTest() : m_lists(m_room) {
        m_room.AddObject(1);
        m_room.AddObject(2);
        Function_Add(
            "vm_test_visit",
            [](RValue&, CInstance* self, CInstance*, int32_t, RValue*) { s_visits.push_back(self->id); }, 0,
            false);
        s_visits.clear();
    }
    ~VMWithTest() override {
        for (auto& instance : m_instances)
            InstanceIdMap_Remove(instance->id);
    }
    CInstance* Add(int32_t object, int32_t id, bool inObjectList) {
        m_instances.push_back(std::make_unique<CInstance>(0.0f, 0.0f, id, object, inObjectList));
        InstanceIdMap_Insert(id, m_instances.back().get());
        return m_instances.back().get();
    }
    static std::vector<int32_t> VisitsOf(VMWithTest& test, int32_t target) {
        test.Run({"push.i " + std::to_string(target), "pushenv end", "body:", "call.i vm_test_visit(0)",
                  "popz.v", "end:", "popenv body", "push.i 0", "conv.i.v", "ret.v"});
        return s_visits;
    }

    FakeRoom m_room;
    FakeTargetLists m_lists;
    std::vector<std::unique_ptr<CInstance>> m_instances;
    static inline std::vector<int32_t> s_visits;
};

TEST_F(VMWithTest, PendingInstancesOfTheObjectAreGatheredOnce) {
    CInstance* listed = Add(1, 100001, true);
    CInstance* waiting = Add(1, 100002, false);
    CInstance* otherObject = Add(2, 100003, false);
    CInstance* waitingLater = Add(1, 100004, false);
    m_lists.pending[0].AddUnique(waiting);
    m_lists.pending[0].AddUnique(listed);
    m_lists.pending[1].AddUnique(otherObject);
    m_lists.pending[1].AddUnique(waiting);
    m_lists.pending[1].AddUnique(waitingLater);
    // Three gathered (listed, waiting, waitingLater): visited last-gathered first.
    EXPECT_EQ(VisitsOf(*this, 1), (std::vector<int32_t>{100004, 100002, 100001}));
}

TEST_F(VMWithTest, AReturnFromInsideAWithBodyReleasesItsRecord) {
    Add(1, 100001, true);
    Add(1, 100002, true);
    Add(1, 100003, true);
    // The record holds the two instances not yet visited when the script returns.
    AddScript("leave_early", {"push.i 1", "pushenv end", "body:", "call.i vm_test_visit(0)", "popz.v",
                              "push.i 7", "conv.i.v", "ret.v", "end:", "popenv body", "exit.i"});
    EXPECT_EQ(Text(Run({"call.i leave_early(0)", "ret.v"})), "7");
    EXPECT_EQ(s_visits, (std::vector<int32_t>{100003}));
    SoftErrorScope soft;
    // A run stopped by an error inside the body releases its record too.
    const RValue stopped = Run({"push.i 1", "pushenv end", "body:", "push.i 1", "push.i 0", "div.i.i",
                                "popz.i", "end:", "popenv body", "exit.i"});
    EXPECT_EQ(RValue_Kind(&stopped), static_cast<uint32_t>(KIND_UNDEFINED));
    EXPECT_TRUE(Code_ErrorFlag());
}

// A with statement on no instance whose skip leads back onto a popenv before it goes round for
// ever through its own jumps: they count as a loop's do, so the window's messages are handled
// and can stop the run, in soft-error mode and through a fatal error alike.
TEST_F(VMWithTest, ASkipLeadingBackLetsTheWindowHandleItsMessages) {
    Timing_SetMessagePump([] { VM_Error(VM_CurrentFrame(), "stopped while pumping"); });
    const std::vector<std::string> roundThroughTheSkip{
        "push.i 1", "pushenv end", "body:", "end:", "popenv body", "push.i 1", "pushenv end", "exit.i"};
    EXPECT_EQ(ErrorOf(roundThroughTheSkip), "stopped while pumping");
    {
        SoftErrorScope soft;
        Code_ClearErrorFlag();
        Text(Run(roundThroughTheSkip));
        EXPECT_TRUE(Code_ErrorFlag());
    }
    Timing_SetMessagePump(nullptr);
    EXPECT_EQ(VMStackPool_UsedCount(), 0);
    EXPECT_EQ(VM_CurrentFrame(), nullptr);
}

TEST_F(VMWithTest, TwoInstancesRunInGatheringOrder) {
    Add(1, 100001, true);
    m_lists.pending[1].AddUnique(Add(1, 100002, false));
    EXPECT_EQ(VisitsOf(*this, 1), (std::vector<int32_t>{100001, 100002}));
}

} // namespace
} // namespace vornak::test
