#include <cstdint>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/player/player_stats_reads.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A shot of the player's ranged weapon is resolved in the bullet's first step: one grid cast to
// the first wall, stops at spike gates (and, for arrows, at the first enemy), every enemy and prop
// along the line damaged once. Afterwards the bullet is only a fading tracer or a flying arrow.
namespace vornak::game {
namespace {

constexpr double kStretch = 8;
constexpr double kDefaultRange = 360;
constexpr double kStartFade = 0.5;
constexpr double kBulletFade = 0.1;
constexpr double kArrowFade = 0.025;
constexpr double kTracerShrink = 0.55;
constexpr double kGateLength = 5;
constexpr double kArrowNoise = 1.5;
constexpr double kGunslingerCard = 10;
constexpr double kGunslingerPerLevel = 0.2;

bool LineTouches(const GameCode& code, const Value& x1, const Value& y1, const Value& x2, const Value& y2,
                 int32_t object) {
    return code.Call(builtin::collision_line, x1, y1, x2, y2, object, 0, 1) != kNoone;
}

/// Ends the shot at the start of the first 8-pixel stretch past the muzzle that touches `object`,
/// never beyond the length already resolved.
void StretchScan(const GameCode& code, int32_t object) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value xplus = code.Self(var::xplus), yplus = code.Self(var::yplus);
    for (int32_t i = 1; Value(i) < code.Self(var::bullet_length) / kStretch; ++i) {
        if (!LineTouches(code, x + xplus * i, y + yplus * i, x + xplus * (i + 1), y + yplus * (i + 1),
                         object))
            continue;
        code.Self(var::bullet_end_x) = x + xplus * i;
        code.Self(var::bullet_end_y) = y + yplus * i;
        code.Self(var::bullet_length) = Value(kStretch) * i;
    }
}

/// Where a wall cast stops the shot, with spike gates and (for arrows) enemies in the way; the
/// cast's result.
Value CastToEnd(const GameCode& code, const Value& playerX, const Value& playerY) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value direction = code.Self(var::bullet_direction), length = code.Self(var::bullet_length);
    const Value cast =
        code.Script(scr_collision_line_grid, x, y, x + code.Call(builtin::lengthdir_x, length, direction),
                    y + code.Call(builtin::lengthdir_y, length, direction), 0);
    code.Self(var::loop_amount) = cast.at(3) * 0.5;
    code.Self(var::xplus) = code.Call(builtin::lengthdir_x, kStretch, direction);
    code.Self(var::yplus) = code.Call(builtin::lengthdir_y, kStretch, direction);
    code.Self(var::bullet_length) = code.Self(var::loop_amount) * kStretch;
    code.Self(var::bullet_end_x) = cast.at(1);
    code.Self(var::bullet_end_y) = cast.at(2);
    if (LineTouches(code, x, y, playerX, playerY, obj::obj_shortcut_spikes)) {
        code.Self(var::bullet_end_x) = x;
        code.Self(var::bullet_end_y) = y;
        code.Self(var::bullet_length) = kGateLength;
    } else if (LineTouches(code, x, y, code.Self(var::bullet_end_x), code.Self(var::bullet_end_y),
                           obj::obj_shortcut_spikes)) {
        StretchScan(code, obj::obj_shortcut_spikes);
    }
    if (code.Self(var::arrow)) StretchScan(code, obj::obj_enemy_hit_parent);
    return cast;
}

/// The impact at a wall; an arrow's also makes a noise on the path grid a little before it.
void WallImpact(const GameCode& code) {
    const Value endX = code.Self(var::bullet_end_x), endY = code.Self(var::bullet_end_y);
    code.Script(scr_effect_create, endX, endY, spr::spr_1647, 0, 10, code.Call(builtin::random_range, 0.5, 1),
                1, 0.8, 0.8, code.Call(builtin::irandom, 360));
    if (!code.Self(var::arrow)) return;
    const Value cell = code.Global(var::path_grid_size);
    const Value nx = code.Call(builtin::round, (endX - code.Self(var::xplus) * 4) / cell) * cell;
    const Value ny = code.Call(builtin::round, (endY - code.Self(var::yplus) * 4) / cell) * cell;
    code.Script(scr_enemy_alarm_sound, nx, ny, kArrowNoise);
}

/// Every enemy and prop along the resolved shot takes the bullet's damage.
void DamageAlongTheShot(const GameCode& code) {
    const Value hits = code.On(obj::obj_player, var::hit_list),
                propHits = code.On(obj::obj_player, var::hit_asset_list);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value endX = code.Self(var::bullet_end_x), endY = code.Self(var::bullet_end_y);
    code.Call(builtin::ds_list_clear, hits);
    code.Call(builtin::ds_list_clear, propHits);
    code.Call(builtin::collision_line_list, x, y, endX, endY, obj::obj_enemy_hit_parent, 0, 1, hits, 0);
    code.Call(builtin::collision_line_list, x, y, endX, endY, obj::obj_breakable_asset, 0, 1, propHits, 0);
    Value multiplier(1);
    if (PlayerStats_CardEquipped(code, kGunslingerCard))
        multiplier += (PlayerStats_CardLevel(code, kGunslingerCard) + 1) * kGunslingerPerLevel;
    const Value damage = code.Self(var::ranged_damage), direction = code.Self(var::bullet_direction);
    code.Script(scr_player_damage_enemy, damage, multiplier, hits, direction, 1, 1);
    code.Script(scr_player_damage_enemy, damage, multiplier, propHits, direction, 1, 1);
}

/// The first step's work. A shot with no player to fire it, or whose muzzle the player sees
/// behind a wall, has length 0 and hurts nothing.
void Resolve(const GameCode& code) {
    code.Self(var::bullet_shot) = Value::Bool(true);
    const bool fired = static_cast<bool>(code.Call(builtin::instance_exists, obj::obj_player));
    const Value playerX = fired ? code.On(obj::obj_player, var::x).Get() : Value(0);
    const Value playerY = fired ? code.On(obj::obj_player, var::y).Get() : Value(0);
    if (!fired ||
        code.Script(scr_collision_line_grid, playerX, playerY, code.Self(var::x), code.Self(var::y), 0)
                .at(0) == 0) {
        code.Self(var::bullet_length) = 0;
        code.Self(var::bullet_end_x) = code.Self(var::x);
        code.Self(var::bullet_end_y) = code.Self(var::y);
        return;
    }
    const Value cast = CastToEnd(code, playerX, playerY);
    if (cast.at(0) == 0) WallImpact(code);
    DamageAlongTheShot(code);
    code.Self(var::x) = code.Self(var::bullet_end_x);
    code.Self(var::y) = code.Self(var::bullet_end_y);
}

} // namespace

void obj_bullet_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bullet_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The defaults the shooter overwrites; the enemies' full-image boxes for the line tests to come.
void obj_bullet_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bullet_Create_0", self, other);
    code.Line(1);
    code.Self(var::bullet_length) = kDefaultRange;
    code.Self(var::bullet_direction) = 0;
    code.Self(var::bullet_fadeout) = kStartFade;
    code.Self(var::bullet_shot) = Value::Bool(false);
    code.Self(var::bullet_end_x) = code.Self(var::x);
    code.Self(var::bullet_end_y) = code.Self(var::y);
    code.Self(var::arrow) = Value::Bool(false);
    code.Self(var::bullet_fadeout_length) = 1;
    code.Self(var::loop_amount) = 0;
    code.Self(var::xplus) = 0;
    code.Self(var::yplus) = 0;
    code.Line(2);
    code.Script(scr_enemy_mask_fullimage);
}

void obj_bullet_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bullet_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    if (!code.Self(var::bullet_shot)) {
        Resolve(code);
    } else {
        code.Self(var::bullet_fadeout_length) -=
            code.Self(var::bullet_fadeout_length) * kTracerShrink * delta;
    }
    code.Line(2);
    code.Script(scr_draw, code.Self(var::ystart), Value::Bool(true));
    code.Line(3);
    if (code.Self(var::bullet_fadeout) > 0) {
        const double fade = code.Self(var::arrow) ? kArrowFade : kBulletFade;
        code.Self(var::bullet_fadeout) -= delta * fade;
    } else {
        code.Call(builtin::instance_destroy);
    }
}

} // namespace vornak::game
