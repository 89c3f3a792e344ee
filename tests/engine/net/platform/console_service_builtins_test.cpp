#include "engine/net/platform/console_service_builtins.h"

#include "engine/net/async/async_posted_event.h"
#include "engine/net/platform/platform_stubs.h"
#include "platform/console/fake/fake_console.h"
#include "tests/engine/builtins/builtin_test_support.h"
#include "tests/engine/net/async_events_fake.h"

#include <string>

namespace vornak::test {
namespace {

class ConsoleServiceBuiltins : public BuiltinTest {
  protected:
    ConsoleServiceBuiltins() : BuiltinTest(ConsoleStubs_Register) {
        auto console = std::make_unique<console::FakeConsole>();
        m_console = console.get();
        m_console->users = {{7, true, "Seven"}, {9, false, "Nine"}};
        m_console->padUsers = {{0, 9}};
        Console_Install(std::move(console));
    }
    ~ConsoleServiceBuiltins() override { Console_Install(nullptr); }

    console::FakeConsole* m_console = nullptr;
};

TEST_F(ConsoleServiceBuiltins, UsersNamesPadsAndTheSaveDataUserComeFromTheConsole) {
    EXPECT_EQ(Real("xboxone_get_user_count"), 2);
    EXPECT_EQ(Real("xboxone_get_user", {Value(1.0)}), 9);
    EXPECT_EQ(Real("xboxone_get_user", {Value(2.0)}), -1) << "past the list";
    EXPECT_TRUE(Call("xboxone_user_is_signed_in", {Value(7.0)}).real());
    EXPECT_FALSE(Call("xboxone_user_is_signed_in", {Value(9.0)}).real());
    EXPECT_EQ(Call("xboxone_gamedisplayname_for_user", {Value(7.0)}).text(), "Seven");
    EXPECT_EQ(Real("xboxone_user_for_pad", {Value(0.0)}), 9);
    EXPECT_EQ(Real("xboxone_user_for_pad", {Value(3.0)}), -1);
    EXPECT_EQ(Real("xboxone_get_savedata_user"), -1) << "none set yet";
    Call("xboxone_set_savedata_user", {Value(7.0)});
    EXPECT_EQ(Real("xboxone_get_savedata_user"), 7);
}

TEST_F(ConsoleServiceBuiltins, TheLifeCycleFlagsAndSuspendReachTheConsole) {
    EXPECT_FALSE(Call("xboxone_is_suspending").real());
    m_console->suspending = true;
    m_console->constrained = true;
    EXPECT_TRUE(Call("xboxone_is_suspending").real());
    EXPECT_TRUE(Call("xboxone_is_constrained").real());
    Call("xboxone_suspend");
    EXPECT_EQ(m_console->suspendCalls, 1);
}

TEST_F(ConsoleServiceBuiltins, APickerAnswerArrivesAsADialogEventWithNoUserAsPointerNull) {
    AsyncEventsFake events;
    std::vector<uint32_t> userKinds;
    events.onEvent = [&](const SeenEvent& seen) {
        RValue key = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&key, "user");
        const DsMapEntry* user = DS_GetMap(seen.mapIndex)->FindEntry(&key);
        userKinds.push_back(user != nullptr ? RValue_Kind(&user->value) : uint32_t{KIND_UNDEFINED});
        RValue_Free(&key);
    };
    const double first = Real("xboxone_show_account_picker", {Value(0.0), Value(0.0)});
    const double second = Real("xboxone_show_account_picker", {Value(0.0), Value(0.0)});
    EXPECT_NE(first, second);
    m_console->AnswerPicker(static_cast<int32_t>(second), 7);
    m_console->AnswerPicker(static_cast<int32_t>(first), std::nullopt);
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(events.seen[0].subtype, ev_dialog);
    EXPECT_EQ(events.seen[0].map.at("id"), std::to_string(static_cast<int>(second)));
    EXPECT_EQ(events.seen[0].map.at("user"), "7");
    EXPECT_EQ(events.seen[1].map.at("id"), std::to_string(static_cast<int>(first)));
    EXPECT_EQ(userKinds, (std::vector<uint32_t>{KIND_NUMBER, KIND_PTR}));
}

TEST_F(ConsoleServiceBuiltins, WithoutAConsoleEveryServedNameAnswersMinusOneAndCallsNothing) {
    Console_Install(nullptr);
    for (const char* name :
         {"xboxone_get_user_count", "xboxone_user_is_signed_in", "xboxone_gamedisplayname_for_user",
          "xboxone_show_account_picker", "xboxone_is_suspending", "xboxone_suspend"}) {
        EXPECT_EQ(Real(name, {Value(7.0)}), -1) << name;
    }
}

} // namespace
} // namespace vornak::test
