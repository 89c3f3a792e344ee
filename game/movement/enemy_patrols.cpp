#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Chases start and end here, and an enemy without a chase walks its patrol path stop by stop,
// resting where a stop asks for it; a chase that led it far from home sends it back.
namespace vornak::game {
namespace {

constexpr double kReach = 2;
constexpr double kMaskWidth = 5;  ///< mask_data entry: box width
constexpr double kMaskHeight = 6; ///< mask_data entry: box height
constexpr double kRestSteps = 6;
constexpr double kShortestRest = 120;

Value MaskData(const GameCode& code, double entry) {
    return code.Self(var::mask_data, static_cast<int32_t>(entry));
}

/// Point 0 of the patrol path when there is one, else where the enemy was created.
void HomePoint(const GameCode& code, Value* hx, Value* hy) {
    const Value patrol = code.Self(var::patrolling_path);
    if (patrol != -1) {
        *hx = code.Call(builtin::path_get_point_x, patrol, 0);
        *hy = code.Call(builtin::path_get_point_y, patrol, 0);
    } else {
        *hx = code.Self(var::xstart);
        *hy = code.Self(var::ystart);
    }
}

void Rest(const GameCode& code, const Value& steps) {
    code.Self(var::current_act) = 0;
    code.Self(var::idle_timer) = steps;
}

/// One step toward patrol point patrolling_point: on reaching it, rest for its speed value and
/// aim at the next point; the heading stays on the point reached for this step.
void WalkPatrol(const GameCode& code) {
    const Value patrol = code.Self(var::patrolling_path);
    const Value point = code.Self(var::patrolling_point);
    const Value px = code.Call(builtin::path_get_point_x, patrol, point);
    const Value py = code.Call(builtin::path_get_point_y, patrol, point);
    const Value dx = code.Call(builtin::abs, code.Self(var::x) - px);
    const Value dy = code.Call(builtin::abs, code.Self(var::y) - py);
    if (dx < MaskData(code, kMaskWidth) && dy < MaskData(code, kMaskHeight) && dx < kReach && dy < kReach) {
        const Value wait = code.Call(builtin::path_get_point_speed, patrol, point);
        if (wait > 0) {
            Rest(code, wait);
            code.Call(builtin::show_debug_message,
                      "Path wait: " + code.Call(builtin::string, code.Self(var::idle_timer)));
        }
        code.Self(var::patrolling_point) += 1;
        if (code.Self(var::patrolling_point) >= code.Call(builtin::path_get_number, patrol)) {
            code.Self(var::patrolling_point) = 0;
            code.Self(var::patrolling_wait) = 0;
        }
    }
    code.Self(var::direction) =
        code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
}

} // namespace

// scr_enemy_path_init(gx, gy): a chase to (gx, gy) from the enemy's grid position; 1 when a
// route was planned. On failure my_path is -1 while the pool slot stays owned until freed.
RValue& scr_enemy_path_init(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_path_init", self, other, argc, args);
    code.Line(1);
    const Value gx = code.Argument(0), gy = code.Argument(1);
    code.Self(var::my_path) = code.Script(scr_path_fetch);
    code.Line(2);
    if (code.Self(var::my_path) != -1) {
        code.Line(3);
        code.Self(var::goal_x) = gx;
        code.Self(var::goal_y) = gy;
        code.Self(var::last_player_pos_x) = code.Self(var::goal_x);
        code.Self(var::last_player_pos_y) = code.Self(var::goal_y);
        code.Line(4);
        if (code.Script(scr_enemy_find_path, code.Self(var::grid_pos_x), code.Self(var::grid_pos_y),
                        code.Self(var::goal_x), code.Self(var::goal_y))) {
            return code.Return(result, 1);
        }
    }
    code.Line(6);
    code.Self(var::my_path) = -1;
    return code.Return(result, 0);
}

// scr_enemy_path_end(): where the route ended becomes home, the path goes back to the pool, and
// the enemy forgets the player unless it still sees where it was last
RValue& scr_enemy_path_end(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_path_end", self, other, argc, args);
    code.Line(1);
    if (code.Self(var::my_path) == -1) return code.Return(result, 0);
    code.Line(2);
    code.Self(var::home_x) = code.Self(var::x);
    code.Self(var::home_y) = code.Self(var::y);
    code.Line(3);
    code.Script(scr_path_free);
    code.Line(4);
    const Value towardPlayer =
        code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                  code.Self(var::last_player_pos_x), code.Self(var::last_player_pos_y));
    if (!code.Script(scr_enemy_see_player, code.Self(var::attack_distance), code.Self(var::view_size),
                     towardPlayer)) {
        code.Self(var::seen_player) = Value::Bool(false);
    }
    return code.Return(result, 0);
}

// scr_enemy_patrol_path(): one step of patrolling and of the way home after a long chase
RValue& scr_enemy_patrol_path(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_enemy_patrol_path", self, other, argc, args);
    code.Line(1);
    const bool seen{code.Self(var::seen_player)};
    const bool following = code.Self(var::my_path) != -1;
    if (!seen && !following) {
        if (code.Self(var::seek_home)) {
            code.Line(2);
            Value hx, hy;
            HomePoint(code, &hx, &hy);
            if (code.Self(var::patrolling_path) != -1) code.Self(var::patrolling_point) = 1;
            code.Script(scr_enemy_path_init, hx, hy);
            code.Self(var::seek_home) = Value::Bool(false);
            return code.Return(result, 0);
        }
        code.Line(3);
        if (code.Self(var::patrolling_path) != -1) WalkPatrol(code);
    }
    code.Line(4);
    if (code.Self(var::my_path) != -1 && !code.Self(var::seek_home)) {
        Value hx, hy;
        HomePoint(code, &hx, &hy);
        if (code.Call(builtin::abs, code.Self(var::x) - hx) > MaskData(code, kMaskWidth) * 2 ||
            code.Call(builtin::abs, code.Self(var::y) - hy) > MaskData(code, kMaskHeight) * 2) {
            code.Self(var::seek_home) = Value::Bool(true);
            Rest(code, code.Call(builtin::max, code.Self(var::update_distance) * kRestSteps, kShortestRest));
        }
    }
    return code.Return(result, 0);
}

// scr_enemy_patrol_wait(): starts a pending patrol wait (0) or reports there was none (1)
RValue& scr_enemy_patrol_wait(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_enemy_patrol_wait", self, other, argc, args);
    code.Line(1);
    if (code.Self(var::patrolling_path) != -1 && code.Self(var::patrolling_wait) > 0) {
        Rest(code, code.Self(var::patrolling_wait));
        code.Self(var::patrolling_wait) = 0;
        return code.Return(result, 0);
    }
    return code.Return(result, 1);
}

} // namespace vornak::game
