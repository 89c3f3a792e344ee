/*
 * Checks that a NullSystemInfo installed for the whole process reports a failure until it is given
 * a machine id, and hands that id back afterwards.
 */
#include "platform/system/null/null_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vornak {
namespace {

TEST(NullSystemInfo, AnswersTheMachineIdItWasGivenForTheWholeProcess) {
    auto installed = std::make_unique<NullSystemInfo>();
    // Kept before the move empties the unique_ptr, so that the test can still change the installed
    // object.
    NullSystemInfo* machine = installed.get();
    System_SetInfo(std::move(installed));

    const PlatformResult<std::string> none = System_Info().MachineId();
    EXPECT_FALSE(none.Ok());
    EXPECT_FALSE(none.Message().empty()) << "a failure says why";
    machine->SetMachineId("0123456789abcdef0123456789abcdef");
    PlatformResult<std::string> id = System_Info().MachineId();
    ASSERT_TRUE(id.Ok()) << id.Message();
    EXPECT_EQ(id.Value(), "0123456789abcdef0123456789abcdef");
    machine->SetMachineId("");
    id = System_Info().MachineId();
    ASSERT_TRUE(id.Ok()) << "an empty id is still an id";
    EXPECT_EQ(id.Value(), "");

    System_SetInfo(nullptr);
}

} // namespace
} // namespace vornak
