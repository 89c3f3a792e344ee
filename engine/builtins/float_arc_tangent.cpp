#include "engine/builtins/float_arc_tangent.h"

#include <bit>
#include <cmath>
#include <cstdint>

// libm's atan2 is slow by latency. The estimate takes one division and a degree-9 polynomial:
//   t = min(|y|, |x|) / max(|y|, |x|) in [0, 1], atan(t) from the Taylor series of atan around
//   the centre c of t's sixteenth of [0, 1], then folded into the octant of (x, y).
// Its error, relative to the result:
// - The series' tail. Around c the n-th coefficient is at most 1 / (n (1 + c^2)^(n/2)) (atan's
//   derivative has its poles at -c +- i), so with |t - c| <= 1/32 the terms past degree 9 add up
//   to below 2^-53, against a result of at least atan(1/16) > 2^-4.1. The first sixteenth is
//   centred on 0 (the odd series, |t| < 1/16, no cancellation near 0): its tail is below t^11 / 11,
//   2^-43.4 of the result.
// - Rounding: t is within 2^-53 of the ratio, the table within an ulp or two; the polynomial
//   rounds about 5 partial sums no larger than 1 against a result of at least 2^-4.1 (in the first
//   sixteenth, sums no larger than t against a result above t / 2); the fold adds pi / 2 or pi
//   (each within 2^-52) only onto results of at least pi / 4. Together below 2^-46 of the result.
// In all below 2^-43 (kArcTan2EstimateError). libm's atan2 is within an ulp of the true value.
// The float is the estimate's rounding unless the estimate lies within kMargin double ulps of a
// midpoint between two floats: 2^-43 is at most 2^10 ulps of the result's binade (a binade's
// 2^52 ulps span its lower end, the result at most twice that), so a margin of 2^12 leaves
// room to spare. Near a power of two the float spacing changes, but those are floats themselves,
// not midpoints, so the ulps of the estimate's own binade are the ones that count.
namespace vornak {
namespace {

constexpr int kSixteenths = 16;
constexpr int kDegree = 9;

// atan of each sixteenth's centre, rounded from long double.
constexpr double kArcTanOfCentre[kSixteenths + 1] = {
    0x0p+0,
    0x1.7ee182602f10fp-4,
    0x1.3d6eee8c6626cp-3,
    0x1.b90d7529260a2p-3,
    0x1.18bf5a30bf178p-2,
    0x1.530ad9951cd4ap-2,
    0x1.8b24d394a1b25p-2,
    0x1.c0db4c94ec9fp-2,
    0x1.f40dd0b541418p-2,
    0x1.1255d9bfbd2a9p-1,
    0x1.2958e59308e31p-1,
    0x1.3f13fb89e96f4p-1,
    0x1.538f57b89061fp-1,
    0x1.66d663923e087p-1,
    0x1.78f6bbd5d315ep-1,
    0x1.89ff5ff57f1f8p-1,
    0x1.9a000a935bd8ep-1,
};

// The sixteenth k covers [k/16, (k+1)/16); the 17th holds t == 1 alone.
constexpr double Centre(int k) {
    return k == 0 ? 0.0 : (k + 0.5) / kSixteenths;
}

struct Series {
    double centre;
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
        const double c = Centre(k), q = 1.0 + c * c;
        double b[kDegree] = {};
        b[0] = 1.0 / q;
        b[1] = -2.0 * c * b[0] / q;
        for (int m = 2; m < kDegree; ++m)
            b[m] = -(2.0 * c * b[m - 1] + b[m - 2]) / q;
        Series& row = table.rows[k];
        row.centre = c;
        row.coefficients[0] = kArcTanOfCentre[k];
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
constexpr std::uint64_t kMargin = std::uint64_t{1} << 12;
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
    const Series& series = kSeries.rows[static_cast<int>(t * kSixteenths)];
    const double* a = series.coefficients;
    const double d = t - series.centre, d2 = d * d, d4 = d2 * d2, d8 = d4 * d4;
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
