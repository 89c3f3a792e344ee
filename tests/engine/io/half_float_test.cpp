#include "engine/io/buffers/half_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace vornak {
namespace {

// The reference reads a half's bits by the format's definition, and rounds a float to the
// nearest half by a search over the ordered finite halves, ties to the even one: it differs from
// ours only on exact ties (ours go away from zero).
float ReferenceFloat(uint16_t half) {
    const double sign = (half & 0x8000) != 0 ? -1.0 : 1.0;
    const int exponent = (half >> 10) & 0x1F;
    const int mantissa = half & 0x3FF;
    if (exponent == 0x1F)
        return static_cast<float>(mantissa != 0 ? sign * std::numeric_limits<double>::quiet_NaN()
                                                : sign * std::numeric_limits<double>::infinity());
    if (exponent == 0) return static_cast<float>(sign * std::ldexp(mantissa, -24));
    return static_cast<float>(sign * std::ldexp(1024 + mantissa, exponent - 25));
}
uint16_t ReferenceHalf(float value) {
    const uint16_t sign = std::signbit(value) ? 0x8000 : 0;
    const double magnitude = std::fabs(static_cast<double>(value));
    // The positive halves' bits grow with their values; past the largest finite one, infinity
    // stands where the next binade would start (65536), so values from 65520 on round to it.
    auto valueOf = [](uint32_t bits) {
        return bits == 0x7C00 ? 65536.0 : static_cast<double>(ReferenceFloat(static_cast<uint16_t>(bits)));
    };
    if (magnitude >= 65536.0) return sign | 0x7C00;
    uint32_t below = 0;
    for (uint32_t step = 0x4000; step > 0; step /= 2)
        if (below + step <= 0x7C00 && valueOf(below + step) <= magnitude) below += step;
    const double down = magnitude - valueOf(below);
    const double up = valueOf(below + 1) - magnitude;
    const bool roundUp = up < down || (up == down && (below & 1) != 0);
    return sign | static_cast<uint16_t>(roundUp ? below + 1 : below);
}

TEST(HalfFloat, EveryHalfConvertsToFloatExactlyAndBack) {
    for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
        auto half = static_cast<uint16_t>(bits);
        float value = Half_ToFloat(half);
        if (std::isnan(ReferenceFloat(half))) {
            EXPECT_TRUE(std::isnan(value)) << std::hex << bits;
            EXPECT_EQ(std::signbit(value), (bits & 0x8000) != 0);
            continue;
        }
        ASSERT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(ReferenceFloat(half)))
            << std::hex << bits;
        ASSERT_EQ(Half_FromFloat(value), half) << std::hex << bits;
    }
}

TEST(HalfFloat, RoundsLikeTheReferenceExceptTiesGoAwayFromZero) {
    std::mt19937 random(29);
    std::uniform_real_distribution<float> exponent(-30.0f, 17.0f);
    for (int i = 0; i < 200000; ++i) {
        float value =
            std::ldexp(1.0f + std::generate_canonical<float, 24>(random), static_cast<int>(exponent(random)));
        if (i % 2) value = -value;
        uint16_t ours = Half_FromFloat(value);
        uint16_t reference = ReferenceHalf(value);
        if (ours == reference) continue;
        // Only an exact tie may differ, and then ours is the one further from zero.
        float a = Half_ToFloat(ours), b = Half_ToFloat(reference);
        ASSERT_EQ(static_cast<double>(value), (static_cast<double>(a) + b) / 2) << value;
        ASSERT_GT(std::fabs(a), std::fabs(b)) << value;
    }
}

TEST(HalfFloat, TiesOverflowNanAndTinyValues) {
    struct Case {
        float value;
        uint16_t half;
    } cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {65504.0f, 0x7BFF},
        {65520.0f, 0x7C00}, // the rounding carry passes the largest half
        {-1e10f, 0xFC00},
        {2.0e-8f, 0x0000}, // below the smallest subnormal
        {-2.0e-8f, 0x8000},
        {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(3.0f, -25), 0x0002},        // a subnormal tie, away from zero
        {1.0f + std::ldexp(1.0f, -11), 0x3C01}, // a normal tie, away from zero
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {std::numeric_limits<float>::quiet_NaN(), 0x7E00},
        {-std::numeric_limits<float>::quiet_NaN(), 0xFE00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Half_FromFloat(c.value), c.half) << c.value;
}

} // namespace
} // namespace vornak
