/*
 * Keeps the two start-up switches of the code runtime; changing compiled mode also calls
 * Function_FindMayChange, because Function_Find answers script_execute in interpreted mode only.
 */
#include "engine/core/code/code_mode.h"

#include "engine/core/builtins/function_find_version.h"

namespace vornak {
namespace {
bool g_compiledMode = true;
} // namespace

bool detail::g_codeExecutionEnabled = true;

bool Code_CompiledMode() {
    return g_compiledMode;
}

void Code_SetCompiledMode(bool on) {
    g_compiledMode = on;
    Function_FindMayChange();
}

void Code_SetExecutionEnabled(bool on) {
    detail::g_codeExecutionEnabled = on;
}

} // namespace vornak
