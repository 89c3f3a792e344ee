#include <gtest/gtest.h>

#include <cstring>

#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/bytecode/vm_strings.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_number_ops.h"

namespace vornak::test {
namespace {

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), std::data(words), bytes.size());
    return bytes;
}

VMHandler NumbersHandler(vm_number::Operation operation) {
    return VM_NumbersHandler(static_cast<int32_t>(operation));
}

struct ChoiceCase {
    const char* what;
    /// What the instruction pops: a value ("v"), an int32 ("i") or a string ("s") per letter,
    /// pushed in order.
    const char* pops;
    std::vector<uint32_t> instruction;
    VMHandler expected;
};

/// Instructions that push the slots `pops` names; answers how many.
int32_t PushSlots(const char* pops, std::vector<uint32_t>& words) {
    constexpr uint32_t kPushInt = 0x84020001;
    int32_t count = 0;
    for (const char* slot = pops; *slot != '\0'; ++slot) {
        words.push_back(kPushInt);
        if (*slot != 'i') words.push_back(*slot == 'v' ? 0x07520000 : 0x07620000); // conv.i.v, conv.i.s
        count += *slot != 'i' ? 2 : 1;
    }
    return count;
}

TEST(VMPrepare, ChoosesTheHandlerOfEachForm) {
    const ChoiceCase cases[] = {
        {"pop.v.v -7 with an operand", "v", {0x4555FFF9, 0xA0000000 | 100000}, VM_PopLocalFast},
        {"popv.v.v -7 without an operand", "v", {0x0555FFF9}, Pop},
        {"call.i 99999", "", {0xD9020000, 99999}, VM_CallBuiltinFast},
        {"call.i 499999", "", {0xD9020000, 499999}, DoCall},
        {"call.i 500000", "", {0xD9020000, 500000}, VM_CallScriptFast},
        {"call.i 500001", "", {0xD9020000, 500001}, DoCall},
        {"conv.i.v", "i", {0x07520000}, VM_ConvIntToValueFast},
        {"conv.v.i", "v", {0x07250000}, VM_ConvNumberToIntFast},
        {"conv.v.i in mode 1", "v", {0x07250100}, DoConv},
        {"conv.v.d", "v", {0x07050000}, DoConv},
        {"mod.i.v", "vi", {0x0B520000}, NumbersHandler(vm_number::Operation::Mod)},
        {"add.v.v", "vv", {0x0C550000}, NumbersHandler(vm_number::Operation::Add)},
        {"and.i.v", "vi", {0x0E520000}, NumbersHandler(vm_number::Operation::And)},
        {"shr.i.v", "vi", {0x14520000}, NumbersHandler(vm_number::Operation::Shr)},
        {"shr.i.v clearing the top bit", "vi", {0x14528000}, DoShr},
        {"and.i.i", "ii", {0x0E220000}, DoAnd},
        {"set.i.v le", "vi", {0x15520200}, VM_SetNumbersFast},
        {"add.s.v", "vs", {0x0C560000}, DoAdd},
        {"add.v.v in mode 1", "vv", {0x0C550100}, DoAdd},
        {"push.v arg.3", "", {0xC005FFF3, 0xA0000000 | 3}, VM_PushArgumentFast},
        {"push.v arg.3[]", "i", {0xC005FFF3, 0x20000000 | 3}, Push},
        {"push.v local.x[]", "i", {0xC005FFF9, 0x20000000 | 100000}, VM_PushLocalElement},
        {"push.v local.x", "", {0xC005FFF9, 0xA0000000 | 100000}, Push},
        {"push.v of argument 3 one scope out", "", {0xC005FFF3, 0xA0000000 | 0x103}, Push},
        {"push.v with -9 in the word", "v", {0xC005FFF7, 0xA0000000 | 100000}, Push},
        {"push.v stack.x with -9 pushed",
         "v",
         {0x8402FFF7, 0xC0050000, 0x80000000 | 100000},
         VM_PushTargetCode},
        {"pop.v.v stack.x with -10 pushed",
         "vvv",
         {0x8402FFF6, 0x45550000, 0x80000000 | 100000},
         VM_PopTargetCode},
    };
    for (const ChoiceCase& c : cases) {
        std::vector<uint32_t> words;
        int32_t at = PushSlots(c.pops, words);
        words.insert(words.end(), c.instruction.begin(), c.instruction.end());
        if (c.expected == VM_PushTargetCode || c.expected == VM_PopTargetCode) ++at; // the pushed code
        std::vector<uint8_t> code(words.size() * 4);
        std::memcpy(code.data(), words.data(), code.size());
        VMBuffer buffer(code, 0, 0);
        ASSERT_TRUE(VMBuffer_Prepare(&buffer)) << c.what << ": " << buffer.fault;
        EXPECT_EQ(buffer.handlers[at], c.expected) << c.what;
        EXPECT_EQ(buffer.handlers[at + 1], nullptr) << c.what;
    }
}

TEST(VMPrepare, EmptyCodeGetsOneEntryTablesAndPreparingTwiceKeepsThem) {
    VMBuffer empty({}, 0, 0);
    ASSERT_TRUE(VMBuffer_Prepare(&empty));
    EXPECT_EQ(empty.index[0], 0);
    EXPECT_EQ(empty.handlers[0], nullptr);

    const std::vector<uint8_t> code = Words({0x84020005, 0x9C020000});
    VMBuffer buffer(code, 0, 0);
    ASSERT_TRUE(VMBuffer_Prepare(&buffer));
    const VMHandler* first = buffer.handlers.get();
    ASSERT_TRUE(VMBuffer_Prepare(&buffer));
    EXPECT_EQ(buffer.handlers.get(), first);
    EXPECT_EQ(buffer.index[1], 1);
    EXPECT_EQ(buffer.index[2], 2);
}

struct DamageCase {
    const char* what;
    std::vector<uint8_t> code;
    const char* fault;
};

TEST(VMPrepare, RefusesDamagedCodeNamingTheOffset) {
    const std::string_view strings[] = {"only"};
    VM_SetStringTable(strings);
    std::vector<uint8_t> ragged = Words({0x84020005});
    ragged.push_back(0);
    const DamageCase cases[] = {
        {"a size that is no multiple of 4", ragged, "offset 5: code size is not a multiple of 4"},
        {"an operand cut off", Words({0x84020005, 0xC0000000, 0}), "offset 4: instruction runs past the end"},
        {"an unknown opcode", Words({0x84020005, 0x01000000}), "offset 4: unknown opcode"},
        {"an unknown operand type", Words({0x0CAA0000}), "offset 0: unknown operand type"},
        {"a branch into an operand", Words({0xB6000002, 0xC0000000, 0, 0}), "offset 0: branch target"},
        {"a branch before the code", Words({0xB67FFFFF}), "offset 0: branch target"},
        {"a with past the end", Words({0xBA000005}), "offset 0: branch target"},
        {"a string index past the table", Words({0xC0060000, 1}), "offset 0: string index"},
    };
    for (const DamageCase& c : cases) {
        VMBuffer buffer(c.code, 0, 0);
        EXPECT_FALSE(VMBuffer_Prepare(&buffer)) << c.what;
        EXPECT_EQ(buffer.fault.rfind(c.fault, 0), 0u) << c.what << ": " << buffer.fault;
        EXPECT_EQ(buffer.handlers, nullptr) << c.what;
        EXPECT_FALSE(VMBuffer_Prepare(&buffer)) << c.what;
    }
    VM_SetStringTable({});
}

} // namespace
} // namespace vornak::test
