/*
 * Assembles source listings into the code entries of a game description and later threads the
 * occurrences of each name through the built chunks. AssembleDescriptionCode comes first: the
 * assembler asks DescriptionSymbols for each name, which adds table entries and logs every use as
 * a code index plus an instruction offset, since chunk positions do not exist yet.
 * LinkAssembledChains must wait until the code, variable and function chunks are built. It turns
 * the log into distances between uses and patches them into operands and table entries.
 */
#include "tools/pack/code_assembly.h"

#include <cstring>
#include <map>

#include "engine/data/chunk_tags.h"
#include "engine/data/code_chunks.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "tools/pack/bytecode_assembler.h"
#include "tools/pack/game_description.h"

namespace vornak::pack {
namespace {

/// Names for the assembler: variables by name and kind (global -5, built-in scope -6 resolved
/// by name, local -7, otherwise instance -1), functions by name.
class DescriptionSymbols : public AssemblySymbols {
  public:
    // The table sizes before assembly mark where the added entries begin. Entries already present
    // are not searched, so an assembled name gets an entry of its own.
    DescriptionSymbols(GameDescription& d, AssembledChains& chains) : m_d(d), m_chains(chains) {
        VariableTable& variables = d.variables ? *d.variables : d.variables.emplace();
        FunctionTable& functions = d.functions ? *d.functions : d.functions.emplace();
        chains.firstVariable = variables.entries.size();
        chains.firstFunction = functions.entries.size();
    }

    // Stamped into every logged occurrence, so it must be set before each source is assembled.
    size_t m_codeIndex = 0;

    int32_t String(std::string_view text) override {
        // The first equal string wins, so duplicates in the list resolve to the lowest index. With
        // three strings and no match, the new one gets index 3.
        for (size_t i = 0; i < m_d.strings.size(); ++i)
            if (m_d.strings[i] == text) return static_cast<int32_t>(i);
        m_d.strings.push_back(m_d.Keep(std::string(text)));
        return static_cast<int32_t>(m_d.strings.size()) - 1;
    }

    int32_t Variable(std::string_view name, int32_t code, uint32_t at) override {
        const int32_t kind = code == vm_code::kGlobal    ? -5
                             : code == vm_code::kBuiltin ? -6
                             : code == vm_code::kLocal   ? -7
                                                         : -1;
        VariableTable& table = *m_d.variables;
        // The kind is part of the key, so one name used both as a global and as an instance
        // variable gets two entries and two chains.
        const auto key = std::make_pair(std::string(name), kind);
        auto found = m_variables.find(key);
        if (found == m_variables.end()) {
            int32_t& count = kind == -5   ? table.globalCount
                             : kind == -7 ? table.localCount
                                          : table.instanceCount;
            // Ids count up separately for globals, locals and instance variables: with an instance
            // count of 2, the next one gets id 2 and the count becomes 3. Built-ins all take -6
            // and use up no number.
            const int32_t id = kind == -6 ? -6 : count++;
            VariableEntry& entry = table.entries.emplace_back();
            entry.name = m_d.Keep(std::string(name));
            entry.kind = kind;
            entry.id = id;
            // The stored index counts from the first added entry, so it also indexes the chains,
            // which grow in step. If the table held 10 entries, the first new name gets 11 - 1 -
            // 10 = 0.
            found = m_variables.emplace(key, table.entries.size() - 1 - m_chains.firstVariable).first;
            m_chains.variables.emplace_back();
        }
        m_chains.variables[found->second].push_back({m_codeIndex, at});
        // Only a placeholder, as the chain distance replaces it during linking. It must not be -1,
        // which tells the assembler that the name is unknown.
        return 0;
    }

    // Works like Variable, but the name alone is the key and no id is handed out.
    int32_t Function(std::string_view name, uint32_t at) override {
        FunctionTable& table = *m_d.functions;
        auto found = m_functions.find(std::string(name));
        if (found == m_functions.end()) {
            table.entries.emplace_back().name = m_d.Keep(std::string(name));
            found = m_functions.emplace(std::string(name), table.entries.size() - 1 - m_chains.firstFunction)
                        .first;
            m_chains.functions.emplace_back();
        }
        m_chains.functions[found->second].push_back({m_codeIndex, at});
        return 0;
    }

  private:
    GameDescription& m_d;
    AssembledChains& m_chains;
    std::map<std::pair<std::string, int32_t>, size_t> m_variables;
    std::map<std::string, size_t> m_functions;
};

/// Chains one table's occurrences through the CODE body; answers each entry's first position.
void LinkChains(const std::vector<std::vector<AssembledChains::Occurrence>>& chains,
                const std::vector<size_t>& bytecodeAt, ChunkBuilder& code, uint32_t distanceMask,
                ChunkBuilder& table, size_t firstEntryAt, size_t entrySize, size_t firstFieldInEntry,
                size_t occurrencesFieldInEntry) {
    for (size_t i = 0; i < chains.size(); ++i) {
        const auto& occurrences = chains[i];
        const size_t entryAt = firstEntryAt + entrySize * i;
        table.U32At(entryAt + occurrencesFieldInEntry, static_cast<uint32_t>(occurrences.size()));
        for (size_t k = 0; k < occurrences.size(); ++k) {
            // The operand is the word after the 4-byte instruction, hence the + 4 below. The last
            // occurrence takes itself as the next one and so stores distance 0.
            const size_t here = bytecodeAt[occurrences[k].codeIndex] + occurrences[k].at;
            const size_t next = k + 1 < occurrences.size()
                                    ? bytecodeAt[occurrences[k + 1].codeIndex] + occurrences[k + 1].at
                                    : here;
            uint32_t operand;
            std::memcpy(&operand, code.Bytes().data() + here + 4, 4);
            const uint32_t distance =
                static_cast<uint32_t>(static_cast<int64_t>(next) - static_cast<int64_t>(here));
            // Bits outside the mask keep what the assembler put there. Uses at 500 and 620 store
            // 120 in the masked bits of the first operand.
            code.U32At(here + 4, (operand & ~distanceMask) | (distance & distanceMask));
        }
        if (!occurrences.empty())
            table.OffsetAt(entryAt + firstFieldInEntry, chunk::kCode,
                           bytecodeAt[occurrences[0].codeIndex] + occurrences[0].at);
    }
}

/// The assembly as one text, and each instruction's line as the character position where it
/// starts in that text.
DebugCompanionCode DebugSource(const std::vector<std::string>& lines,
                               const std::vector<AssembledLine>& starts) {
    DebugCompanionCode code;
    std::vector<int32_t> lineAt;
    int32_t characters = 0;
    for (const std::string& line : lines) {
        // Positions count characters, not bytes, plus one for each newline. The lines "ab", "é"
        // and "c" start at 0, 3 and 5, although "é" takes two bytes.
        lineAt.push_back(characters);
        code.source += line + "\n";
        for (const char c : line)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0; // UTF-8 lead bytes
        ++characters;
    }
    for (const AssembledLine& start : starts)
        code.positions.push_back({start.codeOffset, lineAt[static_cast<size_t>(start.line)]});
    return code;
}

} // namespace

void AssembleDescriptionCode(GameDescription& d, const std::vector<AssemblySource>& sources) {
    if (sources.empty()) return;
    if (!d.header.NewCodeLayout())
        throw PackError(sources.front().path + ": assembly needs bytecode version 15 or later");
    AssembledChains& chains = d.chains.emplace();
    DescriptionSymbols symbols(d, chains);
    // `d.code` must already hold the entries, and each source's code index must lie within it.
    // Entries without assembly keep an empty companion.
    d.debugCode.assign(d.code->size(), DebugCompanionCode{});
    for (const AssemblySource& source : sources) {
        symbols.m_codeIndex = source.codeIndex;
        std::vector<uint8_t> bytecode;
        AssemblyError error;
        std::vector<AssembledLine> lineStarts;
        if (!Bytecode_Assemble(source.lines, symbols, &bytecode, &error, &lineStarts))
            throw PackError(source.path + " line " + std::to_string(error.line) + ": " + error.message);
        (*d.code)[source.codeIndex].bytecode = d.Keep(std::move(bytecode));
        d.debugCode[source.codeIndex] = DebugSource(source.lines, lineStarts);
    }
}

void LinkAssembledChains(const AssembledChains& chains, const std::vector<size_t>& bytecodeAt,
                         ChunkBuilder& code, ChunkBuilder& variables, ChunkBuilder& functions) {
    using namespace code_layout;
    // The first added entry lies behind the counts and all earlier entries. The mask limits the
    // patch to the id bits of a variable operand, while a function operand is replaced whole.
    LinkChains(chains.variables, bytecodeAt, code, vm_var::kIdMask, variables,
               kVariCounts + kNewVariableSize * chains.firstVariable, kNewVariableSize, kVariableFirst,
               kVariableOccurrences);
    LinkChains(chains.functions, bytecodeAt, code, ~0u, functions, 4 + kChainEntrySize * chains.firstFunction,
               kChainEntrySize, kChainFirst, kChainOccurrences);
}

} // namespace vornak::pack
