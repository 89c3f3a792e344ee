#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// Looking a text up by section and key in the localisation table, in the current language.
// A gap in the table never stops the game: it shows as "[section | key]".
namespace vornak::game {
namespace {

constexpr int32_t kBaseText = 2;
constexpr double kNoEntry = -1;

/// Whether `value` names a live structure of `type`: a nested map or list is held as its bare
/// index, so anything else in the table (a text, a missing key's undefined) is none. The kind
/// test is is_real's, made without a call since every look-up makes three of them.
bool IsStructure(const GameCode& code, const Value& value, double type) {
    return value.kind() == KIND_NUMBER && code.Call(builtin::ds_exists, value, type);
}

Value MissingKeyText(const Value& section, const Value& key) {
    return "[" + section + " | " + key + "]";
}

} // namespace

// scr_localization_get_line_data(section, key): the entry's list, or -1 when the table is not
// loaded or holds no such section or key. A section that is not a map or an entry that is not
// a list is no entry either.
RValue& scr_localization_get_line_data(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                       RValue** args) {
    GameCode code("wzl_Script_scr_localization_get_line_data", self, other, argc, args);
    code.Line(1);
    const Value table = code.Global(var::localization_data);
    if (!IsStructure(code, table, kDsTypeMap)) {
        code.Call(
            builtin::show_debug_message,
            "Uninitialized localization data. Please parse localization data before calling this script.");
        return code.Return(result, kNoEntry);
    }
    code.Line(2);
    const Value sectionMap = code.Call(builtin::ds_map_find_value, table, code.Argument(0));
    if (!IsStructure(code, sectionMap, kDsTypeMap)) return code.Return(result, kNoEntry);
    code.Line(4);
    const Value entry = code.Call(builtin::ds_map_find_value, sectionMap, code.Argument(1));
    if (!IsStructure(code, entry, kDsTypeList)) return code.Return(result, kNoEntry);
    return code.Return(result, entry);
}

// scr_localization_get_text(section, key[, language]): the entry's text in the language
// (global.language unless given), its base text when that is empty, or "[section | key]".
// Differs from the script: a language past the end of the entry's list gives the base text too;
// its undefined value stopped the game at the first string operation on it.
RValue& scr_localization_get_text(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_localization_get_text", self, other, argc, args);
    code.Line(1);
    const Value section = code.Argument(0);
    const Value key = code.Argument(1);
    const Value language = code.ArgumentCount() > 2 ? code.Argument(2) : code.Global(var::language).Get();
    code.Line(2);
    const Value entry = code.Script(scr_localization_get_line_data, section, key);
    code.Line(3);
    if (entry == kNoEntry) return code.Return(result, MissingKeyText(section, key));
    code.Line(4);
    Value text = code.Call(builtin::ds_list_find_value, entry, language);
    code.Line(5);
    static const Value kEmptyText("");
    if (text.kind() == KIND_UNDEFINED || text == kEmptyText)
        text = code.Call(builtin::ds_list_find_value, entry, kBaseText);
    code.Line(6);
    if (text.kind() == KIND_UNDEFINED) text = MissingKeyText(section, key);
    return code.Return(result, text);
}

} // namespace vornak::game
