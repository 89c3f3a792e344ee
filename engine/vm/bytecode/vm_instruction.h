#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

/// The interpreter's instruction word and the tables that preparation, the listing and the
/// assembler share: opcodes with their mnemonics and handler slots, operand types with their
/// suffixes and sizes.
namespace vornak {

enum VMDataType : uint32_t {
    VM_TYPE_DOUBLE = 0,
    VM_TYPE_FLOAT = 1,
    VM_TYPE_INT32 = 2,
    VM_TYPE_INT64 = 3,
    VM_TYPE_BOOL = 4,
    VM_TYPE_VARIABLE = 5,
    VM_TYPE_STRING = 6,
    VM_TYPE_TABLE_STRING = 7,
    VM_TYPE_DELETE = 8,
    VM_TYPE_UNDEFINED = 9,
    VM_TYPE_IMMEDIATE = 15,
};

namespace vm_op {
inline constexpr uint8_t kPush = 0xC0;
inline constexpr uint8_t kPushVariable = 0x80;
inline constexpr uint8_t kPushLocal = 0xC1;
inline constexpr uint8_t kPushGlobal = 0xC2;
inline constexpr uint8_t kPushBuiltin = 0xC3;
inline constexpr uint8_t kPushImmediate = 0x84;
inline constexpr uint8_t kPop = 0x45;
inline constexpr uint8_t kPopVariable = 0x05;
inline constexpr uint8_t kDup = 0x86;
inline constexpr uint8_t kConv = 0x07;
inline constexpr uint8_t kMul = 0x08;
inline constexpr uint8_t kDiv = 0x09;
inline constexpr uint8_t kRem = 0x0A;
inline constexpr uint8_t kMod = 0x0B;
inline constexpr uint8_t kAdd = 0x0C;
inline constexpr uint8_t kSub = 0x0D;
inline constexpr uint8_t kAnd = 0x0E;
inline constexpr uint8_t kOr = 0x0F;
inline constexpr uint8_t kXor = 0x10;
inline constexpr uint8_t kNeg = 0x11;
inline constexpr uint8_t kNot = 0x12;
inline constexpr uint8_t kShl = 0x13;
inline constexpr uint8_t kShr = 0x14;
inline constexpr uint8_t kSet = 0x15;
inline constexpr uint8_t kBranch = 0xB6;
inline constexpr uint8_t kBranchTrue = 0xB7;
inline constexpr uint8_t kBranchFalse = 0xB8;
inline constexpr uint8_t kCallVariable = 0x99;
inline constexpr uint8_t kCall = 0xD9;
inline constexpr uint8_t kPushEnv = 0xBA;
inline constexpr uint8_t kPopEnv = 0xBB;
inline constexpr uint8_t kRet = 0x9C;
inline constexpr uint8_t kExit = 0x9D;
inline constexpr uint8_t kPopNull = 0x9E;
inline constexpr uint8_t kBreak = 0xFF;
} // namespace vm_op

/// Handler slots: the opcode byte's low five bits.
namespace vm_slot {
inline constexpr uint32_t kPush = 0;
inline constexpr uint32_t kPop = 5;
inline constexpr uint32_t kConv = 7;
inline constexpr uint32_t kCall = 25;
inline constexpr uint32_t kCount = 32;
} // namespace vm_slot

/// Bits of the variable operand.
namespace vm_var {
inline constexpr uint32_t kIdMask = 0x0FFFFFFF;
inline constexpr uint32_t kUndeletable = 1u << 28;
inline constexpr uint32_t kCodeInWord = 1u << 29;
inline constexpr uint32_t kInstanceId = 1u << 30;
inline constexpr uint32_t kNoIndex = 1u << 31;
} // namespace vm_var

/// Instance codes of variable instructions and pushenv.
namespace vm_code {
inline constexpr int32_t kSelf = -1;
inline constexpr int32_t kOther = -2;
inline constexpr int32_t kAll = -3;
inline constexpr int32_t kNoOne = -4;
inline constexpr int32_t kGlobal = -5;
inline constexpr int32_t kBuiltin = -6;
inline constexpr int32_t kLocal = -7;
inline constexpr int32_t kLocalOrSelf = -8;
inline constexpr int32_t kStackTarget = -9;
inline constexpr int32_t kContainer = -10;
inline constexpr int32_t kGlobalScope = -11;
inline constexpr int32_t kScopeChain = -12;
inline constexpr int32_t kArgument = -13;
inline constexpr int32_t kUnset = -14;

/// Whether a delete (pop of type 8) through the code pushes an answer.
inline constexpr bool DeleteAnswers(int32_t code) {
    return code == kStackTarget || code == kGlobalScope || code == kScopeChain || code == kArgument;
}
} // namespace vm_code

/// How the opcode byte lays out the word (bits 0x80 and 0x20 of the opcode).
enum class VMWordLayout : uint8_t {
    TwoTypes, ///< types in bits 16-19 and 20-23
    OneType,  ///< a type in bits 16-19
    Branch,   ///< a signed 23-bit word offset, no type
};

struct VMOpcodeInfo {
    uint8_t opcode;
    const char* name; ///< the listing's mnemonic
};

inline constexpr uint32_t kVMOperandFlag = 0x40000000;
inline constexpr uint32_t kVMCallOperandScriptBase = 100000;
inline constexpr uint32_t kVMCallScriptExecute = 499999;
inline constexpr uint32_t kVMCallExtensionBase = 500000;

inline uint8_t VMWord_Opcode(uint32_t word) {
    return static_cast<uint8_t>(word >> 24);
}
inline uint32_t VMWord_Slot(uint32_t word) {
    return (word >> 24) & 0x1F;
}
inline uint32_t VMWord_Type1(uint32_t word) {
    return (word >> 16) & 0xF;
}
inline uint32_t VMWord_Type2(uint32_t word) {
    return (word >> 20) & 0xF;
}
inline int32_t VMWord_Immediate(uint32_t word) {
    return static_cast<int16_t>(word & 0xFFFF);
}
inline uint32_t VMWord_Mode(uint32_t word) {
    return (word >> 8) & 0xF;
}
/// The byte distance of a branch-type word's target from the word itself.
inline int32_t VMWord_BranchDistance(uint32_t word) {
    const int32_t words = static_cast<int32_t>(word << 9) >> 9;
    return words * 4;
}
inline bool VMWord_HasOperand(uint32_t word) {
    return (word & kVMOperandFlag) != 0;
}

/// The size of the extra operand that the first type gives (0 for types without one).
inline uint32_t VM_OperandSize(uint32_t type) {
    static constexpr uint8_t kSizes[16] = {8, 4, 4, 8, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    return kSizes[type & 0xF];
}
/// The bytes a value of `type` takes on the interpreter stack (0 for types that read nothing).
uint32_t VM_StackSize(uint32_t type);
/// Bytes of the instruction `word` heads: 4, plus its extra operand when bit 30 is set.
inline uint32_t VM_InstructionLength(uint32_t word) {
    return 4 + (VMWord_HasOperand(word) ? VM_OperandSize(VMWord_Type1(word)) : 0);
}

VMWordLayout VM_Layout(uint8_t opcode);
/// Whether the opcode byte is one of the instruction set's.
bool VM_IsKnownOpcode(uint8_t opcode);
/// Whether `type` is a code of the operand-type table (0-9 or 15).
bool VM_IsKnownType(uint32_t type);

/// The mnemonic of an opcode byte, "unknown" for any other byte.
const char* Disasm_OpcodeName(uint8_t opcode);
/// The listing suffix of the low 4 bits of a type code ("" for codes without one).
const char* Disasm_TypeSuffix(uint32_t type);
/// The type code of a suffix without its dot ("d", "v", "e"...), or -1.
int32_t VM_TypeOfSuffix(std::string_view suffix);
/// The opcode byte of a mnemonic; "call" and the other shared names give the form that carries
/// an operand. 0 when the mnemonic is unknown (no instruction uses opcode 0).
uint8_t VM_OpcodeOfName(std::string_view name);

inline uint32_t VM_ReadWord(const uint8_t* at) {
    uint32_t word;
    std::memcpy(&word, at, 4);
    return word;
}

} // namespace vornak
