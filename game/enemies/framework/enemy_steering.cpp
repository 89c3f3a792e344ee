#include <array>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Shapes an enemy's own walking: turns around other enemies and along walls before a step, moves
// an enemy that was placed into something out of it, and the idle wandering around home.
namespace vornak::game {
namespace {

constexpr double kEnemyProbe = 4; ///< times delta
constexpr double kWallProbe = 4;
constexpr double kTurnStep = 45;
constexpr double kLargestEnemyTurn = 90;
constexpr double kLargestWallTurn = 135;
constexpr double kFirstPush = 2;
constexpr double kLastPush = 64;
constexpr double kSearchLimit = 256;
constexpr double kSearchStep = 16;
constexpr double kWalkTime = 30;
constexpr double kLongIdleTime = 90;
constexpr int32_t kStanding = 0;
constexpr int32_t kWalking = 1;
constexpr double kNoPath = -1;

/// Whether the point `length` px ahead along `direction` is free.
template <typename IsFree>
bool FreeAhead(const GameCode& code, const Value& length, const Value& direction, IsFree&& isFree) {
    return isFree(code.Self(var::x) + code.Call(builtin::lengthdir_x, length, direction),
                  code.Self(var::y) + code.Call(builtin::lengthdir_y, length, direction));
}

/// The probe `length` px ahead along `direction` + turn, tried for the turns +45, -90, +90, ...
/// up to `largest`; the first free one becomes the direction. False when none is free.
template <typename IsFree>
bool TurnTowardsFree(const GameCode& code, const Value& length, double largest, IsFree&& isFree) {
    const Value direction = code.Self(var::direction);
    const auto freeAt = [&](const Value& turned) { return FreeAhead(code, length, turned, isFree); };
    double turn = kTurnStep;
    while (true) {
        if (freeAt(direction + turn)) {
            code.Self(var::direction) = direction + turn;
            return true;
        }
        if (turn > 0) {
            turn += kTurnStep;
            if (turn > largest) return false;
        }
        turn = -turn;
    }
}

/// An enemy standing in another one (or in itself: the engine's point search does not leave the
/// caller out) is pushed away from that one's position, 2, 4, ... 64 px, until the grid
/// movement takes it.
void PushOutOfEnemy(const GameCode& code) {
    const Value box = code.Call(builtin::sprite_get_bbox_mode, code.Self(var::sprite_index));
    if (box != kBboxModeManual) return;
    const Value found =
        code.Call(builtin::instance_position, code.Self(var::x), code.Self(var::y), obj::obj_enemy_parent);
    if (found == kNoone) return;
    const int32_t pusher = found.int32();
    for (double push = kFirstPush;; push += kFirstPush) {
        const Value away = code.Call(builtin::point_direction, code.On(pusher, var::x),
                                     code.On(pusher, var::y), code.Self(var::x), code.Self(var::y));
        if (code.Script(scr_moveto, push, away)) return;
        if (push >= kLastPush) return;
    }
}

struct Axis {
    double dx, dy;
};
constexpr std::array<Axis, 4> kAxes{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

} // namespace

// 1 when the enemy may step along direction (turned past other enemies, and past the player when
// it is not solid for the player); 0 when boxed in, after pushing it out of an enemy it stands in
RValue& scr_enemy_glide_enemy(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_enemy_glide_enemy", self, other, argc, args);
    code.Line(1);
    const Value length = code.Global(var::delta) * kEnemyProbe;
    const bool avoidsPlayer = !code.Self(var::collide_with_player);
    const auto isFree = [&](const Value& px, const Value& py) {
        if (code.Call(builtin::place_meeting, px, py, obj::obj_enemy_parent)) return false;
        return !(avoidsPlayer && code.Call(builtin::place_meeting, px, py, obj::obj_player));
    };
    code.Line(2);
    if (FreeAhead(code, length, code.Self(var::direction), isFree)) return code.Return(result, 1);
    code.Line(3);
    if (TurnTowardsFree(code, length, kLargestEnemyTurn, isFree)) return code.Return(result, 1);
    code.Line(4);
    PushOutOfEnemy(code);
    code.Line(5);
    return code.Return(result, 0);
}

// 1 when the enemy may step along direction, turned up to 135 degrees to slide along a wall; an
// enemy out of view never turns
RValue& scr_enemy_glide_wall(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_glide_wall", self, other, argc, args);
    code.Line(1);
    const auto isFree = [&](const Value& px, const Value& py) {
        return static_cast<bool>(code.Script(scr_place_free, px, py));
    };
    if (FreeAhead(code, kWallProbe, code.Self(var::direction), isFree)) return code.Return(result, 1);
    code.Line(2);
    if (!code.Self(var::shadow_inview)) return code.Return(result, 1);
    code.Line(3);
    return code.Return(result, Value(TurnTowardsFree(code, kWallProbe, kLargestWallTurn, isFree) ? 1 : 0));
}

// Moves an enemy standing in a wall or in another enemy to the nearest free place on one of the
// axes (left, right, up, down first on a tie), in steps of 16 px up to 256; the visual offsets
// take the jump so the drawing hides it. With no free place that near it stays where it is:
// a jump of the full search distance would only land it in whatever is there.
RValue& scr_enemy_adjust_location(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_enemy_adjust_location", self, other, argc, args);
    code.Line(1);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    if (!code.Call(builtin::place_meeting, x, y, obj::obj_enemy_parent) && code.Script(scr_place_free, x, y))
        return result;
    code.Line(2);
    Value best = kSearchLimit;
    std::array<Value, kAxes.size()> found;
    for (size_t i = 0; i < kAxes.size(); ++i) {
        found[i] = code.Script(scr_distance_to_no_collision, kAxes[i].dx, kAxes[i].dy, obj::obj_enemy_parent,
                               best, kSearchStep);
        best = code.Call(builtin::min, best, found[i]);
    }
    if (best >= kSearchLimit) return result;
    code.Line(3);
    for (size_t i = 0; i < kAxes.size(); ++i) {
        if (found[i] != best) continue;
        code.Line(4);
        const Value shiftX = best * kAxes[i].dx, shiftY = best * kAxes[i].dy;
        code.Self(var::x) += shiftX;
        code.Self(var::y) += shiftY;
        code.Self(var::visual_offset_x) += shiftX;
        code.Self(var::visual_offset_y) += shiftY;
        break;
    }
    return result;
}

// The idle wandering: walks of 30 steps in random directions around home and rests of 90, the
// way back once the enemy has strayed to go_home_distance, standing once within half of it
RValue& scr_enemy_stroll(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_stroll", self, other, argc, args);
    code.Line(1);
    if (code.Self(var::patrolling_path) != kNoPath || code.Self(var::my_path) != kNoPath) {
        code.Self(var::current_act) = kWalking;
        return result;
    }
    const Value homeX = code.Self(var::home_x), homeY = code.Self(var::home_y);
    const Value fromHome = code.Call(builtin::distance_to_point, homeX, homeY);
    const Value area = code.Self(var::go_home_distance);
    code.Line(2);
    if (!code.Self(var::going_home) && code.Self(var::wandering_allowed)) {
        if (fromHome < area) {
            code.Line(3);
            if (code.Self(var::current_act) == kWalking) {
                code.Self(var::idle_timer) = kLongIdleTime;
                code.Self(var::current_act) = code.Call(builtin::choose, kStanding, kWalking);
            } else {
                code.Self(var::idle_timer) = kWalkTime;
                code.Self(var::current_act) = kWalking;
                code.Self(var::direction) = code.Call(builtin::random, 360);
            }
            return result;
        }
        code.Line(5);
        code.Self(var::going_home) = 1;
        code.Self(var::idle_timer) = kWalkTime;
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), homeX, homeY);
        code.Self(var::current_act) = kWalking;
        return result;
    }
    code.Line(7);
    if (fromHome <= area * 0.5) {
        code.Self(var::going_home) = 0;
        code.Self(var::idle_timer) = kWalkTime;
        code.Self(var::current_act) = kStanding;
    }
    return result;
}

} // namespace vornak::game
