#pragma once

#include <cstdint>

/// The numeric functions behind the math built-ins and the direct entries compiled code calls.
/// Double-precision functions work on doubles throughout. The trigonometric and geometric ones
/// take floats, compute the function in double precision on the float argument and round the
/// result back to a float, snapping tiny results to 0: game logic depends on these exact floats.
/// Errors are the non-fatal runtime errors of the engine; the function then answers 0.
namespace vornak {

/// Pi as every degree conversion uses it: the single-precision value.
constexpr float kPiFloat = 3.1415927f;
/// That float widened, for the double-precision conversions.
constexpr double kPiFloatWidened = static_cast<double>(kPiFloat);

double Math_Abs(double x);
/// 1, 0 or -1; NaN gives -1.
double Math_Sign(double x);
/// Nearest integer, ties to even; NaN, infinities and values beyond 64 bits give 0.
double Math_Round(double x);
double Math_Floor(double x);
double Math_Ceil(double x);
/// x minus its integer part toward zero.
double Math_Frac(double x);
double Math_Sqr(double x);
/// Reports "Cannot apply sqrt to negative number." and answers 0 below 0 and for NaN.
double Math_Sqrt(double x);
double Math_Power(double x, double n);
double Math_Exp(double x);
double Math_Ln(double x);
double Math_Log10(double x);
double Math_Log2(double x);
/// ln(x) / ln(n).
double Math_LogN(double n, double x);
double DegreesToRadians(double x);
double RadiansToDegrees(double x);
double Math_Lerp(double a, double b, double t);
/// lo when lo > x, then hi when hi < that: with lo > hi the result is hi.
double Math_Clamp(double x, double lo, double hi);
double Math_DotProduct(double x1, double y1, double x2, double y2);
double Math_DotProduct3D(double x1, double y1, double z1, double x2, double y2, double z2);

float Math_Sin(float x);
float Math_Cos(float x);
float Math_Tan(float x);
/// Outside [-1, 1] (or NaN): reports "Error in function arcsin()." and answers 0.
float Math_ArcSin(float x);
/// Outside [-1, 1] (or NaN): reports "Error in function arccos()." and answers 0.
float Math_ArcCos(float x);
float Math_ArcTan(float x);
float Math_ArcTan2(float y, float x);
float Math_DSin(float degrees);
float Math_DCos(float degrees);
float Math_DTan(float degrees);
float Math_DArcSin(float x);
float Math_DArcCos(float x);
float Math_DArcTan(float x);
float Math_DArcTan2(float y, float x);

/// len along dir (degrees); a result within 0.0001 of a whole number becomes that number.
float Math_LengthDirX(float len, float dir);
/// As Math_LengthDirX for the y component (the y axis points down).
float Math_LengthDirY(float len, float dir);
float Math_PointDistance(float x1, float y1, float x2, float y2);
float Math_PointDistance3D(float x1, float y1, float z1, float x2, float y2, float z2);
/// Degrees, 0 to the right, anticlockwise on screen (90 up, 270 down); 0 for equal points.
float Math_PointDirection(float x1, float y1, float x2, float y2);
/// The signed difference a - b folded into -180..180.
float Math_AngleDifference(float a, float b);
/// Zero vectors give the float division's infinity or NaN.
float Math_DotProductNormalised(float x1, float y1, float x2, float y2);
float Math_DotProduct3DNormalised(float x1, float y1, float z1, float x2, float y2, float z2);

/// 0 when a - b is exactly 0, -1 when negative, else 1 (NaN too).
int32_t Math_CompareReals(double a, double b);

} // namespace vornak
