#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Shadow casters keep themselves in the shadow handler's list of visible casters; the handler
// owns the atlas, the cache and the shadow surface, and rebuilds the atlas when its page is lost.
namespace vornak::game {
namespace {

constexpr double kLevelRoom = 4;
constexpr int32_t kRecordStale = 7;

Value EntityList(const GameCode& code) {
    return code.On(obj::obj_shadow_handler, var::entity_list);
}

/// Takes the caller out of the visible-caster list; nothing when it is not there.
void LeaveEntityList(const GameCode& code) {
    const Value list = EntityList(code);
    const Value position = code.Call(builtin::ds_list_find_index, list, code.Self(var::id));
    if (position != -1) code.Call(builtin::ds_list_delete, list, position);
}

bool InLevelRoom(const GameCode& code) {
    return code.Self(var::room) == kLevelRoom;
}

} // namespace

// scr_shadow_create([offset_x, offset_y])
RValue& scr_shadow_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_shadow_create", self, other, argc, args);
    code.Line(1);
    code.Self(var::shadow_inview) = 0;
    code.Self(var::shadow_use_ram) = 1;
    code.Line(2);
    for (int32_t i = 0; i < 8; ++i) {
        code.Self(var::shadow_array, i) = -1;
    }
    code.Self(var::shadow_array, 8) = 1;
    code.Self(var::shadow_array, 9) = "";
    code.Line(3);
    const bool offsets = code.ArgumentCount() > 0;
    code.Self(var::shadow_array, 10) = offsets ? code.Argument(0) : Value(0);
    code.Self(var::shadow_array, 11) = offsets ? code.Argument(1) : Value(0);
    return result;
}

// scr_shadow_step(): in view while the frame, widened up by its height and right by twice its
// width (the shadow leans up and right), touches view 0; the list follows each change.
RValue& scr_shadow_step(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_shadow_step", self, other, argc, args);
    code.Line(1);
    const Value before = code.Self(var::shadow_inview);
    const Value sprite = code.Self(var::sprite_index);
    const Value h = code.Call(builtin::sprite_get_height, sprite);
    const Value w = code.Call(builtin::sprite_get_width, sprite);
    code.Line(3);
    const Value now = code.Script(scr_inview, 0, h, w * 2, 0);
    code.Self(var::shadow_inview) = now;
    code.Line(4);
    if (now != before) {
        code.Self(var::shadow_array, kRecordStale) = -1;
        if (now) {
            code.Call(builtin::ds_list_add, EntityList(code), code.Self(var::id));
        } else {
            LeaveEntityList(code);
        }
    }
    return code.Return(result, now);
}

// scr_shadow_destroy()
RValue& scr_shadow_destroy(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_shadow_destroy", self, other, argc, args);
    code.Line(1);
    LeaveEntityList(code);
    return code.Return(result, 0);
}

// event_inherited()
void obj_shadow_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shadow_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_shadow_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shadow_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::shadow_data) = code.Call(builtin::ds_map_create);
    code.Self(var::shadow_position) = code.Call(builtin::ds_map_create);
    code.Self(var::shadow_list) = code.Call(builtin::ds_list_create);
    code.Self(var::shadow_info) = code.Call(builtin::ds_map_create);
    code.Self(var::entity_list) = code.Call(builtin::ds_list_create);
    code.Line(2);
    code.Self(var::reset_shadows) = Value::Bool(false);
    code.Self(var::update_shadows) = Value::Bool(false);
    code.Line(3);
    const Value width = code.Global(var::draw_surface_width);
    const Value height = code.Global(var::draw_surface_height);
    code.Self(var::surface_page) = code.Script(scr_surface_create, 2048, 2048, "surface_page");
    code.Line(4);
    code.Self(var::pause_screen) = code.Script(scr_surface_create, width, height, "pause_screen");
}

void obj_shadow_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shadow_handler_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::show_debug_message, "Clearing shadow data");
    code.Line(2);
    code.Script(scr_surface_free, "surface_page");
    code.Script(scr_surface_free, "pause_screen");
    code.Line(3);
    code.Call(builtin::ds_map_destroy, code.Self(var::shadow_data));
    code.Call(builtin::ds_map_destroy, code.Self(var::shadow_position));
    code.Call(builtin::ds_list_destroy, code.Self(var::shadow_list));
    code.Call(builtin::ds_map_destroy, code.Self(var::shadow_info));
    code.Call(builtin::ds_list_destroy, code.Self(var::entity_list));
}

// Step: in the level room, a lost atlas page asks for a reset, once per loss.
void obj_shadow_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shadow_handler_Step_0", self, other);
    code.Line(1);
    if (!InLevelRoom(code)) return;
    if (code.Call(builtin::surface_exists, code.Self(var::surface_page))) return;
    if (code.Self(var::reset_shadows)) return;
    code.Line(2);
    code.Call(builtin::show_debug_message, "SURF.CREATED (Shadow page)");
    code.Self(var::reset_shadows) = Value::Bool(true);
}

// Begin step: once the pool has made the page again, the atlas and cache start empty.
void obj_shadow_handler_Step_1(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shadow_handler_Step_1", self, other);
    code.Line(1);
    if (!InLevelRoom(code) || !code.Self(var::reset_shadows)) return;
    if (!code.Call(builtin::surface_exists, code.Self(var::surface_page))) return;
    code.Line(2);
    // On Windows the page as it came back is kept as a picture; whether that worked is not read.
    if (code.Self(var::os_type) == kOsWindows)
        code.Call(builtin::surface_save, code.Self(var::surface_page), "shadow_page_reset.png");
    code.Line(3);
    code.Self(var::reset_shadows) = Value::Bool(false);
    code.Self(var::update_shadows) = Value::Bool(true);
    code.Line(4);
    code.Script(tp_reset);
}

} // namespace vornak::game
