#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/compiled_function.h"
#include "engine/core/stack_trace.h"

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

/// Fills a zeroed link record; installed by the game at start-up.
using CompiledGameLinkFiller = void (*)(CompiledGameLink* link);
void CompiledGame_SetLinkFiller(CompiledGameLinkFiller filler);

/// Fills `link` through the installed filler (a game with no compiled code leaves it empty)
/// and sets the stack-trace head address.
void CompiledGame_InitLink(CompiledGameLink* link);

/// Sets the id of every built-in function reference with Function_Find. Every name the engine
/// lacks keeps -1 and all of them are listed in one error report. Answers the number missing.
int32_t CompiledGame_ResolveBuiltinReferences(const CompiledGameLink& link);

/// Builds the table from code index to compiled function: entry i of `codeNames` is bound to
/// the compiled function with that stack-trace name. Names with no function are listed in one
/// error report and leave their code index unbound. Answers the number missing.
int32_t CompiledGame_BindCode(const CompiledGameLink& link, const std::vector<std::string_view>& codeNames);

/// The compiled function bound to `codeIndex`, or null (unbound or outside the table).
const CompiledFunction* CompiledGame_Function(int32_t codeIndex);
/// The number of code indexes in the bound table.
int32_t CompiledGame_CodeCount();
/// Forgets the bound table (game data released).
void CompiledGame_Unbind();

} // namespace vornak
