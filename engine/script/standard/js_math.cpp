/*
 * Fills a Math object with native functions and numeric constants and adds it to the script's
 * global object. JS_InitMath walks two tables. Most function entries go through OneArgument, which
 * converts the argument and hands a plain double to a small wrapper around the C library. Pow and
 * round route to JS_MathPow and JS_MathRound, where the results that differ from the C library are
 * decided. A failed conversion has already thrown, so the built-ins then return without touching
 * the result.
 */
#include "engine/script/standard/js_math.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/builtins/random.h"
#include "engine/script/convert/number_parse.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// The one-argument functions share their argument handling.
template <double (*Compute)(double)> VORNAK_BUILTIN(OneArgument) {
    double x = 0;
    // A missing argument gives NaN directly, without calling Compute.
    if (argc == 0) {
        result = RValue_MakeReal(JS_NaN());
    } else if (JS_NumberOrThrow(argv[0], &x)) {
        result = RValue_MakeReal(Compute(x));
    }
}

double Abs(double x) {
    return std::fabs(x);
}
double Acos(double x) {
    return std::acos(x);
}
double Asin(double x) {
    return std::asin(x);
}
double Atan(double x) {
    return std::atan(x);
}
double Ceil(double x) {
    return std::ceil(x);
}
double Cos(double x) {
    return std::cos(x);
}
double Exp(double x) {
    return std::exp(x);
}
double Floor(double x) {
    return std::floor(x);
}
double Log(double x) {
    return std::log(x);
}
double Sin(double x) {
    return std::sin(x);
}
double Sqrt(double x) {
    return std::sqrt(x);
}
double Tan(double x) {
    return std::tan(x);
}

/// Two arguments converted in the order given; false when either conversion failed.
bool TwoNumbers(std::int32_t argc, RValue* argv, std::int32_t first, double* x, double* y, RValue& result) {
    if (argc < 2) {
        result = RValue_MakeReal(JS_NaN());
        return false;
    }
    // With first = 1, as Pow passes, second is 0: argv[1] converts into y, then argv[0] into x.
    // The && skips the second conversion once the first has failed, so only one exception is
    // raised.
    const std::int32_t second = 1 - first;
    return JS_NumberOrThrow(argv[first], first == 0 ? x : y) &&
           JS_NumberOrThrow(argv[second], second == 0 ? x : y);
}

VORNAK_BUILTIN(Atan2) {
    double y = 0;
    double x = 0;
    if (TwoNumbers(argc, argv, 0, &y, &x, result)) result = RValue_MakeReal(std::atan2(y, x));
}

VORNAK_BUILTIN(Pow) {
    double x = 0;
    double y = 0;
    // The exponent converts before the base.
    if (TwoNumbers(argc, argv, 1, &x, &y, result)) result = RValue_MakeReal(JS_MathPow(x, y));
}

/// Max and min: a NaN argument sticks; equal values keep the earlier one.
template <bool Greater> VORNAK_BUILTIN(Extreme) {
    // The start value is the answer without arguments: -Infinity for max, +Infinity for min.
    double extreme = Greater ? -kInfinity : kInfinity;
    for (std::int32_t i = 0; i < argc; ++i) {
        double x = 0;
        if (!JS_NumberOrThrow(argv[i], &x)) return;
        // Once extreme is NaN both comparisons are false, so no later number replaces it. The loop
        // still runs on, so later arguments are converted and can throw.
        if (std::isnan(x) || (Greater ? x > extreme : x < extreme)) extreme = x;
    }
    result = RValue_MakeReal(extreme);
}

VORNAK_BUILTIN(Random) {
    result = RValue_MakeReal(Random_Real(1.0));
}

double Round(double x) {
    return JS_MathRound(x);
}

bool IsInt32Integer(double y, std::int32_t* integer) {
    // Written as a negated range test so that NaN fails too. The cast below is undefined for
    // values that do not fit.
    if (!(y >= -2147483648.0 && y <= 2147483647.0)) return false;
    *integer = static_cast<std::int32_t>(y);
    return *integer == y;
}

constexpr JSMethod kFunctions[] = {
    {"abs", OneArgument<Abs>, 0},
    {"acos", OneArgument<Acos>, 0},
    {"asin", OneArgument<Asin>, 0},
    {"atan", OneArgument<Atan>, 0},
    {"atan2", Atan2, 0},
    {"ceil", OneArgument<Ceil>, 0},
    {"cos", OneArgument<Cos>, 0},
    {"exp", OneArgument<Exp>, 0},
    {"floor", OneArgument<Floor>, 0},
    {"log", OneArgument<Log>, 0},
    {"max", Extreme<true>, 0},
    {"min", Extreme<false>, 0},
    {"pow", Pow, 0},
    {"random", Random, 0},
    {"round", OneArgument<Round>, 0},
    {"sin", OneArgument<Sin>, 0},
    {"sqrt", OneArgument<Sqrt>, 0},
    {"tan", OneArgument<Tan>, 0},
};

constexpr struct {
    const char* name;
    double value;
} kMathConstants[] = {
    {"E", 2.718281828459045},        {"LN10", 2.302585092994046},    {"LN2", 0.6931471805599453},
    {"LOG2E", 1.4426950408889634},   {"LOG10E", 0.4342944819032518}, {"PI", 3.141592653589793},
    {"SQRT1_2", 0.7071067811865476}, {"SQRT2", 1.4142135623730951},
};

} // namespace

double JS_MathRound(double x) {
    if (!std::isfinite(x)) return 0;
    const double rounded = std::nearbyint(x);
    // The rounded value is tested, not x: 2147483647.4 rounds to 2147483647 and is kept, while
    // 2147483647.5 rounds to 2147483648 and gives 0.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return 0;
    // lrint into 32 bits: -0 comes back as +0.
    return static_cast<double>(static_cast<std::int32_t>(rounded));
}

double JS_MathPow(double x, double y) {
    std::int32_t integer = 0;
    const bool isInteger = IsInt32Integer(y, &integer);
    // The remainder is -1 for a negative odd exponent, hence the test against 0 rather than 1.
    const bool odd = isInteger && (integer % 2) != 0;
    const bool yPositive = !std::signbit(y);
    if (std::isnan(y)) return JS_NaN();
    // Must come after the NaN test on y and before the one on x: pow(NaN, 0) is 1, but pow(0, NaN)
    // is NaN.
    if (y == 0) return 1;
    if (std::isnan(x)) return JS_NaN();
    if (std::isinf(y)) {
        const double magnitude = std::fabs(x);
        // The C library answers 1 for a base of 1 with an infinite exponent; the script language
        // wants NaN.
        if (magnitude == 1) return JS_NaN();
        // The result is infinite when size and sign agree: 0.5 to -Infinity compares false ==
        // false and gives Infinity, 2 to -Infinity gives 0.
        return (magnitude > 1) == yPositive ? kInfinity : 0.0;
    }
    if (x == kInfinity) return y > 0 ? kInfinity : 0.0;
    if (x == -kInfinity) return yPositive ? (odd ? -kInfinity : kInfinity) : (odd ? -0.0 : 0.0);
    if (x != 0) return !std::signbit(x) || isInteger ? std::pow(x, y) : JS_NaN();
    if (!std::signbit(x)) return y > 0 ? 0.0 : kInfinity;
    // Only a base of -0 gets here, and its sign survives odd exponents alone: -0 to the 3 is -0,
    // to the -3 is -Infinity, to the -2 is +Infinity.
    return yPositive ? (odd ? -0.0 : 0.0) : (odd ? -kInfinity : kInfinity);
}

void JS_InitMath() {
    WZObjectBase* math = JS_NewPlainObject();
    math->className = "Math";
    for (const auto& constant : kMathConstants)
        WZObjectBase_AddRealProperty(math, constant.name, constant.value, 0);
    JS_AddMethods(math, kFunctions, 0);
    JS_AddGlobal("Math", math);
}

} // namespace vornak
