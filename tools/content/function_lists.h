#pragma once

#include <string>
#include <vector>

namespace vornak::content {

/// The stack-trace names of the compiled-function registry's list (game/game_functions.def:
/// `GAME_SCRIPT(name)` is `wzl_Script_<name>`, `GAME_EVENT(name)` is `wzl_Object_<name>`), in
/// list order. Throws ManifestError for a line that is neither an entry nor a comment.
std::vector<std::string> FunctionList_FromRegistry(const std::string& text);

/// The code names a pack description binds (its `code` entries' names).
std::vector<std::string> FunctionList_FromDescription(const std::string& json);

} // namespace vornak::content
