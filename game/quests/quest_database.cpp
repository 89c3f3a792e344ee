/*
 * Turns the quest block tables into dialog trees, lists and maps, and later takes them apart
 * again. Building makes one tree per table entry, puts the trees in a list in the order the block
 * gives, and files list and title under keys made from the quest id. The calling instance keeps
 * the maps in quest_data and npc_data, and quest givers find their list there by the same "Dialog"
 * key. Freeing probes a fixed range of keys instead of walking the map, so a quest with a higher
 * id needs kLastQuestId raised too.
 */
#include <algorithm>

#include "game/dialogue/dialog_trees.h"
#include "game/facade/script_constants.h"
#include "game/quests/quest_database.h"
#include "game/quests/quest_state.h"
#include "game/registry/game_functions.h"

namespace vornak::game {
namespace {

/// The ids whose lists Destroy looks for.
constexpr int32_t kLastQuestId = 18;

void AddTitle(GameCode& code, const Value& map, int64_t id, const char* title) {
    code.Call(builtin::ds_map_add, map, Quest_Key(code, Value::Int64(id)) + "Title", title);
}

void AddBlock(GameCode& code, const Value& map, const QuestBlock& block) {
    std::vector<Value> trees;
    for (const QuestTreeLines& tree : block.trees)
        trees.push_back(QuestTree_Build(code, tree.section ? tree.section : block.section, tree.keys));
    const Value list = code.Call(builtin::ds_list_create);
    // The list holds handles, not copies. A passage's {0, 0, 1} gives three entries from two
    // trees, with the refusal at positions 0 and 1 and the consent at 2.
    for (const int32_t entry : block.list)
        code.Call(builtin::ds_list_add, list, trees[static_cast<size_t>(entry)]);
    // ds_map_add leaves an existing key as it is, so every block needs an id of its own.
    code.Call(builtin::ds_map_add, map, Quest_Key(code, Value::Int64(block.id)) + "Dialog", list);
    AddTitle(code, map, block.id, block.title);
    for (const auto& [id, title] : block.titlesAfter)
        AddTitle(code, map, id, title);
}

/// Releases each tree of the list once (a tree may stand in it twice), then the list.
void FreeTreeList(GameCode& code, const Value& list, std::vector<double>& freed) {
    const Value size = code.Call(builtin::ds_list_size, list);
    for (int32_t i = 0; Value(i) < size; ++i) {
        const Value tree = code.Call(builtin::ds_list_find_value, list, i);
        // The record covers all lists of one map, so a repeated handle is skipped wherever it
        // turns up.
        if (std::find(freed.begin(), freed.end(), tree.real()) != freed.end()) continue;
        freed.push_back(tree.real());
        DialogTree_Release(code, tree);
    }
    code.Call(builtin::ds_list_destroy, list);
}

/// Frees the lists found under the keys, then the map; nothing while the variable names no map.
template <typename KeyOf> void FreeMap(GameCode& code, int32_t variable, int32_t lastKey, KeyOf&& keyOf) {
    const Value map = code.Self(variable);
    if (!code.Call(builtin::ds_exists, map, kDsTypeMap)) return;
    std::vector<double> freed;
    for (int32_t key = 0; key <= lastKey; ++key) {
        const Value list = code.Call(builtin::ds_map_find_value, map, keyOf(key));
        // Ids with only a title, such as 2, give undefined here; is_real drops them before
        // ds_exists sees them.
        if (code.Call(builtin::is_real, list) && code.Call(builtin::ds_exists, list, kDsTypeList))
            FreeTreeList(code, list, freed);
    }
    // Destroying the map does not destroy lists stored as plain values, so they have to go first.
    code.Call(builtin::ds_map_destroy, map);
    code.Self(variable) = -1;
}

} // namespace

// Needs at least one key: the first creates the verse, the others are appended to it.
Value QuestTree_Build(GameCode& code, const char* section, const std::vector<std::string>& keys) {
    const Value tree = code.Script(scr_dialog_tree_create);
    const Value verse =
        code.Script(scr_dialog_verse_create, code.Script(scr_localization_get_text, section, keys[0]));
    for (size_t i = 1; i < keys.size(); ++i)
        code.Script(scr_dialog_verse_add_line, verse,
                    code.Script(scr_localization_get_text, section, keys[i]));
    code.Script(scr_dialog_tree_add_verse, tree, verse);
    return tree;
}

void QuestDatabase_Build(GameCode& code) {
    code.Line(1);
    const Value quests = code.Call(builtin::ds_map_create);
    code.Self(var::quest_data) = quests;
    code.Line(2);
    AddBlock(code, quests, QuestBlock_Widow());
    code.Line(3);
    AddBlock(code, quests, QuestBlock_Thalas());
    code.Line(4);
    for (const QuestBlock& passage : QuestBlock_Passages())
        AddBlock(code, quests, passage);
    code.Line(5);
    for (const QuestBlock& block : {QuestBlock_Cult(), QuestBlock_Mammoth(), QuestBlock_TranslationStone(),
                                    QuestBlock_OldFishMan(), QuestBlock_FatConrad()})
        AddBlock(code, quests, block);
    code.Line(6);
    const Value lines = code.Call(builtin::ds_map_create);
    code.Self(var::npc_data) = lines;
    NpcLineSets_Build(code, lines);
}

void QuestDatabase_Free(GameCode& code) {
    code.Line(1);
    code.Call(builtin::show_debug_message, "Clearing quest's..");
    code.Line(2);
    FreeMap(code, var::quest_data, kLastQuestId,
            [&](int32_t id) { return Quest_Key(code, Value::Int64(id)) + "Dialog"; });
    code.Line(4);
    code.Call(builtin::show_debug_message, "Clearing NPC lines..");
    code.Line(5);
    // Line sets are keyed by the bare number, 0 to 10 inclusive, not by a built string.
    FreeMap(code, var::npc_data, static_cast<int32_t>(kLastNpcLineSet),
            [](int32_t key) { return Value::Int64(key); });
}

} // namespace vornak::game
