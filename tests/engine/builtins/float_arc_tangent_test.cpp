#include "engine/builtins/float_arc_tangent.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace vornak {
namespace {

// The formula the fast arc tangent stands for.
float DoubleArcTan2Rounded(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// Compares bit for bit, so zeros keep their signs and NaN matches NaN; counts the pairs whose
// double atan2 lies near a float midpoint, where the estimate cannot decide.
class ArcTan2Check {
  public:
    void Expect(float y, float x) {
        const float expected = DoubleArcTan2Rounded(y, x);
        const float got = Math_FloatArcTan2(y, x);
        if (std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(expected) && failures_++ < 10)
            ADD_FAILURE() << std::hexfloat << "atan2(" << y << ", " << x << ") gave " << got << ", not "
                          << expected;
        const double exact = std::atan2(static_cast<double>(y), static_cast<double>(x));
        const std::uint64_t dropped = std::bit_cast<std::uint64_t>(exact) & ((std::uint64_t{1} << 29) - 1);
        const std::uint64_t fromMidpoint = dropped > (1u << 28) ? dropped - (1u << 28) : (1u << 28) - dropped;
        if (std::isfinite(exact) && fromMidpoint < 64) ++nearMidpoints_;
    }
    int NearMidpoints() const { return nearMidpoints_; }

  private:
    int failures_ = 0;
    int nearMidpoints_ = 0;
};

void ExpectAllSigns(ArcTan2Check& check, float y, float x) {
    check.Expect(y, x);
    check.Expect(-y, x);
    check.Expect(y, -x);
    check.Expect(-y, -x);
}

TEST(FloatArcTangent, MatchesTheRoundedDoubleOnAGridOfExponentsAndMantissas) {
    std::vector<int> exponents = {-149, -140, -127, -126, -125, -100, -80, -60, -40, 60, 80, 100, 126, 127};
    for (int e = -30; e <= 30; ++e)
        exponents.push_back(e);
    std::vector<float> mantissas = {1.0f, std::nextafter(1.0f, 2.0f), 1.5f, std::nextafter(2.0f, 1.0f)};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
    while (mantissas.size() < 16)
        mantissas.push_back(mantissa(random));
    ArcTan2Check check;
    for (int ey : exponents)
        for (int ex : exponents)
            for (float my : mantissas)
                for (float mx : mantissas)
                    ExpectAllSigns(check, std::ldexp(my, ey), std::ldexp(mx, ex));
}

TEST(FloatArcTangent, MatchesTheRoundedDoubleForRandomFloatsAndOffsets) {
    std::mt19937 random(11);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    std::uniform_real_distribution<float> offset(-1000.0f, 1000.0f);
    ArcTan2Check check;
    // Each draw is named, so the pairs are the same whatever order a compiler evaluates
    // arguments in: x is drawn before y.
    for (int i = 0; i < 1'000'000; ++i) {
        const float bitsX = std::bit_cast<float>(anyBits(random));
        check.Expect(std::bit_cast<float>(anyBits(random)), bitsX);
        const float x0 = offset(random), x1 = offset(random);
        const float y0 = offset(random), y1 = offset(random);
        check.Expect(y0 - y1, x0 - x1);
    }
    // The pairs that must fall back on libm's atan2 are among these.
    EXPECT_GT(check.NearMidpoints(), 0);
}

TEST(FloatArcTangent, MatchesTheRoundedDoubleForSpecialValues) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float specials[] = {0.0f,
                              std::numeric_limits<float>::denorm_min(),
                              std::nextafter(std::numeric_limits<float>::min(), 0.0f),
                              std::numeric_limits<float>::min(),
                              1e-30f,
                              1.0f,
                              3.0f,
                              1e30f,
                              std::numeric_limits<float>::max(),
                              kInf,
                              std::numeric_limits<float>::quiet_NaN()};
    ArcTan2Check check;
    for (float y : specials)
        for (float x : specials)
            ExpectAllSigns(check, y, x);
}

// The estimate itself keeps to the bound the rounding decision relies on, across each sixteenth
// of the ratio (|y| below |x| and above, every octant) and down to tiny ratios.
TEST(FloatArcTangent, TheEstimateKeepsToItsErrorBound) {
    long double worst = 0;
    const auto measure = [&](float y, float x) {
        const long double exact = std::atan2(static_cast<long double>(y), static_cast<long double>(x));
        const long double error = std::fabs((detail::ArcTan2Estimate(y, x) - exact) / exact);
        worst = std::max(worst, error);
    };
    constexpr float kWhole = 0x1p24f;
    for (std::uint32_t n = 1; n <= (1u << 24); n += 61) {
        const auto part = static_cast<float>(n);
        for (float sx : {1.0f, -1.0f})
            for (float sy : {1.0f, -1.0f}) {
                measure(sy * part, sx * kWhole);
                measure(sy * kWhole, sx * part);
            }
    }
    for (int e = -99; e <= 0; ++e)
        measure(std::ldexp(1.37f, e), 1.0f);
    EXPECT_LT(worst, static_cast<long double>(detail::kArcTan2EstimateError));
    EXPECT_GT(worst, 0);
}

// Every double the estimate's error (and libm's ulp) can reach from a midpoint between two floats
// is left to libm, in binades from tiny to pi; the floats themselves are not.
TEST(FloatArcTangent, EstimatesWithinTheBoundOfAMidpointAreLeftToLibm) {
    const auto reach = static_cast<std::int64_t>(std::ceil(detail::kArcTan2EstimateError * 0x1p53)) + 1;
    std::mt19937 random(13);
    std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
    for (int e = -100; e <= 1; ++e) {
        const float f = std::ldexp(mantissa(random), e);
        const double midpoint = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 4.0f))) / 2;
        const std::int64_t offsets[] = {-reach, -reach / 2, -1, 0, 1, reach / 2, reach};
        for (std::int64_t ulps : offsets) {
            const double near = std::bit_cast<double>(std::bit_cast<std::int64_t>(midpoint) + ulps);
            EXPECT_TRUE(detail::NearAFloatMidpoint(near)) << std::hexfloat << near;
        }
        EXPECT_FALSE(detail::NearAFloatMidpoint(static_cast<double>(f))) << std::hexfloat << f;
    }
}

TEST(FloatArcTangent, TheEstimateLeavesZerosInfinitiesAndTinyRatiosToLibm) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float leftOut[][2] = {{0.0f, 1.0f}, {-0.0f, -1.0f}, {1.0f, 0.0f},          {kInf, 1.0f},
                                {1.0f, kInf}, {kInf, kInf},   {std::nanf(""), 1.0f}, {0x1p-101f, 1.0f}};
    for (const auto& pair : leftOut)
        EXPECT_TRUE(std::isnan(detail::ArcTan2Estimate(pair[0], pair[1]))) << pair[0];
    EXPECT_FALSE(std::isnan(detail::ArcTan2Estimate(0x1p-99f, 1.0f)));
}

} // namespace
} // namespace vornak
