#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/code/compiled_function.h"
#include "engine/core/report/stack_trace.h"

/// The seam between the engine and the game's compiled functions. The game fills the link
/// record (through the filler it installs); the loader resolves the names compiled code uses
/// and binds the game data's code entries to compiled functions by name. Main thread only.
namespace vornak {

struct CompiledGameLink {
    const uint8_t* embeddedGameData; ///< null: the game-data file is read from disk
    uint32_t embeddedGameDataSize;
    int32_t globalVariableCount;
    int32_t instanceVariableCount;
    int32_t compiledFunctionCount;
    NameIdRecord* const* variableReferences;   ///< null-terminated
    NameIdRecord* const* builtinReferences;    ///< null-terminated
    const CompiledFunction* compiledFunctions; ///< compiledFunctionCount entries, in registry order
    StackTraceFrame** stackTraceHead;
};

/// Calls `visit` with each reference of a null-terminated reference list, in order.
template <typename Visit> void CompiledGame_ForEachReference(NameIdRecord* const* references, Visit&& visit) {
    for (NameIdRecord* const* at = references; at != nullptr && *at != nullptr; ++at)
        visit(**at);
}

/// Fills a zeroed link record; the program installs the game's at start-up.
using CompiledGameLinkFiller = void (*)(CompiledGameLink* link);
void CompiledGame_SetLinkFiller(CompiledGameLinkFiller filler);

/// Fills `link` through the installed filler (a game with no compiled code leaves it empty)
/// and sets the stack-trace head address.
void CompiledGame_InitLink(CompiledGameLink* link);

/// The names a load could not resolve, gathered so that one error report lists them all.
class LinkReport {
  public:
    /// Adds a section: `names` are the `what` ("built-in functions that ...") left unresolved.
    void Add(const char* what, const std::vector<std::string_view>& names);
    int32_t Missing() const { return m_missing; }
    /// Shows every section in one error report; nothing when every name resolved.
    void Show() const;

  private:
    std::string m_text;
    int32_t m_missing = 0;
};

/// Sets the id of every built-in function reference with Function_Find. Every name the engine
/// lacks keeps -1 and is listed in `report`, or, without one, in an error report of its own.
/// Answers the number missing.
int32_t CompiledGame_ResolveBuiltinReferences(const CompiledGameLink& link, LinkReport* report = nullptr);

/// Builds the table from code index to compiled function: entry i of `codeNames` is bound to
/// the compiled function with that stack-trace name. Names with no function leave their code
/// index unbound and are listed as CompiledGame_ResolveBuiltinReferences lists its names.
/// Answers the number missing.
int32_t CompiledGame_BindCode(const CompiledGameLink& link, const std::vector<std::string_view>& codeNames,
                              LinkReport* report = nullptr);

/// The compiled function bound to `codeIndex`, or null (unbound or outside the table).
const CompiledFunction* CompiledGame_Function(int32_t codeIndex);
/// The number of code indexes in the bound table.
int32_t CompiledGame_CodeCount();
/// Forgets the bound table (game data released).
void CompiledGame_Unbind();

} // namespace vornak
