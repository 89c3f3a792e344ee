#include <cmath>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Throwing a broken thing apart: one piece per frame of the piece sprite, swept across a fan
// around the breaking hit's direction, each with its own speeds and weight.
namespace vornak::game {
namespace {

constexpr double kVariation = 0.25;
constexpr double kLiftFactor = 1.5;
constexpr double kLiftCap = 10;

/// `base` varied by up to a quarter either way.
Value Varied(const GameCode& code, const Value& base) {
    return base + code.Call(builtin::random_range, base * -kVariation, base * kVariation);
}

} // namespace

// scr_asset_break(x, y, sprite, direction, spread, force, weight, [blood = 0])
RValue& scr_asset_break(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_asset_break", self, other, argc, args);
    code.Line(1);
    const Value x = code.Argument(0), y = code.Argument(1), sprite = code.Argument(2);
    const Value direction = code.Argument(3), spread = code.Argument(4), force = code.Argument(5);
    const Value weight = code.Argument(6);
    const Value blood = code.ArgumentCount() > 7 ? code.Argument(7) : Value(0);
    code.Line(2);
    const Value count = code.Call(builtin::sprite_get_number, sprite);
    // A sprite without frames has nothing to throw, and no fan to divide.
    if (count <= 0) return result;
    code.Line(3);
    const Value step = spread / count;
    Value angle = direction - spread * 0.5;
    const double jitter = std::trunc((step * kVariation).real());
    code.Line(4);
    for (Value i = 0; i < count; i += 1) {
        const Value lift = code.Call(builtin::min, Varied(code, force) * kLiftFactor, kLiftCap);
        const int32_t piece =
            code.Call(builtin::instance_create_layer, x + code.Call(builtin::lengthdir_x, force, angle),
                      y + code.Call(builtin::lengthdir_y, force, angle), "Asset_instances",
                      obj::obj_breakable_asset_piece)
                .int32();
        code.On(piece, var::sprite_index) = sprite;
        code.On(piece, var::image_index) = i;
        code.On(piece, var::direction) = angle;
        code.On(piece, var::h_speed) = Varied(code, force);
        code.On(piece, var::weight) = Varied(code, weight);
        code.On(piece, var::zspeed) = lift;
        code.On(piece, var::zspeed_original) = lift;
        code.On(piece, var::create_blood) = blood;
        angle = angle + step + code.Call(builtin::irandom_range, -jitter, jitter);
    }
    return result;
}

// scr_debris_create(x, y, z, sprite, direction, speed, z_speed, rotation_speed,
// bounce_speed_multiplier): the new debris particle, its motion given as components
RValue& scr_debris_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_debris_create", self, other, argc, args);
    code.Line(1);
    const Value x = code.Argument(0), y = code.Argument(1), z = code.Argument(2), sprite = code.Argument(3);
    const Value direction = code.Argument(4), speed = code.Argument(5), zSpeed = code.Argument(6);
    const Value rotationSpeed = code.Argument(7), bounce = code.Argument(8);
    code.Line(2);
    const int32_t particle =
        code.Call(builtin::instance_create_layer, x, y, "Instances", obj::obj_debris_particle).int32();
    code.Line(3);
    code.On(particle, var::z) = z;
    code.On(particle, var::sprite_index) = sprite;
    code.On(particle, var::image_index) =
        code.Call(builtin::irandom, code.Call(builtin::sprite_get_number, sprite) - 1);
    code.On(particle, var::direction) = direction;
    code.On(particle, var::h_speed) = code.Call(builtin::lengthdir_x, speed, direction);
    code.On(particle, var::v_speed) = code.Call(builtin::lengthdir_y, speed, direction);
    code.On(particle, var::z_speed) = zSpeed;
    code.On(particle, var::bounce_speed_multiplier) = bounce;
    code.On(particle, var::rotation_speed) = rotationSpeed;
    code.Line(4);
    return code.Return(result, particle);
}

} // namespace vornak::game
