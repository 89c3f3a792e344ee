/*
 * Runs JSON text through the engine's decoder and copies the resulting tree into standard
 * containers, so a test can compare values after the engine's structures are gone.
 * DecodeWithEngine takes the root map and hands each pair to ReadSection, which in turn hands each
 * list to ReadEntry. Problems of shape go into the caller's error string and the walk carries on,
 * so a table comes back either way.
 */
#include "tests/tools/localisation/decoded_table.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/values/value.h"
#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"
#include "engine/json/json_builtins.h"

namespace vornak::localisation::test {

namespace {

std::string KeyText(const RValue& key) {
    const char* text = RValue_GetCString(&key);
    return text ? text : "";
}

// The mark in the kind tells a nested map from a plain number. Without that test, a number equal
// to some live handle would pass for a map.
const CDS_Map* NestedMap(const RValue& value) {
    return (value.kind & DS_MARK_MAP) ? DS_MapTable().Get(RValue_GetInt32(&value)) : nullptr;
}

const CDS_List* NestedList(const RValue& value) {
    return (value.kind & DS_MARK_LIST) ? DS_ListTable().Get(RValue_GetInt32(&value)) : nullptr;
}

DecodedEntry ReadEntry(const CDS_List& list) {
    DecodedEntry entry;
    for (std::int32_t i = 0; i < list.Size(); ++i) {
        const RValue* item = list.GetItem(i);
        // A value that is no string still takes up its place, so an index into the entry stays the
        // slot number.
        if (RValue_Kind(item) == KIND_STRING)
            entry.emplace_back(KeyText(*item));
        else
            entry.emplace_back(std::nullopt);
    }
    return entry;
}

void ReadSection(const DsMapEntry& section, DecodedTable& table, std::string& error) {
    const CDS_Map* entries = NestedMap(section.value);
    if (!entries) {
        error = "section " + KeyText(section.key) + " is no map";
        return;
    }
    // Indexing creates the section even when it has no entries, so an empty one still counts in
    // the table's size.
    auto& decoded = table[KeyText(section.key)];
    entries->ForEach([&](const DsMapEntry& entry) {
        const CDS_List* list = NestedList(entry.value);
        if (!list)
            error = "entry " + KeyText(entry.key) + " is no list";
        else
            decoded[KeyText(entry.key)] = ReadEntry(*list);
    });
}

} // namespace

// Success leaves `error` untouched, so pass it in empty. With several bad parts, the last one
// visited is named.
DecodedTable DecodeWithEngine(const std::string& text, std::string& error) {
    DS_FreeAll();
    const Value argument(text.c_str());
    const std::int32_t root = Json_Decode(argument.raw());
    DecodedTable table;
    {
        // The lock covers the whole walk, since the map and list pointers belong to the engine's
        // tables. The block releases it before DS_FreeAll, after which none of those pointers may
        // be used.
        std::lock_guard<Mutex> lock(DsMutex());
        const CDS_Map* sections = DS_MapTable().Get(root);
        if (!sections)
            error = "json_decode gave no map";
        else
            sections->ForEach([&](const DsMapEntry& section) { ReadSection(section, table, error); });
    }
    DS_FreeAll();
    return table;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace vornak::localisation::test
