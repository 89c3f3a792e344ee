/*
 * Ties script function names to the C++ functions that carry them out, for movement, path
 * planning, collision, instances, rooms and game control. The functions are declared in the
 * included builtin headers; what is kept here is one constant table and the call that hands it to
 * the builtin registry. A new function of this family needs a declaration in such a header and a
 * row in the table, after which the registration call takes it along without further change.
 */
#include "engine/world/instances/game_family.h"

#include "engine/core/builtins/function_table.h"
#include "engine/world/collision/collision_builtins.h"
#include "engine/world/instances/game_builtins.h"
#include "engine/world/instances/instance_builtins.h"
#include "engine/world/motion/motion_builtins.h"
#include "engine/world/motion/motion_grid_builtins.h"
#include "engine/world/motion/motion_planner_builtins.h"
#include "engine/world/rooms/room_builtins.h"

namespace vornak {
namespace {

// A row holds the script name, the function and its argument count, with kRunsNoCode added on
// instance_exists. The count has to agree with what the function reads: rectangle_in_triangle
// reads ten floats and its row says 10. A count of -1 stands on instance_destroy and game_end;
// game_end looks at argc itself, as its exit code may be left out. The name is a string apart from
// the C++ symbol, which lets sleep map to sleep_builtin. The list forms take two arguments more
// than their plain forms, as collision_point with 5 and collision_point_list with 7.
constexpr BuiltinEntry kGameBuiltins[] = {
    {"move_random", move_random, 2},
    {"place_free", place_free, 2},
    {"place_empty", place_empty, 2},
    {"place_meeting", place_meeting, 3},
    {"place_snapped", place_snapped, 2},
    {"move_snap", move_snap, 2},
    {"move_towards_point", move_towards_point, 3},
    {"move_contact_solid", move_contact_solid, 2},
    {"move_contact_all", move_contact_all, 2},
    {"move_outside_solid", move_outside_solid, 2},
    {"move_outside_all", move_outside_all, 2},
    {"move_bounce_solid", move_bounce_solid, 1},
    {"move_bounce_all", move_bounce_all, 1},
    {"move_wrap", move_wrap, 3},
    {"motion_set", motion_set, 2},
    {"motion_add", motion_add, 2},
    {"distance_to_point", distance_to_point, 2},
    {"distance_to_object", distance_to_object, 1},
    {"path_start", path_start, 4},
    {"path_end", path_end, 0},
    {"mp_linear_step", mp_linear_step, 4},
    {"mp_linear_path", mp_linear_path, 5},
    {"mp_linear_step_object", mp_linear_step_object, 4},
    {"mp_linear_path_object", mp_linear_path_object, 5},
    {"mp_potential_settings", mp_potential_settings, 4},
    {"mp_potential_step", mp_potential_step, 4},
    {"mp_potential_path", mp_potential_path, 6},
    {"mp_potential_step_object", mp_potential_step_object, 4},
    {"mp_potential_path_object", mp_potential_path_object, 6},
    {"mp_grid_create", mp_grid_create, 6},
    {"mp_grid_destroy", mp_grid_destroy, 1},
    {"mp_grid_clear_all", mp_grid_clear_all, 1},
    {"mp_grid_clear_cell", mp_grid_clear_cell, 3},
    {"mp_grid_clear_rectangle", mp_grid_clear_rectangle, 5},
    {"mp_grid_add_cell", mp_grid_add_cell, 3},
    {"mp_grid_get_cell", mp_grid_get_cell, 3},
    {"mp_grid_add_rectangle", mp_grid_add_rectangle, 5},
    {"mp_grid_add_instances", mp_grid_add_instances, 3},
    {"mp_grid_path", mp_grid_path, 7},
    {"mp_grid_draw", mp_grid_draw, 1},
    {"mp_grid_to_ds_grid", mp_grid_to_ds_grid, 2},
    {"collision_point", collision_point, 5},
    {"collision_point_list", collision_point_list, 7},
    {"collision_rectangle", collision_rectangle, 7},
    {"collision_rectangle_list", collision_rectangle_list, 9},
    {"collision_circle", collision_circle, 6},
    {"collision_circle_list", collision_circle_list, 8},
    {"collision_ellipse", collision_ellipse, 7},
    {"collision_ellipse_list", collision_ellipse_list, 9},
    {"collision_line", collision_line, 7},
    {"collision_line_list", collision_line_list, 9},
    {"instance_find", instance_find, 2},
    {"instance_exists", instance_exists, 1, kRunsNoCode},
    {"instance_number", instance_number, 1},
    {"instance_position", instance_position, 3},
    {"instance_position_list", instance_position_list, 5},
    {"instance_nearest", instance_nearest, 3},
    {"instance_furthest", instance_furthest, 3},
    {"instance_place", instance_place, 3},
    {"instance_place_list", instance_place_list, 5},
    {"instance_create_depth", instance_create_depth, 4},
    {"instance_create_layer", instance_create_layer, 4},
    {"instance_copy", instance_copy, 1},
    {"instance_change", instance_change, 2},
    {"instance_destroy", instance_destroy, -1},
    {"position_empty", position_empty, 2},
    {"position_meeting", position_meeting, 3},
    {"position_destroy", position_destroy, 2},
    {"position_change", position_change, 4},
    {"instance_id_get", instance_id_get, 1},
    {"instance_deactivate_all", instance_deactivate_all, 1},
    {"instance_deactivate_object", instance_deactivate_object, 1},
    {"instance_deactivate_region", instance_deactivate_region, 6},
    {"instance_activate_all", instance_activate_all, 0},
    {"instance_activate_object", instance_activate_object, 1},
    {"instance_activate_region", instance_activate_region, 5},
    {"room_goto", room_goto, 1},
    {"room_goto_previous", room_goto_previous, 0},
    {"room_goto_next", room_goto_next, 0},
    {"room_previous", room_previous, 1},
    {"room_next", room_next, 1},
    {"room_restart", room_restart, 0},
    {"game_end", game_end, -1},
    {"game_restart", game_restart, 0},
    {"game_load", game_load, 1},
    {"game_save", game_save, 1},
    {"game_save_buffer", game_save_buffer, 1},
    {"game_load_buffer", game_load_buffer, 1},
    {"transition_define", transition_define, 2},
    {"transition_exists", transition_exists, 1},
    {"sleep", sleep_builtin, 1},
    {"point_in_rectangle", point_in_rectangle, 6},
    {"point_in_triangle", point_in_triangle, 8},
    {"point_in_circle", point_in_circle, 5},
    {"rectangle_in_rectangle", rectangle_in_rectangle, 8},
    {"rectangle_in_triangle", rectangle_in_triangle, 10},
    {"rectangle_in_circle", rectangle_in_circle, 7},
};

} // namespace

// Passes the array itself with no separate count, so rows can be added or taken out without
// another number to update. The table is constexpr at namespace scope and lives as long as the
// program, so its entries stay valid after this call returns. The header promises a fixed order of
// groups, so a new row belongs beside its relatives.
void Function_Game_Register() {
    Builtins_AddAll(kGameBuiltins);
}

} // namespace vornak
