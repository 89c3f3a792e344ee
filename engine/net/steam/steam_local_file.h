#pragma once

#include <optional>
#include <string>

/// Files the Steam layer hands the client from the game's own files: a name is looked up first
/// in the save area, then among the game's files.
namespace vornak {

/// The resolved path of the first that exists, or nothing.
std::optional<std::string> SteamLocalFile_Find(const std::string& name);

} // namespace vornak
