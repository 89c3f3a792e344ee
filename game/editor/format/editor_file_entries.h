#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

/// The entries of an editor level file, made from its records. The game's save and the level
/// writer both go through EditorFile_Entries, so a written level is exactly what the editor
/// would have saved for the same records.
namespace vornak::game {

struct EditorPoint {
    double x;
    double y;
};

/// One placed record: the sprite and object it shows and makes, by name.
struct EditorRecord {
    std::string sprite;
    std::string object;
    double xscale = 1; ///< -1 for a mirrored record
    double x = 0;
    double y = 0;
    std::optional<EditorPoint> attached;  ///< "CP": where the modifier's attached record stands
    std::optional<std::string> extraData; ///< "ED": the list text of the record's extra data
    std::vector<EditorPoint> links;       ///< "LP<i>": where each linked record stands
};

/// One "section|key" member of the file; every value is a string.
struct EditorEntry {
    std::string section;
    std::string key;
    std::string value;
};

/// The records as numbered sections "0", "1", ... in order, then "Data"/"Spr" and "Data"/"Obj",
/// the sprite and object names in order of first use as list texts. Numbers are written as the
/// engine's string() writes them.
std::vector<EditorEntry> EditorFile_Entries(const std::vector<EditorRecord>& records);

/// The engine's list text of `items`, numbers and strings as they are.
using EditorListItem = std::variant<double, std::string>;
std::string EditorFile_ListText(const std::vector<EditorListItem>& items);

} // namespace vornak::game
