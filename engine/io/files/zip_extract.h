#pragma once

#include <cstdint>
#include <string_view>

namespace vornak {

/// Writes every entry of the zip archive `archive` (save area first, else game folder) as a
/// file below `folder` in the save area, keeping the entries' folders. Differs from the script:
/// entries whose names are absolute, hold a backslash or climb out with ".." are skipped, so an
/// archive cannot write outside its folder.
/// Answers the number of entries written; 0 when the archive cannot be opened.
int32_t Zip_ExtractToFolder(std::string_view archive, std::string_view folder);

/// Registers zip_unzip.
void Builtins_RegisterZip();

} // namespace vornak
