/*
 * Holds the arithmetic behind the numeric built-ins, as plain functions that know nothing of
 * script values. The real functions work in doubles throughout. The trigonometric ones take
 * floats, call the math library in double precision, narrow the result and snap tiny values to
 * zero; the degree versions wrap the same steps in a conversion. Arguments outside the domain of a
 * square root, arc sine or arc cosine are reported, and 0 is returned.
 */
#include "engine/builtins/math_functions.h"

#include <cmath>

#include "engine/builtins/float_arc_tangent.h"
#include "engine/core/report/error_report.h"

namespace vornak {
namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr float kSnapBelow = 1e-5f;
constexpr float kWholeWithin = 0.0001f;

// Hides the residue of a rounded pi: the sine of pi as a float is about -8.7e-8 and comes out as
// exactly 0.
float Snap(float r) {
    return std::fabs(r) < kSnapBelow ? 0.0f : r;
}

float SinglePrecision(double (*function)(double), float x) {
    return Snap(static_cast<float>(function(static_cast<double>(x))));
}

float ToRadians(float degrees) {
    // Stays in float and multiplies before dividing. Another grouping, or doubles, could round
    // differently and shift the last bit of every angle built on it.
    return degrees * kPiFloat / 180.0f;
}

float ToDegrees(float radians) {
    return radians * 180.0f / kPiFloat;
}

bool InUnitRange(float x, const char* error) {
    // NaN fails both comparisons and so is reported too. If the report returns, false tells the
    // caller to answer 0 instead of calling the library.
    if (x >= -1.0f && x <= 1.0f) return true;
    Error_ShowFatal(error, false);
    return false;
}

constexpr const char* kArcSinError = "Error in function arcsin().";
constexpr const char* kArcCosError = "Error in function arccos().";

float SnapToWhole(float v) {
    // Only the part beyond the truncated value is tested, so 2.00005 becomes 2, while 2.99995 has
    // a fraction of 0.99995 and stays.
    const float fraction = v - std::trunc(v);
    return std::fabs(fraction) < kWholeWithin ? v - fraction : v;
}

float FloatRoot(float sumOfSquares) {
    return static_cast<float>(std::sqrt(static_cast<double>(sumOfSquares)));
}

} // namespace

double Math_Abs(double x) {
    return std::fabs(x);
}

double Math_Sign(double x) {
    if (x > 0.0) return 1.0;
    return x == 0.0 ? 0.0 : -1.0;
}

double Math_Round(double x) {
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(x);
    // The cast below is undefined outside the int64 range. -2^63 fits but 2^63 does not, hence the
    // uneven bounds, and the negation sends NaN to 0 as well.
    if (!(rounded >= -kTwoTo63 && rounded < kTwoTo63)) return 0.0;
    return static_cast<double>(static_cast<int64_t>(rounded));
}

double Math_Floor(double x) {
    return std::floor(x);
}

double Math_Ceil(double x) {
    return std::ceil(x);
}

double Math_Frac(double x) {
    return x - std::trunc(x);
}

double Math_Sqr(double x) {
    return x * x;
}

double Math_Sqrt(double x) {
    // Written so that NaN takes the error path along with negative numbers.
    if (x >= 0.0) return std::sqrt(x);
    Error_ShowFatal("Cannot apply sqrt to negative number.", false);
    return 0.0;
}

double Math_Power(double x, double n) {
    return std::pow(x, n);
}

double Math_Exp(double x) {
    return std::exp(x);
}

double Math_Ln(double x) {
    return std::log(x);
}

double Math_Log10(double x) {
    return std::log10(x);
}

double Math_Log2(double x) {
    return std::log(x) / std::log(2.0);
}

double Math_LogN(double n, double x) {
    return std::log(x) / std::log(n);
}

double DegreesToRadians(double x) {
    return x * kPiFloatWidened / 180.0;
}

double RadiansToDegrees(double x) {
    return x * 180.0 / kPiFloatWidened;
}

double Math_Lerp(double a, double b, double t) {
    // t is not limited to 0 to 1: from 10 to 20, a t of 1.5 extrapolates to 25.
    return (b - a) * t + a;
}

double Math_Clamp(double x, double lo, double hi) {
    const double low = lo > x ? lo : x;
    // The upper bound is applied last, so it wins when the bounds are swapped: 5 with lo 10 and hi
    // 1 gives 1.
    return hi < low ? hi : low;
}

double Math_DotProduct(double x1, double y1, double x2, double y2) {
    return x1 * x2 + y1 * y2;
}

double Math_DotProduct3D(double x1, double y1, double z1, double x2, double y2, double z2) {
    return (x1 * x2 + y1 * y2) + z1 * z2;
}

float Math_Sin(float x) {
    return SinglePrecision(std::sin, x);
}

float Math_Cos(float x) {
    return SinglePrecision(std::cos, x);
}

float Math_Tan(float x) {
    return SinglePrecision(std::tan, x);
}

float Math_ArcSin(float x) {
    return InUnitRange(x, kArcSinError) ? SinglePrecision(std::asin, x) : 0.0f;
}

float Math_ArcCos(float x) {
    return InUnitRange(x, kArcCosError) ? SinglePrecision(std::acos, x) : 0.0f;
}

float Math_ArcTan(float x) {
    return SinglePrecision(std::atan, x);
}

float Math_ArcTan2(float y, float x) {
    return Snap(Math_FloatArcTan2(y, x));
}

float Math_DSin(float degrees) {
    return Math_Sin(ToRadians(degrees));
}

float Math_DCos(float degrees) {
    return Math_Cos(ToRadians(degrees));
}

float Math_DTan(float degrees) {
    return Math_Tan(ToRadians(degrees));
}

float Math_DArcSin(float x) {
    if (!InUnitRange(x, kArcSinError)) return 0.0f;
    // Snapping waits until the angle is in degrees. An input of 1e-6 is about 5.7e-5 degrees and
    // survives, whereas snapping the radians first would have made it 0.
    return Snap(ToDegrees(static_cast<float>(std::asin(static_cast<double>(x)))));
}

float Math_DArcCos(float x) {
    if (!InUnitRange(x, kArcCosError)) return 0.0f;
    return Snap(ToDegrees(static_cast<float>(std::acos(static_cast<double>(x)))));
}

float Math_DArcTan(float x) {
    return Snap(ToDegrees(static_cast<float>(std::atan(static_cast<double>(x)))));
}

float Math_DArcTan2(float y, float x) {
    return Snap(ToDegrees(Math_FloatArcTan2(y, x)));
}

float Math_LengthDirX(float len, float dir) {
    // The cosine is not snapped before scaling, since len could make a small value matter. For
    // length 100 and direction 90 the product is about -4.4e-6, which SnapToWhole turns into 0.
    return SnapToWhole(static_cast<float>(std::cos(static_cast<double>(ToRadians(dir)))) * len);
}

float Math_LengthDirY(float len, float dir) {
    // Negated because y grows downwards while directions turn anticlockwise: length 10 at 90 gives
    // -10, in line with Math_PointDirection.
    return SnapToWhole(-(static_cast<float>(std::sin(static_cast<double>(ToRadians(dir)))) * len));
}

float Math_PointDistance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return FloatRoot(dy * dy + dx * dx);
}

float Math_PointDistance3D(float x1, float y1, float z1, float x2, float y2, float z2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float dz = z2 - z1;
    return FloatRoot(dy * dy + dx * dx + dz * dz);
}

float Math_PointDirection(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // Vertical offsets get exact angles without passing through a rounded pi, and two equal points
    // give 0.
    if (dx == 0.0f) {
        if (dy > 0.0f) return 270.0f;
        return dy < 0.0f ? 90.0f : 0.0f;
    }
    const float d = ToDegrees(Math_FloatArcTan2(dy, dx));
    // -d or 360 - d, as -0 - d is -d for every d (zeros included). The side is a coin toss for
    // offsets: a branch on it would mispredict once the arc tangent's long chain ends, and the
    // compiler turns a select of the two floats into one, but not a look-up.
    static constexpr float kFromBelowOrAbove[2] = {360.0f, -0.0f};
    // The comparison is the index: an offset of (1, 1) gives d = 45 and 360 - 45 = 315, and (1,
    // -1) gives d = -45 and the answer 45.
    return kFromBelowOrAbove[d <= 0.0f] - d;
}

float Math_AngleDifference(float a, float b) {
    // Adding 540, a full turn plus a half, makes the inner remainder positive, so the outer one
    // lies in [0, 360) and the result in [-180, 180). For 10 and 350: -340 + 540 = 200, then 200 -
    // 180 = 20.
    return std::fmod(std::fmod(a - b, 360.0f) + 540.0f, 360.0f) - 180.0f;
}

float Math_DotProductNormalised(float x1, float y1, float x2, float y2) {
    return (x1 * x2 + y1 * y2) / (FloatRoot(x2 * x2 + y2 * y2) * FloatRoot(x1 * x1 + y1 * y1));
}

float Math_DotProduct3DNormalised(float x1, float y1, float z1, float x2, float y2, float z2) {
    return (x1 * x2 + y1 * y2 + z1 * z2) /
           (FloatRoot(x2 * x2 + y2 * y2 + z2 * z2) * FloatRoot(x1 * x1 + y1 * y1 + z1 * z1));
}

int32_t Math_CompareReals(double a, double b) {
    // The sign of the difference sets the order, so 3 against 5 gives -1; the median's ascending
    // sort relies on that sign.
    const double d = a - b;
    if (d == 0.0) return 0;
    return d < 0.0 ? -1 : 1;
}

} // namespace vornak
