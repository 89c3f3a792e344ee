#pragma once

/// The arc tangent the float built-ins take: the double-precision atan2 of two floats, rounded to
/// a float. Worked out from a short series, with libm's atan2 only where the series cannot tell
/// which float that is.
namespace vornak {

/// Exactly static_cast<float>(std::atan2(double(y), double(x))), for every pair of floats.
float Math_FloatArcTan2(float y, float x);

namespace detail {
/// atan2 of two floats' magnitudes' ratio folded back into its octant, within
/// kArcTan2EstimateError of the true value relative to it; NaN where it is not worked out (zeros,
/// infinities, NaN, and ratios below 2^-100, whose float may be subnormal).
double ArcTan2Estimate(float y, float x);
/// The estimate's proven relative error bound (see the .cpp).
constexpr double kArcTan2EstimateError = 0x1p-45;
/// Whether an estimate of a normal float's magnitude lies so near a midpoint between two floats
/// that the value it estimates (within kArcTan2EstimateError, or libm's within an ulp more) might
/// round to the other one.
bool NearAFloatMidpoint(double estimate);
} // namespace detail

} // namespace vornak
