#include "game/editor/modifiers/modifier_target.h"
#include "game/interactables/world_object.h"

// A patrol route laid out as a chain of path modifiers on an enemy: the first one builds the path
// from the enemy through every waypoint in chain order, hands it to the enemy and stays to own
// and draw it; the later waypoints remove themselves a step later.
namespace vornak::game {
namespace {

constexpr double kPathColour = 16711935;
constexpr double kWaypointRadius = 2;

/// The waypoints above this modifier, each added once; a chain leading back to one already taken
/// is reported and ends there.
void AddChain(const GameCode& code, const Value& path) {
    const Value visited = code.Call(builtin::ds_list_create);
    code.Call(builtin::ds_list_add, visited, code.Self(var::id));
    Value c = code.Self(var::connected_parent);
    while (c != kNoone) {
        code.Call(builtin::path_add_point, path, code.On(c.int32(), var::x), code.On(c.int32(), var::y),
                  modifiers::WaitOf(code, c));
        c = code.On(c.int32(), var::connected_parent);
        if (c != kNoone && code.Call(builtin::ds_list_find_index, visited, c) == -1) {
            code.Call(builtin::ds_list_add, visited, c);
        } else if (c != kNoone) {
            code.Script(scr_editor_error, "Path is not full?");
            c = kNoone;
        }
    }
    code.Call(builtin::ds_list_destroy, visited);
}

void DrawPath(const GameCode& code, const Value& path) {
    const Value cx = code.Global(var::camera_draw_x);
    const Value cy = code.Global(var::camera_draw_y);
    code.Call(builtin::draw_set_colour, kPathColour);
    code.Call(builtin::draw_path, path, code.Call(builtin::path_get_point_x, path, 0) - cx,
              code.Call(builtin::path_get_point_y, path, 0) - cy, Value::Bool(false));
    const Value count = code.Call(builtin::path_get_number, path);
    for (int32_t i = 0; Value(i) < count; ++i) {
        code.Call(builtin::draw_circle, code.Call(builtin::path_get_point_x, path, i) - cx,
                  code.Call(builtin::path_get_point_y, path, i) - cy, kWaypointRadius, Value::Bool(false));
    }
    code.Call(builtin::draw_set_colour, kWhite);
}

} // namespace

void obj_mod_path_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_mod_path_PreCreate_0", self, other);
}

// `shown` stands for the modifier's visibility: the object stays invisible to the engine, whose
// own draw pass would draw the path a second time, shifted by the camera.
void obj_mod_path_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_path_Create_0", self, other);
    code.Line(1);
    code.Self(var::connected_child) = kNoone;
    code.Self(var::connected_parent) = kNoone;
    code.Self(var::my_path) = -1;
    code.Self(var::my_speed) = 0;
    code.Self(var::child_x) = 0;
    code.Self(var::child_y) = 0;
    code.Self(var::shown) = Value::Bool(false);
}

// User event 0: the instance it stands on learns of it.
void obj_mod_path_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_path_Other_10", self, other);
    code.Line(1);
    if (code.Self(var::connected_child) == kNoone) return;
    code.Line(2);
    const Value child = modifiers::AttachedInstance(code);
    code.Self(var::connected_child) = child;
    if (child == kNoone) {
        code.Call(builtin::show_debug_message, "Noone child?");
    } else {
        code.On(child.int32(), var::connected_parent) = code.Self(var::id);
    }
    code.Line(3);
    code.Self(var::shown) = Value::Bool(true);
}

// User event 1: only the modifier standing on an enemy builds the route.
void obj_mod_path_Other_11(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_path_Other_11", self, other);
    code.Line(1);
    const Value enemy = code.Self(var::connected_child);
    if (!code.Call(builtin::instance_exists, enemy)) return;
    code.Line(2);
    if (!modifiers::IsDirectEnemy(code, enemy)) {
        code.Self(var::alarm, 0) = 1;
        return;
    }
    code.Line(3);
    code.Self(var::shown) = Value::Bool(true);
    const Value path = code.Call(builtin::path_add);
    code.Self(var::my_path) = path;
    code.Line(4);
    code.Call(builtin::path_add_point, path, code.On(enemy.int32(), var::x), code.On(enemy.int32(), var::y),
              0);
    code.Line(5);
    code.Call(builtin::path_add_point, path, code.Self(var::x), code.Self(var::y), code.Self(var::my_speed));
    code.Line(6);
    AddChain(code, path);
    code.Line(9);
    code.On(enemy.int32(), var::patrolling_path) = path;
    code.On(enemy.int32(), var::wandering_allowed) = Value::Bool(true);
}

void obj_mod_path_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_path_Step_0", self, other);
    code.Line(1);
    if (code.Self(var::shown)) code.Script(scr_draw, code.Self(var::y), 1);
}

// Drawn through the draw queue, in its view-relative coordinates; it also puts back a modifier
// that a linker moved out of the way.
void obj_mod_path_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_path_Draw_0", self, other);
    code.Line(1);
    const Value path = code.Self(var::my_path);
    code.Line(2);
    if (code.Call(builtin::path_exists, path) && code.On(obj::obj_path_handler, var::visible))
        DrawPath(code, path);
    code.Line(3);
    code.Self(var::x) = code.Self(var::xprevious);
    code.Self(var::y) = code.Self(var::yprevious);
}

void obj_mod_path_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_path_Alarm_0", self, other);
    code.Line(1);
    code.Call(builtin::instance_destroy);
}

void obj_mod_path_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_path_Destroy_0", self, other);
    code.Line(1);
    if (code.Call(builtin::path_exists, code.Self(var::my_path)))
        code.Call(builtin::path_delete, code.Self(var::my_path));
}

void obj_mod_path_stop_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_mod_path_stop_PreCreate_0", self, other);
}

void obj_mod_path_stop_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_path_stop_Create_0", self, other);
    code.Line(1);
    code.Self(var::connected_child) = kNoone;
}

// User event 0: the waypoint it stands on waits 30 steps longer; only path modifiers hold a wait.
void obj_mod_path_stop_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_path_stop_Other_10", self, other);
    code.Line(1);
    if (code.Self(var::connected_child) != kNoone) {
        const Value waypoint = modifiers::AttachedInstance(code);
        if (waypoint != kNoone && code.On(waypoint.int32(), var::object_index) == obj::obj_mod_path)
            code.On(waypoint.int32(), var::my_speed) += 30;
    }
    code.Line(2);
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game
