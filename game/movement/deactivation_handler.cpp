#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The activation window: only the part of a level around the camera runs. The window is a
// quarter larger than the game view and moves in jumps once the camera has gone far enough;
// each jump deactivates the level's prop and instance layers and wakes what overlaps the
// window (plus a margin), the player and the instances that must always run.
namespace vornak::game {
namespace {

constexpr double kWindowScale = 1.25;
constexpr double kMoveShare = 0.3;
constexpr double kMarginX = 60;
constexpr double kMarginY = 40;

Value Clamp(const GameCode& code, const Value& v, const Value& low, const Value& high) {
    return code.Call(builtin::min, code.Call(builtin::max, v, low), high);
}

Value Distance(const GameCode& code, const Value& a, const Value& b) {
    return code.Call(builtin::abs, a - b);
}

/// Moves the window's corner along one axis when the wanted corner is `reach` away from the
/// last move and the clamped corner changes; whether it moved.
bool MoveAxis(const GameCode& code, int32_t updated, int32_t corner, int32_t reach, const Value& wanted,
              const Value& clamped) {
    if (!(Distance(code, code.Self(updated), wanted) >= code.Self(reach))) return false;
    if (clamped == code.Self(corner)) return false;
    code.Self(updated) = wanted;
    code.Self(corner) = clamped;
    return true;
}

/// Sleeps the level's prop and instance layers and wakes what overlaps the enlarged window,
/// the player, every id of active_list and the enemies the enemy handler keeps awake.
void ActivateAroundWindow(GameCode& code) {
    code.Call(builtin::instance_deactivate_layer, "asset_instances");
    code.Call(builtin::instance_deactivate_layer, "Instances");
    code.Call(builtin::instance_activate_object, obj::obj_player);
    code.Call(builtin::instance_activate_region, code.Self(var::activation_x) - kMarginX,
              code.Self(var::activation_y) - kMarginY, code.Self(var::activation_width) + 2 * kMarginX,
              code.Self(var::activation_height) + 2 * kMarginY, Value::Bool(true));
    const Value list = code.Self(var::active_list);
    const Value size = code.Call(builtin::ds_list_size, list);
    for (Value i = 0; i < size; i += 1)
        code.Call(builtin::instance_activate_object, code.Call(builtin::ds_list_find_value, list, i));
    // Differs from the script: the layers put to sleep also held registered enemies (the Cornelius
    // dummy stands on the prop layer), which the enemy handler's next update then took for
    // destroyed ("[Warning] Instance <id> didn't exist.") and dropped for good. The enemies it
    // keeps awake are woken again, as the world's thaw does.
    code.With(obj::obj_enemy_deactivation_handler, [&] { code.Call(builtin::event_user, 1); });
}

} // namespace

void obj_deactivation_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_deactivation_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::activation_width) = code.Call(builtin::round, code.Global(var::game_width) * kWindowScale);
    code.Self(var::activation_height) =
        code.Call(builtin::round, code.Global(var::game_height) * kWindowScale);
    code.Self(var::activation_width_half) = code.Self(var::activation_width) * 0.5;
    code.Self(var::activation_height_half) = code.Self(var::activation_height) * 0.5;
    code.Line(2);
    for (int32_t corner : {var::activation_x, var::activation_y, var::update_x, var::update_y,
                           var::enemy_update_x, var::enemy_update_y})
        code.Self(corner) = 0;
    code.Self(var::update_width) = code.Self(var::activation_width_half) * kMoveShare;
    code.Self(var::update_height) = code.Self(var::activation_height_half) * kMoveShare;
    code.Line(3);
    code.Self(var::active) = Value::Bool(false);
    code.Self(var::force_update) = Value::Bool(false);
    code.Line(4);
    code.Self(var::active_list) = code.Call(builtin::ds_list_create);
}

// Step: move the window after the camera, and wake the level around it when it moved.
void obj_deactivation_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_deactivation_handler_Step_0", self, other);
    code.Line(1);
    if (!code.Self(var::active)) return;
    code.Line(2);
    const Value ax = code.Global(var::camera_unlimited_x) - code.Self(var::activation_width_half);
    const Value ay = code.Global(var::camera_unlimited_y) - code.Self(var::activation_height_half);
    code.Line(3);
    const Value cx = Clamp(code, ax, 0, code.Self(var::room_width) - code.Self(var::activation_width));
    const Value cy = Clamp(code, ay, 0, code.Self(var::room_height) - code.Self(var::activation_height));
    code.Line(4);
    bool move = MoveAxis(code, var::update_x, var::activation_x, var::update_width, ax, cx);
    move = MoveAxis(code, var::update_y, var::activation_y, var::update_height, ay, cy) || move;
    code.Line(6);
    bool enemies = false;
    if (code.Self(var::force_update)) {
        move = true;
        enemies = true;
        code.Self(var::force_update) = Value::Bool(false);
    }
    code.Line(7);
    if (!move) return;
    code.Line(8);
    if (Distance(code, code.Self(var::enemy_update_x), ax) >= code.Self(var::update_width) * 2) {
        code.Self(var::enemy_update_x) = ax;
        enemies = true;
    }
    if (Distance(code, code.Self(var::enemy_update_y), ay) >= code.Self(var::update_height) * 2) {
        code.Self(var::enemy_update_y) = ay;
        enemies = true;
    }
    code.Line(9);
    if (enemies) code.With(obj::obj_enemy_deactivation_handler, [&] { code.Call(builtin::event_user, 0); });
    code.Line(10);
    ActivateAroundWindow(code);
}

// Room start: off until the level loader switches it on; the level room starts its window at
// the corner and puts its enemies and bosses to sleep, other rooms force the first update.
void obj_deactivation_handler_Other_4(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_deactivation_handler_Other_4", self, other);
    code.Line(1);
    code.Call(builtin::ds_list_clear, code.Self(var::active_list));
    code.Line(2);
    if (code.Self(var::room) == room::rm_level) {
        for (int32_t corner : {var::activation_x, var::activation_y, var::update_x, var::update_y})
            code.Self(corner) = 0;
        code.Self(var::active) = Value::Bool(false);
        code.Call(builtin::instance_deactivate_layer, "Enemy_instances");
        code.Call(builtin::instance_deactivate_layer, "Boss_instances");
        return;
    }
    code.Line(3);
    code.Self(var::active) = Value::Bool(false);
    code.Self(var::force_update) = Value::Bool(true);
}

void obj_deactivation_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_deactivation_handler_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::ds_list_destroy, code.Self(var::active_list));
}

// Draw: the window's centre, the camera point, the window and a line between the two points.
void obj_deactivation_handler_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_deactivation_handler_Draw_0", self, other);
    code.Line(1);
    const Value ax = code.Self(var::activation_x), ay = code.Self(var::activation_y);
    const Value wx = ax + code.Self(var::activation_width_half);
    const Value wy = ay + code.Self(var::activation_height_half);
    const Value camX = code.Global(var::camera_unlimited_x);
    const Value camY = code.Global(var::camera_unlimited_y);
    const Value outline = Value::Bool(true);
    code.Call(builtin::draw_set_colour, kOrange);
    code.Call(builtin::draw_rectangle, wx - 1, wy - 1, wx + 1, wy + 1, outline);
    code.Line(2);
    code.Call(builtin::draw_set_colour, kRed);
    code.Call(builtin::draw_rectangle, camX - 1, camY - 1, camX + 1, camY + 1, outline);
    code.Line(3);
    code.Call(builtin::draw_rectangle, ax + 1, ay + 1, ax + code.Self(var::activation_width) - 1,
              ay + code.Self(var::activation_height) - 1, outline);
    code.Line(4);
    code.Call(builtin::draw_set_colour, kGray);
    code.Call(builtin::draw_line, wx, wy, camX, camY);
}

} // namespace vornak::game
