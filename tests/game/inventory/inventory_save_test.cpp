/*
 * Saves the player's inventory, equipment and loadout into the game state, loads them back and
 * compares what the player owns before and after. The fixture adds its own item records, fills the
 * grid and the equipment list, and turns everything owned into text, so that one string comparison
 * covers a whole state. Saves travel as JSON text, straight from the data slot or through the
 * profile file, and a load clears the slot and the inventory before reading the text back. The
 * last test overwrites single saved keys with damaged values and checks the warning, the repaired
 * result and that unrelated state survives.
 */
#include <json-c/json.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/boot/boot_test_support.h"
#include "tests/game/inventory/inventory_window_test.h"

namespace vornak::game::testing {
namespace {

// The data slot that scr_game_save fills and scr_game_load reads; the tests read, clear and damage
// the same one.
constexpr double kGameStateSlot = 2;
// These ids are stored under key 1 of the records, where scr_item_find_id looks them up. In a
// saved item the id is under key 8.
constexpr int32_t kSword = 801;
constexpr int32_t kGun = 802;
constexpr int32_t kShroom = 803;
constexpr int32_t kRelic = 804;
constexpr int32_t kFireRune = 805;
constexpr int32_t kColdRune = 806;
constexpr double kDsTypeMap = 1;
/// Above every map index a test makes.
constexpr int32_t kMapIndexBound = 4096;

/// The player's inventory, equipment and loadout in the game state and back, with the window
/// and the stats rebuilt from them.
class InventorySaveTest : public InventoryWindowTest {
  protected:
    // The records must exist before an item is made, as Make looks them up by id. Keys 13 and 14
    // are the size in cells: the sword is 1 by 3, the gun 2 by 1 and the relic 2 by 2. The
    // placements and the damaged cases below depend on these sizes.
    void SetUp() override {
        InventoryWindowTest::SetUp();
        Record({{1, kSword}, {10, 2}, {13, 1}, {14, 3}, {4, 2}, {28, 10}});
        Record({{1, kGun}, {10, 3}, {13, 2}, {14, 1}, {28, 6}});
        Record({{1, kShroom}, {10, 6}, {64, 1}});
        Record({{1, kRelic}, {10, 5}, {13, 2}, {14, 2}});
        Record({{1, kFireRune}, {10, 7}, {35, 0.5}});
        Record({{1, kColdRune}, {10, 7}, {38, 0.25}});
        m_player = MakePlayer();
        MakeWindow();
        // The player is linked to the window by hand here; after a load the same variable leads to
        // the new window.
        SetVariable(m_player, var::inventory_window, m_window);
    }

    // Builds one record map and appends it to the global list. The icon sheet is set first, so a
    // property with key 15 would replace it.
    static void Record(std::initializer_list<std::pair<int, Value>> properties) {
        const Value record = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", record, 15, kIconSheet);
        for (const auto& [key, value] : properties)
            CallBuiltin("ds_map_set", record, key, value);
        CallBuiltin("ds_list_add", GetGlobal(var::base_items), record);
    }
    // The rune ids go straight into the list the new item holds under key 2, in the order given,
    // which is also the order the saved array and Describe show.
    static Value Make(int32_t id, double amount = 1, const std::vector<int32_t>& runes = {}) {
        const Value item = Script(scr_item_create, Script(scr_item_find_id, id), amount);
        for (int32_t rune : runes)
            CallBuiltin("ds_list_add", CallBuiltin("ds_map_find_value", item, 2), rune);
        return item;
    }
    // The insert reports whether the item fitted. A placement that is refused fails here, not
    // later as a confusing difference in the text.
    void Place(const Value& item, int32_t x, int32_t y) const {
        ASSERT_TRUE(static_cast<bool>(Script(scr_inventory_item_insert, Inventory(), x, y, item)));
    }
    static Value Entry(int32_t index) {
        return CallBuiltin("ds_list_find_value", GetGlobal(var::player_equipment), index);
    }

    /// The grid of the test: a sword with two runes, seven shrooms, a relic and a loose rune;
    /// weapons in both loadouts, three quick-use stacks and the second loadout.
    void FillInventory() {
        // The four items do not overlap: the sword covers column 0 in rows 0 to 2, the shrooms (3,
        // 1), the relic columns 5 and 6 in rows 0 and 1, and the rune the last cell, (10, 3).
        Place(Make(kSword, 1, {kFireRune, kColdRune}), 0, 0);
        Place(Make(kShroom, 7), 3, 1);
        Place(Make(kRelic), 5, 0);
        Place(Make(kFireRune), 10, 3);
        for (const auto& [entry, id] : {std::pair{1, kSword}, {2, kSword}, {3, kGun}, {4, kGun}})
            Equip(entry, Make(id));
        for (const auto& [entry, amount] : {std::pair{9, 3.0}, {10, 4.0}, {11, 5.0}})
            Equip(entry, Make(kShroom, amount));
        // Loadout 2 is chosen because an unusable saved loadout falls back to 1, so a lost value
        // would show.
        SetGlobal(var::player_equipment_set, 2);
    }
    static void Equip(int32_t entry, const Value& item) {
        CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), entry, item);
    }

    static std::string Describe(const Value& item) {
        // An empty entry holds -1, which is no map, and reads as none. The check comes first
        // because the lookups below need a live map.
        if (!static_cast<bool>(CallBuiltin("ds_exists", item, kDsTypeMap))) return "none";
        std::string text = CallBuiltin("string", Script(scr_item_get_id, item)).text() + " x" +
                           CallBuiltin("string", Script(scr_item_get_amount, item)).text() + " at " +
                           CallBuiltin("string", CallBuiltin("ds_map_find_value", item, 4)).text() + "," +
                           CallBuiltin("string", CallBuiltin("ds_map_find_value", item, 5)).text() + " runes";
        const Value runes = CallBuiltin("ds_map_find_value", item, 2);
        // Each rune adds a space and its id, so a sword with two runes reads "801 x1 at 0,0 runes
        // 805 806", and an item without runes ends in "runes".
        for (int32_t i = 0; i < CallBuiltin("ds_list_size", runes).int32(); ++i)
            text += " " + CallBuiltin("string", CallBuiltin("ds_list_find_value", runes, i)).text();
        return text;
    }
    /// Everything the player owns, as text: the grid's items in list order, every equipment entry
    /// and the loadout.
    std::string Owned() const {
        std::string text;
        const Value items = Script(scr_inventory_get_property, Inventory(), 2);
        for (int32_t i = 0; i < CallBuiltin("ds_list_size", items).int32(); ++i)
            text += "grid " + Describe(CallBuiltin("ds_list_find_value", items, i)) + "\n";
        // All twelve entries are listed, empty ones too, so an item that moves to another entry
        // changes the text.
        for (int32_t entry = 0; entry < 12; ++entry)
            text += "entry " + std::to_string(entry) + " " + Describe(Entry(entry)) + "\n";
        return text + "set " + CallBuiltin("string", GetGlobal(var::player_equipment_set)).text();
    }
    // Counts the live maps by trying each index below the bound. The number means little by
    // itself; a rise between two calls shows maps that were left behind.
    static int32_t MapCount() {
        int32_t count = 0;
        for (int32_t i = 0; i < kMapIndexBound; ++i)
            count += static_cast<bool>(CallBuiltin("ds_exists", i, kDsTypeMap)) ? 1 : 0;
        return count;
    }
    static std::string Saved(const char* key) {
        return Script(scr_data_read, "inventory", key, "", kGameStateSlot).text();
    }

    /// The profile file's text of the game state, then a new session's load of it: the slot and
    /// the inventory emptied as the profile load empties them, the text read back, the level's load.
    static std::string SaveToText() {
        Script(scr_game_save);
        return Script(scr_data_to_json, kGameStateSlot).text();
    }
    /// The profile file as scr_game_save_file writes it through the file queue, in a later step.
    std::string SaveToProfileFile() {
        Script(scr_game_save);
        Script(scr_game_save_file, "Profile1");
        const std::filesystem::path file = SaveGameFolder(SaveRoot()) / "Profile1.vsav";
        // The file is looked for before each step, so the loop ends as soon as it appears and
        // after 30 steps at the latest.
        for (int i = 0; i < 30 && !std::filesystem::exists(file); ++i)
            Step();
        return ReadFile(file);
    }
    // The order matters: slot and inventory are emptied first, so nothing can seem to be loaded
    // that was merely left over, and the text must be in the slot before scr_game_load reads it.
    // m_window is then taken from the player again, because Melee and Ranged would otherwise look
    // into the window from before the load.
    void LoadFromText(const std::string& text) {
        Script(scr_data_clear_all, kGameStateSlot);
        Script(scr_player_inventory_clear);
        Script(scr_data_from_json, text.c_str(), kGameStateSlot);
        Script(scr_game_load);
        m_window = GetVariable(m_player, var::inventory_window).int32();
    }

    int32_t m_player = -1;
};

TEST_F(InventorySaveTest, ItemsRunesEquipmentAndLoadoutComeBackWithTheWindowAndTheStats) {
    FillInventory();
    // The weapons were put into the list directly, so the stats are brought up to date before they
    // are recorded for the comparison.
    Script(scr_player_stats_update);
    const std::string before = Owned();
    const double stats[] = {GetVariable(m_player, var::melee_damage_total).real(),
                            GetVariable(m_player, var::ranged_damage_total).real(),
                            GetVariable(m_player, var::player_hp_max).real()};

    // This round trip goes through the profile file, while the other tests use the slot's text.
    LoadFromText(SaveToProfileFile());

    EXPECT_EQ(Owned(), before);
    // Melee weapons are entries 1 and 2 and ranged ones 3 and 4, for loadouts 1 and 2, so the
    // ranged slot of loadout 2 shows entry 4.
    EXPECT_EQ(GetVariable(Melee(1), var::item), Entry(1)) << "the new window shows the loaded weapons";
    EXPECT_EQ(GetVariable(Ranged(2), var::item), Entry(4));
    EXPECT_EQ(GetVariable(m_player, var::melee_damage_total).real(), stats[0]);
    EXPECT_EQ(GetVariable(m_player, var::ranged_damage_total).real(), stats[1]);
    EXPECT_EQ(GetVariable(m_player, var::player_hp_max).real(), stats[2]);
    EXPECT_TRUE(LogStartingWith("[Warning]").empty()) << "a whole save loads without a warning";
}

TEST_F(InventorySaveTest, TheSavedTextHoldsEachItemMapWholeWithItsRunesAsAnArray) {
    FillInventory();
    Script(scr_game_save);
    // The saved value is itself JSON text. Each parse returns an object this test owns and
    // releases at the end; the sword and the runes are borrowed from it and must not be released
    // separately.
    json_object* items = json_tokener_parse(Saved("items").c_str());
    json_object* equipment = json_tokener_parse(Saved("equipment").c_str());
    ASSERT_TRUE(items != nullptr && json_object_is_type(items, json_type_array));
    ASSERT_TRUE(equipment != nullptr && json_object_is_type(equipment, json_type_array));
    ASSERT_EQ(json_object_array_length(items), 4u);
    EXPECT_EQ(json_object_array_length(equipment), 12u);
    // The sword was placed first, so it leads the list.
    json_object* sword = json_object_array_get_idx(items, 0);
    // With a null output pointer the lookup only tells whether the key is present.
    for (const char* key : {"0", "2", "3", "4", "5", "8"})
        EXPECT_TRUE(json_object_object_get_ex(sword, key, nullptr)) << key;
    json_object* runes = nullptr;
    ASSERT_TRUE(json_object_object_get_ex(sword, "2", &runes));
    ASSERT_TRUE(json_object_is_type(runes, json_type_array)) << "the runes are ids, not a list number";
    EXPECT_EQ(json_object_get_int(json_object_array_get_idx(runes, 1)), kColdRune);
    // An empty entry is saved as -1 and keeps its place, so an entry's position in the array is
    // its index.
    EXPECT_EQ(json_object_get_int(json_object_array_get_idx(equipment, 0)), -1);
    EXPECT_TRUE(json_object_is_type(json_object_array_get_idx(equipment, 10), json_type_object));
    json_object_put(items);
    json_object_put(equipment);
    EXPECT_EQ(Script(scr_data_read, "inventory", "set", -1, kGameStateSlot).real(), 2);
    EXPECT_EQ(Script(scr_data_read, "inventory", "width", -1, kGameStateSlot).real(), 11);
}

TEST_F(InventorySaveTest, SavingTwiceGivesTheSameTextAndLoadingTwiceLeavesNoMapBehind) {
    FillInventory();
    const std::string first = SaveToText();
    // A save that changed the items or their order would show up as a different second text.
    EXPECT_EQ(SaveToText(), first);
    LoadFromText(first);
    // An item map above the bound would go uncounted, and a leak could pass unnoticed.
    ASSERT_LT(Entry(1).real(), kMapIndexBound) << "the count covers the item maps";
    // The baseline is taken after the first load, so the two loads below replace a state of the
    // same size and a map not destroyed would raise the count.
    const int32_t maps = MapCount();
    const std::string owned = Owned();
    Script(scr_game_load);
    Script(scr_game_load);
    EXPECT_EQ(MapCount(), maps);
    EXPECT_EQ(Owned(), owned);
}

TEST_F(InventorySaveTest, ASaveWhileTheWindowHoldsAnItemKeepsItAndWhatItsSlotsShow) {
    const Value relic = Make(kRelic);
    Place(relic, 4, 1);
    // The relic leaves the grid but its map still holds 4 and 1 as its cell. That is where the
    // load puts it back.
    Script(scr_inventory_item_remove, Inventory(), relic);
    SetVariable(m_window, var::hold_item, relic);
    const Value gun = Make(kGun);
    // The gun is only in the slot's variable. No step follows that could copy it into the
    // equipment list, so the save itself must take it from the slot.
    SetVariable(Ranged(1), var::item, gun);
    const std::string text = SaveToText();
    EXPECT_EQ(GetVariable(m_window, var::hold_item), relic) << "the save leaves the hand as it was";

    LoadFromText(text);
    // Only the first line is compared, which is the first item of the grid.
    EXPECT_EQ(Owned().substr(0, Owned().find('\n')), "grid 804 x1 at 4,1 runes");
    EXPECT_EQ(Describe(Entry(3)), "802 x1 at -1,-1 runes");
}

/// A saved state that an edit or another version damaged, and what the load makes of it.
struct DamagedCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> saved; ///< keys of section "inventory" and their texts
    // The log line without its "[Warning] " prefix; the rest must match in full.
    const char* warning;
    const char* owned; ///< a line of what the player owns after the load
};

TEST_F(InventorySaveTest, ADamagedInventoryLoadsWithAWarningAndTheRestOfTheStateIntact) {
    // A case replaces only the keys it names; the others keep the values of an intact save with a
    // relic at (5, 0) and a sword in entry 1. In "overlap" the relic at (1, 1) covers columns 1
    // and 2 in rows 1 and 2, so the sword at (2, 0), three cells tall, collides at (2, 1) and
    // moves to (0, 0). In "rune 9999" the unknown id goes with a warning and the second 805 is
    // left out too; the line break in the expected text proves that no third rune follows.
    const std::vector<DamagedCase> cases{
        {"unknown id",
         {{"items", R"([{"8":9999,"3":1,"4":0,"5":0,"2":[]}])"}},
         "Saved item 9999 has no record; dropped",
         "entry 0 none"},
        {"cell outside",
         {{"items", R"([{"8":804,"3":1,"4":10,"5":3,"2":[]}])"}},
         "Saved item 804 has no free saved cell; placed anew",
         "grid 804 x1 at 0,0"},
        {"overlap",
         {{"items", R"([{"8":804,"3":1,"4":1,"5":1,"2":[]},{"8":801,"3":1,"4":2,"5":0,"2":[]}])"}},
         "Saved item 801 has no free saved cell; placed anew",
         "grid 801 x1 at 0,0"},
        {"no room",
         {{"width", "2"}, {"height", "2"}, {"items", R"([{"8":804,"4":0,"5":0},{"8":801,"4":0,"5":0}])"}},
         "Saved item 801 does not fit; dropped",
         "grid 804 x1 at 0,0 runes\nentry"},
        {"size 0 x 0",
         {{"width", "0"}, {"height", "0"}},
         "Saved inventory size 0 x 0 invalid; 11 x 4",
         "grid 804 x1 at 5,0"},
        {"size 3.5",
         {{"width", "3.5"}},
         "Saved inventory size 3.50 x 4 invalid; 11 x 4",
         "grid 804 x1 at 5,0"},
        {"size 1000",
         {{"height", "1000"}},
         "Saved inventory size 11 x 1000 invalid; 11 x 4",
         "grid 804 x1 at 5,0"},
        {"amount -2",
         {{"items", R"([{"8":803,"3":-2,"4":0,"5":0}])"}},
         "Saved item 803 amount -2 invalid; 1",
         "grid 803 x1 at 0,0"},
        {"amount x",
         {{"items", R"([{"8":803,"3":"x","4":0,"5":0}])"}},
         "Saved item 803 amount x invalid; 1",
         "grid 803 x1 at 0,0"},
        {"rune 9999",
         {{"items", R"([{"8":801,"4":0,"5":0,"2":[805,9999,806,805]}])"}},
         "Saved item 801 rune 9999 dropped",
         "grid 801 x1 at 0,0 runes 805 806\n"},
        {"sword in entry 10",
         {{"equipment", R"([-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,{"8":801,"4":-1,"5":-1}])"}},
         "Saved item 801 does not belong in equipment entry 10",
         "grid 801 x1 at 0,0"},
        {"set 7", {{"set", "7"}}, "Saved loadout 7 invalid; loadout 1", "set 1"},
        {"items not JSON", {{"items", "{]"}}, "Saved inventory unreadable", "entry 1 801 x1"},
        {"items a number", {{"width", "11"}, {"items", "5"}}, "Saved inventory unreadable", "entry 1 801 x1"},
        {"equipment not JSON", {{"equipment", "{]"}}, "Saved inventory unreadable", "grid 804 x1 at 5,0"},
    };
    for (const DamagedCase& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        // The last load's window would show the items the clear destroys.
        CallBuiltin("instance_destroy", obj::obj_inventory_ui_parent);
        // Each case starts from the same state, so a case's damage cannot reach the next one.
        Script(scr_data_clear_all, kGameStateSlot);
        Script(scr_player_inventory_clear);
        Place(Make(kRelic), 5, 0);
        Equip(1, Make(kSword));
        SetVariable(obj::obj_levelup_handler, var::player_xp, 321);
        Script(scr_game_save);
        // The damaged values go in after the save, which would otherwise overwrite them.
        for (const auto& [key, text] : damaged.saved) {
            // A text that spells a number is saved as that number.
            char* end = nullptr;
            // The end pointer reaches the terminator only if the whole text is a number: "3.5"
            // becomes 3.5, while "{]" stops at its first character and stays text.
            const double number = std::strtod(text, &end);
            Script(scr_data_write, "inventory", key, *end == '\0' ? Value(number) : Value(text),
                   kGameStateSlot);
        }
        // The experience is cleared after the save, so 321 can only come back through the load.
        SetVariable(obj::obj_levelup_handler, var::player_xp, 0);
        // The log keeps growing over the cases, and three of them expect the same "Saved inventory
        // unreadable". Searching from this count on keeps an earlier case's warning from passing
        // for this one's.
        const size_t warned = LogStartingWith("[Warning]").size();
        Script(scr_game_load);
        const std::vector<std::string> warnings = LogStartingWith("[Warning]");
        EXPECT_NE(
            std::find(warnings.begin() + warned, warnings.end(), std::string("[Warning] ") + damaged.warning),
            warnings.end())
            << (warnings.empty() ? std::string() : warnings.back());
        EXPECT_THAT(Owned(), ::testing::HasSubstr(damaged.owned));
        EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_xp).real(), 321) << "the rest loads";
    }
}

} // namespace
} // namespace vornak::game::testing
