#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/menus/button_property.h"
#include "game/registry/game_functions.h"

// Menus as plain data: a button is a map of integer-keyed properties, a menu a list of button
// handles in display order. One button may stand in several menus.
namespace vornak::game {

// scr_button_create(caption, action): a new button whose text starts as its caption
RValue& scr_button_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_button_create", self, other, argc, args);
    code.Line(1);
    const Value button = code.Call(builtin::ds_map_create);
    code.Line(2);
    code.Call(builtin::ds_map_add, button, menu::Key(menu::ButtonProperty::caption), code.Argument(0));
    code.Line(3);
    code.Call(builtin::ds_map_add, button, menu::Key(menu::ButtonProperty::text), code.Argument(0));
    code.Line(4);
    code.Call(builtin::ds_map_add, button, menu::Key(menu::ButtonProperty::action), code.Argument(1));
    code.Line(5);
    return code.Return(result, button);
}

// scr_button_add(button, key1, value1, ...): each pair in order overwrites or adds its entry
RValue& scr_button_add(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_button_add", self, other, argc, args);
    code.Line(1);
    const Value button = code.Argument(0);
    for (int32_t i = 1; i + 1 < code.ArgumentCount(); i += 2) {
        code.Line(2);
        code.Call(builtin::ds_map_replace, button, code.Argument(i), code.Argument(i + 1));
    }
    return result;
}

// scr_button_get(button, key, default): the stored property; the default only when it is absent
RValue& scr_button_get(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_button_get", self, other, argc, args);
    code.Line(1);
    const Value value = code.Call(builtin::ds_map_find_value, code.Argument(0), code.Argument(1));
    code.Line(2);
    if (code.Call(builtin::is_undefined, value)) return code.Return(result, code.Argument(2));
    return code.Return(result, value);
}

// scr_button_set(button, key, value)
RValue& scr_button_set(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_button_set", self, other, argc, args);
    code.Line(1);
    code.Call(builtin::ds_map_replace, code.Argument(0), code.Argument(1), code.Argument(2));
    return result;
}

// scr_menu_create(button1, ...): a new menu of the buttons in order; none gives an empty menu
RValue& scr_menu_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_menu_create", self, other, argc, args);
    code.Line(1);
    const Value menu = code.Call(builtin::ds_list_create);
    for (int32_t i = 0; i < code.ArgumentCount(); ++i) {
        code.Line(2);
        code.Call(builtin::ds_list_add, menu, code.Argument(i));
    }
    code.Line(3);
    return code.Return(result, menu);
}

// scr_menu_add(menu, button1, ...): the buttons appended in order
RValue& scr_menu_add(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_menu_add", self, other, argc, args);
    code.Line(1);
    const Value menu = code.Argument(0);
    for (int32_t i = 1; i < code.ArgumentCount(); ++i) {
        code.Line(2);
        code.Call(builtin::ds_list_add, menu, code.Argument(i));
    }
    return result;
}

// scr_menu_destroy(menu): frees the menu and every button of it that still exists; a button
// already freed through another menu is passed over, an entry that is no handle is reported
RValue& scr_menu_destroy(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_menu_destroy", self, other, argc, args);
    code.Line(1);
    const Value menu = code.Argument(0);
    if (!code.Call(builtin::ds_exists, menu, kDsTypeList)) return result;
    code.Line(2);
    const int32_t size = code.Call(builtin::ds_list_size, menu).int32();
    for (int32_t i = 0; i < size; ++i) {
        code.Line(3);
        const Value button = code.Call(builtin::ds_list_find_value, menu, i);
        if (code.Call(builtin::is_real, button)) {
            code.Line(4);
            if (code.Call(builtin::ds_exists, button, kDsTypeMap)) {
                code.Call(builtin::ds_map_destroy, button);
            }
        } else {
            code.Line(6);
            code.Script(scr_debug_message, "[Warning] Fatal error catched on scr_menu_destroy! (" +
                                               code.Call(builtin::string, button) + ")");
        }
    }
    code.Line(8);
    code.Call(builtin::ds_list_destroy, menu);
    return result;
}

// scr_menu_clear(menu): frees every button of the menu and empties it; the list stays for reuse
RValue& scr_menu_clear(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_menu_clear", self, other, argc, args);
    code.Line(1);
    const Value menu = code.Argument(0);
    const int32_t size = code.Call(builtin::ds_list_size, menu).int32();
    for (int32_t i = 0; i < size; ++i) {
        code.Line(2);
        code.Call(builtin::ds_map_destroy, code.Call(builtin::ds_list_find_value, menu, i));
    }
    code.Line(3);
    code.Call(builtin::ds_list_clear, menu);
    return result;
}

} // namespace vornak::game
