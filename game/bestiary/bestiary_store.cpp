/*
 * Flattens every entry into string keys of one map, so that an entry can be found by category and
 * number as well as by its own key. The create event makes the map first and then runs the row
 * groups; each row has its key and texts resolved here and goes through the add script, which
 * reads the map from the calling instance. Numbers are handed out in filing order, so moving a row
 * within its category changes its number. The destroy event frees the map.
 */
#include <array>

#include "game/bestiary/bestiary_rows.h"
#include "game/registry/game_functions.h"

// The bestiary's entry store: the holder object's map `bestiary_data`, filled once at boot with
// every entry's key, icon, texts and portrait settings, and read by the unlock and the browser.
namespace vornak::game {
namespace {

/// The frame and the scale follow the six arguments every entry has.
constexpr int32_t kFrameArgument = 6;
constexpr int32_t kScaleArgument = 7;

// The word decides, not the id: a null word makes Item(42) come out as "ID42".
Value EntryKey(const GameCode& code, const BestiaryKey& key) {
    if (key.word != nullptr) return Value(key.word);
    return "ID" + code.Call(builtin::string, Value::Int64(key.itemId));
}

} // namespace

// Without joined keys, the single key is looked up and endsWithSeparator has no effect. Three
// joined keys give three texts with two separators between them, plus a third at the end when
// endsWithSeparator is set.
Value Bestiary_Text(const GameCode& code, const BestiaryText& text) {
    if (text.joinedKeys.empty()) return code.Script(scr_localization_get_text, text.section, text.key);
    Value joined = code.Script(scr_localization_get_text, text.section, text.joinedKeys.front());
    for (const char* key : text.joinedKeys.subspan(1))
        joined =
            joined + Value(kBestiaryParagraph) + code.Script(scr_localization_get_text, text.section, key);
    if (text.endsWithSeparator) joined = joined + Value(kBestiaryParagraph);
    return joined;
}

// Script arguments are positional, so a scale can only be passed behind a frame: a row with a
// scale must hold a frame too, as it is dereferenced unchecked.
void Bestiary_AddRows(const GameCode& code, std::span<const BestiaryRow> rows) {
    for (const BestiaryRow& row : rows) {
        const Value category = Value::Int64(row.category);
        const Value key = EntryKey(code, row.key);
        const Value name = Bestiary_Text(code, row.name);
        const Value description = Bestiary_Text(code, row.description);
        if (row.scale)
            code.Script(scr_bestiary_add, category, key, row.icon, name, description, row.animSpeed,
                        *row.frame, *row.scale);
        else if (row.frame)
            code.Script(scr_bestiary_add, category, key, row.icon, name, description, row.animSpeed,
                        *row.frame);
        else
            code.Script(scr_bestiary_add, category, key, row.icon, name, description, row.animSpeed);
    }
}

// scr_bestiary_add(category, key, icon, name, description, anim_speed[, frame[, scale]]): files
// the entry as the next number of its category in the calling holder's map; returns 0.
RValue& scr_bestiary_add(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_bestiary_add", self, other, argc, args);
    code.Line(1);
    code.Return(result, 0);
    code.Line(2);
    const Value category = code.Call(builtin::string, code.Argument(0));
    const Value key = code.Call(builtin::string, code.Argument(1));
    const std::array<Value, 4> fields{code.Argument(2), code.Argument(3), code.Argument(4), code.Argument(5)};
    code.Line(3);
    const Value map = code.Self(var::bestiary_data);
    const Value amountKey = category + "|amount";
    // The stored amount is the highest number in use, not a count: a category's first entry finds
    // the default -1 and gets 0, the third gets 2.
    const Value number = code.Script(scr_ds_map_get, map, amountKey, -1) + 1;
    // Replace, because ds_map_add leaves an existing key as it is and the number would stop at 0.
    code.Call(builtin::ds_map_replace, map, amountKey, number);
    code.Line(4);
    const Value entry = category + "|" + code.Call(builtin::string, number);
    code.Line(5);
    // The entry's own key leads to its name. If a key is filed twice, the first name stays, while
    // the second row still takes a number of its own.
    code.Call(builtin::ds_map_add, map, key, fields[1]);
    code.Line(6);
    code.Call(builtin::ds_map_add, map, entry, key);
    code.Line(7);
    constexpr std::array<const char*, 4> kFieldWords{"icon", "name", "description", "anim_speed"};
    // Field words follow the number directly: the first entry of category 9 has "9|0icon",
    // "9|0name" and so on, beside "9|0" for its key.
    for (size_t i = 0; i < fields.size(); ++i)
        code.Call(builtin::ds_map_add, map, entry + Value(kFieldWords[i]), fields[i]);
    code.Line(8);
    if (code.ArgumentCount() > kFrameArgument)
        code.Call(builtin::ds_map_add, map, entry + "frame", code.Argument(kFrameArgument));
    code.Line(9);
    // An omitted scale leaves no key in the map, so the portrait falls back on its default of 3.
    if (code.ArgumentCount() > kScaleArgument)
        code.Call(builtin::ds_map_add, map, entry + "scale", code.Argument(kScaleArgument));
    return result;
}

void obj_bestiary_data_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bestiary_data_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_bestiary_data_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bestiary_data_Create_0", self, other);
    code.Line(1);
    // Must come before the groups, whose rows are filed into this map.
    code.Self(var::bestiary_data) = code.Call(builtin::ds_map_create);
    code.Line(2);
    Bestiary_AddBossesAndEnemies(code);
    code.Line(3);
    Bestiary_AddWeaponsAndFirearms(code);
    code.Line(4);
    Bestiary_AddTutorials(code);
    code.Line(5);
    Bestiary_AddItems(code);
    code.Line(6);
    Bestiary_AddQuestItemsAndFriends(code);
    code.Line(7);
    Bestiary_AddWorldLore(code);
}

void obj_bestiary_data_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bestiary_data_Destroy_0", self, other);
    code.Line(1);
    // A ds_map is not freed along with the instance that holds its id, so it is destroyed
    // explicitly.
    code.Call(builtin::ds_map_destroy, code.Self(var::bestiary_data));
}

} // namespace vornak::game
