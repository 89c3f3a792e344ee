#include <cmath>

#include "game/dialogue/dialog_maps.h"
#include "game/facade/array_element.h"
#include "game/registry/game_functions.h"

// Verses and trees: a verse is a map holding its array of lines, a tree maps verse numbers to
// entries that bind a verse to the verse after it, an actor and its choices. A tree owns its
// entries only; the verses and choices it names outlive it.
namespace vornak::game {

// verse = ds_map_create(); verse[? 0] = [argument0, argument1, ...]
RValue& scr_dialog_verse_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_dialog_verse_create", self, other, argc, args);
    code.Line(1);
    const Value verse = code.Call(builtin::ds_map_create);
    code.Line(2);
    Value lines = code.Call(builtin::array_create, code.ArgumentCount());
    code.Line(3);
    for (int32_t i = 0; i < code.ArgumentCount(); ++i) {
        lines.set(i, code.Argument(i));
    }
    code.Line(4);
    code.Call(builtin::ds_map_set, verse, DialogKey(dialog_key::kLines), lines);
    return code.Return(result, verse);
}

// array_set(verse[? 0], array_length_1d(verse[? 0]), line): the verse's own array grows, so
// every holder of the verse sees the line
RValue& scr_dialog_verse_add_line(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_dialog_verse_add_line", self, other, argc, args);
    code.Line(1);
    const Value lines = Dialog_Find(code, code.Argument(0), dialog_key::kLines);
    code.Line(2);
    const Value count = code.Call(builtin::array_length_1d, lines);
    code.Line(3);
    code.Call(builtin::array_set, lines, count, code.Argument(1));
    return code.Return(result, 0);
}

// lines = verse[? 0]; return index in [0, length) ? lines[index] : ""
RValue& scr_dialog_verse_get_line(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_dialog_verse_get_line", self, other, argc, args);
    code.Line(1);
    const Value lines = Dialog_Find(code, code.Argument(0), dialog_key::kLines);
    const Value index = code.Argument(1);
    code.Line(2);
    if (index >= 0 && index < code.Call(builtin::array_length_1d, lines))
        return code.Return(result, Element(lines, static_cast<int32_t>(std::trunc(index.real()))));
    code.Line(3);
    return code.Return(result, "");
}

// return ds_map_create()
RValue& scr_dialog_tree_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_dialog_tree_create", self, other, argc, args);
    code.Line(1);
    return code.Return(result, code.Call(builtin::ds_map_create));
}

// scr_dialog_tree_add_verse(tree, verse[, number = 0, actor = -1, goto = -1, choice, ...]):
// files a new entry under the number unless the tree has one
RValue& scr_dialog_tree_add_verse(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_dialog_tree_add_verse", self, other, argc, args);
    constexpr int32_t kFirstChoice = 5;
    code.Line(1);
    const Value tree = code.Argument(0);
    const Value verse = code.Argument(1);
    const int32_t count = code.ArgumentCount();
    const Value number = count > 2 ? code.Argument(2) : Value(0);
    const Value actor = count > 3 ? code.Argument(3) : Value(-1);
    const Value next = count > 4 ? code.Argument(4) : Value(-1);
    code.Line(2);
    if (code.Call(builtin::ds_map_exists, tree, number)) {
        code.Script(scr_log_error, "Verse already exists for number " + code.Call(builtin::string, number));
        return code.Return(result, 0);
    }
    code.Line(3);
    Value choices = code.Call(builtin::array_create, count - kFirstChoice > 0 ? count - kFirstChoice : 0);
    for (int32_t i = kFirstChoice; i < count; ++i) {
        choices.set(i - kFirstChoice, code.Argument(i));
    }
    code.Line(4);
    const Value entry = code.Call(builtin::ds_map_create);
    code.Call(builtin::ds_map_set, entry, DialogKey(dialog_key::kVerse), verse);
    code.Call(builtin::ds_map_set, entry, DialogKey(dialog_key::kChoices), choices);
    code.Call(builtin::ds_map_set, entry, DialogKey(dialog_key::kGoto), next);
    code.Call(builtin::ds_map_set, entry, DialogKey(dialog_key::kActor), actor);
    code.Line(5);
    code.Call(builtin::ds_map_set, tree, number, entry);
    return code.Return(result, 0);
}

// repeat (ds_map_size(tree)) { ds_map_destroy(tree[? key]); key = ds_map_find_next(tree, key) }
// ds_map_destroy(tree)
RValue& scr_dialog_tree_destroy(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_dialog_tree_destroy", self, other, argc, args);
    code.Line(1);
    const Value tree = code.Argument(0);
    code.Line(2);
    Dialog_ForEachValue(code, tree, [&](const Value& entry) { code.Call(builtin::ds_map_destroy, entry); });
    code.Line(3);
    code.Call(builtin::ds_map_destroy, tree);
    return code.Return(result, 0);
}

} // namespace vornak::game
