#include "game/facade/game_code.h"
#include "game/movement/room_grids.h"
#include "game/registry/game_functions.h"

// Sight and shots: a walk along a line in steps of one collision cell. Walls and (unless the
// caller leaves them out) props stop it; low obstacles of the blue grid never do.
namespace vornak::game {
namespace {

constexpr double kToCells = 0.25;
constexpr double kToPixels = 4;

Value LineResult(bool clear, const Value& px, const Value& py, const Value& probes) {
    Value line;
    line.set(0, clear ? 1 : 0);
    line.set(1, px * kToPixels);
    line.set(2, py * kToPixels);
    line.set(3, probes);
    return line;
}

} // namespace

// scr_collision_line_grid(x1, y1, x2, y2, [check_asset = true]): [clear, x, y, probes], the
// point where the walk stopped (one step past the last probe when clear). The start cell
// itself is never tested.
RValue& scr_collision_line_grid(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_collision_line_grid", self, other, argc, args);
    code.Line(1);
    const Value x1 = code.Argument(0), y1 = code.Argument(1), x2 = code.Argument(2), y2 = code.Argument(3);
    const bool checkAsset = argc > 4 ? static_cast<bool>(code.Argument(4)) : true;
    code.Line(2);
    const Value dir = code.Call(builtin::point_direction, x1, y1, x2, y2);
    const Value dist = code.Call(builtin::point_distance, x1, y1, x2, y2);
    code.Line(3);
    const Value sx = code.Call(builtin::lengthdir_x, 1, dir);
    const Value sy = code.Call(builtin::lengthdir_y, 1, dir);
    Value px = code.Call(builtin::round, x1 * kToCells) + sx;
    Value py = code.Call(builtin::round, y1 * kToCells) + sy;
    code.Line(4);
    const Value probes = code.Call(builtin::floor, dist * kToCells);
    const Value walls = code.Global(var::collision_grid);
    const Value props = code.Global(var::collision_grid_asset);
    code.Line(5);
    for (Value i = 0; i < probes; i += 1) {
        const bool blocked =
            code.Call(builtin::mp_grid_get_cell, walls, px, py) == kGridCellBlocked ||
            (checkAsset && code.Call(builtin::mp_grid_get_cell, props, px, py) == kGridCellBlocked);
        if (blocked) return code.Return(result, LineResult(false, px, py, i));
        px += sx;
        py += sy;
    }
    code.Line(6);
    return code.Return(result, LineResult(true, px, py, probes));
}

} // namespace vornak::game
