/*
 * Checks that a string constant of the VM is one counted record, shared by the table and each
 * push. The first test counts references across a change of table; the second runs the same code
 * twice and compares the string pointers.
 */
#include "engine/vm/bytecode/vm_strings.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/strings/shared_string.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

class VMConstantStrings : public VMTest {};

TEST_F(VMConstantStrings, EachEntryIsOneSharedTextUntilTheTableIsSetAgain) {
    // The length is given because a view built from the literal alone would stop at the NUL byte.
    const std::vector<std::string_view> first = {"alpha", std::string_view("be\0ta", 5)};
    VM_SetStringTable(first);
    SharedString* once = VM_ConstantString(0);
    SharedString* twice = VM_ConstantString(0);
    EXPECT_EQ(once, twice);
    EXPECT_STREQ(SharedString_Text(once), "alpha");
    EXPECT_EQ(once->refcount.load(), 3) << "the table's own and the two pushes";
    SharedString* other = VM_ConstantString(1);
    EXPECT_EQ(other->length, 5) << "a text with a NUL byte keeps its length";
    EXPECT_EQ(VM_ConstantString(2), nullptr);

    const std::vector<std::string_view> second = {"gamma"};
    VM_SetStringTable(second);
    SharedString* replaced = VM_ConstantString(0);
    EXPECT_STREQ(SharedString_Text(replaced), "gamma");
    EXPECT_STREQ(SharedString_Text(once), "alpha") << "a pushed text outlives its table";
    // Replacing the table dropped its own reference, so 3 becomes 2: the pushes held by once and
    // twice.
    EXPECT_EQ(once->refcount.load(), 2);
    // Each of the four pushes owns a reference, so the record behind once and twice is released
    // twice.
    for (SharedString* record : {once, twice, other, replaced})
        SharedString_Release(record);
}

TEST_F(VMConstantStrings, CodeThatPushesAConstantGivesTheSameTextEachTime) {
    const std::unique_ptr<VMBuffer> code = Assemble({"push.s \"score\"", "conv.s.v", "ret.v"});
    RValue results[2];
    for (RValue& result : results) {
        result = RValue_MakeEmpty(KIND_UNDEFINED);
        VM_ExecuteBuffer(code.get(), "gml_Script_test", nullptr, nullptr, &result, nullptr, 0, nullptr);
    }
    // The kind is asserted first because str is meaningful only for a string.
    ASSERT_EQ(RValue_Kind(&results[0]), KIND_STRING);
    EXPECT_EQ(results[0].str, results[1].str);
    EXPECT_STREQ(RValue_GetCString(&results[1]), "score");
    for (RValue& result : results)
        RValue_Free(&result);
}

} // namespace
} // namespace vornak::test
