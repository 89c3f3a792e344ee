#include "game/editor/modifiers/modifier_target.h"
#include "game/interactables/world_object.h"

// Two placed objects that decide when and which linked loot shows up: the activator fires all of
// its links once the level has started, the randomizer passes an activation on to one of its
// links, chosen with equal chances, at the position it was activated from.
namespace vornak::game {

void obj_editor_loot_activator_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_editor_loot_activator_PreCreate_0", self, other);
}

void obj_editor_loot_activator_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_loot_activator_Create_0", self, other);
    code.Line(1);
    code.Self(var::linked_with) = -1;
    code.Line(2);
    code.Self(var::alarm, 0) = 1;
}

// Without a position the linked loot shows up where it was placed; the link holder frees the list.
void obj_editor_loot_activator_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_loot_activator_Alarm_0", self, other);
    code.Line(1);
    code.Script(scr_link_activate, code.Self(var::linked_with), -1, -1);
    code.Line(2);
    code.Call(builtin::instance_destroy);
}

void obj_editor_loot_randomizer_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_editor_loot_randomizer_PreCreate_0", self, other);
}

void obj_editor_loot_randomizer_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_loot_randomizer_Create_0", self, other);
    code.Line(1);
    code.Self(var::activator_x) = -1;
    code.Self(var::activator_y) = -1;
    code.Line(2);
    code.Self(var::linked_with) = -1;
}

// User event 10: one link, fired once; a randomizer with nothing linked activates nothing.
void obj_editor_loot_randomizer_Other_20(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_loot_randomizer_Other_20", self, other);
    code.Line(1);
    const Value links = code.Self(var::linked_with);
    if (links != -1 && code.Call(builtin::ds_exists, links, kDsTypeList)) {
        const Value count = code.Call(builtin::ds_list_size, links);
        if (count > 0) {
            code.Line(3);
            const Value chosen =
                code.Call(builtin::ds_list_find_value, links, code.Call(builtin::irandom, count - 1));
            const Value one = code.Call(builtin::ds_list_create);
            code.Call(builtin::ds_list_add, one, chosen);
            code.Line(6);
            code.Script(scr_link_activate, one, code.Self(var::activator_x), code.Self(var::activator_y));
        }
        code.Line(5);
        code.Call(builtin::ds_list_destroy, links);
        code.Self(var::linked_with) = -1;
    }
    code.Line(7);
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game
