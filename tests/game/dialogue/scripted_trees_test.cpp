/*
 * Boots the game until the splash has logged the dialogue handler, then reads the trees that the
 * handler left in the global dialog_trees. That map leads from an int64 id to a tree, from the
 * tree's key 0 to an entry, and from the entry's int64 key 0 to a verse, whose lines are read one
 * by one. Later tests change the loaded texts or clear the memory, make the handler again and
 * compare what the new trees say. A cleared dialog_trees holds -1 until a handler fills it.
 */
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/dialogue/dialogue_test.h"
#include "tests/game/harness/os_type_shell.h"
#include "tests/game/menus/pause_menu_test.h"

namespace vornak::game::testing {
namespace {

using Line = std::pair<const char*, const char*>;

/// The game started as a player starts it, up to the splash's making of the dialogue handler,
/// with the shipped texts loaded.
class ScriptedTrees : public PauseMenuTest {
  protected:
    void SetUp() override {
        Boot();
        EXPECT_EQ(GetGlobal(var::dialog_trees).kind(), KIND_UNSET) << "nothing before the handler";
        ASSERT_TRUE(StepUntilLogged(" ->Splash: Dialog Handler", kStepCap));
    }
    static Value Trees() { return GetGlobal(var::dialog_trees); }
    // The ids are stored as int64 keys, so the lookup wraps the number in the same kind.
    static Value Tree(int64_t id) { return CallBuiltin("ds_map_find_value", Trees(), Value::Int64(id)); }
    static Value VerseOf(const Value& tree) {
        return CallBuiltin("ds_map_find_value", CallBuiltin("ds_map_find_value", tree, 0), Value::Int64(0));
    }
    // Reads on until the script answers with an empty text, which is how the end of a verse shows.
    // No returned line is empty, so callers may use front() on each of them.
    static std::vector<std::string> Lines(int64_t id) {
        const Value verse = VerseOf(Tree(id));
        std::vector<std::string> lines;
        for (int32_t i = 0;; ++i) {
            const std::string line = Script(scr_dialog_verse_get_line, verse, i).text();
            if (line.empty()) return lines;
            lines.push_back(line);
        }
    }
    static std::string Text(const char* section, const char* key) {
        return Script(scr_localization_get_text, section, key).text();
    }
    /// The ids of the map, in its order, and the verses of their trees.
    static std::vector<Value> Keys(const Value& map) {
        std::vector<Value> keys;
        Value key = CallBuiltin("ds_map_find_first", map);
        // The count comes from the map's size and not from an end marker, so the map must not
        // change during the walk.
        for (int32_t i = 0; i < CallBuiltin("ds_map_size", map).int32(); ++i) {
            keys.push_back(key);
            key = CallBuiltin("ds_map_find_next", map, key);
        }
        return keys;
    }
    /// A handler made again as the splash makes it after a reset freed the last one's trees.
    static void Rebuild() {
        // The clear comes first because it frees the trees and sets dialog_trees to -1; the new
        // handler then fills the global again.
        Script(scr_memory_clear);
        CallBuiltin("instance_destroy", obj::obj_dialog_handler);
        CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_dialog_handler);
    }
};

TEST_F(ScriptedTrees, TwelveOneVerseTreesUnderTheirInt64Ids) {
    std::vector<int64_t> ids;
    std::vector<double> verses;
    for (const Value& key : Keys(Trees())) {
        EXPECT_EQ(key.kind(), KIND_INT64);
        ids.push_back(key.int64());
        const Value tree = CallBuiltin("ds_map_find_value", Trees(), key);
        EXPECT_EQ(CallBuiltin("ds_map_size", tree).real(), 1) << key.int64();
        EXPECT_TRUE(CallBuiltin("ds_map_exists", tree, 0).real() > 0.5) << key.int64();
        verses.push_back(VerseOf(tree).real());
    }
    // A ds_map does not hand out its keys in sorted order, so the ids are sorted before they are
    // compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    std::sort(verses.begin(), verses.end());
    // After sorting, two trees with the same verse number would stand side by side, which
    // adjacent_find detects.
    EXPECT_EQ(std::adjacent_find(verses.begin(), verses.end()), verses.end()) << "no verse is shared";
    const std::map<int64_t, size_t> counts{{0, 5},  {11, 4}, {1, 3}, {2, 8}, {3, 1}, {9, 1},
                                           {10, 1}, {4, 3},  {5, 1}, {6, 1}, {7, 1}, {8, 3}};
    for (const auto& [id, count] : counts)
        EXPECT_EQ(Lines(id).size(), count) << id;
}

TEST_F(ScriptedTrees, EachLineIsItsLocalisedTextInOrder) {
    const std::vector<std::string> odius = Lines(4);
    EXPECT_EQ(odius, (std::vector<std::string>{Text("Dad'Erer_Villagers", "negative6"),
                                               Text("Dazaziv_Villagers", "negative1"),
                                               Text("Dazaziv_Villagers", "negative4")}));
    EXPECT_EQ(Lines(2).back(), Text("Bosses", "putrus_dying_line8"));
    EXPECT_EQ(Lines(9), (std::vector<std::string>{Text("Bosses", "bibe_line1")}));
    // A literal, because the comparisons through Text use the same lookup as the trees and would
    // also match if both sides gave a placeholder.
    EXPECT_EQ(Lines(0).front(), "No... I do not lose.");
    for (const std::string& line : Lines(5))
        EXPECT_NE(line.front(), '[') << "every key is in the shipped texts";
}

TEST_F(ScriptedTrees, AMissingTextBecomesItsPlaceholderAndTheTreeStillOpens) {
    const Value bosses = CallBuiltin("ds_map_find_value", GetGlobal(var::localization_data), "Bosses");
    // Deleted before Rebuild, since a tree keeps the texts it was built with and would otherwise
    // still show the old line.
    CallBuiltin("ds_map_delete", bosses, "calia_dying_line1");
    Rebuild();
    EXPECT_EQ(Lines(3), (std::vector<std::string>{"[Bosses | calia_dying_line1]"}));
    const int32_t box = Script(scr_dialog_active_initiate, Tree(3)).int32();
    EXPECT_EQ(GetVariable(box, var::active_line).text(), "[Bosses | calia_dying_line1]");
}

TEST_F(ScriptedTrees, AClosedBoxLeavesItsScriptedTreeForTheNextOpening) {
    const int32_t box = Script(scr_dialog_active_initiate, Tree(10)).int32();
    // Tree 10 has a single line, so one advance is enough to close the box.
    Script(scr_dialog_active_next, box);
    ASSERT_FALSE(Alive(box));
    const int32_t again = Script(scr_dialog_active_initiate, Tree(10)).int32();
    EXPECT_EQ(GetVariable(again, var::active_line).text(), Text("Bosses", "bibe_dying_line2"));
}

TEST_F(ScriptedTrees, ResetsLeaveNoMapOfTheTreesBehind) {
    // Counted with the trees in place. A clear must release 1 + 12 * 3 = 37 maps, and making the
    // handler again must bring back exactly as many.
    const int32_t before = MapsInUse();
    // Two rounds, so that maps left over from one reset would also show in the count of the next.
    for (int i = 0; i < 2; ++i) {
        Script(scr_memory_clear);
        EXPECT_EQ(GetGlobal(var::dialog_trees).real(), -1) << "no stale index";
        EXPECT_EQ(MapsInUse(), before - 1 - 12 * 3) << "the map, and per tree its entry, verse and tree";
        CallBuiltin("instance_destroy", obj::obj_dialog_handler);
        CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_dialog_handler);
        EXPECT_EQ(MapsInUse(), before);
    }
    // Map numbers can be given out again after a map is destroyed, so the second clear must see -1
    // and not free by an old number.
    Script(scr_memory_clear);
    Script(scr_memory_clear);
    EXPECT_EQ(GetGlobal(var::dialog_trees).real(), -1) << "a second clear frees nothing twice";
}

TEST_F(ScriptedTrees, AChangeOfLanguageInThePauseMenuRebuildsTheTreesInTheNewLanguage) {
    const OsTypeShell shell(0);
    constexpr int32_t kFrench = 4;
    const std::string french = "Non... je ne perds pas.";
    // Puts a known sentence in the French slot of the line that opens tree 0, so the later check
    // does not depend on the shipped translation.
    CallBuiltin("ds_list_replace", Script(scr_localization_get_line_data, "Bosses", "lorn_dying_line1"),
                kFrench, french);
    const std::string english = Lines(0).front();
    for (int i = 0; i < kStepCap && InstanceCount(obj::obj_pause_menu) == 0; ++i)
        StepPressing(input::kKeyEnter);
    StepAtDeltaOne(6);
    ASSERT_EQ(Lines(0).front(), english) << "no reset, no change";
    // The button is looked up in the menu's list, so the test does not depend on its position
    // there.
    const Value index =
        CallBuiltin("ds_list_find_index", MenuVariable(var::language_menu), MenuVariable(var::button_france));
    SetMenuVariable(var::current_menu, MenuVariable(var::language_menu));
    SetMenuVariable(var::selected_button, index);
    StepPressing(input::kKeyEnter);
    StepAtDeltaOne();
    ASSERT_EQ(GetGlobal(var::language).real(), kFrench);
    // Checked before the splash runs again, because the new handler overwrites the -1.
    EXPECT_EQ(GetGlobal(var::dialog_trees).real(), -1) << "freed by the reset";
    // SetUp already produced the first of these log lines, so the second one marks the rebuilt
    // trees.
    for (int i = 0; i < kStepCap && LogStartingWith(" ->Splash: Dialog Handler").size() < 2; ++i)
        StepAtDeltaOne();
    ASSERT_EQ(LogStartingWith(" ->Splash: Dialog Handler").size(), 2u);
    EXPECT_EQ(Lines(0).front(), french);
    EXPECT_EQ(InstanceCount(obj::obj_dialog_handler), 1);
}

} // namespace
} // namespace vornak::game::testing
