/*
 * Answers questions about the instruction set from two constant tables, one of opcodes with their
 * mnemonics and one of type suffixes indexed by type code. Lookups scan a table in order and
 * report a miss with a fixed value, so callers can pass arbitrary opcode bytes or names. Nothing
 * here keeps state.
 */
#include "engine/vm/bytecode/vm_instruction.h"

#include <array>

namespace vornak {
namespace {

// The bound must equal the number of rows: a spare row would be zero-filled, making opcode 0 known
// with a null name.
constexpr std::array<VMOpcodeInfo, 35> kOpcodes = {{
    {vm_op::kPush, "push"},
    {vm_op::kPushVariable, "pushv"},
    {vm_op::kPushLocal, "push.l"},
    {vm_op::kPushGlobal, "push.g"},
    {vm_op::kPushBuiltin, "push.b"},
    {vm_op::kPushImmediate, "push.i"},
    {vm_op::kPop, "pop"},
    {vm_op::kPopVariable, "popv"},
    {vm_op::kDup, "dup"},
    {vm_op::kConv, "conv"},
    {vm_op::kMul, "mul"},
    {vm_op::kDiv, "div"},
    {vm_op::kRem, "rem"},
    {vm_op::kMod, "mod"},
    {vm_op::kAdd, "add"},
    {vm_op::kSub, "sub"},
    {vm_op::kAnd, "and"},
    {vm_op::kOr, "or"},
    {vm_op::kXor, "xor"},
    {vm_op::kNeg, "neg"},
    {vm_op::kNot, "not"},
    {vm_op::kShl, "shl"},
    {vm_op::kShr, "shr"},
    {vm_op::kSet, "set"},
    {vm_op::kBranch, "b"},
    {vm_op::kBranchTrue, "bt"},
    {vm_op::kBranchFalse, "bf"},
    {vm_op::kCall, "call"},
    {vm_op::kCallVariable, "call"},
    {vm_op::kPushEnv, "pushenv"},
    {vm_op::kPopEnv, "popenv"},
    {vm_op::kRet, "ret"},
    {vm_op::kExit, "exit"},
    {vm_op::kPopNull, "popz"},
    {vm_op::kBreak, "break"},
}};

constexpr std::array<const char*, 16> kSuffixes = {".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds",
                                                   ".~", ".u", "",   "",   "",   "",   "",   ".e"};

const VMOpcodeInfo* FindOpcode(uint8_t opcode) {
    for (const VMOpcodeInfo& info : kOpcodes)
        if (info.opcode == opcode) return &info;
    return nullptr;
}

} // namespace

uint32_t VM_StackSize(uint32_t type) {
    switch (type) {
    case VM_TYPE_DOUBLE:
    case VM_TYPE_INT64:
        return 8;
    case VM_TYPE_FLOAT:
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
    // The value sits in the word's low 16 bits and has no operand bytes, yet it takes 4 bytes on
    // the stack.
    case VM_TYPE_IMMEDIATE:
        return 4;
    case VM_TYPE_STRING:
    case VM_TYPE_TABLE_STRING:
        return sizeof(void*); // a native string reference
    case VM_TYPE_VARIABLE:
        return 16;
    default:
        return 0;
    }
}

VMWordLayout VM_Layout(uint8_t opcode) {
    // Tested first because branch opcodes carry bit 0x80 too: 0xB6 has both bits and is Branch,
    // 0xC0 has only 0x80 and is OneType, 0x45 has neither and is TwoTypes. The break opcode 0xFF
    // also counts as Branch.
    if ((opcode & 0x20) != 0) return VMWordLayout::Branch;
    return (opcode & 0x80) != 0 ? VMWordLayout::OneType : VMWordLayout::TwoTypes;
}

bool VM_IsKnownOpcode(uint8_t opcode) {
    return FindOpcode(opcode) != nullptr;
}

bool VM_IsKnownType(uint32_t type) {
    return type <= VM_TYPE_UNDEFINED || type == VM_TYPE_IMMEDIATE;
}

const char* Disasm_OpcodeName(uint8_t opcode) {
    const VMOpcodeInfo* info = FindOpcode(opcode);
    return info != nullptr ? info->name : "unknown";
}

const char* Disasm_TypeSuffix(uint32_t type) {
    return kSuffixes[type & 0xF];
}

int32_t VM_TypeOfSuffix(std::string_view suffix) {
    // Empty entries are skipped because stepping over a dot they lack would read past their
    // terminator. "ds" gives 7, and an empty suffix gives -1.
    for (size_t type = 0; type < kSuffixes.size(); ++type)
        if (kSuffixes[type][0] != '\0' && suffix == kSuffixes[type] + 1) return static_cast<int32_t>(type);
    return -1;
}

uint8_t VM_OpcodeOfName(std::string_view name) {
    // The table lists the operand-carrying form of a shared name first.
    for (const VMOpcodeInfo& info : kOpcodes)
        if (name == info.name) return info.opcode;
    return 0;
}

} // namespace vornak
