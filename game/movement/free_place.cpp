#include "game/movement/free_place.h"

#include "game/facade/game_code.h"
#include "game/movement/room_grids.h"
#include "game/registry/game_functions.h"

// The question every mover asks: may my collision box stand at (x, y)? Solid instances are the
// engine's answer; walls, low obstacles and props come from the 4-pixel collision grids.
namespace vornak::game {
namespace {

/// Where an instance moved to `p` stands: it holds its x and y in single precision.
Value HeldPosition(const Value& p) {
    return p.kind() == KIND_NUMBER ? Value(static_cast<double>(static_cast<float>(p.real()))) : p;
}

} // namespace

// scr_return_mask(sprite): how far the sprite's bounding box reaches from its origin, as
// [left, up, right, down]; scale, mirroring and angle play no part
RValue& scr_return_mask(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_return_mask", self, other, argc, args);
    code.Line(1);
    const Value sprite = code.Argument(0);
    const Value xo = code.Call(builtin::sprite_get_xoffset, sprite);
    const Value yo = code.Call(builtin::sprite_get_yoffset, sprite);
    code.Line(2);
    Value box;
    box.set(0, xo - code.Call(builtin::sprite_get_bbox_left, sprite));
    box.set(1, yo - code.Call(builtin::sprite_get_bbox_top, sprite));
    box.set(2, code.Call(builtin::sprite_get_bbox_right, sprite) - xo);
    box.set(3, code.Call(builtin::sprite_get_bbox_bottom, sprite) - yo);
    code.Line(3);
    return code.Return(result, box);
}

bool FreePlace_CellsFree(GameCode& code, const Value& mask, const Value& x, const Value& y, bool checkBlue,
                         bool checkAsset) {
    const Value heldX = HeldPosition(x), heldY = HeldPosition(y);
    const Value box = code.Script(scr_return_mask, mask);
    const Value x1 = Div(code.Call(builtin::round, heldX - box.at(0)), kCollisionCellSize);
    const Value y1 = Div(code.Call(builtin::round, heldY - box.at(1)), kCollisionCellSize);
    const Value x2 = Div(code.Call(builtin::round, heldX + box.at(2)), kCollisionCellSize);
    const Value y2 = Div(code.Call(builtin::round, heldY + box.at(3)), kCollisionCellSize);
    // One box query a grid: the cells run one column and one row past the box's last cell.
    const Value walls = code.Global(var::collision_grid);
    const Value low = code.Global(var::collision_grid_blue);
    const Value props = code.Global(var::collision_grid_asset);
    const int32_t firstColumn = x1.int32(), firstRow = y1.int32();
    const int32_t lastColumn = x2.int32() + 1, lastRow = y2.int32() + 1;
    auto blocked = [&](const Value& grid) {
        return static_cast<bool>(
            code.Call(builtin::mp_grid_rectangle_blocked, grid, firstColumn, firstRow, lastColumn, lastRow));
    };
    return !(blocked(walls) || (checkBlue && blocked(low)) || (checkAsset && blocked(props)));
}

// scr_place_free(x, y, [check_blue = 1], [check_asset = 1]): 1 when the caller's box at (x, y)
// meets no solid instance and no blocked cell of the grids asked for, else 0. The cells run
// one column and one row past the box's last cell.
RValue& scr_place_free(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_place_free", self, other, argc, args);
    code.Line(1);
    // Differs from the script: the box is tested where the instance would stand, at (x, y) in
    // single precision. The script rounds the edges of the position as it is given, halves to
    // the even pixel: a place a hair below a half pixel can test free while the instance moved
    // there holds the half pixel, whose edge rounds up into the column beside a wall. The
    // instance then stands where every test fails, and only a move away from the wall frees it.
    const Value x = HeldPosition(code.Argument(0)), y = HeldPosition(code.Argument(1));
    const bool checkBlue = argc > 2 ? static_cast<bool>(code.Argument(2)) : true;
    const bool checkAsset = argc > 3 ? static_cast<bool>(code.Argument(3)) : true;
    code.Line(2);
    if (!code.Call(builtin::place_free, x, y)) return code.Return(result, 0);
    code.Line(3);
    Value mask = code.Self(var::mask_index);
    if (mask == -1) mask = code.Self(var::sprite_index);
    code.Line(4);
    if (!FreePlace_CellsFree(code, mask, x, y, checkBlue, checkAsset)) return code.Return(result, 0);
    code.Line(7);
    return code.Return(result, 1);
}

} // namespace vornak::game
