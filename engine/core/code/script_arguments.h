#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The arguments of the running script, as the argument built-in variables read them. The
/// script call paths set them for the script's run. Main thread only.
namespace vornak {

struct ScriptArguments {
    std::int32_t count = 0;
    RValue** values = nullptr; ///< count pointers to the caller's argument values
};

namespace detail {
extern ScriptArguments g_currentScriptArguments;
}

/// The running script's arguments (none outside scripts). Inline: every script call game code
/// makes sets and restores them.
inline ScriptArguments& Script_CurrentArguments() {
    return detail::g_currentScriptArguments;
}

/// Makes `count` values the current arguments for a scope and restores the previous ones.
class ScriptArgumentsScope {
  public:
    ScriptArgumentsScope(std::int32_t count, RValue** values) : m_saved(Script_CurrentArguments()) {
        Script_CurrentArguments() = ScriptArguments{count, values};
    }
    ~ScriptArgumentsScope() { Script_CurrentArguments() = m_saved; }
    ScriptArgumentsScope(const ScriptArgumentsScope&) = delete;
    ScriptArgumentsScope& operator=(const ScriptArgumentsScope&) = delete;

  private:
    ScriptArguments m_saved;
};

} // namespace vornak
