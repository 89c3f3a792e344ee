/*
 * Writes the fixture level as its map file and its editor file and reads both back through the
 * engine's own decoders, so the tests compare what an engine reader gets, not raw text. Decoded
 * turns a file into strings; a value that is itself a list stays encoded there and goes through
 * ListItems.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>

#include "engine/core/values/value_text.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_list.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"
#include "engine/json/json_codec.h"
#include "game/level/format/map_key.h"
#include "tests/tools/level/level_fixture.h"
#include "tools/level/level_files.h"

namespace vornak::level::test {
namespace {

/// A file's members as the engine's JSON decoder reads them, every value as text.
std::map<std::string, std::string> Decoded(const std::string& text) {
    const int32_t index = Json_TextToMap(text.c_str(), -1);
    EXPECT_GE(index, 0) << text;
    std::map<std::string, std::string> members;
    // The lock covers both the reading and the Destroy. The members are copied out as strings
    // first, so nothing returned refers to the destroyed map.
    std::lock_guard<Mutex> lock(DsMutex());
    DS_MapTable().Get(index)->ForEach([&](const DsMapEntry& entry) {
        members[RValue_ToStdString(&entry.key)] = RValue_ToStdString(&entry.value);
    });
    DS_MapTable().Destroy(index);
    return members;
}

std::vector<std::string> ListItems(const std::string& text) {
    CDS_List list;
    std::string error;
    EXPECT_TRUE(list.ReadText(text.c_str(), false, &error)) << error;
    std::vector<std::string> items;
    for (int32_t i = 0; i < list.Size(); ++i)
        items.push_back(RValue_ToStdString(list.GetItem(i)));
    return items;
}

TEST(LevelFiles, TheMapFilePlacesEveryPropThroughTheKeyDecoder) {
    const std::map<std::string, std::string> map =
        Decoded(LevelFiles_MapText(LevelDescription_Read(SmallLevel())));
    ASSERT_EQ(map.size(), 4u);
    const std::vector<std::string> assets = ListItems(map.at("Assets"));
    EXPECT_EQ(assets, (std::vector<std::string>{"obj_57", "obj_57-", "obj_58"}));
    std::map<std::string, std::pair<double, double>> placed;
    for (const auto& [key, value] : map) {
        if (key == "Assets") continue;
        const std::optional<game::MapPlacement> at = game::MapKey_Decode(key);
        ASSERT_TRUE(at.has_value()) << key;
        // The value is the prop's index in the asset list, so the two pieces of "obj_57" stay
        // apart only by the mirrored name.
        placed[assets.at(std::stoul(value))] = {at->x, at->y};
    }
    EXPECT_EQ(placed.at("obj_57"), std::pair(984.0, 360.0));
    // A mirrored prop's asset carries a trailing "-". Places are room pixels: x 0 in piece 1
    // becomes 1 * 2048 + 0 = 2048, and the third prop's 2040 becomes 4088.
    EXPECT_EQ(placed.at("obj_57-"), std::pair(2048.0, 0.0));
    EXPECT_EQ(placed.at("obj_58"), std::pair(4088.0, 2040.0));
}

TEST(LevelFiles, TheEditorFileHoldsTheRecordsAsTheEditorSavesThem) {
    const std::map<std::string, std::string> file =
        Decoded(LevelFiles_EditorText(LevelDescription_Read(SmallLevel())));
    EXPECT_EQ(ListItems(file.at("Data|Spr")), (std::vector<std::string>{"spr_1714", "spr_57"}));
    EXPECT_EQ(ListItems(file.at("Data|Obj")),
              (std::vector<std::string>{"obj_interactable_loot", "obj_editor_loot", "obj_mod_elite"}));
    // "D" joins the places of sprite and object in the two lists, counted from 1, with a minus
    // when mirrored: record 2 has the second sprite and the third object, so "2.3". "LP0" and "CP"
    // hold the other record's position, not its index.
    const std::map<std::string, std::string> expected{
        {"0|D", "-1.1"},    {"0|P", "400.300"}, {"0|LA", "1"},       {"0|LP0", "700.900"}, {"1|D", "1.2"},
        {"1|P", "700.900"}, {"2|D", "2.3"},     {"2|P", "1600.500"}, {"2|CP", "400.300"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(file.at(key), value) << key;
    EXPECT_EQ(ListItems(file.at("1|ED")), (std::vector<std::string>{"5", "Gate", "3.50"}));
    // The three more are the two "Data" lists and "1|ED", so an unexpected member fails here.
    EXPECT_EQ(file.size(), expected.size() + 3);
}

} // namespace
} // namespace vornak::level::test
