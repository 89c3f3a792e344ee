#include "game/editor/editor_shared.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// User event 0 of an editor record: in play it makes the record's live instance on the layer of
// its kind and hands it the record's data; in edit mode it takes the live instance away again.
namespace vornak::game {
namespace {

constexpr double kManualMask = 2;

/// The layer of the record's live instance; the record's outline takes the kind's colour.
const char* LayerOfKind(const GameCode& code) {
    const Value name = code.Call(builtin::object_get_name, code.Self(var::my_object));
    const char* layer = "Asset_instances";
    if (editor::NameHasOnce(code, name, "obj_enemy_")) {
        layer = "Enemy_instances";
        code.Self(var::rectangle_color) = kRed;
    }
    if (editor::NameHasOnce(code, name, "obj_boss_")) {
        layer = "Boss_instances";
        code.Self(var::rectangle_color) = kRed;
    }
    if (editor::NameHasOnce(code, name, "obj_editor_loot")) code.Self(var::rectangle_color) = kPurple;
    return layer;
}

void LeavePlay(const GameCode& code) {
    code.Self(var::in_error) = Value::Bool(false);
    const Value live = code.Self(var::my_instance);
    if (!code.Call(builtin::instance_exists, live)) return;
    code.Self(var::in_error) = code.On(live.int32(), var::in_error);
    code.Call(builtin::instance_activate_object, live);
    code.Call(builtin::instance_destroy, live);
    code.Self(var::my_instance) = kNoone;
}

void EnterPlay(const GameCode& code) {
    const char* layer = LayerOfKind(code);
    const Value sprite = code.Self(var::sprite_index);
    const Value xscale = code.Self(var::image_xscale);
    const Value object = code.Self(var::my_object);
    const int32_t live =
        code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), layer, object)
            .int32();
    code.Self(var::my_instance) = live;
    if (code.On(live, var::sprite_index) == -1) code.On(live, var::sprite_index) = sprite;
    code.On(live, var::image_xscale) = xscale;
    code.On(live, var::direction) = 180 * code.Call(builtin::max, xscale, 0);
    code.On(live, var::in_error) = Value::Bool(false);
    code.On(live, var::linked_with) = -1;
    code.On(live, var::preset_id) = code.Self(var::preset_id);
    code.On(live, var::text_msg) = code.Self(var::my_message);
    const Value attached = code.Self(var::connected_child);
    // a record whose attached record has gone is treated as attached to none
    if (attached != kNoone && code.Call(builtin::instance_exists, attached)) {
        const int32_t target = attached.int32();
        code.On(live, var::connected_child) = code.On(target, var::my_object);
        code.On(live, var::child_x) = code.On(target, var::x);
        code.On(live, var::child_y) = code.On(target, var::y);
    }
    if (object == obj::obj_breakable_asset) {
        code.On(live, var::sprite_index) = sprite;
        code.On(live, var::hp) = code.Script(scr_breakable_asset, sprite).at(1);
        code.Self(var::rectangle_color) = kBlue;
        if (code.Call(builtin::sprite_get_bbox_mode, sprite) == kManualMask)
            code.On(live, var::solid) = Value::Bool(false);
    }
    if (code.Call(builtin::ds_list_size, code.Self(var::linked_with)) > 0) code.Self(var::alarm, 0) = 1;
}

} // namespace

void obj_editor_data_holder_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Other_10", self, other);
    code.Line(1);
    if (code.Self(var::visible)) {
        LeavePlay(code);
    } else {
        EnterPlay(code);
    }
}

} // namespace vornak::game
