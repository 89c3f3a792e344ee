/*
 * Turns level records into the flat section, key and value strings of an editor file. Sprite and
 * object names are replaced by numbers into two name lists, which grow as the records are walked
 * and are written after them under "Data". The list text comes from the engine's own list writer.
 */
#include "game/editor/format/editor_file_entries.h"

#include <algorithm>

#include "engine/core/values/rvalue.h"
#include "engine/core/values/value_text.h"
#include "engine/ds/ds_text.h"

namespace vornak::game {
namespace {

std::string NumberText(double number) {
    const RValue value = RValue_MakeReal(number);
    return RValue_ToStdString(&value);
}

// The two numbers are joined by a point: x 128 and y 64 give "128.64".
std::string PointText(const EditorPoint& point) {
    return NumberText(point.x) + "." + NumberText(point.y);
}

/// The position of `name` in `names`, appended when it is not there yet.
double PositionOf(std::vector<EditorListItem>& names, const std::string& name) {
    // A repeated name gets its first position back, so the lists hold no duplicates and earlier
    // numbers stay valid.
    const auto found = std::find(names.begin(), names.end(), EditorListItem(name));
    if (found != names.end()) return static_cast<double>(found - names.begin());
    names.emplace_back(name);
    return static_cast<double>(names.size() - 1);
}

} // namespace

std::vector<EditorEntry> EditorFile_Entries(const std::vector<EditorRecord>& records) {
    std::vector<EditorEntry> entries;
    std::vector<EditorListItem> sprites;
    std::vector<EditorListItem> objects;
    for (size_t n = 0; n < records.size(); ++n) {
        const EditorRecord& record = records[n];
        const std::string section = std::to_string(n);
        // Numbering starts at 1 so that the sprite number can carry the mirror sign; a 0 would
        // lose it.
        const double spriteNumber = PositionOf(sprites, record.sprite) + 1;
        const double objectNumber = PositionOf(objects, record.object) + 1;
        // A mirrored record (xscale -1) with the third sprite and the first object is written as
        // "-3.1".
        entries.push_back(
            {section, "D", NumberText(spriteNumber * record.xscale) + "." + NumberText(objectNumber)});
        entries.push_back({section, "P", PointText({record.x, record.y})});
        if (record.attached) entries.push_back({section, "CP", PointText(*record.attached)});
        if (record.extraData) entries.push_back({section, "ED", *record.extraData});
        if (!record.links.empty()) {
            // The count comes first, then "LP0" up to count - 1; a record without links gets
            // neither key.
            entries.push_back({section, "LA", NumberText(static_cast<double>(record.links.size()))});
            for (size_t i = 0; i < record.links.size(); ++i) {
                entries.push_back(
                    {section, "LP" + NumberText(static_cast<double>(i)), PointText(record.links[i])});
            }
        }
    }
    // Written only now because the lists are complete after the last record. With no records,
    // these two entries are still written, from empty lists.
    entries.push_back({"Data", "Spr", EditorFile_ListText(sprites)});
    entries.push_back({"Data", "Obj", EditorFile_ListText(objects)});
    return entries;
}

std::string EditorFile_ListText(const std::vector<EditorListItem>& items) {
    std::vector<RValue> values(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (const double* number = std::get_if<double>(&items[i])) {
            values[i] = RValue_MakeReal(*number);
        } else {
            // Gives the value a defined kind before the string is set on it.
            values[i] = RValue_MakeEmpty(KIND_UNDEFINED);
            RValue_SetString(&values[i], std::get<std::string>(items[i]).c_str());
        }
    }
    const std::unique_ptr<char[]> text =
        Ds_WriteCountedRecord(kDsListHeader.current, values.data(), static_cast<int32_t>(values.size()));
    // The writer reads these values, so they are freed only once the text exists.
    for (RValue& value : values) {
        RValue_Free(&value);
    }
    // The returned string copies the characters before the buffer is released.
    return text.get();
}

} // namespace vornak::game
