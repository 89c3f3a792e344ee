#include "engine/builtins/math_builtins.h"

#include "engine/builtins/builtin_call.h"
#include "engine/builtins/math_aggregates.h"
#include "engine/builtins/math_epsilon.h"
#include "engine/builtins/math_functions.h"

namespace vornak {
namespace {

void MaxBuiltin(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    Math_MaxOfArgs(&result, argc, args);
}

void MinBuiltin(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    Math_MinOfArgs(&result, argc, args);
}

void ChooseBuiltin(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    Math_ChooseOfArgs(&result, argc, args);
}

void MeanBuiltin(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(Math_MeanOfArgs(argc, args));
}

void MedianBuiltin(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(Math_MedianOfArgs(argc, args));
}

const BuiltinEntry kMathBuiltins[] = {
    {"abs", Builtin_Call<Math_Abs>, 1},
    {"sign", Builtin_Call<Math_Sign>, 1},
    {"round", Builtin_Call<Math_Round>, 1},
    {"floor", Builtin_Call<Math_Floor>, 1},
    {"ceil", Builtin_Call<Math_Ceil>, 1},
    {"frac", Builtin_Call<Math_Frac>, 1},
    {"sqr", Builtin_Call<Math_Sqr>, 1},
    {"sqrt", Builtin_Call<Math_Sqrt>, 1},
    {"power", Builtin_Call<Math_Power>, 2},
    {"exp", Builtin_Call<Math_Exp>, 1},
    {"ln", Builtin_Call<Math_Ln>, 1},
    {"log10", Builtin_Call<Math_Log10>, 1},
    {"log2", Builtin_Call<Math_Log2>, 1},
    {"logn", Builtin_Call<Math_LogN>, 2},
    {"degtorad", Builtin_Call<DegreesToRadians>, 1},
    {"radtodeg", Builtin_Call<RadiansToDegrees>, 1},
    {"lerp", Builtin_Call<Math_Lerp>, 3},
    {"clamp", Builtin_Call<Math_Clamp>, 3},
    {"dot_product", Builtin_Call<Math_DotProduct>, 4},
    {"dot_product_3d", Builtin_Call<Math_DotProduct3D>, 6},
    {"sin", Builtin_Call<Math_Sin>, 1},
    {"cos", Builtin_Call<Math_Cos>, 1},
    {"tan", Builtin_Call<Math_Tan>, 1},
    {"arcsin", Builtin_Call<Math_ArcSin>, 1},
    {"arccos", Builtin_Call<Math_ArcCos>, 1},
    {"arctan", Builtin_Call<Math_ArcTan>, 1},
    {"arctan2", Builtin_Call<Math_ArcTan2>, 2},
    {"dsin", Builtin_Call<Math_DSin>, 1},
    {"dcos", Builtin_Call<Math_DCos>, 1},
    {"dtan", Builtin_Call<Math_DTan>, 1},
    {"darcsin", Builtin_Call<Math_DArcSin>, 1},
    {"darccos", Builtin_Call<Math_DArcCos>, 1},
    {"darctan", Builtin_Call<Math_DArcTan>, 1},
    {"darctan2", Builtin_Call<Math_DArcTan2>, 2},
    {"lengthdir_x", Builtin_Call<Math_LengthDirX>, 2},
    {"lengthdir_y", Builtin_Call<Math_LengthDirY>, 2},
    {"point_distance", Builtin_Call<Math_PointDistance>, 4},
    {"point_distance_3d", Builtin_Call<Math_PointDistance3D>, 6},
    {"point_direction", Builtin_Call<Math_PointDirection>, 4},
    // Registered with one argument, as compiled code was built against it; it reads two.
    {"angle_difference", Builtin_Call<Math_AngleDifference>, 1},
    {"dot_product_normalised", Builtin_Call<Math_DotProductNormalised>, 4},
    {"dot_product_normalized", Builtin_Call<Math_DotProductNormalised>, 4},
    {"dot_product_3d_normalised", Builtin_Call<Math_DotProduct3DNormalised>, 6},
    {"dot_product_3d_normalized", Builtin_Call<Math_DotProduct3DNormalised>, 6},
    {"max", MaxBuiltin, -1},
    {"min", MinBuiltin, -1},
    {"mean", MeanBuiltin, -1},
    {"median", MedianBuiltin, -1},
    {"choose", ChooseBuiltin, -1},
    {"math_set_epsilon", Builtin_Call<Math_SetEpsilon>, 1},
    {"math_get_epsilon", Builtin_Call<Math_GetEpsilon>, 0},
};

} // namespace

void Builtins_RegisterMath() {
    Builtins_AddAll(kMathBuiltins);
}

} // namespace vornak
