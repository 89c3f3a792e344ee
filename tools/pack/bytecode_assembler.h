#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Turns bytecode assembly (the listing's mnemonics and suffixes, one instruction a line) into
/// bytecode. The grammar is in docs/bytecode-assembly.md.
namespace vornak::pack {

/// Gives the assembler the numbers of the names it meets. `at` is the byte offset of the
/// instruction in the code, for callers that chain occurrences.
class AssemblySymbols {
  public:
    virtual ~AssemblySymbols() = default;
    /// The string table index of `text`.
    virtual int32_t String(std::string_view text) = 0;
    /// The variable id of `name` (built-in below 10000, else 100000 + slot); -1 when unknown.
    virtual int32_t Variable(std::string_view name, int32_t instanceCode, uint32_t at) = 0;
    /// The call operand of `name` (built-in index, 100000 + script index...); -1 when unknown.
    virtual int32_t Function(std::string_view name, uint32_t at) = 0;
};

struct AssemblyError {
    int32_t line = 0; ///< 1-based
    std::string message;
};

/// Where an instruction's line starts its bytecode.
struct AssembledLine {
    int32_t codeOffset;
    int32_t line; ///< 0-based
};

/// Assembles `lines`; false with `error` set on the first bad line. `lineStarts` (may be null)
/// receives each instruction line's offset, in code order.
bool Bytecode_Assemble(const std::vector<std::string>& lines, AssemblySymbols& symbols,
                       std::vector<uint8_t>* code, AssemblyError* error,
                       std::vector<AssembledLine>* lineStarts = nullptr);

} // namespace vornak::pack
