/*
 * Binds the numeric functions to their script names through one constant table. Small templates,
 * one per argument count and number type, read the script arguments, call the plain function given
 * as template parameter and store its number as a real. The aggregates skip that step and receive
 * the whole argument array, because their count varies and max, min and choose may return a value
 * that is not a number. Builtins_RegisterMath hands the finished table to the registry.
 */
#include "engine/builtins/math_builtins.h"

#include "engine/builtins/math_aggregates.h"
#include "engine/builtins/math_epsilon.h"
#include "engine/builtins/math_functions.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/number_direct_form.h"

namespace vornak {
namespace {

// The numeric built-ins of N arguments read them in order (the first bad one is reported) as
// reals or as floats, as the function takes them, and return its number as a real.
template <double (*F)(double)> VORNAK_BUILTIN(RealOf1) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(F(args.Real(0)));
}

template <double (*F)(double, double)> VORNAK_BUILTIN(RealOf2) {
    const BuiltinArgs args(argc, argv);
    // Declarators are initialised from left to right, which fixes the order in which bad arguments
    // are reported. Reading them inside the call to F would leave that order to the compiler.
    const double a = args.Real(0), b = args.Real(1);
    result = RValue_MakeReal(F(a, b));
}

template <double (*F)(double, double, double)> VORNAK_BUILTIN(RealOf3) {
    const BuiltinArgs args(argc, argv);
    const double a = args.Real(0), b = args.Real(1), c = args.Real(2);
    result = RValue_MakeReal(F(a, b, c));
}

template <double (*F)(double, double, double, double)> VORNAK_BUILTIN(RealOf4) {
    const BuiltinArgs args(argc, argv);
    const double a = args.Real(0), b = args.Real(1), c = args.Real(2), d = args.Real(3);
    result = RValue_MakeReal(F(a, b, c, d));
}

template <double (*F)(double, double, double, double, double, double)> VORNAK_BUILTIN(RealOf6) {
    const BuiltinArgs args(argc, argv);
    const double a = args.Real(0), b = args.Real(1), c = args.Real(2);
    const double d = args.Real(3), e = args.Real(4), f = args.Real(5);
    result = RValue_MakeReal(F(a, b, c, d, e, f));
}

template <float (*F)(float)> VORNAK_BUILTIN(FloatOf1) {
    const BuiltinArgs args(argc, argv);
    // The argument is narrowed to a float before F sees it, and the float result widens to the
    // stored double without change. Script numbers therefore keep only float precision through
    // these built-ins.
    result = RValue_MakeReal(F(args.Float(0)));
}

template <float (*F)(float, float)> VORNAK_BUILTIN(FloatOf2) {
    const BuiltinArgs args(argc, argv);
    const float a = args.Float(0), b = args.Float(1);
    result = RValue_MakeReal(F(a, b));
}

template <float (*F)(float, float, float, float)> VORNAK_BUILTIN(FloatOf4) {
    const BuiltinArgs args(argc, argv);
    const float a = args.Float(0), b = args.Float(1), c = args.Float(2), d = args.Float(3);
    result = RValue_MakeReal(F(a, b, c, d));
}
/// The direct form of a FloatOf4 built-in: four numbers, read as floats as the built-in reads them
/// (it reports the other kinds).
template <float (*F)(float, float, float, float)>
bool FloatOf4Direct(int32_t argc, const RValue* argv, RValue* result) {
    // The count is tested first, so argv is not read as four values when it holds fewer. Returning
    // false happens before result is touched, which leaves the call free to take the ordinary
    // form.
    if (argc != 4 || !AllNumbers<4>(argv)) return false;
    *result = RValue_MakeReal(F(static_cast<float>(argv[0].real), static_cast<float>(argv[1].real),
                                static_cast<float>(argv[2].real), static_cast<float>(argv[3].real)));
    return true;
}

/// The row of a FloatOf4 built-in that runs no code, with its direct form and its plain function.
template <float (*F)(float, float, float, float)> constexpr BuiltinEntry FloatOf4Read(const char* name) {
    // All three forms are built from the same F, so they agree on plain numbers. Changing the
    // function for one form alone would make a result depend on how the built-in is called.
    return {name, FloatOf4<F>, 4, kRunsNoCode, FloatOf4Direct<F>, F};
}

template <float (*F)(float, float, float, float, float, float)> VORNAK_BUILTIN(FloatOf6) {
    const BuiltinArgs args(argc, argv);
    const float a = args.Float(0), b = args.Float(1), c = args.Float(2);
    const float d = args.Float(3), e = args.Float(4), f = args.Float(5);
    result = RValue_MakeReal(F(a, b, c, d, e, f));
}

// The aggregates take every argument, whatever the count.
VORNAK_BUILTIN(MaxBuiltin) {
    // The arguments are compared by their real values, but the winner is copied as it is, so the
    // result keeps that argument's kind. With no arguments the result is 0.
    Math_MaxOfArgs(&result, argc, argv);
}

VORNAK_BUILTIN(MinBuiltin) {
    Math_MinOfArgs(&result, argc, argv);
}

VORNAK_BUILTIN(ChooseBuiltin) {
    // One random draw picks the position, and the argument there is copied whatever its kind.
    Math_ChooseOfArgs(&result, argc, argv);
}

VORNAK_BUILTIN(MeanBuiltin) {
    result = RValue_MakeReal(Math_MeanOfArgs(argc, argv));
}

VORNAK_BUILTIN(MedianBuiltin) {
    // An even count has no single middle, and the upper one is taken rather than an average: for
    // 4, 1, 3, 2 the sorted values are 1, 2, 3, 4 and index 4 / 2 gives 3.
    result = RValue_MakeReal(Math_MedianOfArgs(argc, argv));
}

VORNAK_BUILTIN(SetEpsilon) {
    const BuiltinArgs args(argc, argv);
    // Math_SetEpsilon drops a value outside its range without an error, and result is not written
    // here.
    Math_SetEpsilon(args.Real(0));
}

VORNAK_BUILTIN(GetEpsilon) {
    result = RValue_MakeReal(Math_GetEpsilon());
}

// The template chosen in a row decides the precision: dot_product works in doubles, while its
// normalised forms work in floats. The third field is the argument count, with -1 for the
// aggregates, which accept any number. Both spellings of the normalised names share one function,
// so a change to it reaches both.
constexpr BuiltinEntry kMathBuiltins[] = {
    {"abs", RealOf1<Math_Abs>, 1},
    {"sign", RealOf1<Math_Sign>, 1},
    {"round", RealOf1<Math_Round>, 1},
    {"floor", RealOf1<Math_Floor>, 1},
    {"ceil", RealOf1<Math_Ceil>, 1},
    {"frac", RealOf1<Math_Frac>, 1},
    {"sqr", RealOf1<Math_Sqr>, 1},
    {"sqrt", RealOf1<Math_Sqrt>, 1},
    {"power", RealOf2<Math_Power>, 2},
    {"exp", RealOf1<Math_Exp>, 1},
    {"ln", RealOf1<Math_Ln>, 1},
    {"log10", RealOf1<Math_Log10>, 1},
    {"log2", RealOf1<Math_Log2>, 1},
    {"logn", RealOf2<Math_LogN>, 2},
    {"degtorad", RealOf1<DegreesToRadians>, 1},
    {"radtodeg", RealOf1<RadiansToDegrees>, 1},
    {"lerp", RealOf3<Math_Lerp>, 3},
    {"clamp", RealOf3<Math_Clamp>, 3},
    {"dot_product", RealOf4<Math_DotProduct>, 4},
    {"dot_product_3d", RealOf6<Math_DotProduct3D>, 6},
    {"sin", FloatOf1<Math_Sin>, 1},
    {"cos", FloatOf1<Math_Cos>, 1},
    {"tan", FloatOf1<Math_Tan>, 1},
    {"arcsin", FloatOf1<Math_ArcSin>, 1},
    {"arccos", FloatOf1<Math_ArcCos>, 1},
    {"arctan", FloatOf1<Math_ArcTan>, 1},
    {"arctan2", FloatOf2<Math_ArcTan2>, 2},
    {"dsin", FloatOf1<Math_DSin>, 1},
    {"dcos", FloatOf1<Math_DCos>, 1},
    {"dtan", FloatOf1<Math_DTan>, 1},
    {"darcsin", FloatOf1<Math_DArcSin>, 1},
    {"darccos", FloatOf1<Math_DArcCos>, 1},
    {"darctan", FloatOf1<Math_DArcTan>, 1},
    {"darctan2", FloatOf2<Math_DArcTan2>, 2},
    {"lengthdir_x", FloatOf2<Math_LengthDirX>, 2},
    {"lengthdir_y", FloatOf2<Math_LengthDirY>, 2},
    FloatOf4Read<Math_PointDistance>("point_distance"),
    {"point_distance_3d", FloatOf6<Math_PointDistance3D>, 6},
    FloatOf4Read<Math_PointDirection>("point_direction"),
    // Registered with one argument, as compiled code was built against it; it reads two.
    {"angle_difference", FloatOf2<Math_AngleDifference>, 1},
    {"dot_product_normalised", FloatOf4<Math_DotProductNormalised>, 4},
    {"dot_product_normalized", FloatOf4<Math_DotProductNormalised>, 4},
    {"dot_product_3d_normalised", FloatOf6<Math_DotProduct3DNormalised>, 6},
    {"dot_product_3d_normalized", FloatOf6<Math_DotProduct3DNormalised>, 6},
    {"max", MaxBuiltin, -1},
    {"min", MinBuiltin, -1},
    {"mean", MeanBuiltin, -1},
    {"median", MedianBuiltin, -1},
    {"choose", ChooseBuiltin, -1},
    {"math_set_epsilon", SetEpsilon, 1},
    {"math_get_epsilon", GetEpsilon, 0},
};

} // namespace

void Builtins_RegisterMath() {
    Builtins_AddAll(kMathBuiltins);
}

} // namespace vornak
