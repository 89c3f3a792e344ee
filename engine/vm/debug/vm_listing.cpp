/*
 * Turns bytecode into readable lines. Disasm_DumpCode walks the buffer from offset 0, taking each
 * instruction's length from its first word, and builds a line from the address, offset, raw bytes,
 * mnemonic and operand before sending it to the console. The opcode's high bits decide which type
 * suffixes and which operand form are shown. AppendOperand decodes operands stored after the word,
 * turning calls, variables and string indexes into names or text where it can.
 */
#include "engine/vm/debug/vm_listing.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/report/console.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/bytecode/vm_strings.h"

namespace vornak {
namespace {

// Formats through a fixed array, so one call adds at most 4095 characters. Names and table strings
// are added with += instead and are not cut.
void Append(std::string& line, const char* format, auto... values) {
    char text[4096];
    std::snprintf(text, sizeof text, format, values...);
    line += text;
}

// Adds nothing when the line already reaches the column, so long text pushes later columns right.
void PadTo(std::string& line, size_t column) {
    if (line.size() < column) line.append(column - line.size(), ' ');
}

// An index past the table gives an empty view, which the listing shows as a pair of quotes with
// nothing between.
std::string_view TableString(std::span<const std::string_view> table, uint32_t index) {
    return index < table.size() ? table[index] : std::string_view{};
}

void AppendOperand(std::string& line, const char* codeName, uint32_t word, const uint8_t* operand) {
    const uint8_t opcode = VMWord_Opcode(word);
    switch (VMWord_Type1(word)) {
    case VM_TYPE_DOUBLE: {
        double value;
        // Copied with memcpy because the code bytes need not be aligned for a double.
        std::memcpy(&value, operand, 8);
        Append(line, "%f", value);
        break;
    }
    case VM_TYPE_FLOAT: {
        float value;
        std::memcpy(&value, operand, 4);
        Append(line, "%f", static_cast<double>(value));
        break;
    }
    case VM_TYPE_INT32: {
        const int32_t value = static_cast<int32_t>(VM_ReadWord(operand));
        // Only a call operand from 0 to 99999 is looked up as a builtin. Other integers, and calls
        // with no record, print as numbers.
        const BuiltinFunction* builtin =
            opcode == vm_op::kCall && value >= 0 && value < 100000 ? Function_Record(value) : nullptr;
        if (builtin != nullptr)
            line += builtin->name;
        else
            Append(line, "%d", value);
        break;
    }
    case VM_TYPE_INT64: {
        int64_t value;
        std::memcpy(&value, operand, 8);
        Append(line, "%" PRId64, value);
        break;
    }
    case VM_TYPE_BOOL:
        line += VM_ReadWord(operand) == 1 ? "true" : "false";
        break;
    case VM_TYPE_VARIABLE: {
        const uint32_t bits = VM_ReadWord(operand);
        if ((bits & vm_var::kCodeInWord) == 0) {
            line += "$unknown$";
            break;
        }
        // The scope comes from the instruction word and the variable id from the operand. With
        // kInstanceId set, an immediate of 5 becomes 100005 for the name lookup.
        const int32_t target = VMWord_Immediate(word) + ((bits & vm_var::kInstanceId) != 0 ? 100000 : 0);
        const char* name = Variable_GetName(codeName, target, static_cast<int32_t>(bits & vm_var::kIdMask));
        line += "$";
        line += name != nullptr ? name : "";
        line += "$";
        break;
    }
    case VM_TYPE_STRING:
    case VM_TYPE_TABLE_STRING: {
        // The two string types index different tables, so the same index can name different text.
        const auto table = VMWord_Type1(word) == VM_TYPE_STRING ? VM_StringTable() : VM_SecondStringTable();
        line += '"';
        line += TableString(table, VM_ReadWord(operand));
        line += '"';
        break;
    }
    case VM_TYPE_IMMEDIATE:
        Append(line, "%d", VMWord_Immediate(word));
        break;
    default:
        break;
    }
}

} // namespace

void Disasm_DumpCode(const char* codeName, const VMBuffer& buffer, tagIConsole& console) {
    for (int32_t offset = 0; offset + 4 <= buffer.size;) {
        const uint8_t* at = buffer.code + offset;
        const uint32_t word = VM_ReadWord(at);
        uint32_t length = VM_InstructionLength(word);
        // A last instruction running past the buffer is shortened to what remains, which keeps the
        // hex loop and the next offset within its size.
        if (length > static_cast<uint32_t>(buffer.size - offset))
            length = static_cast<uint32_t>(buffer.size - offset);
        std::string line;
        Append(line, "[%08x] %08x : ", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(at)),
               static_cast<uint32_t>(offset));
        for (uint32_t i = 0; i < length; ++i)
            Append(line, "%02x", at[i]);
        // Columns count from 11 for the prefix, as the listing always has.
        const size_t prefix = line.size() - (11 + 2 * length);
        // The address and offset take 22 characters, so prefix is 11 whatever the length.
        // Mnemonics start at column 47 and operands at 57, counting from 0.
        PadTo(line, prefix + 36);
        const uint8_t opcode = VMWord_Opcode(word);
        line += Disasm_OpcodeName(opcode);
        // With bit 0x80 set and 0x20 clear, one type is shown; with both clear, two. When 0x20 is
        // set there is no suffix.
        if ((opcode & 0xA0) == 0x80) {
            line += Disasm_TypeSuffix(VMWord_Type1(word));
        } else if ((opcode & 0xA0) == 0) {
            line += Disasm_TypeSuffix(VMWord_Type1(word));
            line += Disasm_TypeSuffix(VMWord_Type2(word));
        }
        PadTo(line, prefix + 46);
        // Bit 0x40 is tested before 0x20, so it wins when both are set. Without bytes after the
        // word, just an immediate held in the word itself can be printed.
        if ((opcode & 0x40) != 0 && length > 4) {
            AppendOperand(line, codeName, word, at + 4);
        } else if ((opcode & 0x40) != 0) {
            if (VMWord_Type1(word) == VM_TYPE_IMMEDIATE) Append(line, "%d", VMWord_Immediate(word));
        } else if ((opcode & 0x20) != 0) {
            // The distance is relative to this instruction's start: offset 0x40 with distance
            // -0x10 prints 0x00000030.
            Append(line, "0x%08x", static_cast<uint32_t>(offset + VMWord_BranchDistance(word)));
        }
        line += "\n";
        // The line goes through "%s" because names and strings in it may contain percent signs.
        console.Output("%s", line.c_str());
        offset += static_cast<int32_t>(length);
    }
}

} // namespace vornak
