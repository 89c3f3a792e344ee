/*
 * Runs the event built-ins against the real event dispatcher and checks which handlers ran, and in
 * what order. Each call goes through a registered name or its Misc_ entry point, and the handlers
 * leave "object:event.subevent" in the trace, which is cleared between calls.
 */
#include <string>
#include <vector>

#include "engine/builtins/misc_builtins.h"
#include "engine/core/builtins/function_table.h"
#include "engine/world/objects/event_dispatch.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak {
namespace {

/// The event built-ins over the real dispatcher: objects 0 (parent) and 1 (its child).
class MiscEventBuiltins : public test::EventTest {
  protected:
    MiscEventBuiltins() {
        Function_FreeTable();
        RegisterMiscFunctions();
    }
    ~MiscEventBuiltins() override { Function_FreeTable(); }

    static void CallAs(CInstance* self, const char* name, std::vector<RValue> args) {
        test::CallBuiltinAs(self, self, name, args);
    }
};

TEST_F(MiscEventBuiltins, EventBuiltinsRunTheDispatchersHandlers) {
    Object(0, -1, {{EV_CREATE, On(EV_CREATE, 0)}, {EV_OTHER, On(EV_OTHER, EV_USER0 + 1)}});
    // The child's create handler calls event_inherited by name, while its user event 4 calls
    // Misc_EventInherited directly, so both routes to the parent are used.
    Object(
        1, 0,
        {{EV_CREATE, On(EV_CREATE, 0, [](CInstance* self) { CallAs(self, "event_inherited", {}); })},
         {EV_OTHER, On(EV_OTHER, EV_USER0 + 4, [](CInstance* self) { Misc_EventInherited(self, self); })}});
    Load();
    CInstance* child = Spawn(1);
    ClearTrace();
    CallAs(child, "event_perform", {RValue_MakeReal(EV_CREATE), RValue_MakeReal(0)});
    // Both entries start with 1 because the trace shows the instance's object, not the object that
    // owns the handler.
    EXPECT_EQ(Trace(), "1:0.0 1:0.0") << "the child's create, then its parent's through event_inherited";
    ClearTrace();
    CallAs(child, "event_user", {RValue_MakeReal(1)});
    EXPECT_EQ(Trace(), "1:7.11") << "user event 1, inherited from the parent";
    ClearTrace();
    // Naming object 0 runs the parent's create handler directly on the child, so there is one
    // entry instead of two.
    CallAs(child, "event_perform_object",
           {RValue_MakeReal(0), RValue_MakeReal(EV_CREATE), RValue_MakeReal(0)});
    EXPECT_EQ(Trace(), "1:0.0");
    ClearTrace();
    Misc_EventUser(child, child, 4);
    EXPECT_EQ(Trace(), "1:7.14") << "the parent has no user event 4 to inherit";
    ClearTrace();
    Misc_EventPerform(child, child, EV_OTHER, EV_USER0 + 1);
    EXPECT_EQ(Trace(), "1:7.11");
}

} // namespace
} // namespace vornak
