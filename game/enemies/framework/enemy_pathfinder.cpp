#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A test enemy for the path-following machinery: it plans a flying route to where the player
// stood when it was made, walks it past other enemies and along walls, and takes the camera
// over so the walk can be watched. Nothing but a room or the developer tools makes one.
namespace vornak::game {
namespace {

constexpr double kFlyingGrid = 1;
constexpr double kPixelsPerStep = 2;
constexpr double kMoved = 1;

} // namespace

// event_inherited()
void obj_enemy_pathfinder_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_pathfinder_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Gone at once, with its Destroy event, when the player cannot be reached.
void obj_enemy_pathfinder_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_pathfinder_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_path_init, code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y),
                kFlyingGrid);
    code.Line(3);
    const Value size = code.Global(var::path_grid_size);
    code.Self(var::grid_pos_x) = code.Call(builtin::round, code.Self(var::x) / size) * size;
    code.Self(var::grid_pos_y) = code.Call(builtin::round, code.Self(var::y) / size) * size;
    code.Line(4);
    if (!code.Script(scr_enemy_find_path, code.Self(var::x), code.Self(var::y), code.Self(var::goal_x),
                     code.Self(var::goal_y)))
        code.Call(builtin::instance_destroy);
}

void obj_enemy_pathfinder_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_pathfinder_Step_0", self, other);
    code.Line(1);
    // The player's step gives the camera back each step, so it is taken again each step.
    code.On(obj::obj_player, var::update_camera) = 0;
    code.Line(2);
    code.Script(scr_camera_set, 0, code.Self(var::x), code.Self(var::y));
    code.Line(3);
    code.Script(scr_draw, code.Self(var::y), 1);
    code.Line(4);
    const Value length = kPixelsPerStep * code.Global(var::delta);
    code.Line(5);
    code.Script(scr_path_step_begin);
    code.Line(6);
    if (code.Script(scr_enemy_glide_enemy) && code.Script(scr_enemy_glide_wall)) {
        code.Line(7);
        if (code.Script(scr_moveto, length, code.Self(var::direction)) != kMoved && code.Self(var::use_paths))
            code.Script(scr_check_path);
        code.Line(8);
        const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
        if (side != 0) code.Self(var::image_xscale) = side;
    }
    code.Line(9);
    code.Script(scr_path_step_end);
}

} // namespace vornak::game
