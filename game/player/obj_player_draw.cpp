#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/player/player_acts.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's drawing, run by the draw handler into its own target when it reaches the
// player's request: every position is a room position less the target's origin.
namespace vornak::game {
namespace {

constexpr int32_t kArmSprite = spr::spr_1763;
constexpr double kOverlayColour = 4235519;

struct Point {
    Value x, y;
};

Value Global(const GameCode& code, int32_t variable) {
    return code.Global(variable);
}

Value Cell(const Value& grid, int32_t row, int32_t column) {
    return Element(grid, ElementIndex(row, column));
}

/// The body, or the melee weapon in front of or behind it as the playing animation's pose says.
void DrawBodyAndWeapon(GameCode& code, const Point& at) {
    bool behind = false;
    const bool animating = code.Self(var::current_animation) != -1;
    const Value pose = code.Self(var::weapon_animation);
    if (animating) {
        behind = static_cast<bool>(Element(pose, 7));
        code.Self(var::weapon_angle) = Element(pose, 3);
        if (Element(pose, 8) > 0) {
            Value facing = code.Self(var::current_direction);
            if (code.Call(builtin::sign, code.Self(var::image_xscale)) == -1) facing = 180 - facing;
            const Value angle = code.Script(scr_lerp_angle, Element(pose, 3), facing, Element(pose, 8));
            code.Self(var::weapon_angle) = angle;
            behind = angle > 45 && angle < 135;
        }
    }
    const bool shown = animating && Element(pose, 0);
    if (shown && behind) code.Script(scr_draw_player_weapon, at.x, at.y);
    code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index), at.x, at.y,
              code.Self(var::image_xscale), code.Self(var::image_yscale), 0, kWhite, 1);
    if (shown && !behind) code.Script(scr_draw_player_weapon, at.x, at.y);
}

/// The aim offset of the pose row in use; a weapon without a pose table holds it neutral.
Value AimOffset(GameCode& code) {
    const Value table = code.Self(var::animation_frame);
    if (!code.Call(builtin::is_array, table)) return Value(0);
    return Cell(table, code.Self(var::animation_frame_current).Get().int32(), 1);
}

/// One arm piece of the sprite 1763, flipped vertically when the player faces left.
void DrawArmPiece(GameCode& code, double frame, const Value& x, const Value& y, const Value& angle) {
    code.Call(builtin::draw_sprite_ext, kArmSprite, frame, x, y, 1, code.Self(var::image_xscale), angle,
              kWhite, 1);
}

/// Both arms as three-piece chains, the body between them, the ranged weapon in the right hand.
void DrawAiming(GameCode& code, const Point& at) {
    const Value scale = code.Self(var::image_xscale);
    const Value bob(code.Call(builtin::floor, code.Self(var::image_index)) == 1 ? 1 : 0);
    const Point right{at.x + code.Self(var::right_pos_x) * scale, at.y + code.Self(var::right_pos_y) + bob};
    const Point left{at.x + code.Self(var::left_pos_x) * scale, at.y + code.Self(var::left_pos_y) + bob};
    const Value hand = code.Self(var::current_aim) + AimOffset(code) * scale;
    const Value leftArm = code.Self(var::arm_data2);
    const Value rightArm = code.Self(var::arm_data);
    DrawArmPiece(code, 0, left.x, left.y, Cell(leftArm, 0, 2));
    DrawArmPiece(code, 1, left.x + Cell(leftArm, 0, 0), left.y + Cell(leftArm, 0, 1), Cell(leftArm, 1, 2));
    DrawArmPiece(code, 2, left.x + Cell(leftArm, 1, 0), left.y + Cell(leftArm, 1, 1), hand);
    code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index), at.x, at.y,
              scale, code.Self(var::image_yscale), 0, kWhite, 1);
    const Value ranged = code.Self(var::ranged_sprite);
    if (code.Call(builtin::sprite_exists, ranged))
        code.Call(builtin::draw_sprite_ext, ranged, 0, right.x + Cell(rightArm, 1, 0),
                  right.y + Cell(rightArm, 1, 1), 1, scale, hand, kWhite, 1);
    DrawArmPiece(code, 0, right.x, right.y, Cell(rightArm, 0, 2));
    DrawArmPiece(code, 1, right.x + Cell(rightArm, 0, 0), right.y + Cell(rightArm, 0, 1),
                 Cell(rightArm, 1, 2));
    DrawArmPiece(code, 2, right.x + Cell(rightArm, 1, 0), right.y + Cell(rightArm, 1, 1), hand);
}

/// x truncated and snapped down to a multiple of 4 (toward zero), less the target's origin.
Value SnappedToCell(const Value& position, const Value& origin) {
    const int64_t whole = static_cast<int64_t>(position.real());
    return Value(static_cast<double>(whole / 4 * 4)) - origin;
}

/// The developer overlays: the collision mask, the hurt box and the lines of recent melee tests.
void DrawOverlays(GameCode& code) {
    const Value originX = Global(code, var::camera_draw_x), originY = Global(code, var::camera_draw_y);
    code.Call(builtin::draw_sprite, code.Self(var::mask_index), 0,
              SnappedToCell(code.Self(var::x), originX) + 4, SnappedToCell(code.Self(var::y), originY) + 4);
    const Value dx = code.Self(var::x) - originX, dy = code.Self(var::y) - originY;
    code.Call(builtin::draw_set_colour, kOverlayColour);
    code.Call(builtin::draw_rectangle, dx + code.Self(var::hitbox, 0), dy + code.Self(var::hitbox, 1),
              dx + code.Self(var::hitbox, 2), dy + code.Self(var::hitbox, 3), Value::Bool(true));
    code.Call(builtin::draw_set_colour, kWhite);
    code.With(obj::obj_debugger, [&] {
        code.Call(builtin::draw_set_colour, kOverlayColour);
        code.Self(var::debug_attack_time) -= 1;
        if (code.Self(var::debug_attack_time) > 0) {
            const Value grid = code.Self(var::debug_attack_grid);
            const auto at = [&](int32_t column, const Value& line) {
                return code.Call(builtin::ds_grid_get, grid, column, line);
            };
            for (Value line(0); line < code.Self(var::debug_attack); line += 1)
                code.Call(builtin::draw_line, at(0, line) - originX, at(1, line) - originY,
                          at(2, line) - originX, at(3, line) - originY);
        }
        code.Call(builtin::draw_set_colour, kWhite);
    });
}

} // namespace

void obj_player_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_Draw_0", self, other);
    code.Line(1);
    const Point at{code.Call(builtin::round, code.Self(var::x)) - Global(code, var::camera_draw_x),
                   code.Call(builtin::round, code.Self(var::y)) - Global(code, var::camera_draw_y)};
    code.Line(2);
    if (code.Self(var::current_act) != kActAim)
        DrawBodyAndWeapon(code, at);
    else
        DrawAiming(code, at);
    code.Line(4);
    if (code.Self(var::show_mask)) DrawOverlays(code);
}

} // namespace vornak::game
