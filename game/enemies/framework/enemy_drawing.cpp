#include "game/enemies/framework/enemy_drawing.h"

#include <cstdint>

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The Draw event of every enemy that has none of its own: run by the draw handler from the draw
// queue onto the scene surface, so everything is drawn at its room place minus the camera corner.
// Besides the sprite it eases out position corrections, flashes on hits, draws shadow enemies as
// a purple rising part of their sprite, and shows the collision and path overlays while their
// developer switches are on.
namespace vornak::game {
namespace {

constexpr double kAqua = 16776960;
constexpr double kShadowAlphaLoss = 0.01;
constexpr double kMaskSnap = 4;
constexpr double kAttackArrowLength = 32;
constexpr double kAttackArrowHead = 8;
constexpr double kPathArrowLength = 64;
constexpr double kPathArrowHead = 4;
constexpr double kPlayerMarkReach = 6;
constexpr double kPathPointRadius = 2;

} // namespace

void Enemy_ApplyVisualOffset(GameCode& code) {
    const Value ox = code.Self(var::visual_offset_x), oy = code.Self(var::visual_offset_y);
    if (!(ox * ox + oy * oy > 1)) return;
    const Value factor = code.Call(
        builtin::max, 0, 1 - code.Self(var::visual_offset_normalize_speed) * code.Global(var::delta));
    code.Self(var::visual_offset_x) = ox * factor;
    code.Self(var::visual_offset_y) = oy * factor;
    code.Self(var::x) -= code.Self(var::visual_offset_x);
    code.Self(var::y) -= code.Self(var::visual_offset_y);
}

namespace {

/// A shadow enemy: the top rows of its frame that have risen, bottom-aligned where the whole
/// frame's bottom would be, purple with a one-pixel rim on the left, top and right; white
/// without the rim while it flashes.
void DrawShadowEnemy(GameCode& code) {
    const Value sprite = code.Self(var::sprite_index);
    const Value w = code.Call(builtin::sprite_get_width, sprite);
    const Value fullHeight = code.Call(builtin::sprite_get_height, sprite);
    const Value h = fullHeight * code.Self(var::shadow_enemy_scale);
    const Value oy = (fullHeight - h) - code.Call(builtin::sprite_get_yoffset, sprite);
    const Value ox = -code.Call(builtin::sprite_get_xoffset, sprite) * code.Self(var::image_xscale);
    const Value x = code.Self(var::x) + ox, y = code.Self(var::y) + oy;
    const Value frame = code.Self(var::image_index);
    const Value xscale = code.Self(var::image_xscale), yscale = code.Self(var::image_yscale);
    const Value alpha = code.Self(var::image_alpha);
    auto part = [&](const Value& px, const Value& py, double colour, const Value& partAlpha) {
        code.Call(builtin::draw_sprite_part_ext, sprite, frame, 0, 0, w, h, px, py, xscale, yscale, colour,
                  partAlpha);
    };
    if (!Enemy_Flashing(code)) {
        code.Line(10);
        const Value faded = alpha - kShadowAlphaLoss;
        Enemy_FogOn(code, kPurple);
        part(x - 1, y, kPurple, faded);
        part(x, y - 1, kPurple, faded);
        part(x + 1, y, kPurple, faded);
        Enemy_FogOff(code);
        part(x, y, kPurple, faded);
        return;
    }
    code.Line(11);
    code.Self(var::hit_timer) -= code.Global(var::delta);
    Enemy_FogOn(code, kEnemyWhite);
    part(x, y, kEnemyWhite, alpha);
    Enemy_FogOff(code);
}

/// (position div 4) * 4: whole pixels and quotient both cut toward zero, unlike the rounding
/// snap of the mask box.
Value SnapDiv(const Value& position) {
    const auto whole = static_cast<int64_t>(position.real());
    return static_cast<double>(whole / 4 * 4);
}

void DrawArrow(GameCode& code, const Value& x, const Value& y, double length, const Value& direction,
               double head) {
    code.Call(builtin::draw_arrow, x, y, x + code.Call(builtin::lengthdir_x, length, direction),
              y + code.Call(builtin::lengthdir_y, length, direction), head);
}

} // namespace

void Enemy_DrawMaskOverlay(GameCode& code, const EnemyCameraCorner& camera) {
    code.Call(builtin::draw_set_colour, kYellow);
    const Value mask = code.Self(var::mask_index);
    const Value sprite = mask != -1 ? mask : code.Self(var::sprite_index).Get();
    const Value mx = code.Call(builtin::round, code.Self(var::x) * (1 / kMaskSnap)) * kMaskSnap;
    const Value my = code.Call(builtin::round, code.Self(var::y) * (1 / kMaskSnap)) * kMaskSnap;
    const Value reach = code.Script(scr_return_mask, sprite);
    const Value xscale = code.Self(var::image_xscale);
    code.Call(builtin::draw_rectangle, mx - reach.at(0) * xscale - camera.x, my - reach.at(1) - camera.y,
              mx + reach.at(2) * xscale - camera.x, my + reach.at(3) - camera.y, Value::Bool(false));
    code.Line(13);
    code.Self(var::attack_mask, 0) -= 1;
    if (code.Self(var::attack_mask, 0) > 0) {
        const Value box = code.Self(var::attack_mask);
        code.Call(builtin::draw_set_colour, kOrange);
        code.Call(builtin::draw_rectangle, box.at(1) - camera.x, box.at(2) - camera.y, box.at(3) - camera.x,
                  box.at(4) - camera.y, Value::Bool(true));
        code.Call(builtin::draw_set_colour, kLime);
        DrawArrow(code, mx - camera.x, my - camera.y, kAttackArrowLength, box.at(5), kAttackArrowHead);
    }
    code.Call(builtin::draw_set_colour, kEnemyWhite);
}

namespace {

/// Where the enemy last knew the player to be and, for a path follower, its path, the points
/// still ahead and its heading.
void DrawPathOverlay(GameCode& code, const EnemyCameraCorner& camera) {
    code.Call(builtin::draw_set_colour, kAqua);
    const Value px = code.Self(var::last_player_pos_x) - camera.x;
    const Value py = code.Self(var::last_player_pos_y) - camera.y;
    code.Call(builtin::draw_rectangle, px - kPlayerMarkReach, py - kPlayerMarkReach, px + kPlayerMarkReach,
              py + kPlayerMarkReach, Value::Bool(true));
    const Value path = code.Self(var::my_path);
    if (code.Self(var::use_paths) && path != -1) {
        code.Line(15);
        const Value ax = SnapDiv(code.Self(var::x)) - camera.x, ay = SnapDiv(code.Self(var::y)) - camera.y;
        code.Call(builtin::draw_set_colour, kLime);
        code.Call(builtin::draw_path, path, code.Call(builtin::path_get_point_x, path, 0) - camera.x,
                  code.Call(builtin::path_get_point_y, path, 0) - camera.y, Value::Bool(false));
        code.Line(16);
        code.Call(builtin::draw_set_colour, kYellow);
        for (Value i = code.Self(var::path_spot); i < code.Call(builtin::path_get_number, path); i += 1) {
            code.Call(builtin::draw_circle, code.Call(builtin::path_get_point_x, path, i) - camera.x,
                      code.Call(builtin::path_get_point_y, path, i) - camera.y, kPathPointRadius,
                      Value::Bool(false));
        }
        code.Line(17);
        DrawArrow(code, ax, ay, kPathArrowLength, code.Self(var::direction), kPathArrowHead);
    }
    code.Call(builtin::draw_set_colour, kEnemyWhite);
}

} // namespace

void Enemy_FogOn(GameCode& code, double colour) {
    code.Call(builtin::gpu_set_fog, Value::Bool(true), colour, 0, 1);
}

void Enemy_FogOff(GameCode& code) {
    code.Call(builtin::gpu_set_fog, Value::Bool(false), kEnemyWhite, 0, 0);
}

bool Enemy_Flashing(GameCode& code) {
    return code.Self(var::hit_timer) > 0;
}

void Enemy_DrawSelfFlashing(GameCode& code) {
    if (!Enemy_Flashing(code)) {
        code.Call(builtin::draw_self);
        return;
    }
    code.Self(var::hit_timer) -= code.Global(var::delta);
    Enemy_FogOn(code, kEnemyWhite);
    code.Call(builtin::draw_self);
    Enemy_FogOff(code);
}

void obj_enemy_parent_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_parent_Draw_0", self, other);
    code.Line(1);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const EnemyCameraCorner camera{code.Global(var::camera_draw_x), code.Global(var::camera_draw_y)};
    code.Self(var::x) = x - camera.x;
    code.Self(var::y) = y - camera.y;
    code.Line(2);
    Enemy_ApplyVisualOffset(code);
    code.Line(3);
    if (!code.Self(var::shadow_enemy)) {
        Enemy_DrawSelfFlashing(code);
    } else {
        DrawShadowEnemy(code);
    }
    code.Line(5);
    code.Self(var::x) = x;
    code.Self(var::y) = y;
    code.Line(6);
    if (code.Global(var::show_mask)) Enemy_DrawMaskOverlay(code, camera);
    code.Line(7);
    if (code.Call(builtin::instance_exists, obj::obj_path_handler) &&
        code.On(obj::obj_path_handler, var::visible))
        DrawPathOverlay(code, camera);
}

} // namespace vornak::game
