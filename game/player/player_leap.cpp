#include <array>
#include <cstdint>
#include <initializer_list>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Movement inside the player's states and attacks: the frames on which a foot lands, the homing
// lunge of an attack, and the wall glide's report.
namespace vornak::game {
namespace {

/// The sprites whose frames `first` and `second` (-1 for none) put a foot on the ground.
struct FootstepFrames {
    std::initializer_list<int32_t> sprites;
    double first, second;
};
const std::array<FootstepFrames, 5> kFootsteps{{
    {{spr::spr_1105, spr::spr_1104, spr::spr_1120, spr::spr_1123, spr::spr_1112, spr::spr_1110}, 1, 5},
    {{spr::spr_1108, spr::spr_1109, spr::spr_1118, spr::spr_1119}, 1, 6},
    {{spr::spr_1106, spr::spr_1107}, 4, -1},
    {{spr::spr_1116, spr::spr_1117}, 3, 7},
    {{spr::spr_1767}, 1, 5},
}};

constexpr double kFanRayStart = 16;
constexpr double kChestHeight = 16;
constexpr double kDefaultTurn = 0.65;
constexpr double kBlindSpeed = 4;
constexpr double kTooCloseShare = 0.15;

/// The first enemy met by the fan's rays, from the clockwise edge on; noone without one.
Value FirstEnemyInTheFan(const GameCode& code, const Value& reach, const Value& cone, const Value& rays) {
    const Value step = cone / rays;
    const Value x = code.Self(var::x), y = code.Self(var::y), facing = code.Self(var::current_direction);
    for (int32_t i = 0; Value(i) < rays; ++i) {
        const Value d = facing - cone / 2 + step * i;
        const Value target = code.Call(
            builtin::collision_line, x + code.Call(builtin::lengthdir_x, kFanRayStart, d),
            y - kChestHeight + code.Call(builtin::lengthdir_y, kFanRayStart, d),
            x + code.Call(builtin::lengthdir_x, reach, d),
            y - kChestHeight + code.Call(builtin::lengthdir_y, reach, d), obj::obj_enemy_parent, 0, 1);
        if (target != kNoone) return target;
    }
    return Value(kNoone);
}

} // namespace

// scr_player_step_frame(frame): 1 on a frame where a foot of the current sprite lands.
RValue& scr_player_step_frame(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_player_step_frame", self, other, argc, args);
    code.Line(1);
    const Value sprite = code.Self(var::sprite_index), frame = code.Argument(0);
    for (const FootstepFrames& row : kFootsteps) {
        for (const int32_t candidate : row.sprites) {
            if (sprite != candidate) continue;
            return code.Return(result, frame == Value(row.first) || frame == Value(row.second) ? 1 : 0);
        }
    }
    return code.Return(result, 0);
}

// scr_player_leap(reach, speed, cone, rays, [turn = 0.65]), a frame callback of the attack
// animations: lunges at the first enemy in the fan, or straight ahead without one. A ray count of
// 0 casts no ray.
RValue& scr_player_leap(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_player_leap", self, other, argc, args);
    code.Line(1);
    const Value reach = code.Argument(0), factor = code.Argument(1), cone = code.Argument(2),
                rays = code.Argument(3);
    const Value turn = argc > 4 ? code.Argument(4) : Value(kDefaultTurn);
    code.Line(2);
    const Value target = rays > 0 ? FirstEnemyInTheFan(code, reach, cone, rays) : Value(kNoone);
    code.Line(3);
    Value speed(0);
    if (target == kNoone) {
        speed = factor * kBlindSpeed;
    } else {
        const Value tx = code.On(target.int32(), var::x), ty = code.On(target.int32(), var::y);
        const Value d = code.Call(builtin::distance_to_point, tx, ty);
        if (d >= reach * kTooCloseShare) speed = code.Call(builtin::sqrt, d) * factor;
        const Value bearing =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), tx, ty);
        code.Self(var::current_direction) +=
            code.CallUncounted(builtin::angle_difference, bearing, code.Self(var::current_direction)) * turn;
    }
    code.Line(4);
    if (speed != 0) {
        code.Self(var::acceleration) = 1;
        code.Self(var::move_speed) = speed;
    }
    return code.Return(result, 0);
}

// scr_player_glide_wall(unused, direction): reports the new direction and hands it back.
RValue& scr_player_glide_wall(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_player_glide_wall", self, other, argc, args);
    code.Line(1);
    const Value direction = code.Argument(1);
    code.Line(2);
    code.Call(builtin::show_debug_message, "New direction = " + code.Call(builtin::string, direction));
    return code.Return(result, direction);
}

} // namespace vornak::game
