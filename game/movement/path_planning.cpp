#include <array>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Planning an enemy's route on its path grid into its pooled path, and keeping the point it
// walks to reachable: snap it to the path grid's lattice, nudge it aside, or plan again.
namespace vornak::game {
namespace {

constexpr double kLattice = 32;
constexpr double kNudge = 8;
constexpr double kWiggleReach = 16;
constexpr double kRepairedSpeed = 0;
constexpr std::array kWiggleOffsets{45.0, 22.5, 67.5, 90.0};

/// The point the caller walks to, as the path holds it.
Value PointX(const GameCode& code) {
    return code.Call(builtin::path_get_point_x, code.Self(var::my_path), code.Self(var::path_spot));
}
Value PointY(const GameCode& code) {
    return code.Call(builtin::path_get_point_y, code.Self(var::my_path), code.Self(var::path_spot));
}

/// The current point moves to path_next_x, path_next_y, marked as repaired.
void MoveCurrentPoint(const GameCode& code) {
    code.Call(builtin::path_change_point, code.Self(var::my_path), code.Self(var::path_spot),
              code.Self(var::path_next_x), code.Self(var::path_next_y), kRepairedSpeed);
}

void FaceTarget(const GameCode& code) {
    code.Self(var::direction) = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                                          code.Self(var::path_next_x), code.Self(var::path_next_y));
}

bool FreeAt(const GameCode& code, const Value& x, const Value& y) {
    return static_cast<bool>(code.Script(scr_place_free, x, y));
}

} // namespace

// scr_enemy_find_path(xstart, ystart, xgoal, ygoal): plans on my_path_grid into the caller's
// pooled path (fetched when it has none) and aims at point 0. A failed search keeps the old
// route and the pooled path.
RValue& scr_enemy_find_path(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_find_path", self, other, argc, args);
    code.Line(1);
    const Value xs = code.Argument(0), ys = code.Argument(1), xg = code.Argument(2), yg = code.Argument(3);
    if (code.Self(var::my_path) == -1) code.Self(var::my_path) = code.Script(scr_path_fetch);
    code.Line(2);
    if (code.Self(var::my_path) == -1) return code.Return(result, 0);
    code.Line(3);
    const Value found =
        code.Call(builtin::mp_grid_path, code.Self(var::my_path_grid), code.Self(var::my_path),
                  code.Call(builtin::floor, xs), code.Call(builtin::floor, ys), code.Call(builtin::floor, xg),
                  code.Call(builtin::floor, yg), Value::Bool(true));
    code.Line(4);
    if (!found) return code.Return(result, 0);
    code.Line(5);
    code.Self(var::path_spot) = 0;
    code.Self(var::path_next_x) = PointX(code);
    code.Self(var::path_next_y) = PointY(code);
    return code.Return(result, 1);
}

// scr_check_path(): 1 when the point the caller walks to was blocked for its box and has been
// snapped, nudged or re-planned; 0 when updates are held off, the point is free, or the
// re-plan failed
RValue& scr_check_path(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_check_path", self, other, argc, args);
    code.Line(1);
    if (code.Self(var::ignore_path_updates) > 0) return code.Return(result, 0);
    code.Line(2);
    if (FreeAt(code, PointX(code), PointY(code))) return code.Return(result, 0);
    code.Line(3);
    const Value sx = code.Call(builtin::round, code.Self(var::path_next_x) / kLattice) * kLattice;
    const Value sy = code.Call(builtin::round, code.Self(var::path_next_y) / kLattice) * kLattice;
    if (FreeAt(code, sx, sy)) {
        code.Self(var::path_next_x) = sx;
        code.Self(var::path_next_y) = sy;
        MoveCurrentPoint(code);
        return code.Return(result, 1);
    }
    code.Line(4);
    const Value d = code.Script(scr_wiggle, code.Self(var::direction));
    code.Self(var::direction) = d;
    code.Line(5);
    if (d != -1) {
        code.Self(var::path_next_x) += code.Call(builtin::lengthdir_x, kNudge, d);
        code.Self(var::path_next_y) += code.Call(builtin::lengthdir_y, kNudge, d);
        FaceTarget(code);
        MoveCurrentPoint(code);
        return code.Return(result, 1);
    }
    code.Line(6);
    if (!code.Script(scr_enemy_find_path, code.Self(var::x), code.Self(var::y), code.Self(var::goal_x),
                     code.Self(var::goal_y))) {
        return code.Return(result, 0);
    }
    code.Self(var::path_next_x) = PointX(code);
    code.Self(var::path_next_y) = PointY(code);
    FaceTarget(code);
    return code.Return(result, 1);
}

// scr_wiggle(base): the first direction 16 px from the caller where its box is free, trying
// 45, 22.5, 67.5 and 90 degrees off the base, each to the plus side first; -1 when none is
RValue& scr_wiggle(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_wiggle", self, other, argc, args);
    code.Line(1);
    const Value base = code.Argument(0);
    auto freeToward = [&](const Value& direction) {
        return FreeAt(code, code.Self(var::x) + code.Call(builtin::lengthdir_x, kWiggleReach, direction),
                      code.Self(var::y) + code.Call(builtin::lengthdir_y, kWiggleReach, direction));
    };
    for (double offset : kWiggleOffsets) {
        code.Line(2);
        if (freeToward(base + offset)) return code.Return(result, (base + offset) % 360);
        code.Line(3);
        Value minus = base - offset;
        if (freeToward(minus)) {
            if (minus < 0) minus += 360;
            return code.Return(result, minus);
        }
    }
    code.Line(4);
    return code.Return(result, -1);
}

} // namespace vornak::game
