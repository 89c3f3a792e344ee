#pragma once

#include <string>

/// The level writer: a description (docs/level-files.md) into `<level>.VLevel`, `<level>.VEdit`
/// and one PNG file per piece image in `outputFolder`. Every file goes to a temporary name
/// and is renamed into place, and nothing is written when the description is refused. The
/// output depends on the description alone, byte for byte.
namespace vornak::level {

/// An empty text on success, else the reason (naming the description's entry).
std::string LevelWriter_Write(const std::string& descriptionPath, const std::string& outputFolder);

} // namespace vornak::level
