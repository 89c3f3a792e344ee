/*
 * Takes levels from text to placed props and editor records through the game's own readers. A
 * description written by the level tools must load, and its records must save back to the same
 * entries; the shipped level files must load without warnings and with their links bound. Map text
 * goes through the map loader, while editor text goes through data slot 3, which loading and
 * saving both overwrite. Links can be bound only after every record of a level has been made.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/game/level/map_loader_fixture.h"
#include "tools/level/level_description.h"
#include "tools/level/level_files.h"

namespace vornak::game::testing {
namespace {

/// A level written by the level writer and read through the game's own readers.
class WrittenLevelTest : public MapLoaderGameTest {
  protected:
    // The editor's load and save scripts run as an instance, and this one is made for that. It
    // needs the room that the base set-up brings up.
    void SetUp() override {
        MapLoaderGameTest::SetUp();
        m_caller = Instance_CreateLayerByName(obj::obj_debugger, 0, 0, "debug_instances");
    }

    static Value Slot(int32_t slot) { return GetVariable(obj::obj_data_handler, var::datalist).at(slot); }
    // Copies a slot's runtime map into a sorted one, so that two slots compare equal whatever
    // order the runtime walks its keys in. An empty map has an undefined first key and gives no
    // entries.
    static std::map<std::string, std::string> Entries(int32_t slot) {
        std::map<std::string, std::string> entries;
        const Value map = Slot(slot);
        for (Value key = CallBuiltin("ds_map_find_first", map); key.kind() != KIND_UNDEFINED;
             key = CallBuiltin("ds_map_find_next", map, key)) {
            // Turning each value into text lets numbers and strings share one map type.
            entries[key.text()] = CallBuiltin("string", CallBuiltin("ds_map_find_value", map, key)).text();
        }
        return entries;
    }
    /// Loads the editor text into slot 3 and makes its records, rebinding their links as the
    /// loader does.
    void LoadRecords(const std::string& text) {
        ASSERT_TRUE(static_cast<bool>(Script(scr_data_from_json, Value(text), 3)));
        EXPECT_EQ(RunAs(m_caller, scr_editor_load).real(), -1);
        // This has to be a second pass: a link is found by the position of its record, so one that
        // points to a later record would miss if it were bound while the records are still being
        // made.
        for (CInstance* record : InstancesOf(obj::obj_editor_data_holder)) {
            obj_editor_data_holder_Other_11(record, record);
        }
    }
    // Gives the first record in creation order when several stand for the same object, and null
    // when none does.
    CInstance* RecordOf(int32_t object) const {
        for (CInstance* record : InstancesOf(obj::obj_editor_data_holder)) {
            if (GetVariable(record->id, var::my_object).real() == object) return record;
        }
        return nullptr;
    }

    CInstance* m_caller = nullptr;
};

// Records refer to each other by their place in the array, counted from 0: the chest links to the
// four others, and the elite is attached to record 2, the guard. Props give a position inside
// their piece.
const char* const kLevel = R"({
  "name": "Shore", "ground": [90, 120, 70],
  "props": [{"asset": "obj_57", "piece": [0, 0], "x": 984, "y": 360},
            {"asset": "obj_57", "piece": [1, 0], "x": 0, "y": 2040, "mirrored": true},
            {"asset": "obj_238", "piece": [1, 0], "x": 2040, "y": 8}],
  "records": [{"object": "obj_interactable_loot", "sprite": "spr_1704", "x": 400, "y": 300,
               "mirrored": true, "links": [1, 2, 3, 4]},
              {"object": "obj_editor_loot", "sprite": "spr_1714", "x": 700, "y": 900, "extra": [2, "Sword", 0]},
              {"object": "obj_enemy_trguard_sword", "sprite": "spr_57", "x": 1400, "y": 300},
              {"object": "obj_mod_elite", "sprite": "spr_57", "x": 1600, "y": 500, "attached": 2},
              {"object": "obj_warp_line", "sprite": "spr_57", "x": 200, "y": 1200}]
})";

// Piece column 1 begins at 2048, so the mirrored prop at x 0 lands at 2048 and the one at 2040
// lands at 4088. The asset also picks the object: obj_57 becomes an obj_asset, obj_238 an
// obj_breakable_asset. The props are sorted because their order is not under test.
TEST_F(WrittenLevelTest, TheMapFilePlacesItsPropsThroughTheGamesReader) {
    ReadMapText(level::LevelFiles_MapText(level::LevelDescription_Read(kLevel)));
    LoadAll();
    EXPECT_EQ(Sorted(Props(obj::obj_asset)),
              (std::vector<PlacedProp>{{984, 360, 57, 1}, {2048, 2040, 57, -1}}));
    EXPECT_EQ(Props(obj::obj_breakable_asset), (std::vector<PlacedProp>{{4088, 8, 238, 1}}));
    EXPECT_EQ(GetVariable(m_loader->id, var::current_spot).real(), 3);
}

TEST_F(WrittenLevelTest, TheEditorFileLoadsIntoRecordsThatSaveItAgain) {
    const std::string text = level::LevelFiles_EditorText(level::LevelDescription_Read(kLevel));
    ASSERT_TRUE(static_cast<bool>(Script(scr_data_from_json, Value(text), 3)));
    // The entries are copied now because the saves below go into the same slot.
    const std::map<std::string, std::string> written = Entries(3);
    LoadRecords(text);
    ASSERT_EQ(InstanceCount(obj::obj_editor_data_holder), 5);
    const CInstance* chest = RecordOf(obj::obj_interactable_loot);
    ASSERT_NE(chest, nullptr);
    const Value links = GetVariable(chest->id, var::linked_with);
    ASSERT_EQ(CallBuiltin("ds_list_size", links).real(), 4);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", links, 0).real(), RecordOf(obj::obj_editor_loot)->id);
    // A link that found no record would have logged a line with this prefix.
    EXPECT_TRUE(LogStartingWith("[EditMode] ").empty());

    // the game saves the newest record first, so the second save gives back the writer's order
    for (int round = 0; round < 2; ++round) {
        RunAs(m_caller, scr_editor_save);
        const std::string saved = Script(scr_data_to_json, 3).text();
        // The old records have to be gone before the saved ones load, or the next save would hold
        // both sets.
        for (CInstance* record : InstancesOf(obj::obj_editor_data_holder)) {
            Instance_DestroyWithEvents(record);
        }
        Step();
        LoadRecords(saved);
    }
    // The last LoadRecords filled the slot with the second save, so this compares that save with
    // what the writer produced.
    EXPECT_EQ(Entries(3), written);
    EXPECT_TRUE(LogStartingWith("[EditMode] ").empty());
}

// Reads the file byte for byte from the directory of the game data. A file that cannot be opened
// gives an empty string, which the caller has to check for.
std::string GameFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(VORNAK_GAME_DATA).parent_path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WrittenLevelTest, TheShippedShoreLoadsThroughTheGamesReaders) {
    const std::string map = GameFile("Shore.VLevel");
    ASSERT_FALSE(map.empty());
    ReadMapText(map);
    LoadAll();
    EXPECT_EQ(GetVariable(m_loader->id, var::total_assets).real(), 14);
    EXPECT_EQ(GetVariable(m_loader->id, var::total_ignored_assets).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset), 2);
    const std::vector<PlacedProp> props = Props(obj::obj_asset);
    EXPECT_EQ(std::count_if(props.begin(), props.end(), [](const PlacedProp& p) { return p.xscale == -1; }),
              1);

    LoadRecords(GameFile("Shore.VEdit"));
    EXPECT_EQ(InstanceCount(obj::obj_editor_data_holder), 40)
        << "fourteen records, two fish people, the lore text, eleven signs, the smoker, the elite, the "
           "patrol's two waypoints and stop, three editor loots, the loot activator, the randomizer, "
           "Thalas and Marlin's jar";
    EXPECT_TRUE(LogStartingWith("[Warning]").empty());
    EXPECT_TRUE(LogStartingWith("[EditMode] ").empty());
    const CInstance* chest = RecordOf(obj::obj_interactable_loot);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", GetVariable(chest->id, var::linked_with), 0).real(),
              RecordOf(obj::obj_editor_loot)->id);
    // Looks for records left with -1 as their sprite or object, the number the runtime gives for
    // an asset name it does not know.
    for (const CInstance* record : InstancesOf(obj::obj_editor_data_holder)) {
        EXPECT_NE(GetVariable(record->id, var::sprite_index).real(), -1);
        EXPECT_NE(GetVariable(record->id, var::my_object).real(), -1);
    }

    // The digits in the names are piece column and row. The level is two pieces wide, and its
    // ground must be 2048 pixels square to fill the piece grid used above.
    for (const char* sprite : {"spr_Shore00", "spr_Shore10", "spr_Shore_mask00", "spr_Shore_mask10",
                               "spr_Shore_mask_blue00", "spr_Shore_material1_00", "spr_Shore_material3_10"}) {
        EXPECT_NE(CallBuiltin("asset_get_index", sprite).real(), -1) << sprite;
    }
    const Value ground = CallBuiltin("asset_get_index", "spr_Shore10");
    EXPECT_EQ(CallBuiltin("sprite_get_width", ground).real(), 2048);
    EXPECT_EQ(CallBuiltin("sprite_get_height", ground).real(), 2048);
}

/// A record of a shipped level whose link opens or shows another of its records.
struct ShippedLink {
    // The level is both the stem of the file name and the name of the test case, so it may hold
    // only letters, digits and underscores and may appear only once in the table.
    const char* level;
    int32_t source;
    int32_t target;
};

class ShippedLinkTest : public WrittenLevelTest, public ::testing::WithParamInterface<ShippedLink> {};

TEST_P(ShippedLinkTest, TheQuestRecordIsLinkedToWhatItOpensOrShows) {
    LoadRecords(GameFile(std::string(GetParam().level) + ".VEdit"));
    const CInstance* source = RecordOf(GetParam().source);
    const CInstance* target = RecordOf(GetParam().target);
    // A failed ASSERT inside LoadRecords ends just that helper, so the test has to stop here
    // itself before it uses a missing record.
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    // Only the first link is compared, so the target has to head the source's list; further links
    // are allowed.
    EXPECT_EQ(CallBuiltin("ds_list_find_value", GetVariable(source->id, var::linked_with), 0).real(),
              target->id);
}

INSTANTIATE_TEST_SUITE_P(
    Quests, ShippedLinkTest,
    ::testing::Values(ShippedLink{"FishingVillage", obj::obj_interactable_loot,
                                  obj::obj_quest_translation_stone},
                      ShippedLink{"SuicideForest", obj::obj_enemy_yagamoer, obj::obj_quest_yagamoer_wife},
                      ShippedLink{"Felfields", obj::obj_enemy_mammothbeast, obj::obj_quest_finley_bottle},
                      ShippedLink{"Reformatory", obj::obj_quest_gateslave_kern, obj::obj_shortcut_spikes},
                      ShippedLink{"Dazaziv", obj::obj_quest_gateslave_gorn, obj::obj_shortcut_spikes},
                      ShippedLink{"Theatre", obj::obj_quest_gateslave_arn, obj::obj_shortcut_spikes}),
    [](const auto& info) { return std::string(info.param.level); });

} // namespace
} // namespace vornak::game::testing
