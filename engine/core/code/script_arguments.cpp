/*
 * Holds the one argument record that ScriptArgumentsScope replaces and restores.
 */
#include "engine/core/code/script_arguments.h"

namespace vornak {

ScriptArguments detail::g_currentScriptArguments;

} // namespace vornak
