#include "engine/builtins/float_arc_tangent.h"

#include <bit>
#include <cmath>
#include <cstdint>

// libm's atan2 is slow by latency. The estimate takes one division and a degree-9 polynomial:
//   t = min(|y|, |x|) / max(|y|, |x|) in [0, 1], atan(t) from the Taylor series of atan around
//   the nearest sixteenth c = k/16 of [0, 1], then folded into the octant of (x, y).
// Its error, relative to the result:
// - The series' tail. Around c the n-th coefficient is at most 1 / (n (1 + c^2)^(n/2)) (atan's
//   derivative has its poles at -c +- i), so with |t - c| <= 1/32 the terms past degree 9 add up
//   to below 2^-53.2. Against a result of at least atan(1/32) > 2^-5.01 that is 2^-48.2; around 0
//   the result is about t itself and the tail below t^11 / 11, 2^-53.4 of it.
// - Rounding: t is within 2^-53 of the ratio, t - c exact, the table within an ulp or two; the
//   polynomial rounds about 5 partial sums no larger than 1 against a result of at least 2^-3.5
//   (for k = 1, sums below 2^-3.3 against 2^-5.01; for k = 0, no larger than t against above
//   t / 2); the fold adds pi / 2 or pi (each within 2^-52) only onto results of at least pi / 4.
//   Together below 2^-46 of the result.
// In all below 2^-45 (kArcTan2EstimateError). libm's atan2 is within an ulp of the true value.
// The float is the estimate's rounding unless the estimate lies within kMargin double ulps of a
// midpoint between two floats: 2^-45 is at most 2^8 ulps of the result's binade (a binade's
// 2^52 ulps span its lower end, the result at most twice that), so a margin of 2^10 leaves
// room to spare. Near a power of two the float spacing changes, but those are floats themselves,
// not midpoints, so the ulps of the estimate's own binade are the ones that count.
namespace vornak {
namespace {

constexpr int kSixteenths = 16;
constexpr int kDegree = 9;
// The low bits of t * 16 + 2^52 that hold k.
constexpr std::uint64_t kSixteenthBits = 31;

// atan(k/16), rounded from long double.
constexpr double kArcTanOfSixteenth[kSixteenths + 1] = {
    0x0p+0,
    0x1.ff55bb72cfdeap-5,
    0x1.fd5ba9aac2f6ep-4,
    0x1.7b97b4bce5b02p-3,
    0x1.f5b75f92c80ddp-3,
    0x1.362773707ebccp-2,
    0x1.6f61941e4def1p-2,
    0x1.a64eec3cc23fdp-2,
    0x1.dac670561bb4fp-2,
    0x1.0657e94db30dp-1,
    0x1.1e00babdefeb4p-1,
    0x1.345f01cce37bbp-1,
    0x1.4978fa3269ee1p-1,
    0x1.5d58987169b18p-1,
    0x1.700a7c5784634p-1,
    0x1.819d0b7158a4dp-1,
    0x1.921fb54442d18p-1,
};

struct Series {
    double coefficients[kDegree + 1];
};

struct SeriesTable {
    Series rows[kSixteenths + 1];
};

// atan(c + d) = atan(c) + sum over n of b[n-1] d^n / n, where the b are the Taylor coefficients of
// atan' = 1 / (1 + (c + d)^2): (1 + c^2 + 2cd + d^2) * sum b[m] d^m = 1.
constexpr SeriesTable MakeSeriesTable() {
    SeriesTable table{};
    for (int k = 0; k <= kSixteenths; ++k) {
        const double c = static_cast<double>(k) / kSixteenths, q = 1.0 + c * c;
        double b[kDegree] = {};
        b[0] = 1.0 / q;
        b[1] = -2.0 * c * b[0] / q;
        for (int m = 2; m < kDegree; ++m)
            b[m] = -(2.0 * c * b[m - 1] + b[m - 2]) / q;
        Series& row = table.rows[k];
        row.coefficients[0] = kArcTanOfSixteenth[k];
        for (int n = 1; n <= kDegree; ++n)
            row.coefficients[n] = b[n - 1] / n;
    }
    return table;
}

constexpr SeriesTable kSeries = MakeSeriesTable();

// The fold of atan(t) by octant (bit 0: |y| > |x|, bit 1: x < 0, bit 2: y < 0): base + sign *
// atan(t), one multiplication and one addition on the chain to the result. The bases are pi / 2
// and pi rounded to doubles, within 2^-52 of them.
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kFoldBase[8] = {0.0, kHalfPi, 2 * kHalfPi, kHalfPi, -0.0, -kHalfPi, -2 * kHalfPi, -kHalfPi};
constexpr double kFoldSign[8] = {1.0, -1.0, -1.0, 1.0, -1.0, 1.0, 1.0, -1.0};

// A double's low 29 significand bits, the ones rounding to a float drops; their midpoint.
constexpr std::uint64_t kDroppedBits = (std::uint64_t{1} << 29) - 1;
constexpr std::uint64_t kMidpoint = std::uint64_t{1} << 28;
constexpr std::uint64_t kMargin = std::uint64_t{1} << 10;
static_assert(kMargin > detail::kArcTan2EstimateError * 0x1p53 + 1, "the margin covers the estimate's reach");

// A float's bits without the sign; those of infinity, above which NaN lie.
constexpr std::uint32_t kMagnitudeBits = 0x7FFFFFFFu;
constexpr std::uint32_t kInfinityBits = 0x7F800000u;

// False where the estimate is not worked out (see ArcTan2Estimate).
[[gnu::always_inline]] inline bool EstimateArcTan2(float y, float x, double* estimate) {
    // The magnitudes' bits order as the magnitudes do, and are selected without branches (a
    // float comparison would branch, and which is larger is a coin toss for offsets).
    const std::uint32_t yBits = std::bit_cast<std::uint32_t>(y) & kMagnitudeBits;
    const std::uint32_t xBits = std::bit_cast<std::uint32_t>(x) & kMagnitudeBits;
    const bool steep = yBits > xBits;
    const std::uint32_t smaller = steep ? xBits : yBits, larger = steep ? yBits : xBits;
    if (larger >= kInfinityBits) return false; // an infinity or NaN
    const double t = static_cast<double>(std::bit_cast<float>(smaller)) /
                     static_cast<double>(std::bit_cast<float>(larger));
    if (!(t >= 0x1p-100)) return false;
    // t * 16 + 2^52 rounds t * 16 to the nearest whole number k, which its low bits hold: the
    // nearest sixteenth without a conversion to an integer on the way to the table.
    const double shifted = t * kSixteenths + 0x1p52;
    const double* a = kSeries.rows[std::bit_cast<std::uint64_t>(shifted) & kSixteenthBits].coefficients;
    const double d = t - (shifted - 0x1p52) * (1.0 / kSixteenths);
    const double d2 = d * d, d4 = d2 * d2, d8 = d4 * d4;
    // Estrin's scheme: the pairs are independent, which shortens the chain of dependent steps.
    const double low = (a[0] + a[1] * d) + (a[2] + a[3] * d) * d2;
    const double high = (a[4] + a[5] * d) + (a[6] + a[7] * d) * d2;
    const double arcTan = low + high * d4 + (a[8] + a[9] * d) * d8;
    const auto octant = static_cast<std::uint32_t>(steep) | (std::bit_cast<std::uint32_t>(x) >> 31) << 1 |
                        (std::bit_cast<std::uint32_t>(y) >> 31) << 2;
    *estimate = kFoldBase[octant] + kFoldSign[octant] * arcTan;
    return true;
}

} // namespace

namespace detail {

bool NearAFloatMidpoint(double estimate) {
    const std::uint64_t dropped = std::bit_cast<std::uint64_t>(estimate) & kDroppedBits;
    return dropped - (kMidpoint - kMargin) <= 2 * kMargin;
}

double ArcTan2Estimate(float y, float x) {
    double estimate = 0.0;
    return EstimateArcTan2(y, x, &estimate) ? estimate : NAN;
}

} // namespace detail

float Math_FloatArcTan2(float y, float x) {
    if (double estimate = 0.0; EstimateArcTan2(y, x, &estimate) && !detail::NearAFloatMidpoint(estimate))
        return static_cast<float>(estimate);
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

} // namespace vornak
