#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vornak::localisation::test {

/// One entry's list as the game reads it: a text per language slot, or nothing where the slot
/// holds a value that is not a string.
using DecodedEntry = std::vector<std::optional<std::string>>;
/// section -> key -> entry, read back from the maps and lists that json_decode builds.
using DecodedTable = std::map<std::string, std::map<std::string, DecodedEntry>>;

/// Decodes `text` with the engine's json_decode, as the game's loader does, copies the tree into
/// plain values and frees it again. Sets `error` when the shape is not sections of lists.
DecodedTable DecodeWithEngine(const std::string& text, std::string& error);

/// The whole content of a text file.
std::string ReadFile(const std::string& path);

} // namespace vornak::localisation::test
