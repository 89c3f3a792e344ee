#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// The high-score table's file in the save area: "HISC", the file's total size, then the ten
/// places, each a name length, the name padded with 0xF0 bytes to a multiple of four, and the
/// score (all little-endian). Main thread only.
namespace vornak {

inline constexpr char kHighScoreFile[] = "hiscore.dat";

/// The file's bytes for the table.
std::vector<uint8_t> HighScore_Encode();
/// Reads a file's bytes into the table. A file without "HISC" or shorter than its size field
/// changes nothing; a name longer than 256 bytes, or a place running past the bytes, stops the
/// reading there (that place without a name, the later ones as they were). Clears the changed
/// flag either way.
void HighScore_Decode(const std::vector<uint8_t>& bytes);

/// Reads the save-area file `name` into the table (nothing when it does not exist).
void HighScore_Read(std::string_view name);
/// Writes the table as the save-area file `name` (through a temporary file, so a failed save
/// leaves the old one) and clears the changed flag.
void HighScore_Save(std::string_view name);

/// Start-up: the default table, then the saved one.
void HighScore_Reset();
void HighScore_Load();
/// Shutdown: saves the table when an insertion changed it.
void HighScore_SaveIfChanged();

} // namespace vornak
