#include <cmath>

#include "game/effects/script_arguments.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The scripts through which the whole game makes blood and puddles: each creates its instances
// on "Instances" after their create events and sets what the caller asked for; none keeps state
// or caps the number of instances.
namespace vornak::game {
namespace {

/// The pool spawners' defaults for the optional scale factor, duration and damage.
constexpr double kPoolScale = 1;
constexpr double kPoolDuration = 300;
constexpr double kPoolDamage = 5;

/// A count a spray can run on: a number of any kind, and finite.
bool IsCount(const GameCode& code, const Value& count) {
    const bool number = code.Call(builtin::is_real, count) || code.Call(builtin::is_int32, count) ||
                        code.Call(builtin::is_int64, count);
    return number && !code.Call(builtin::is_nan, count) && !code.Call(builtin::is_infinity, count);
}

/// scr_*_pool_create(x, y, [scale], [duration], [damage]) for the puddle object `puddle`.
RValue& CreatePool(const char* frame, int32_t puddle, CInstance* self, CInstance* other, RValue& result,
                   int32_t argc, RValue** args) {
    GameCode code(frame, self, other, argc, args);
    code.Line(1);
    const Value scale = ArgumentOr(code, 2, kPoolScale);
    const Value duration = ArgumentOr(code, 3, kPoolDuration);
    const Value damage = ArgumentOr(code, 4, kPoolDamage);
    code.Line(2);
    const int32_t made =
        code.Call(builtin::instance_create_layer, code.Argument(0), code.Argument(1), "Instances", puddle)
            .int32();
    code.Line(3);
    code.On(made, var::damage) = damage;
    code.Line(4);
    code.On(made, var::scale) = code.On(made, var::scale) * scale;
    code.On(made, var::full_scale) = code.On(made, var::full_scale) * scale;
    code.Line(5);
    code.On(made, var::duration) = duration;
    return code.Return(result, made);
}

} // namespace

// scr_blood_create(x, y, count, direction, speed, spread, offset): a spray of `count` particles,
// each `speed` fast within `spread` whole degrees of `direction`, starting `offset` times its
// velocity away from the point.
RValue& scr_blood_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_blood_create", self, other, argc, args);
    code.Line(1);
    const Value x = code.Argument(0), y = code.Argument(1), count = code.Argument(2);
    const Value direction = code.Argument(3), speed = code.Argument(4), offset = code.Argument(6);
    const double spread = std::trunc(code.Argument(5).real());
    // Differs from the script: a count read from a bad value is refused; it would spray for ever.
    if (!IsCount(code, count)) {
        code.Script(scr_debug_message,
                    "[Warning] scr_blood_create: count " + code.Call(builtin::string, count));
        return result;
    }
    for (double i = 0; i < count.real(); ++i) {
        code.Line(2);
        const Value d = direction + code.Call(builtin::irandom_range, -spread, spread);
        const Value hs = code.Call(builtin::lengthdir_x, speed, d);
        const Value vs = code.Call(builtin::lengthdir_y, speed, d);
        code.Line(3);
        const int32_t particle = code.Call(builtin::instance_create_layer, x + hs * offset, y + vs * offset,
                                           "Instances", obj::obj_blood_particle)
                                     .int32();
        code.Line(4);
        code.On(particle, var::h_speed) = hs;
        code.On(particle, var::v_speed) = vs;
    }
    return result;
}

// scr_blood_drop_create(x, y, direction, speed, z_speed): one falling drop thrown along the
// ground at `speed` and upwards at `z_speed`; the drop.
RValue& scr_blood_drop_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_blood_drop_create", self, other, argc, args);
    code.Line(1);
    const int32_t drop = code.Call(builtin::instance_create_layer, code.Argument(0), code.Argument(1),
                                   "Instances", obj::obj_blood_drop_particle)
                             .int32();
    code.Line(2);
    const Value speed = code.Argument(3), direction = code.Argument(2);
    code.On(drop, var::h_speed) = code.Call(builtin::lengthdir_x, speed, direction);
    code.On(drop, var::v_speed) = code.Call(builtin::lengthdir_y, speed, direction);
    code.On(drop, var::z_speed) = code.Argument(4);
    code.Line(3);
    return code.Return(result, drop);
}

RValue& scr_acid_blood_pool_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    return CreatePool("wzl_Script_scr_acid_blood_pool_create", obj::obj_acid_blood_puddle, self, other,
                      result, argc, args);
}

RValue& scr_poison_pool_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    return CreatePool("wzl_Script_scr_poison_pool_create", obj::obj_poison_puddle, self, other, result, argc,
                      args);
}

} // namespace vornak::game
