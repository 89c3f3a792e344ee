#include "engine/app/startup/runner_link.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/startup/bytecode_game.h"
#include "engine/app/startup/runner.h"
#include "engine/core/code/compiled_game_variables.h"
#include "engine/core/code/script_table.h"
#include "engine/data/game_data.h"
#include "engine/script/runtime/js_runtime.h"
#include "engine/world/instances/instance.h"

namespace vornak {
namespace {

CompiledGameLink g_link{};
CompiledGameLinkFiller g_linkFiller = nullptr;

} // namespace

RunnerLinkLookup::RunnerLinkLookup() {
    if (g_linkFiller == nullptr) return;
    CompiledGameLink link{};
    g_linkFiller(&link);
    for (int32_t i = 0; i < link.compiledFunctionCount; ++i)
        m_byName.emplace(link.compiledFunctions[i].name, &link.compiledFunctions[i]);
}

const CompiledFunction* RunnerLinkLookup::Find(std::string_view name, size_t) const {
    const auto found = m_byName.find(name);
    return found != m_byName.end() ? found->second : nullptr;
}

void Runner_SetLinkFiller(CompiledGameLinkFiller filler) {
    g_linkFiller = filler;
}

CompiledGameLinkFiller Runner_LinkFiller() {
    return g_linkFiller;
}

int32_t Runner_NameLinkVariables(LinkReport& report) {
    g_link = CompiledGameLink{};
    CompiledGame_InitLink(&g_link);
    g_instanceVariableCount = std::max(g_link.instanceVariableCount, 0);
    return CompiledGame_NameVariables(g_link, report);
}

bool Runner_LinkCompiledGame(GameData& game, LinkReport& report) {
    std::vector<std::string_view> codeNames;
    codeNames.reserve(game.code.size());
    for (const CodeEntry& entry : game.code)
        codeNames.push_back(entry.name);
    const bool bytecode = BytecodeGame_Is(game);
    if (!bytecode) CompiledGame_BindCode(g_link, codeNames, &report);
    CompiledGame_ResolveBuiltinReferences(g_link, &report);
    CompiledGame_ResolveVariableReferences(g_link);
    report.Show();
    if (report.Missing() != 0) return false;
    std::vector<ScriptChunkEntry> scripts;
    scripts.reserve(game.scripts.size());
    for (const std::optional<ScriptRecord>& script : game.scripts)
        scripts.push_back(script ? ScriptChunkEntry{true, script->name, script->codeId}
                                 : ScriptChunkEntry{false, {}, -1});
    Script_Load(scripts);
    // Function names in bytecode resolve to scripts too, so the scripts are known first.
    if (bytecode && !BytecodeGame_Link(game)) return false;
    // After the binding, which starts the variable-name tables afresh for bytecode: the
    // runtime's prototypes name their properties in those tables.
    if (game.header.GarbageCollection()) JS_InstallRuntime();
    // The global-variables object is no instance: global initialisation code runs with no self
    // and reaches the globals through the variables by id.
    return Script_Prepare(game.globalInitCode, nullptr);
}

} // namespace vornak
