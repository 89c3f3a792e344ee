#include "engine/core/values/value_convert.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Shallow map copies, and the text keys of maps read back from JSON turned into the numbers
// they spell (JSON object keys are always texts; item records are looked up by number).
namespace vornak::game {
namespace {

/// Whether `real` reads the text as a number (a text that only begins with one included).
bool ReadsAsNumber(const Value& text) {
    double number = 0;
    return StringToDouble(text.text().c_str(), &number);
}

} // namespace

// scr_map_copy(map): a new map with the same keys and values; nested structures are shared,
// unmarked
RValue& scr_map_copy(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_map_copy", self, other, argc, args);
    code.Line(1);
    const Value map = code.Argument(0);
    Value key = code.Call(builtin::ds_map_find_first, map);
    code.Line(2);
    const Value copy = code.Call(builtin::ds_map_create);
    code.Line(3);
    while (!code.Call(builtin::is_undefined, key)) {
        code.Call(builtin::ds_map_add, copy, key, code.Call(builtin::ds_map_find_value, map, key));
        key = code.Call(builtin::ds_map_find_next, map, key);
    }
    code.Line(4);
    return code.Return(result, copy);
}

// scr_map_covert_string_keys_to_int(map): every text key that reads as a number is replaced by
// that number, in place; an existing entry under the number keeps its value. A text key that
// is no number stays as it is, value and mark.
// Differs from the script: removing such a key before `real` failed on it lost the entry and
// stopped the game in the middle of loading a save.
RValue& scr_map_covert_string_keys_to_int(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                          RValue** args) {
    GameCode code("wzl_Script_scr_map_covert_string_keys_to_int", self, other, argc, args);
    code.Line(1);
    const Value map = code.Argument(0);
    const Value copy = code.Script(scr_map_copy, map);
    code.Line(2);
    for (Value key = code.Call(builtin::ds_map_find_first, copy); !code.Call(builtin::is_undefined, key);
         key = code.Call(builtin::ds_map_find_next, copy, key)) {
        if (!code.Call(builtin::is_string, key) || !ReadsAsNumber(key)) continue;
        const Value value = code.Call(builtin::ds_map_find_value, copy, key);
        code.Call(builtin::ds_map_delete, map, key);
        code.Call(builtin::ds_map_add, map, code.Call(builtin::real, key), value);
    }
    code.Line(3);
    code.Call(builtin::ds_map_destroy, copy);
    return code.Return(result, 0);
}

} // namespace vornak::game
