#include <array>
#include <cstdint>
#include <initializer_list>

#include "game/dialogue/dialog_maps.h"
#include "game/dialogue/dialog_trees.h"
#include "game/registry/game_functions.h"

// The dialogue handler: the bosses' fixed lines, built once from the localised texts into
// one-verse trees under the ids 0 to 11 of global.dialog_trees. A reset frees them, and the next
// handler builds them again in the language then current.
namespace vornak::game {
namespace {

struct ScriptedLine {
    const char* section;
    const char* key;
};

struct ScriptedTree {
    int64_t id;
    std::initializer_list<ScriptedLine> lines;
};

/// In the order they are built and stored. The elements are braced without their type: a list
/// member's lines live as long as the table only when it initialises the element itself.
const std::array<ScriptedTree, 12> kScriptedTrees{{
    {0,
     {{"Bosses", "lorn_dying_line1"},
      {"Bosses", "lorn_dying_line2"},
      {"Bosses", "lorn_dying_line3"},
      {"Bosses", "lorn_dying_line4"},
      {"Bosses", "lorn_dying_line5"}}},
    {11,
     {{"Bosses", "tristana_dying_line1"},
      {"Bosses", "tristana_dying_line2"},
      {"Bosses", "tristana_dying_line3"},
      {"Bosses", "tristana_dying_line4"}}},
    {1,
     {{"Bosses", "cornelius_dying_line1"},
      {"Bosses", "cornelius_dying_line2"},
      {"Bosses", "cornelius_dying_line3"}}},
    {2,
     {{"Bosses", "putrus_dying_line1"},
      {"Bosses", "putrus_dying_line2"},
      {"Bosses", "putrus_dying_line3"},
      {"Bosses", "putrus_dying_line4"},
      {"Bosses", "putrus_dying_line5"},
      {"Bosses", "putrus_dying_line6"},
      {"Bosses", "putrus_dying_line7"},
      {"Bosses", "putrus_dying_line8"}}},
    {3, {{"Bosses", "calia_dying_line1"}}},
    {9, {{"Bosses", "bibe_line1"}}},
    {10, {{"Bosses", "bibe_dying_line2"}}},
    {4,
     {{"Dad'Erer_Villagers", "negative6"},
      {"Dazaziv_Villagers", "negative1"},
      {"Dazaziv_Villagers", "negative4"}}},
    {5, {{"Dazaziv_Priests_Gul", "gul_priest7"}}},
    {6, {{"Dad'Erer_Villagers", "negative3"}}},
    {7, {{"Dad'Erer_Villagers", "neutral6"}}},
    {8, {{"Bosses", "odius_dying_line1"}, {"Bosses", "odius_dying_line2"}, {"Bosses", "odius_dying_line3"}}},
}};

/// global.dialog_trees while it names a map: unset before the first handler, -1 after a reset.
bool TreesBuilt(GameCode& code, Value& trees) {
    trees = code.Global(var::dialog_trees);
    return Dialog_IsMap(code, trees);
}

} // namespace

// event_inherited()
void obj_dialog_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_dialog_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_dialog_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_dialog_handler_Create_0", self, other);
    code.Line(1);
    const Value trees = code.Call(builtin::ds_map_create);
    code.Global(var::dialog_trees) = trees;
    code.Line(2);
    for (const ScriptedTree& scripted : kScriptedTrees) {
        const Value tree = code.Script(scr_dialog_tree_create);
        const Value verse = code.Script(scr_dialog_verse_create);
        for (const ScriptedLine& line : scripted.lines) {
            code.Script(scr_dialog_verse_add_line, verse,
                        code.Script(scr_localization_get_text, line.section, line.key));
        }
        code.Script(scr_dialog_tree_add_verse, tree, verse);
        code.Call(builtin::ds_map_set, trees, Value::Int64(scripted.id), tree);
    }
}

Value DialogTrees_Find(GameCode& code, const Value& id) {
    Value trees;
    if (!TreesBuilt(code, trees) || !code.Call(builtin::ds_map_exists, trees, id)) return Value();
    return code.Call(builtin::ds_map_find_value, trees, id);
}

void DialogTrees_Free(GameCode& code) {
    Value trees;
    if (!TreesBuilt(code, trees)) return;
    Dialog_ForEachValue(code, trees, [&](const Value& tree) { DialogTree_Release(code, tree); });
    code.Call(builtin::ds_map_destroy, trees);
    code.Global(var::dialog_trees) = -1;
}

} // namespace vornak::game
