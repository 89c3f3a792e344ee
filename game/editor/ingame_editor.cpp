#include "game/editor/editor_palettes.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The in-game editor's own lifecycle: its variables and palettes, the re-activation of the level
// two steps after edit mode, and the end with its room, which gives the player back its place.
namespace vornak::game {

void obj_ingame_editor_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ingame_editor_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_ingame_editor_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ingame_editor_Create_0", self, other);
    code.Line(1);
    code.Self(var::activated) = 0;
    code.Self(var::disabled) = 0;
    code.Self(var::current_zoom) = 1.0;
    code.Self(var::player_pos_x) = 0;
    code.Self(var::player_pos_y) = 0;
    code.Self(var::moving_object) = kNoone;
    code.Self(var::show_list) = 0;
    code.Self(var::linked) = kNoone;
    code.Line(2);
    code.Self(var::extra_data_list) = code.Call(builtin::ds_list_create);
    code.Line(3);
    editor::EditorPalettes_Build(code);
}

// Two steps after edit mode the level's activation is worked out again, as after a level load.
void obj_ingame_editor_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ingame_editor_Alarm_0", self, other);
    code.Line(1);
    code.Script(scr_deactivate_instances);
    code.Line(2);
    code.Script(scr_force_activate_instances);
    code.Line(3);
    code.With(obj::obj_enemy_deactivation_handler, [&] { code.Call(builtin::event_user, 0); });
}

void obj_ingame_editor_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ingame_editor_Destroy_0", self, other);
    code.Line(1);
    if (code.Call(builtin::instance_exists, obj::obj_player)) {
        code.On(obj::obj_player, var::x) = code.Self(var::player_pos_x);
        code.On(obj::obj_player, var::y) = code.Self(var::player_pos_y);
    }
    code.Line(2);
    code.Global(var::in_cutscene) = 0;
    code.Line(3);
    const Value owned = code.Self(var::extra_data_list);
    for (int32_t i = 0; code.Call(builtin::ds_list_size, owned) > i; ++i)
        code.Call(builtin::ds_list_destroy, code.Call(builtin::ds_list_find_value, owned, i));
    code.Line(4);
    code.Call(builtin::ds_list_destroy, owned);
    code.Line(5);
    const Value categories = code.Self(var::object_list);
    if (code.Call(builtin::ds_exists, categories, kDsTypeList))
        code.Call(builtin::ds_list_destroy, categories);
}

void obj_ingame_editor_Other_5(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ingame_editor_Other_5", self, other);
    code.Line(1);
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game
