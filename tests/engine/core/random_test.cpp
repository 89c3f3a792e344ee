/*
 * Checks the random number functions against a separately written WELL512a generator and against
 * their own raw draws. The generator's state is global, so each comparison first sets a seed,
 * draws the raw values, and then sets the same seed again to replay them through the function
 * under test. This also shows how many values a call uses up.
 */
#include "engine/core/builtins/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace vornak {
namespace {

/// WELL512a as published by Panneton, L'Ecuyer and Matsumoto (in Lomont's formulation),
/// started from a given state: an independent check of the seeding and of the generator.
class ReferenceWell512 {
  public:
    explicit ReferenceWell512(const std::array<std::uint32_t, 16>& state) : m_state(state) {}
    std::uint32_t Next() {
        std::uint32_t a = m_state[m_index];
        // Masking with 15 wraps the index round the 16 state words: from index 5, 5 + 13 = 18
        // becomes 2.
        std::uint32_t c = m_state[(m_index + 13) & 15];
        std::uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
        c = m_state[(m_index + 9) & 15];
        c ^= (c >> 11);
        a = m_state[m_index] = b ^ c;
        std::uint32_t d = a ^ ((a << 5) & 0xDA442D24u);
        // Adding 15 modulo 16 steps back by one, so index 0 moves to 15. The output is then
        // written to the new index.
        m_index = (m_index + 15) & 15;
        a = m_state[m_index];
        m_state[m_index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
        return m_state[m_index];
    }

  private:
    std::array<std::uint32_t, 16> m_state;
    unsigned m_index = 0;
};

std::vector<std::uint32_t> Draw(int n) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < n; ++i)
        values.push_back(Random_Next32());
    return values;
}

TEST(Random, SeedZeroGivesTheKnownStateAndFirstOutputs) {
    // The return value is the seed that was set.
    EXPECT_EQ(Random_SetSeed(0), 0u);
    const std::vector<std::uint32_t> drawn = Draw(48);
    EXPECT_EQ(drawn[0], 3451936207u);
    EXPECT_EQ(drawn[1], 4135062255u);
    EXPECT_EQ(drawn[2], 1095073265u);

    // Three full turns of the state reach every word, including the two that show the
    // arithmetic shift of a negative product.
    ReferenceWell512 reference({38, 162, 567, 1890, 6210, 20317, 849, 2811, 9218, 30140, 2147451039,
                                2147475503, 6208, 20311, 829, 2745});
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i], reference.Next()) << i;
}

TEST(Random, SameSeedRepeatsTheSequenceAndIsRemembered) {
    // The two large seeds have the top bit set, so handling the seed as a signed number must not
    // alter what Random_GetSeed returns.
    for (std::uint32_t seed : {7u, 0x80000000u, 0xFFFFFFFFu}) {
        Random_SetSeed(seed);
        const auto first = Draw(20);
        Random_SetSeed(seed);
        EXPECT_EQ(Draw(20), first) << seed;
        EXPECT_EQ(Random_GetSeed(), seed);
    }
    Random_SetSeed(1);
    const auto one = Draw(4);
    Random_SetSeed(2);
    EXPECT_NE(Draw(4), one);
}

TEST(Random, IntIsTheNextValueModuloTheMagnitudeAndDrawsOnce) {
    struct Case {
        std::int32_t n;
        std::uint32_t magnitude;
    };
    // The magnitude is unsigned because that of INT_MIN, 2147483648, does not fit in a signed
    // 32-bit integer.
    const Case cases[] = {{1, 1}, {10, 10}, {-10, 10}, {INT_MAX, INT_MAX}, {INT_MIN, 0x80000000u}};
    for (const Case& c : cases) {
        Random_SetSeed(99);
        const auto raw = Draw(2);
        Random_SetSeed(99);
        EXPECT_EQ(Random_Int(c.n), raw[0] % c.magnitude) << c.n;
        // Getting the second raw value here proves that Random_Int used exactly one.
        EXPECT_EQ(Random_Next32(), raw[1]) << c.n;
    }
}

TEST(Random, IntOfZeroIsZeroAndStillDrawsOneValue) {
    Random_SetSeed(5);
    const auto raw = Draw(2);
    Random_SetSeed(5);
    // Zero has no valid remainder, so the result is fixed at 0, but a draw is still spent and the
    // sequence stays in step.
    EXPECT_EQ(Random_Int(0), 0u);
    EXPECT_EQ(Random_Next32(), raw[1]);
}

TEST(Random, RealScalesTheNextValueIntoTheHalfOpenRange) {
    Random_SetSeed(3);
    const auto raw = Draw(1);
    Random_SetSeed(3);
    // Dividing by 2 to the power 32 maps the draw into [0, 1): the largest, 4294967295, stays just
    // below 1, so the scaled result stays below 10.
    EXPECT_DOUBLE_EQ(Random_Real(10), raw[0] / 4294967296.0 * 10);
    for (double x : {1.0, 10.0}) {
        for (int i = 0; i < 1000; ++i) {
            const double r = Random_Real(x);
            ASSERT_GE(r, 0.0);
            ASSERT_LT(r, x);
        }
    }
}

} // namespace
} // namespace vornak
