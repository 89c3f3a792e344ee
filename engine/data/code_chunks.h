#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;
class CheckedStrings;

/// One entry of the CODE chunk. Its name is the stack-trace name that binds it to a compiled
/// game function; the bytecode views the loaded file.
struct CodeEntry {
    std::string_view name;
    std::span<const uint8_t> bytecode;
    uint16_t locals = 0;    ///< newer layout only
    uint16_t arguments = 0; ///< newer layout only: count in the low 13 bits, flags in the top 3
    uint32_t extra = 0;     ///< newer layout only: the further offset word, kept as it is

    uint16_t ArgumentCount() const { return arguments & 0x1FFF; }
    bool operator==(const CodeEntry& other) const;
};

/// One entry of the VARI chunk.
struct VariableEntry {
    std::string_view name;
    int32_t kind = 0; ///< newer layout only: -5 global, -1 instance, -6 resolved by name
    int32_t id = 0;   ///< newer layout only
    uint32_t occurrences = 0;
    uint32_t firstOccurrence = 0; ///< file offset of the first instruction that names it
    bool operator==(const VariableEntry&) const = default;
};

/// The VARI chunk.
struct VariableTable {
    int32_t globalCount = 0;
    int32_t instanceCount = 0; ///< a stored 0 reads as 2
    int32_t localCount = 0;
    std::vector<VariableEntry> entries;
    bool operator==(const VariableTable&) const = default;
};

/// One function entry of the FUNC chunk.
struct FunctionEntry {
    std::string_view name;
    uint32_t occurrences = 0;
    uint32_t firstOccurrence = 0;
    bool operator==(const FunctionEntry&) const = default;
};

/// One entry of the code-locals list: the local variable names of a code entry.
struct CodeLocals {
    std::string_view codeName;
    std::vector<std::string_view> localNames;
    bool operator==(const CodeLocals&) const = default;
};

/// The FUNC chunk (the code-locals list exists in the newer layout only).
struct FunctionTable {
    std::vector<FunctionEntry> entries;
    std::vector<CodeLocals> codeLocals;
    bool operator==(const FunctionTable&) const = default;
};

/// The layouts of CODE, STRG, VARI and FUNC, shared by reader and writer. "New" is the layout
/// of bytecode version 15 and later.
namespace code_layout {
inline constexpr uint32_t kEntryName = 0;
inline constexpr uint32_t kEntryLength = 4;
inline constexpr uint32_t kEntryLocals = 8;          // new
inline constexpr uint32_t kEntryArguments = 10;      // new
inline constexpr uint32_t kEntryBytecodeOffset = 12; // new: relative to this field
inline constexpr uint32_t kEntryExtra = 16;          // new
inline constexpr uint32_t kNewEntrySize = 20;
inline constexpr uint32_t kLegacyBytecode = 8; // legacy: the bytecode follows the length

inline constexpr uint32_t kVariGlobalCount = 0; // new: the counts lead the chunk
inline constexpr uint32_t kVariInstanceCount = 4;
inline constexpr uint32_t kVariLocalCount = 8;
inline constexpr uint32_t kVariCounts = 12;
inline constexpr uint32_t kVariMinimumSize = 32;

// A variable entry of the newer layout.
inline constexpr uint32_t kVariableName = 0;
inline constexpr uint32_t kVariableKind = 4;
inline constexpr uint32_t kVariableId = 8;
inline constexpr uint32_t kVariableOccurrences = 12;
inline constexpr uint32_t kVariableFirst = 16;
inline constexpr uint32_t kNewVariableSize = 20;

// A function entry, and a variable entry of the legacy layout: a name and its chain.
inline constexpr uint32_t kChainName = 0;
inline constexpr uint32_t kChainOccurrences = 4;
inline constexpr uint32_t kChainFirst = 8;
inline constexpr uint32_t kChainEntrySize = 12;

// An entry of the code-locals list: the count, the code name, then that many {index, name}.
inline constexpr uint32_t kLocalsCount = 0;
inline constexpr uint32_t kLocalsCodeName = 4;
inline constexpr uint32_t kLocalsHeadSize = 8;
inline constexpr uint32_t kLocalIndex = 0;
inline constexpr uint32_t kLocalName = 4;
inline constexpr uint32_t kLocalSize = 8;

inline constexpr uint32_t kInstructionSize = 8; // an occurrence is an instruction and its operand
} // namespace code_layout

/// Checks every record of the list and marks it in `checked`.
std::vector<std::string_view> ReadStrings(const ChunkReader& chunk, CheckedStrings& checked);
std::vector<CodeEntry> ReadCode(const ChunkReader& chunk, bool newLayout);
VariableTable ReadVariables(const ChunkReader& chunk, bool newLayout, const ChunkReader* code);
FunctionTable ReadFunctions(const ChunkReader& chunk, bool newLayout, const ChunkReader* code);

/// Rewrites legacy opcodes of one code entry's bytecode to the current numbering, in place.
/// Throws DataError when an instruction's operand runs past the bytecode.
/// `bytecode` starts at file offset `at` of the CODE chunk `code` (for messages).
void Code_ConvertLegacyOpcodes(std::span<uint8_t> bytecode, size_t at, const ChunkReader& code);

} // namespace vornak
