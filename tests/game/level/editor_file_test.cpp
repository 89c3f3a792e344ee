/*
 * Checks that editor records survive being written to the editor's data slot and read back, and
 * that saves reach the disk with backups. Saving turns records into text entries named by record
 * number and field, with sprites and objects as positions in two name lists. Loading makes records
 * from these but leaves links as coordinates, which a separate event on the record then binds to
 * live instances, so the load must come first. Tests either save real records or write entries by
 * hand, damaged ones included. The scripts run as the debugger instance made in SetUp.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/level/level_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kChestSprite = spr::spr_1714;

/// Editor records made as the editor makes them, saved and loaded through the editor file.
class EditorFileTest : public LevelGameTest {
  protected:
    void SetUp() override {
        LevelGameTest::SetUp();
        m_caller = Instance_CreateLayerByName(obj::obj_debugger, 0, 0, "debug_instances");
    }

    static void Link(const CInstance* from, const CInstance* to) {
        CallBuiltin("ds_list_add", GetVariable(from->id, var::linked_with), to->id);
    }
    // Entry 3 is the editor's map, the same slot number that Write passes to scr_data_write.
    static Value Slot() { return GetVariable(obj::obj_data_handler, var::datalist).at(3); }
    /// Every entry of the editor slot as text.
    static std::map<std::string, std::string> SlotEntries() {
        std::map<std::string, std::string> entries;
        const Value slot = Slot();
        for (Value key = CallBuiltin("ds_map_find_first", slot); key.kind() != KIND_UNDEFINED;
             key = CallBuiltin("ds_map_find_next", slot, key)) {
            entries[key.text()] = CallBuiltin("ds_map_find_value", slot, key).text();
        }
        return entries;
    }
    static void Write(const std::string& section, const std::string& key, const Value& value) {
        Script(scr_data_write, Value(section), Value(key), value, 3);
    }
    /// Writes name lists of `count` entries each ("spr_<i>" made of existing sprites, objects).
    static void WriteNameLists(const std::vector<std::string>& sprites,
                               const std::vector<std::string>& objects) {
        for (const auto& [key, names] : {std::pair{"Spr", sprites}, std::pair{"Obj", objects}}) {
            const Value list = CallBuiltin("ds_list_create");
            for (const std::string& name : names) {
                CallBuiltin("ds_list_add", list, Value(name));
            }
            Write("Data", key, CallBuiltin("ds_list_write", list));
            // The slot holds the text made by ds_list_write, so the list itself is no longer
            // needed.
            CallBuiltin("ds_list_destroy", list);
        }
    }
    /// The saved records with their names resolved and their links as positions, sorted: what a
    /// file says whatever the order its records were written in.
    static std::vector<std::string> DecodedRecords() {
        const std::map<std::string, std::string> entries = SlotEntries();
        const Value sprites = CallBuiltin("ds_list_create");
        const Value objects = CallBuiltin("ds_list_create");
        CallBuiltin("ds_list_read", sprites, Value(entries.at("Data|Spr")));
        CallBuiltin("ds_list_read", objects, Value(entries.at("Data|Obj")));
        std::vector<std::string> records;
        // Record numbers must run on from 0 without a gap, as the first missing D ends the loop.
        // The number is left out of the text, which makes two files with different numbering
        // comparable.
        for (int32_t n = 0; entries.contains(std::to_string(n) + "|D"); ++n) {
            const std::string section = std::to_string(n) + "|";
            const std::string names = entries.at(section + "D");
            // D reads as sprite.object with positions counted from 1, and a negative sprite
            // position means mirrored. "-1.1" gives s -1 and o 1, the first name of both lists;
            // counting from 0 would leave no way to mark the first sprite as mirrored. stoi stops
            // at the dot.
            const int32_t s = std::stoi(names);
            const int32_t o = std::stoi(names.substr(names.find('.') + 1));
            std::string record = CallBuiltin("ds_list_find_value", sprites, std::abs(s) - 1).text() + " " +
                                 CallBuiltin("ds_list_find_value", objects, o - 1).text() +
                                 (s < 0 ? " mirrored" : "");
            for (const auto& [key, value] : entries) {
                // The section includes its bar, so "1|" does not pick up entries of record 10.
                if (key.starts_with(section) && key != section + "D")
                    record += " " + key.substr(section.size()) + "=" + value;
            }
            records.push_back(record);
        }
        CallBuiltin("ds_list_destroy", sprites);
        CallBuiltin("ds_list_destroy", objects);
        std::sort(records.begin(), records.end());
        return records;
    }
    /// Destroys every record and reads the slot back, rebinding as the level loader does.
    void Reload() {
        for (CInstance* record : InstancesOf(obj::obj_editor_data_holder)) {
            Instance_DestroyWithEvents(record);
        }
        Step();
        EXPECT_EQ(RunAs(m_caller, scr_editor_load).real(), -1);
        // Binding waits until the load has made the records, because a link is a position to be
        // looked up and may point to a record loaded later: record 0 of the first test links to
        // records 1 to 4.
        for (CInstance* record : InstancesOf(obj::obj_editor_data_holder)) {
            obj_editor_data_holder_Other_11(record, record);
        }
    }

    CInstance* m_caller = nullptr;
};

TEST_F(EditorFileTest, ASavedLayerLoadsBackIntoRecordsThatSaveTheSameFile) {
    // the engine visits the newest instance first: the chest is written as record 0
    CInstance* gate = EditorRecord(obj::obj_warp_line, kPlainSprite, 200, 1200);
    CInstance* loot = EditorRecord(obj::obj_editor_loot, kChestSprite, 700, 900);
    CInstance* elite = EditorRecord(obj::obj_mod_elite, kPlainSprite, 1600, 500);
    CInstance* guard = EditorRecord(obj::obj_enemy_trguard_sword, kPlainSprite, 1400, 300);
    CInstance* chest = EditorRecord(obj::obj_interactable_loot, kChestSprite, 400, 300, -1);
    const Value extra = CallBuiltin("ds_list_create");
    CallBuiltin("ds_list_add", extra, 5);
    CallBuiltin("ds_list_add", extra, "Gate");
    CallBuiltin("ds_list_add", extra, 3);
    SetVariable(loot->id, var::extra_data, extra);
    SetVariable(elite->id, var::modifier, 1);
    SetVariable(elite->id, var::connected_child, guard->id);
    // Numbers follow creation backwards: chest 0, guard 1, elite 2, loot 3, gate 4. The order of
    // this list decides LP0 to LP3, so LP0 is the loot and LP3 the elite.
    for (const CInstance* target : {loot, guard, gate, elite}) {
        Link(chest, target);
    }
    RunAs(m_caller, scr_editor_save);
    const std::map<std::string, std::string> saved = SlotEntries();
    EXPECT_EQ(saved.at("0|D"), "-1.1");
    EXPECT_EQ(saved.at("0|P"), "400.300");
    EXPECT_EQ(saved.at("0|LA"), "4");
    EXPECT_EQ(saved.at("0|LP0"), "700.900");
    EXPECT_EQ(saved.at("0|LP3"), "1600.500");
    EXPECT_EQ(saved.at("1|D"), "2.2");
    // The elite stores its connected child by position, the guard's 1400 and 300.
    EXPECT_EQ(saved.at("2|CP"), "1400.300");
    EXPECT_FALSE(saved.contains("1|CP"));
    EXPECT_TRUE(saved.contains("3|ED"));
    EXPECT_TRUE(Logged("Edit saved"));
    const std::vector<std::string> records = DecodedRecords();

    Reload();
    ASSERT_EQ(InstanceCount(obj::obj_editor_data_holder), 5);
    RunAs(m_caller, scr_editor_save);
    // One round trip turns the numbering round, since records are created from 0 to 4 but visited
    // newest first. Decoded records do not carry the number and must match already.
    EXPECT_EQ(DecodedRecords(), records);
    // a second round trip gives back the very first numbering and name lists
    Reload();
    RunAs(m_caller, scr_editor_save);
    EXPECT_EQ(SlotEntries(), saved);
    EXPECT_TRUE(LogStartingWith("[EditMode] ").empty());
}

TEST_F(EditorFileTest, TheReaderMakesCountPlusTwoRecordsACallUntilTheFileEnds) {
    WriteNameLists({"spr_57"}, {"obj_warp_line"});
    for (int32_t i = 0; i < 500; ++i) {
        Write(std::to_string(i), "D", "1.1");
        Write(std::to_string(i), "P", Value(std::to_string(i) + ".7"));
    }
    // Start 0 and count 240 make records 0 to 241, and the result 242 is the start for the next
    // call. The third call finds the last 16, reaches the end and returns -1.
    EXPECT_EQ(RunAs(m_caller, scr_editor_load, 0, 240).real(), 242);
    EXPECT_EQ(InstanceCount(obj::obj_editor_data_holder), 242);
    EXPECT_EQ(RunAs(m_caller, scr_editor_load, 242, 240).real(), 484);
    EXPECT_EQ(RunAs(m_caller, scr_editor_load, 484, 240).real(), -1);
    EXPECT_EQ(InstanceCount(obj::obj_editor_data_holder), 500);
    const CInstance* last = InstancesOf(obj::obj_editor_data_holder).at(499);
    // The dot in a position parts x from y and is no decimal point: "499.7" is x 499, y 7.
    EXPECT_EQ(GetVariable(last->id, var::x).real(), 499);
    EXPECT_EQ(GetVariable(last->id, var::y).real(), 7);
}

TEST_F(EditorFileTest, FieldsReadAsTheirNamesMirroringAndPositions) {
    WriteNameLists({"spr_57", "spr_1714"},
                   {"obj_loot", "obj_item_health", "obj_item_gas", "obj_warp_line", "obj_editor_loot"});
    Write("0", "D", "-2.5");
    Write("0", "P", "100.0");
    // Two links are announced but LP0 is left out; it reads as position 0, 0 and does not move LP1
    // into its place.
    Write("0", "LA", "2");
    Write("0", "LP1", "300.40");
    EXPECT_EQ(RunAs(m_caller, scr_editor_load).real(), -1);
    ASSERT_EQ(InstanceCount(obj::obj_editor_data_holder), 1);
    const CInstance* record = InstancesOf(obj::obj_editor_data_holder).at(0);
    EXPECT_EQ(GetVariable(record->id, var::sprite_index).real(), kChestSprite);
    EXPECT_EQ(GetVariable(record->id, var::my_object).real(), obj::obj_editor_loot);
    EXPECT_EQ(GetVariable(record->id, var::image_xscale).real(), -1);
    EXPECT_EQ(GetVariable(record->id, var::x).real(), 100);
    EXPECT_EQ(GetVariable(record->id, var::y).real(), 0);
    const Value links = GetVariable(record->id, var::loaded_links);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", links, "LA").real(), 2);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", links, "0X").real(), 0);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", links, "0Y").real(), 0);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", links, "1X").real(), 300);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", links, "1Y").real(), 40);
    // Without an ED entry the record holds -1 in place of a list.
    EXPECT_EQ(GetVariable(record->id, var::extra_data).real(), -1);
}

TEST_F(EditorFileTest, DamagedRecordsAreSkippedAndDamagedLinksAreReportedNotFound) {
    WriteNameLists({"spr_57"}, {"obj_warp_line"});
    // Bad text in D or P costs the whole record, here 0 and 1, and reading goes on with the next.
    Write("0", "D", "one.1");
    Write("0", "P", "10.10");
    Write("1", "D", "1.1");
    Write("1", "P", "10.x");
    Write("2", "D", "1.1");
    Write("2", "P", "500.500");
    Write("2", "LA", "1");
    // A link with one dot too many does not cost its record: that is kept, and the binding event
    // logs the link, sets in_error and still resets loaded_links to -1.
    Write("2", "LP0", "12.5.5");
    EXPECT_EQ(RunAs(m_caller, scr_editor_load).real(), -1);
    ASSERT_EQ(InstanceCount(obj::obj_editor_data_holder), 1);
    EXPECT_EQ(LogStartingWith("[Warning] Editor file: damaged record ").size(), 2u);
    CInstance* record = InstancesOf(obj::obj_editor_data_holder).at(0);
    obj_editor_data_holder_Other_11(record, record);
    EXPECT_TRUE(Logged("[EditMode] Loaded link wasn't found!"));
    EXPECT_EQ(GetVariable(record->id, var::in_error).real(), 1);
    EXPECT_EQ(GetVariable(record->id, var::loaded_links).real(), -1);
}

TEST_F(EditorFileTest, RecordsWhoseObjectIsNotTheGamesAreSkippedAsDamaged) {
    WriteNameLists({"spr_57"}, {"obj_warp_line", "obj_not_in_the_game"});
    for (const char* section : {"0", "1", "2"}) {
        Write(section, "P", "10.10");
    }
    Write("0", "D", "1.1");
    Write("1", "D", "1.2"); // a name the game has no object of
    Write("2", "D", "1.3"); // past the end of the list
    EXPECT_EQ(RunAs(m_caller, scr_editor_load).real(), -1);
    ASSERT_EQ(InstanceCount(obj::obj_editor_data_holder), 1);
    EXPECT_EQ(GetVariable(InstancesOf(obj::obj_editor_data_holder).at(0)->id, var::my_object).real(),
              obj::obj_warp_line);
    EXPECT_TRUE(Logged("[Warning] Editor file: damaged record 1 skipped"));
    EXPECT_TRUE(Logged("[Warning] Editor file: damaged record 2 skipped"));

    // The sprite list stays readable, so it is the object list alone that makes the three records
    // drop out.
    Write("Data", "Obj", "not a written list");
    Reload();
    EXPECT_EQ(InstanceCount(obj::obj_editor_data_holder), 0) << "no object resolves from an unreadable list";
}

TEST_F(EditorFileTest, AnEmptySlotMakesNoRecords) {
    EXPECT_EQ(RunAs(m_caller, scr_editor_load).real(), -1);
    // With nothing to read the answer is -1 and not a next start, so a caller reading in portions
    // stops at once.
    EXPECT_EQ(RunAs(m_caller, scr_editor_load, 0, 240).real(), -1);
    EXPECT_EQ(InstanceCount(obj::obj_editor_data_holder), 0);
}

} // namespace
} // namespace vornak::game::testing

namespace vornak::game::testing {
namespace {

class EditorSaveFileTest : public EditorFileTest {
  protected:
    void SetUp() override {
        EditorFileTest::SetUp();
        // The handler must exist before current_level is set on it; that name becomes the file
        // name, Shore.VEdit.
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Game handler", 20));
        SetVariable(FirstOf(obj::obj_game_handler)->id, var::current_level, "Shore");
        EditorRecord(obj::obj_warp_line, 57, 100, 200);
    }
    std::filesystem::path EditFolder() const { return SaveRoot() / "Vornak" / "EditMode"; }
    /// Saves and steps until the file queue has written the file.
    void SaveAndWait() {
        // Taken before the save, so that a rewrite of an existing file shows by its changed time;
        // a file not there yet counts as the default time.
        const auto before = std::filesystem::exists(EditFolder() / "Shore.VEdit")
                                ? std::filesystem::last_write_time(EditFolder() / "Shore.VEdit")
                                : std::filesystem::file_time_type{};
        RunAs(m_caller, scr_editor_save);
        // Gives up after 30 steps without failing, so the caller has to check for the file.
        for (int i = 0; i < 30; ++i) {
            Step();
            if (std::filesystem::exists(EditFolder() / "Shore.VEdit") &&
                std::filesystem::last_write_time(EditFolder() / "Shore.VEdit") != before)
                return;
        }
    }
};

TEST_F(EditorSaveFileTest, EverySaveKeepsThePreviousFileAsTheNextNumberedBackup) {
    SaveAndWait();
    ASSERT_TRUE(std::filesystem::exists(EditFolder() / "Shore.VEdit"));
    // The first save finds no earlier file and makes no folder. The second keeps the first file as
    // (0) and the third keeps the second as (1), so three saves give two backups.
    EXPECT_FALSE(std::filesystem::exists(EditFolder() / "Backup"));
    SaveAndWait();
    SaveAndWait();
    EXPECT_TRUE(std::filesystem::exists(EditFolder() / "Backup" / "Shore (0).VEdit"));
    EXPECT_TRUE(std::filesystem::exists(EditFolder() / "Backup" / "Shore (1).VEdit"));
    EXPECT_FALSE(std::filesystem::exists(EditFolder() / "Backup" / "Shore (2).VEdit"));
}

} // namespace
} // namespace vornak::game::testing
