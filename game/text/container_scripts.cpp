#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// Reading maps with a fallback, building and searching arrays, and picking random elements.
namespace vornak::game {
// scr_ds_map_get(map, key, default): the stored value, or the default for no map, a destroyed
// map, an absent key or an undefined value
RValue& scr_ds_map_get(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_ds_map_get", self, other, argc, args);
    code.Line(1);
    const Value map = code.Argument(0);
    const Value fallback = code.Argument(2);
    if (code.Call(builtin::is_undefined, map)) return code.Return(result, fallback);
    code.Line(2);
    if (!code.Call(builtin::ds_exists, map, kDsTypeMap)) return code.Return(result, fallback);
    code.Line(3);
    const Value value = code.Call(builtin::ds_map_find_value, map, code.Argument(1));
    code.Line(4);
    if (code.Call(builtin::is_undefined, value)) return code.Return(result, fallback);
    return code.Return(result, value);
}

// scr_array_contains(array, value): whether an element equals the value under the script's ==
RValue& scr_array_contains(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_array_contains", self, other, argc, args);
    code.Line(1);
    const Value array = code.Argument(0);
    const Value value = code.Argument(1);
    const int32_t length = code.Call(builtin::array_length_1d, array).int32();
    for (int32_t i = 0; i < length; ++i) {
        if (value == array.at(i)) return code.Return(result, Value::Bool(true));
    }
    code.Line(2);
    return code.Return(result, Value::Bool(false));
}

// scr_array_create(...): a new array of the arguments in order
RValue& scr_array_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_array_create", self, other, argc, args);
    code.Line(1);
    const Value array = code.Call(builtin::array_create, 0);
    code.Line(2);
    for (int32_t i = 0; i < code.ArgumentCount(); ++i) {
        code.Script(scr_array_add, array, code.Argument(i));
    }
    code.Line(3);
    return code.Return(result, array);
}

// scr_array_add(array, value): the value becomes the array's new last element, in place, so
// every holder of the array sees it
RValue& scr_array_add(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_array_add", self, other, argc, args);
    code.Line(1);
    const Value array = code.Argument(0);
    code.Line(2);
    code.Call(builtin::array_set, array, code.Call(builtin::array_length_1d, array), code.Argument(1));
    return code.Return(result, 0);
}

// scr_array_get_random_element(array): one element, each equally likely.
// Differs from the script: an empty array has none to give, so undefined, instead of reading
// past its end.
RValue& scr_array_get_random_element(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_array_get_random_element", self, other, argc, args);
    code.Line(1);
    const Value array = code.Argument(0);
    const Value length = code.Call(builtin::array_length_1d, array);
    if (length == 0) return code.Return(result, Value());
    code.Line(2);
    const Value index = code.Call(builtin::irandom, length - 1);
    code.Line(3);
    return code.Return(result, Element(array, index.int32()));
}

// scr_list_get_random_element(list): one item, each equally likely; undefined for an empty list
RValue& scr_list_get_random_element(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_list_get_random_element", self, other, argc, args);
    code.Line(1);
    const Value list = code.Argument(0);
    const Value size = code.Call(builtin::ds_list_size, list);
    code.Line(2);
    const Value index = code.Call(builtin::irandom, size - 1);
    code.Line(3);
    return code.Return(result, code.Call(builtin::ds_list_find_value, list, index));
}

} // namespace vornak::game
