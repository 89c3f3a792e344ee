#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Placing a limb of two bones (the player's arm) so that it reaches toward a target: the angle
// at the elbow from the law of cosines and a short arcsine series, then both bones leaning away
// from the target direction by the same angle.
namespace vornak::game {
namespace {

// The series' constants as the arm has always used them: changing them (or taking a true
// arccosine) moves the arm's pose.
constexpr double kHalfPiTimes10000 = 15707.963267949;
constexpr double kPi = 3.14159265358979;
constexpr double kScale = 10000;
/// The angle for sides that leave the cosine undefined: the series at x = 0.
constexpr double kRightAngle = 90;

} // namespace

// scr_triangle_angle(a, b, c): the angle in degrees between the sides a and b of a triangle
// whose third side is c
RValue& scr_triangle_angle(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_triangle_angle", self, other, argc, args);
    code.Line(1);
    const Value a = code.Call(builtin::abs, code.Argument(0));
    const Value b = code.Argument(1);
    const Value c = code.Argument(2);
    code.Line(2);
    // Differs from the script: a side of length 0 would divide by zero; the limb then stands at a
    // right angle.
    if ((a * b).real() == 0) return code.Return(result, kRightAngle);
    const Value x = (code.Call(builtin::power, c, 2) - code.Call(builtin::power, a, 2) -
                     code.Call(builtin::power, b, 2)) /
                    (-2 * a * b);
    code.Line(3);
    const Value t3 = code.Call(builtin::power, x, 3) / 3 * kScale;
    const Value t7 = 0.1875 * code.Call(builtin::power, x, 7) / 7 * kScale;
    const Value t5 = 0.375 * code.Call(builtin::power, x, 5) / 5 * kScale;
    const Value r = kHalfPiTimes10000 - (x * kScale + 0.5 * t3 + (t5 + t7));
    code.Line(4);
    return code.Return(result, r / kScale * 180 / kPi);
}

// scr_triangle_points(l1, l2, reach, direction, side): [[elbow x, elbow y, first bone
// direction], [end x, end y, second bone direction]], offsets from the root joint; side (1 or
// -1) chooses where the elbow bends
RValue& scr_triangle_points(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_triangle_points", self, other, argc, args);
    code.Line(1);
    const Value l1 = code.Argument(0);
    const Value l2 = code.Argument(1);
    const Value direction = code.Argument(3);
    const Value side = code.Argument(4);
    const Value elbowAngle = code.Script(scr_triangle_angle, l1, l2, code.Argument(2) * side);
    code.Line(2);
    const Value half = (180 - elbowAngle) * 0.5;
    code.Line(3);
    const Value d1 = (direction * side - half) * side;
    code.Line(4);
    const Value elbowX = code.Call(builtin::lengthdir_x, l1, d1);
    const Value elbowY = code.Call(builtin::lengthdir_y, l1, d1);
    Value points;
    points.set(0, elbowX);
    points.set(1, elbowY);
    points.set(2, d1);
    code.Line(5);
    const Value d2 = (half + direction * side) * side;
    code.Line(6);
    points.set(ElementIndex(1, 0), elbowX + code.Call(builtin::lengthdir_x, l2, d2));
    points.set(ElementIndex(1, 1), elbowY + code.Call(builtin::lengthdir_y, l2, d2));
    points.set(ElementIndex(1, 2), d2);
    return code.Return(result, points);
}

} // namespace vornak::game
