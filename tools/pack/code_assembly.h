#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vm/bytecode/debug_companion.h"
#include "tools/pack/chunk_builder.h"

/// Code entries written in bytecode assembly: assembled into bytecode whose variable and
/// function operands form the occurrence chains that the loader binds.
namespace vornak::pack {

struct GameDescription;

/// The assembly of one code entry and the JSON path it came from (for messages).
struct AssemblySource {
    size_t codeIndex = 0;
    std::vector<std::string> lines;
    std::string path;
};

/// Where the variable and function names occur in the assembled code.
struct AssembledChains {
    struct Occurrence {
        size_t codeIndex;
        uint32_t at; ///< the instruction's offset in its bytecode
    };
    size_t firstVariable = 0; ///< the first variable entry the assembly added
    size_t firstFunction = 0;
    std::vector<std::vector<Occurrence>> variables; ///< per added variable entry
    std::vector<std::vector<Occurrence>> functions; ///< per added function entry
};

/// Assembles every source into its code entry, adding strings to the string list and names to
/// the variable and function tables. Throws PackError naming the path and line.
void AssembleDescriptionCode(GameDescription& description, const std::vector<AssemblySource>& sources);

/// Writes the chains into the built chunks: each operand holds the distance to the next
/// occurrence, each entry the file offset of its first. `bytecodeAt` is each code entry's
/// bytecode position in the CODE body.
void LinkAssembledChains(const AssembledChains& chains, const std::vector<size_t>& bytecodeAt,
                         ChunkBuilder& code, ChunkBuilder& variables, ChunkBuilder& functions);

} // namespace vornak::pack
