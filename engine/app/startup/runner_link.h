#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/code/compiled_game_link.h"
#include "engine/data/compiled_function_lookup.h"

/// The link to the compiled game: its filler, its variable names and the binding of the game's
/// code and names to it. Main thread only.
namespace vornak {

struct GameData;

/// The compiled functions of the installed link as the loader's lookup, by name.
class RunnerLinkLookup final : public CompiledFunctionLookup {
  public:
    RunnerLinkLookup();
    const CompiledFunction* Find(std::string_view name, size_t) const override;

  private:
    std::unordered_map<std::string_view, const CompiledFunction*> m_byName;
};

/// The filler Runner_SetLinkFiller installed; null: none.
CompiledGameLinkFiller Runner_LinkFiller();

/// The link's counts and variable names, before the collector makes the global variables'
/// object: instances get their slots, built-in variable references their ids. Answers the
/// number of global slots the link asks for.
int32_t Runner_NameLinkVariables(LinkReport& report);

/// Binds the code entries to compiled functions and resolves every name compiled code uses;
/// what resolves to nothing is listed in one report with what Runner_NameLinkVariables found,
/// and stops the load. Then loads and prepares the scripts.
bool Runner_LinkCompiledGame(GameData& game, LinkReport& report);

} // namespace vornak
