#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

/// Loading a comma-separated text file into a new grid of strings: one row per line, one
/// column per field of the first line. Lines end with CR, LF or CR LF; fields may be quoted
/// with '"', a quoted field may hold commas, and inside a field a pair of quotes stands for one.
/// Every field becomes a string; fields past the first line's count are dropped, and cells a
/// short row does not reach keep the number 0. Game thread.
namespace vornak {

/// The index of a new grid holding file `name` (the save area first, then the game's folder),
/// or -1 when the file is in neither place, is empty or cannot be read.
std::int32_t CSV_LoadToGrid(std::string_view name);

/// The line count of a zero-terminated text: every line break counts (CR LF once), plus one
/// unless the text ends in a CR or CR LF. 0 for a null or empty text.
std::int32_t CSV_CountLines(const char* text);
/// Cuts `text` into lines in place (a zero byte over every line break) and answers `count`
/// line starts; a blank line gets no entry of its own, so its entry (at the end) stays null.
/// Null for a null or empty text or a count of 0 or less.
std::unique_ptr<char*[]> CSV_SplitLines(char* text, std::int32_t count);
/// The number of fields of one line (at least 1).
std::int32_t CSV_CountFields(const char* line);
/// Stores the fields of every non-null line into the grid of `grid`, row by row; false when
/// the index names no grid.
bool CSV_FillGrid(const char* const* lines, std::int32_t count, std::int32_t width, std::int32_t grid);

} // namespace vornak
