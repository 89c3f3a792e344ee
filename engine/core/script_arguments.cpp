/*
 * Defines the single g_currentScriptArguments object that the header declares.
 */
#include "engine/core/script_arguments.h"

namespace vornak {

ScriptArguments detail::g_currentScriptArguments;

} // namespace vornak
