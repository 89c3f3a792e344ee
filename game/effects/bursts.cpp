#include <cmath>
#include <optional>
#include <utility>

#include "game/effects/script_arguments.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Bursts of falling drops, each leaving an acid or poison puddle where it lands and, from a
// hive burst, hatching an enemy there too. A puddle's life is handed over as a multiplier of the
// puddles' own starting duration, so a landing leaves exactly the wanted number of steps.
namespace vornak::game {
namespace {

/// The duration the acid and poison puddles start with.
constexpr double kPuddleDuration = 600;
/// The acid burst's direction argument that gives each drop its own.
constexpr double kRandomDirection = -1;
constexpr double kFullCircle = 360;

/// What a burst sets on each of its drops.
struct BurstDrops {
    double sprite;
    double puddle;
    Value puddleScale;
    Value puddleDuration;
    Value z;
    /// Left as the drop's own (none) when empty.
    std::optional<Value> enemy;
};

/// The optional arguments from `position` on that all bursts share: the drops' puddle scale
/// and duration, an ignored value and the drops' height.
BurstDrops DropsOf(const GameCode& code, int32_t position, double sprite, double puddle, double z,
                   std::optional<Value> enemy) {
    return {sprite,
            puddle,
            ArgumentOr(code, position, 1),
            ArgumentOr(code, position + 1, 300),
            ArgumentOr(code, position + 3, z),
            std::move(enemy)};
}

/// Where a burst's drops start, how many and how fast: ground speeds in [low, high) and upward
/// speeds in that range times `upward`.
struct Throw {
    Value x, y, count, low, high;
    double upward;
};

/// The drops that come from positions 0 to 4 of the acid and poison bursts.
Throw ThrowFromArguments(const GameCode& code) {
    return {code.Argument(0), code.Argument(1), code.Argument(2), code.Argument(3), code.Argument(4), 0.5};
}

/// One drop.
void ThrowDrop(const GameCode& code, const BurstDrops& drops, const Throw& from, const Value& direction,
               const Value& groundSpeed, const Value& upwardSpeed) {
    const int32_t drop =
        code.Script(scr_blood_drop_create, from.x, from.y, direction, groundSpeed, upwardSpeed).int32();
    code.On(drop, var::sprite_index) = drops.sprite;
    code.On(drop, var::puddle_duration_multiplier) = drops.puddleDuration / kPuddleDuration;
    code.On(drop, var::z) = drops.z;
    code.On(drop, var::puddle_scale) = drops.puddleScale;
    code.On(drop, var::puddle_object) = drops.puddle;
    if (drops.enemy) code.On(drop, var::enemy_object) = *drops.enemy;
}

/// The whole part of `from.count` drops; `direction` is that of every drop or kRandomDirection.
/// Each drop's random values are drawn in the order direction, ground speed, upward speed.
void Burst(const GameCode& code, const BurstDrops& drops, const Throw& from, const Value& direction) {
    const double count = std::trunc(from.count.real());
    for (double i = 0; i < count; ++i) {
        const Value dir = direction == kRandomDirection ? code.Call(builtin::random, kFullCircle) : direction;
        const Value ground = code.Call(builtin::random_range, from.low, from.high);
        const Value upward =
            code.Call(builtin::random_range, from.low * from.upward, from.high * from.upward);
        ThrowDrop(code, drops, from, dir, ground, upward);
    }
}

} // namespace

// scr_acid_blood_burst_create(x, y, count, speed_min, speed_max, [puddle_scale = 1],
// [puddle_duration = 300], [ignored], [z = 0], [direction = -1], [enemy_object = noone]).
RValue& scr_acid_blood_burst_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_acid_blood_burst_create", self, other, argc, args);
    code.Line(1);
    const BurstDrops drops =
        DropsOf(code, 5, spr::spr_1561, obj::obj_acid_blood_puddle, 0, ArgumentOr(code, 10, kNoone));
    const Value direction = ArgumentOr(code, 9, kRandomDirection);
    code.Line(2);
    Burst(code, drops, ThrowFromArguments(code), direction);
    return result;
}

// scr_poison_burst_create(x, y, count, speed_min, speed_max, [puddle_scale = 1],
// [puddle_duration = 300], [ignored], [z = 0]): every drop in its own direction, hatching nothing.
RValue& scr_poison_burst_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_poison_burst_create", self, other, argc, args);
    code.Line(1);
    const BurstDrops drops = DropsOf(code, 5, spr::spr_1577, obj::obj_poison_puddle, 0, std::nullopt);
    code.Line(2);
    Burst(code, drops, ThrowFromArguments(code), kRandomDirection);
    return result;
}

// scr_skull_hives_spawn(count, speed_min, speed_max, [enemy_object = small skull hive],
// [puddle_scale = 1], [puddle_duration = 300], [ignored], [z = 10]), run by the enemy whose x and
// y the drops start from: each drop rises as fast as it flies and hatches where it lands. A
// shadow of an enemy spawns nothing.
RValue& scr_skull_hives_spawn(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_skull_hives_spawn", self, other, argc, args);
    code.Line(1);
    const BurstDrops drops = DropsOf(code, 4, spr::spr_1640, obj::obj_acid_blood_puddle, 10,
                                     ArgumentOr(code, 3, obj::obj_enemy_skullhive_small));
    code.Line(2);
    if (code.Self(var::shadow_enemy)) return result;
    code.Line(3);
    const Throw from{code.Self(var::x), code.Self(var::y), code.Argument(0),
                     code.Argument(1),  code.Argument(2),  1};
    Burst(code, drops, from, kRandomDirection);
    return result;
}

} // namespace vornak::game
