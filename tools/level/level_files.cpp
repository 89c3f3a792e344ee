/*
 * Writes a checked level as the texts of its map file and its editor file. Both functions fill a
 * temporary FileMap entry by entry and return the text the engine's encoder makes of it. Record
 * indexes are followed without a bounds check, so the description has to keep the rules
 * LevelDescription_Read enforces.
 */
#include "tools/level/level_files.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"
#include "engine/json/json_codec.h"
#include "game/level/format/map_key.h"

namespace vornak::level {
namespace {

constexpr int32_t kCellPixels = 8;

/// A map of the engine's data-structure table, freed when done, whose JSON text is the file.
class FileMap {
  public:
    FileMap() {
        std::lock_guard<Mutex> lock(DsMutex());
        m_index = DS_MapTable().Insert(std::make_unique<CDS_Map>());
    }
    ~FileMap() {
        std::lock_guard<Mutex> lock(DsMutex());
        DS_MapTable().Destroy(m_index);
    }
    // A copy would hold the same index, and the two destructors would destroy one map twice.
    FileMap(const FileMap&) = delete;
    FileMap& operator=(const FileMap&) = delete;

    void Set(const std::string& key, const std::string& text) { Add(key, 0, text.c_str()); }
    void Set(const std::string& key, double number) { Add(key, number, nullptr); }

    std::string Text() const {
        std::string text;
        if (!Json_MapToText(m_index, &text)) throw LevelError("the engine's JSON encoder refused the map");
        return text;
    }

  private:
    void Add(const std::string& key, double number, const char* text) {
        std::lock_guard<Mutex> lock(DsMutex());
        DS_MapTable().Get(m_index)->AddPair(key.c_str(), number, text);
    }

    int32_t m_index;
};

} // namespace

std::string LevelFiles_MapText(const LevelDescription& level) {
    FileMap map;
    std::vector<std::string> assets;
    for (const Prop& prop : level.props) {
        const std::string name = prop.mirrored ? prop.asset + "-" : prop.asset;
        auto found = std::find(assets.begin(), assets.end(), name);
        // Inserting may move the vector's storage, so the iterator is taken from its result.
        // Assets a, b, mirrored a and a again give the list a, b, a- and the values 0, 1, 2, 0.
        if (found == assets.end()) found = assets.insert(assets.end(), name);
        map.Set(
            game::MapKey_Encode(prop.x / kCellPixels, prop.y / kCellPixels, prop.pieceColumn, prop.pieceRow),
            static_cast<double>(found - assets.begin()));
    }
    map.Set("Assets", game::EditorFile_ListText({assets.begin(), assets.end()}));
    return map.Text();
}

std::string LevelFiles_EditorText(const LevelDescription& level) {
    std::vector<game::EditorRecord> records;
    for (const Record& r : level.records) {
        // The sprite comes before the object here, the reverse of their order in Record.
        game::EditorRecord record{r.sprite, r.object, r.mirrored ? -1.0 : 1.0, r.x, r.y, {}, {}, {}};
        if (r.attached)
            record.attached = game::EditorPoint{level.records[*r.attached].x, level.records[*r.attached].y};
        if (r.extra) record.extraData = game::EditorFile_ListText(*r.extra);
        // A link leaves as its target's position: index 2 becomes the x and y of level.records[2].
        for (const size_t link : r.links)
            record.links.push_back({level.records[link].x, level.records[link].y});
        records.push_back(std::move(record));
    }
    FileMap map;
    for (const game::EditorEntry& entry : game::EditorFile_Entries(records))
        map.Set(entry.section + "|" + entry.key, entry.value);
    return map.Text();
}

} // namespace vornak::level
