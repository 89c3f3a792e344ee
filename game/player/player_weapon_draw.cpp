#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The held weapon at the player's weapon pose, and the ground material under a point.
namespace vornak::game {
namespace {

enum WeaponPose { kPoseX = 1, kPoseY = 2, kPoseFrame = 4, kPoseXScale = 5, kPoseYScale = 6 };

constexpr double kCellShare = 0.25;
constexpr double kNoMaterial = 0;

} // namespace

// scr_draw_player_weapon(x, y): the weapon at the pose's offset from (x, y), mirrored about the
// vertical axis for a left-facing player; nothing without a weapon sprite.
RValue& scr_draw_player_weapon(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_draw_player_weapon", self, other, argc, args);
    code.Line(1);
    const Value sprite = code.Self(var::weapon_sprite);
    if (!code.Call(builtin::sprite_exists, sprite)) return code.Return(result, 0);
    code.Line(2);
    const Value pose = code.Self(var::weapon_animation);
    const Value xscale = code.Self(var::image_xscale);
    const Value facing = code.Call(builtin::sign, xscale);
    const Value x = code.Argument(0) + xscale * Element(pose, kPoseX);
    const Value y = code.Argument(1) + Element(pose, kPoseY);
    code.Line(3);
    Value angle = code.Self(var::weapon_angle);
    if (facing == -1) angle = 180 - angle;
    code.Line(4);
    code.Call(builtin::draw_sprite_ext, sprite, Element(pose, kPoseFrame), x, y, Element(pose, kPoseXScale),
              Element(pose, kPoseYScale) * facing, angle, code.Self(var::weapon_color), 1);
    return code.Return(result, 0);
}

// scr_material_get(x, y): the material code of the 4-pixel cell under the point (truncated toward
// zero). Differs from the script: a point off the grid has no material (0); the footstep sound
// names built from the code would otherwise carry an undefined.
RValue& scr_material_get(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_material_get", self, other, argc, args);
    code.Line(1);
    const Value column = code.Call(builtin::int64_, code.Argument(0) * kCellShare);
    const Value row = code.Call(builtin::int64_, code.Argument(1) * kCellShare);
    code.Line(2);
    const Value grid = code.Global(var::material_grid);
    if (column < 0 || row < 0 || column >= code.Call(builtin::ds_grid_width, grid) ||
        row >= code.Call(builtin::ds_grid_height, grid))
        return code.Return(result, kNoMaterial);
    return code.Return(result, code.Call(builtin::ds_grid_get, grid, column, row));
}

} // namespace vornak::game
