#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// obj_enemy_mask_handler: keeps the box of every enemy mask sprite seen in the room and puts the
// boxes back after a widening, and for good at the room's end, when it forgets them.
namespace vornak::game {
namespace {

/// Every kept sprite gets its kept box back as a manual box; `logCleared` writes one line per
/// sprite, in the order they were kept.
void RestoreBoxes(GameCode& code, bool logCleared) {
    const Value list = code.Self(var::mask_list), map = code.Self(var::mask_map);
    for (Value i = 0; i < code.Call(builtin::ds_list_size, list); i += 1) {
        code.Line(2);
        const Value record =
            code.Call(builtin::ds_map_find_value, map, code.Call(builtin::ds_list_find_value, list, i));
        const Value sprite = Element(record, 4);
        code.Line(3);
        code.Call(builtin::sprite_set_bbox_mode, sprite, kBboxModeManual);
        code.Line(4);
        code.Call(builtin::sprite_set_bbox, sprite, Element(record, 0), Element(record, 1),
                  Element(record, 2), Element(record, 3));
        if (logCleared) {
            code.Line(5);
            code.Call(builtin::show_debug_message,
                      "Mask data cleared (" + code.Call(builtin::sprite_get_name, sprite) + ")");
        }
    }
}

} // namespace

// event_inherited()
void obj_enemy_mask_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_mask_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_mask_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_mask_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::mask_list) = code.Call(builtin::ds_list_create);
    code.Line(2);
    code.Self(var::mask_map) = code.Call(builtin::ds_map_create);
}

void obj_enemy_mask_handler_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_mask_handler_Alarm_0", self, other);
    code.Line(1);
    RestoreBoxes(code, false);
}

// Room End: the boxes go back and the next room keeps its own masks.
void obj_enemy_mask_handler_Other_5(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_mask_handler_Other_5", self, other);
    code.Line(1);
    RestoreBoxes(code, true);
    code.Line(7);
    code.Call(builtin::ds_list_clear, code.Self(var::mask_list));
    code.Line(8);
    code.Call(builtin::ds_map_clear, code.Self(var::mask_map));
}

void obj_enemy_mask_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_mask_handler_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::show_debug_message, "Clearing enemy_mask_handler");
    code.Line(2);
    code.Call(builtin::ds_list_destroy, code.Self(var::mask_list));
    code.Line(3);
    code.Call(builtin::ds_map_destroy, code.Self(var::mask_map));
}

} // namespace vornak::game
