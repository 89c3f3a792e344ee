/*
 * Steers an instance along the points of a route and frees it when it gets stuck, keeping its
 * counters in the instance's own variables between calls. scr_path_init sets them up first; then
 * each step runs scr_path_step_begin, the enemy's move and scr_path_step_end, in that order. The
 * begin half chooses the heading and the current point, and the end half judges from the position
 * whether the move worked. For a flier the two halves must stay paired, even when the first
 * returns 1, because the second restores the solid flag the first clears.
 */
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// An enemy's walk along its pooled route, one step at a time: keep the heading on the current
// point, move on when it is reached or passed, stop when the route is used up or the player is
// in sight, and get out of being stuck. The enemy's own step does the moving in between.
namespace vornak::game {
namespace {

constexpr double kArrival = 2;
constexpr double kCorrectionsBeforeReversal = 5;
constexpr double kStillSteps = 5;
constexpr double kSuperStuckStart = 2;
// The test against this is <=, so a moving step at 50 still adds one and super_stuck tops out at
// 51.
constexpr double kSuperStuckLimit = 50;
constexpr double kSweepStep = 45;
constexpr double kReplanAhead = 32;
constexpr double kProgressPeriod = 30;
constexpr double kNoProgress = 2;
constexpr double kHoldOff = 60;

Value DirectionTo(const GameCode& code, const Value& px, const Value& py) {
    return code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
}

Value DirectionToTarget(const GameCode& code) {
    return DirectionTo(code, code.Self(var::path_next_x), code.Self(var::path_next_y));
}

/// Reads point path_spot of the route into path_next_x, path_next_y.
void ReadTarget(const GameCode& code) {
    // path_next_x and path_next_y are a copy of the route's point, so this has to run again after
    // path_spot changes, or the heading keeps aiming at the old point.
    const Value path = code.Self(var::my_path), spot = code.Self(var::path_spot);
    code.Self(var::path_next_x) = code.Call(builtin::path_get_point_x, path, spot);
    code.Self(var::path_next_y) = code.Call(builtin::path_get_point_y, path, spot);
}

/// A flier passes over low obstacles: the blue solids stop being solid during its step.
void SetBlueSolids(GameCode& code, bool solid) {
    if (!code.Self(var::flying_enemy)) return;
    // Changes the obstacles themselves, not the flier, so anything else that moves between the two
    // halves finds them passable too.
    code.With(obj::obj_solid_blue, [&] { code.Self(var::solid) = Value::Bool(solid); });
}

/// Six still end steps in a row: turn to a free direction between the neighbouring points
/// (or the next sweep direction once confidence is spent) and plan again from 32 px ahead.
void ResolveStuck(const GameCode& code) {
    const Value path = code.Self(var::my_path), spot = code.Self(var::path_spot);
    const Value dp = DirectionTo(code, code.Call(builtin::path_get_point_x, path, spot - 1),
                                 code.Call(builtin::path_get_point_y, path, spot - 1));
    const Value dn = DirectionTo(code, code.Call(builtin::path_get_point_x, path, spot + 1),
                                 code.Call(builtin::path_get_point_y, path, spot + 1));
    // angle_difference gives the signed shortest turn, so half of it stays right across 0: with dp
    // 350 and dn 30 it is 40 and scr_wiggle gets 20, where plain subtraction would give -160.
    code.Self(var::direction) =
        code.Script(scr_wiggle, code.CallUncounted(builtin::angle_difference, dn, dp) * 0.5);
    // Each call spends one point of super_stuck and each moving step earns one. Starting from 2
    // with no movement between, the first two calls keep scr_wiggle's direction and the third
    // replaces it with the sweep's, which goes 0, 45 and so on to 315, then 0 again.
    if (code.Self(var::super_stuck) <= 0) {
        code.Self(var::direction) = code.Self(var::super_stuck_angle);
        code.Self(var::super_stuck_angle) += kSweepStep;
        if (code.Self(var::super_stuck_angle) >= 360) code.Self(var::super_stuck_angle) = 0;
        code.Self(var::super_stuck) = kSuperStuckStart;
    }
    const Value direction = code.Self(var::direction);
    code.Script(scr_enemy_find_path,
                code.Self(var::x) + code.Call(builtin::lengthdir_x, kReplanAhead, direction),
                code.Self(var::y) + code.Call(builtin::lengthdir_y, kReplanAhead, direction),
                code.Self(var::goal_x), code.Self(var::goal_y));
    code.Script(scr_check_path);
    code.Self(var::stuck_timer) = kStillSteps;
    code.Self(var::super_stuck) -= 1;
}

} // namespace

// scr_path_init(goal_x, goal_y, flying): the follower's variables, before any route
RValue& scr_path_init(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_path_init", self, other, argc, args);
    code.Line(1);
    code.Self(var::goal_x) = code.Argument(0);
    code.Self(var::goal_y) = code.Argument(1);
    code.Self(var::flying_enemy) = code.Argument(2);
    // The grid is chosen here once, so changing flying_enemy later does not change my_path_grid.
    code.Self(var::my_path_grid) = code.Global(code.Argument(2) ? var::path_grid_flying : var::path_grid);
    code.Line(2);
    code.Self(var::my_path) = -1;
    code.Self(var::use_paths) = 1;
    code.Self(var::path_next_x) = 0;
    code.Self(var::path_next_y) = 0;
    code.Self(var::path_spot) = 0;
    code.Self(var::stuck_timer) = kStillSteps;
    code.Self(var::super_stuck) = kSuperStuckStart;
    code.Self(var::super_stuck_angle) = 0;
    code.Self(var::path_mask_in_slot) = 0;
    code.Self(var::path_angle_stuck) = 0;
    code.Self(var::path_stuck_timer) = kProgressPeriod;
    code.Self(var::traveled_x) = code.Self(var::x);
    code.Self(var::traveled_y) = code.Self(var::y);
    code.Self(var::ignore_path_updates) = 0;
    code.Line(3);
    const Value size = code.Global(var::path_grid_size);
    // Snaps to the nearest multiple of the grid size: with a size of 16, an x of 37 gives
    // round(2.31) * 16 = 32.
    code.Self(var::grid_pos_x) = code.Call(builtin::round, code.Self(var::x) / size) * size;
    code.Self(var::grid_pos_y) = code.Call(builtin::round, code.Self(var::y) / size) * size;
    return code.Return(result, 0);
}

// scr_path_step_begin(): 1 when the route is used up or the player is seen (the caller ends
// the walk), else 0
RValue& scr_path_step_begin(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_path_step_begin", self, other, argc, args);
    code.Line(1);
    SetBlueSolids(code, false);
    code.Line(2);
    const Value toTarget = DirectionToTarget(code);
    // Whole degrees are compared, so tiny drift is not counted as a correction. During a hold-off
    // the heading is left alone and the count goes back to 0.
    if (code.Self(var::ignore_path_updates) == 0 &&
        code.Call(builtin::round, code.Self(var::direction)) != code.Call(builtin::round, toTarget)) {
        code.Self(var::direction) = toTarget;
        code.Self(var::path_angle_stuck) += 1;
        if (code.Self(var::path_angle_stuck) >= kCorrectionsBeforeReversal) {
            // The fifth correction in a row turns the enemy away from the point instead: a heading
            // of 300 becomes 480 % 360 = 120.
            code.Self(var::direction) = (code.Self(var::direction) + 180) % 360;
            code.Script(scr_check_path);
            code.Self(var::path_angle_stuck) = 0;
        }
    } else {
        code.Self(var::path_angle_stuck) = 0;
    }
    code.Line(3);
    const Value dx = code.Call(builtin::abs, code.Self(var::x) - code.Self(var::path_next_x));
    const Value dy = code.Call(builtin::abs, code.Self(var::y) - code.Self(var::path_next_y));
    bool advance = false;
    // Within this reach the point is marked as touched; being under 2 px away on both axes also
    // advances at once.
    if (dx < code.Self(var::mask_data, 5) && dy < code.Self(var::mask_data, 6)) {
        code.Self(var::path_mask_in_slot) = code.Self(var::path_spot);
        advance = dx < kArrival && dy < kArrival;
    } else {
        // Outside the reach of a point already marked means the enemy went past it, so it advances
        // rather than turning back for it.
        advance = code.Self(var::path_mask_in_slot) == code.Self(var::path_spot);
    }
    code.Line(4);
    if (!advance) return code.Return(result, 0);
    code.Line(5);
    code.Self(var::path_spot) += 1;
    ReadTarget(code);
    code.Line(6);
    const bool usedUp =
        code.Self(var::path_spot) >= code.Call(builtin::path_get_number, code.Self(var::my_path));
    // Points count from 0, so a route of 4 is used up when path_spot becomes 4. Sight is tested
    // only on a step that advances, and only while points remain.
    if (usedUp || code.Script(scr_enemy_see_player, code.Self(var::attack_distance),
                              code.Self(var::view_size), code.Self(var::direction))) {
        code.Self(var::current_act) = 0;
        code.Self(var::idle_timer) = code.Self(var::update_distance) * 2;
        return code.Return(result, 1);
    }
    code.Line(7);
    code.Self(var::direction) = DirectionToTarget(code);
    code.Self(var::super_stuck) = kSuperStuckStart;
    code.Script(scr_check_path);
    return code.Return(result, 0);
}

// scr_path_step_end(): after the enemy moved: the stillness watch, the progress check every
// 31st end step, and the hold-off that ends in a re-plan
RValue& scr_path_step_end(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_path_step_end", self, other, argc, args);
    code.Line(1);
    const bool moved =
        code.Self(var::x) != code.Self(var::xprevious) || code.Self(var::y) != code.Self(var::yprevious);
    if (moved) {
        code.Self(var::stuck_timer) = kStillSteps;
        if (code.Self(var::super_stuck) <= kSuperStuckLimit) code.Self(var::super_stuck) += 1;
    } else {
        code.Self(var::stuck_timer) -= 1;
        if (code.Self(var::stuck_timer) < 0) ResolveStuck(code);
    }
    code.Line(2);
    code.Self(var::path_stuck_timer) -= 1;
    if (code.Self(var::path_stuck_timer) < 0) {
        // distance_to_point measures from the edge of the bounding box, not from x and y, so the
        // box itself must be 2 px clear of the old mark to count as progress.
        const Value distance =
            code.Call(builtin::distance_to_point, code.Self(var::traveled_x), code.Self(var::traveled_y));
        if (distance < kNoProgress) {
            code.Self(var::ignore_path_updates) = 0;
            code.Self(var::direction) = DirectionToTarget(code);
            code.Script(scr_check_path);
            // Snaps to the nearest of eight directions, 100 becoming 90. The hold-off must follow,
            // or the next begin step would turn the enemy back to the exact heading.
            code.Self(var::direction) = code.Call(builtin::round, code.Self(var::direction) / 45) * 45;
            code.Self(var::ignore_path_updates) = kHoldOff;
        }
        code.Self(var::path_stuck_timer) = kProgressPeriod;
        code.Self(var::traveled_x) = code.Self(var::xprevious);
        code.Self(var::traveled_y) = code.Self(var::yprevious);
    }
    code.Line(3);
    if (code.Self(var::ignore_path_updates) > 0) {
        // A hold-off set above loses its first count in this same step, so 60 runs out on the 60th
        // end step. A progress check that fails in the meantime, 31 steps on, starts it again at
        // 60 and puts off the new plan.
        code.Self(var::ignore_path_updates) -= 1;
        if (code.Self(var::ignore_path_updates) <= 0 &&
            code.Script(scr_enemy_find_path, code.Self(var::x), code.Self(var::y), code.Self(var::goal_x),
                        code.Self(var::goal_y))) {
            ReadTarget(code);
            code.Self(var::direction) = DirectionToTarget(code);
        }
    }
    code.Line(4);
    SetBlueSolids(code, true);
    return code.Return(result, 0);
}

} // namespace vornak::game
