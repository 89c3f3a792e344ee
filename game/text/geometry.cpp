#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Rectangle overlap, turning toward a direction, the distance to an object and creating an
// instance at an offset.
namespace vornak::game {
namespace {

constexpr double kNoDistance = -1;

} // namespace

// scr_rectangle_in_rectangle(l1, t1, r1, b1, l2, t2, r2, b2): whether they overlap; shared
// edges and gaps within the comparison tolerance count
RValue& scr_rectangle_in_rectangle(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_rectangle_in_rectangle", self, other, argc, args);
    code.Line(1);
    const bool overlap = code.Argument(0) <= code.Argument(6) && code.Argument(2) >= code.Argument(4) &&
                         code.Argument(1) <= code.Argument(7) && code.Argument(3) >= code.Argument(5);
    return code.Return(result, Value::Bool(overlap));
}

// scr_lerp_angle(from, to, amount): from turned toward to by amount, the shorter way; the
// result is not wrapped
RValue& scr_lerp_angle(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_lerp_angle", self, other, argc, args);
    code.Line(1);
    const Value from = code.Argument(0);
    const Value difference = code.CallUncounted(builtin::angle_difference, from, code.Argument(1));
    code.Line(2);
    return code.Return(result, from - difference * code.Argument(2));
}

// scr_distance_to_object(x, y, target[, fallback]): the distance to the target's position, or
// the fallback (-1) when it has no active instance
RValue& scr_distance_to_object(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_distance_to_object", self, other, argc, args);
    code.Line(1);
    const Value target = code.Argument(2);
    if (!code.Call(builtin::instance_exists, target))
        return code.Return(result, code.ArgumentCount() > 3 ? code.Argument(3) : Value(kNoDistance));
    code.Line(2);
    const int32_t targetId = target.int32();
    return code.Return(result, code.Call(builtin::point_distance, code.Argument(0), code.Argument(1),
                                         code.On(targetId, var::x), code.On(targetId, var::y)));
}

// scr_instance_create_relative(dx, dy, layer, object[, mirror]): a new instance at the caller's
// position plus the offset, dx scaled by the caller's image_xscale when mirrored
RValue& scr_instance_create_relative(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_instance_create_relative", self, other, argc, args);
    code.Line(1);
    const Value dx = code.Argument(0);
    const Value dy = code.Argument(1);
    const Value layer = code.Argument(2);
    const Value object = code.Argument(3);
    const bool mirror = code.ArgumentCount() > 4 && code.Argument(4);
    const Value x = mirror ? code.Self(var::x) + code.Self(var::image_xscale) * dx : code.Self(var::x) + dx;
    code.Line(2);
    const Value y = code.Self(var::y) + dy;
    code.Line(3);
    return code.Return(result, code.Call(builtin::instance_create_layer, x, y, layer, object));
}

} // namespace vornak::game
