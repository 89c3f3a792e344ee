#include <optional>

#include "game/boot/boot_handlers.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// How enemies notice the player: a sight test with a cone, a range, the line of sight over the
// collision grid and a timer that drains faster the closer and the more central the player is;
// hearing a noise at a point; and one enemy warning its kind around it.
namespace vornak::game {
namespace {

constexpr double kSneakFactor = 0.45;
constexpr double kShadowCard = 24;
constexpr double kShadowPerLevel = 0.2;
constexpr double kAngleWeight = 1.15;
constexpr double kCentreWeight = 0.35;
constexpr double kRangeWeight = 0.5;
constexpr double kFirstReaction = 10;
constexpr double kLastReaction = 30;

/// The sneaking player is seen from 0.45 of the range and the angle; the shadow card shrinks
/// both again, but only for a player who sneaks.
void ApplySneaking(const GameCode& code, Value* range, Value* angle) {
    if (!code.On(obj::obj_player, var::sneaking)) return;
    *range = *range * kSneakFactor;
    *angle = *angle * kSneakFactor;
    if (!code.Script(scr_blessing_get_equipped, kShadowCard)) return;
    const Value k = 1 + (code.Script(scr_blessing_get_level, kShadowCard) + 1) * kShadowPerLevel;
    *range = *range / k;
    *angle = *angle / k;
}

/// The share of the sight timer a test takes, per step of the test interval. A player straight
/// ahead or at no distance is seen at once: that rate is infinite (nullopt), also where the
/// division would be 0 / 0, so no NaN ever reaches the timer.
std::optional<Value> SightRate(const Value& range, const Value& angle, const Value& theta,
                               const Value& dist) {
    if (theta == 0 || dist == 0) return std::nullopt;
    return ((angle * kAngleWeight) / theta * kCentreWeight) * ((range / dist) * kRangeWeight);
}

} // namespace

// scr_enemy_see_player(range, angle, facing): 1 when the player is noticed now
RValue& scr_enemy_see_player(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_see_player", self, other, argc, args);
    code.Line(1);
    // An instance the enemy parent never set up has no player_exists: it sees no player.
    if (!Boot_FlagIsTrue(code.Self(var::player_exists)) ||
        !code.Call(builtin::instance_exists, obj::obj_player))
        return code.Return(result, 0);
    Value range = code.Argument(0), angle = code.Argument(1);
    const Value facing = code.Argument(2);
    code.Line(2);
    ApplySneaking(code, &range, &angle);
    code.Line(3);
    const Value px = code.On(obj::obj_player, var::x), py = code.On(obj::obj_player, var::y);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value dir = code.Call(builtin::point_direction, x, y, px, py);
    const Value dist = code.Call(builtin::distance_to_point, px, py);
    const Value theta = code.Call(builtin::abs, code.CallUncounted(builtin::angle_difference, facing, dir));
    code.Line(4);
    const bool outOfRange = range != 0 && dist > range;
    const bool outOfCone = angle != 0 && theta > angle;
    if (outOfRange || outOfCone) {
        code.Self(var::view_timer) = code.Self(var::original_view_timer);
        return code.Return(result, 0);
    }
    code.Line(5);
    const Value line = code.Script(scr_collision_line_grid, x, y, px, py);
    if (Element(line, 0) == 0) return code.Return(result, 0);
    code.Line(6);
    const std::optional<Value> rate = SightRate(range, angle, theta, dist);
    code.Line(7);
    if (rate) {
        code.Self(var::view_timer) -=
            code.Self(var::original_update_distance) * *rate * code.Global(var::delta);
    } else if (code.Self(var::view_timer) > 0) {
        code.Self(var::view_timer) = 0;
    }
    code.Line(8);
    code.Self(var::last_player_pos_x) = px;
    code.Self(var::last_player_pos_y) = py;
    code.Line(9);
    return code.Return(result, Value(code.Self(var::view_timer) <= 0 ? 1 : 0));
}

// scr_enemy_hear_player(range, x, y): 1 when the point is within the range (0: any distance)
RValue& scr_enemy_hear_player(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_enemy_hear_player", self, other, argc, args);
    code.Line(1);
    const Value range = code.Argument(0), x = code.Argument(1), y = code.Argument(2);
    const Value d = code.Call(builtin::distance_to_point, x, y);
    code.Line(2);
    if (range != 0 && d > range) return code.Return(result, 0);
    code.Line(3);
    code.Self(var::last_player_pos_x) = x;
    code.Self(var::last_player_pos_y) = y;
    code.Self(var::view_timer) = 0;
    return code.Return(result, 1);
}

// scr_enemy_alarm_sound(x, y, volume): every enemy whose hearing (attack_distance * volume)
// reaches the point records the noise; one that walks by paths and is not engaged sets out to it
RValue& scr_enemy_alarm_sound(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_enemy_alarm_sound", self, other, argc, args);
    code.Line(1);
    const Value x = code.Argument(0), y = code.Argument(1), volume = code.Argument(2);
    code.With(obj::obj_enemy_parent, [&] {
        code.Line(2);
        // Differs from the script: children that keep none of the parent's set-up (the Rodu
        // Rovu's acid pots) have no hearing reach, so they hear nothing, rather than ending the
        // game at the first noise.
        const Value reach = code.Self(var::attack_distance);
        if (reach.kind() == KIND_UNSET || reach.kind() == KIND_UNDEFINED) return;
        const Value hearing = reach * volume;
        if (!code.Script(scr_enemy_hear_player, hearing, x, y)) return;
        code.Line(3);
        if (code.Self(var::use_paths) && !code.Self(var::seen_player)) code.Script(scr_enemy_path_init, x, y);
        code.Line(4);
        code.Self(var::view_timer) = code.Self(var::original_view_timer);
        code.Line(5);
        code.Self(var::heard_player) = 1;
        code.Self(var::heard_player_x) = x;
        code.Self(var::heard_player_y) = y;
        code.Self(var::heard_noise_volume) = volume;
    });
    return result;
}

// scr_enemy_alarm(object, distance): the caller warns every instance of the object within the
// distance that has not been warned yet; each takes the caller's position as the player's
RValue& scr_enemy_alarm(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_alarm", self, other, argc, args);
    code.Line(1);
    const Value object = code.Argument(0), distance = code.Argument(1);
    code.Self(var::alarmed_others) = 1;
    const Value ax = code.Self(var::x), ay = code.Self(var::y);
    code.Line(2);
    code.With(object.int32(), [&] {
        code.Line(3);
        if (code.Self(var::alarmed_others)) return;
        if (code.Call(builtin::distance_to_point, ax, ay) > distance) return;
        code.Line(4);
        code.Self(var::seen_player) = 1;
        code.Self(var::idle_timer) = code.Call(builtin::irandom_range, kFirstReaction, kLastReaction);
        code.Self(var::alarmed_others) = 1;
        code.Self(var::last_player_pos_x) = ax;
        code.Self(var::last_player_pos_y) = ay;
    });
    return result;
}

} // namespace vornak::game
