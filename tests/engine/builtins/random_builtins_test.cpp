/*
 * Checks the random built-ins against values worked out from the generator's raw 32-bit draws. The
 * usual pattern is to seed, draw or compute the expected value, seed again with the same number,
 * then call the built-in, so both sides use the same draws. The generator is shared state, so
 * leaving out a reseed, or adding a draw in between, shifts each later value. The compiled Math_
 * entries and the remainder helper are checked in the same way against the built-ins and plain
 * division.
 */
#include "engine/builtins/random_builtins.h"

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "engine/builtins/math_aggregates.h"
#include "engine/builtins/math_builtins.h"
#include "engine/builtins/random_functions.h"
#include "engine/core/builtins/random.h"
#include "engine/core/timing/fake_clock.h"
#include "tests/engine/builtins/builtin_test_support.h"

namespace vornak {
namespace {

void RegisterMathAndRandom() {
    Builtins_RegisterMath();
    Builtins_RegisterRandom();
}

class RandomBuiltins : public test::BuiltinTest {
  protected:
    RandomBuiltins() : BuiltinTest(RegisterMathAndRandom) {}
};

// The first two outputs after seed 0 (the seed the game starts from).
constexpr uint64_t kFirst = 3451936207u;
constexpr uint64_t kSecond = 4135062255u;
// Dividing a 32-bit draw by this gives a fraction from 0 up to but not including 1.
constexpr double kTwoTo32 = 4294967296.0;

TEST_F(RandomBuiltins, SeedZeroSequenceThroughTheBuiltins) {
    Call("random_set_seed", {0.0});
    EXPECT_EQ(Real("random", {10.0}), kFirst / kTwoTo32 * 10.0);
    // Reversed bounds are put in order first: the fraction is scaled by 5 - 2 = 3 and added to 2,
    // giving about 4.89 for this draw.
    EXPECT_EQ(Real("random_range", {5.0, 2.0}), kSecond / kTwoTo32 * 3.0 + 2.0);
    Call("random_set_seed", {0.0});
    // 63 bits: the second output without its top bit, then the first; 8536585118746172879 mod 11.
    EXPECT_EQ(Real("irandom", {10.0}), 6.0);
    Call("random_set_seed", {0.0});
    EXPECT_EQ(Real("irandom", {-10.0}), -6.0);
    Call("random_set_seed", {0.0});
    // 15 and 5 span 11 whole numbers, so the same remainder 6 as above is added to the lower
    // bound, 5.
    EXPECT_EQ(Real("irandom_range", {15.0, 5.0}), 5.0 + 6.0);
}

TEST_F(RandomBuiltins, EachBuiltinDrawsAsTheFormulaSays) {
    for (uint32_t seed : {7u, 123456u, 0xFFFFFFFFu}) {
        Random_SetSeed(seed);
        const uint64_t u1 = Random_Next32();
        const uint64_t u2 = Random_Next32();
        const uint64_t u3 = Random_Next32();
        // Dropping the top bit of the second draw keeps the value non-negative as int64_t, so %
        // cannot give a negative remainder.
        const auto bits = static_cast<int64_t>(((u2 & 0x7FFFFFFF) << 32) | u1);
        EXPECT_EQ(Call("random_set_seed", {static_cast<double>(seed)}).raw()->real, 0.0);
        EXPECT_EQ(Real("random_get_seed"), static_cast<double>(seed));
        // From -4 to 1000 there are 1000 + 4 + 1 = 1005 whole numbers, both ends included.
        EXPECT_EQ(Real("irandom_range", {-4.0, 1000.0}), static_cast<double>(-4 + bits % 1005)) << seed;
        EXPECT_EQ(Real("random", {1.0}), u3 / kTwoTo32) << "irandom_range drew exactly two values";
    }
}

// irandom over the small bounds (whose remainders take a multiplication) and past them, from
// several seeds: the division's remainder of the same two draws.
TEST_F(RandomBuiltins, IRandomIsTheRemainderOfTwoDrawsForSmallAndLargeBounds) {
    for (uint32_t seed : {0u, 99u, 0xFFFFFFFFu})
        for (int64_t n = -300; n <= 300; ++n) {
            Random_SetSeed(seed);
            const uint64_t low = Random_Next32();
            const uint64_t high = Random_Next32() & 0x7FFFFFFFu;
            const uint64_t bits = (high << 32) | low;
            // The count of possible results, zero included: n = 10 and n = -10 both give 11. The
            // sign is put back on the remainder afterwards.
            const uint64_t magnitude = n < 0 ? 1 - n : n + 1;
            const auto remainder = static_cast<double>(bits % magnitude);
            Random_SetSeed(seed);
            EXPECT_EQ(Real("irandom", {static_cast<double>(n)}), n < 0 ? -remainder : remainder)
                << seed << " " << n;
        }
}

TEST(RandomRemainder, MatchesTheDivisionForEveryDivisorAtTheEdgesOfItsQuotients) {
    std::mt19937_64 random(5);
    constexpr uint64_t kTop = (uint64_t{1} << 63) - 1;
    // Going to twice the largest small divisor covers the divisors on both sides of that limit.
    for (uint64_t m = 1; m <= 2 * detail::kLargestSmallDivisor; ++m) {
        // Remainders go wrong most easily next to a multiple of m, so those are listed: for m =
        // 10, kTop / m * m ends in 800 and leaves 0, and one less ends in 799 and leaves 9.
        std::vector<uint64_t> dividends = {
            0, 1, m - 1, m, m + 1, kTop, kTop - 1, kTop / m * m, kTop / m * m - 1};
        for (int i = 0; i < 200; ++i) {
            const uint64_t n = random() >> 1;
            // When n is below m the multiple is 0, and subtracting 1 would wrap to a 64-bit value
            // beyond the 63 bits under test.
            dividends.insert(dividends.end(), {n, n / m * m, n / m * m - (n >= m ? 1 : 0)});
        }
        for (uint64_t n : dividends)
            ASSERT_EQ(detail::RemainderOf63Bits(n, m), n % m) << n << " % " << m;
    }
}

TEST_F(RandomBuiltins, IntegerRangesAreInclusive) {
    Call("random_set_seed", {42.0});
    std::set<double> seen;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(Real("irandom", {0.0}), 0.0);
        const double negative = Real("irandom", {-3.0});
        EXPECT_TRUE(negative >= -3.0 && negative <= 0.0) << negative;
        const double ranged = Real("irandom_range", {5.0, 2.0});
        EXPECT_TRUE(ranged >= 2.0 && ranged <= 5.0) << ranged;
        seen.insert(ranged);
        const double real = Real("random_range", {3.0, -1.0});
        EXPECT_TRUE(real >= -1.0 && real < 3.0) << real;
    }
    // Seeing 2 and 5 among the results shows that both ends can come up; the range check alone
    // would pass without them.
    EXPECT_EQ(seen, (std::set<double>{2.0, 3.0, 4.0, 5.0}));
}

TEST_F(RandomBuiltins, CompiledEntriesMatchTheBuiltinsBelowTwoTo53) {
    for (int64_t n : {int64_t{0}, int64_t{1}, int64_t{-7}, int64_t{1000000}, (int64_t{1} << 40) + 3}) {
        Random_SetSeed(5);
        const double builtin = Real("irandom", {Value::Int64(n)});
        Random_SetSeed(5);
        EXPECT_EQ(static_cast<double>(Math_IRandom(n)), builtin) << n;
    }
    // Above 2^53 the entry widens through a double: 2^53 + 1 + 1 rounds to 2^53.
    const int64_t big = (int64_t{1} << 53) + 1;
    Random_SetSeed(0);
    // Both results divide 8536585118746172879 and have the quotient 947. The divisor here is
    // larger by 2, so this remainder is smaller by 947 * 2 = 1894.
    EXPECT_EQ(Real("irandom", {Value::Int64(big)}), 6767424506451561.0); // mod 2^53 + 2
    Random_SetSeed(0);
    EXPECT_EQ(Math_IRandom(big), 6767424506453455); // mod 2^53

    Random_SetSeed(9);
    const double range = Real("irandom_range", {Value::Int64(-50), Value::Int64(50)});
    Random_SetSeed(9);
    EXPECT_EQ(static_cast<double>(Math_IRandomRange(-50, 50)), range);
    Random_SetSeed(9);
    const double real = Real("random_range", {1.5, -2.5});
    Random_SetSeed(9);
    EXPECT_EQ(Math_RandomRange(1.5, -2.5), real);
    Random_SetSeed(9);
    const double scaled = Real("random", {7.0});
    Random_SetSeed(9);
    EXPECT_EQ(Math_Random(7.0), scaled);
}

TEST_F(RandomBuiltins, ExtremeBoundsWrapInsteadOfOverflowing) {
    Random_SetSeed(3);
    EXPECT_GE(Math_IRandomRange(INT64_MIN, INT64_MAX), INT64_MIN);
    Random_SetSeed(3);
    const int64_t top = Random_IRandom(INT64_MAX);
    EXPECT_LE(top, 0) << "INT64_MAX + 1 wraps to a negative bound";
    // A bound of zero gives 0.
    EXPECT_EQ(Math_RandomInt64(0), 0);
}

TEST_F(RandomBuiltins, ChooseFollowsTheSeed) {
    Random_SetSeed(11);
    // Random_Int(3) predicts the index that choose will take; the reseed after it lets choose
    // repeat the same draw.
    const uint32_t pick = Random_Int(3);
    Random_SetSeed(11);
    const Value chosen = Call("choose", {"first", "second", "third"});
    const char* names[] = {"first", "second", "third"};
    EXPECT_EQ(Text(chosen), names[pick]);
    EXPECT_EQ(Call("choose").raw()->real, 0.0);
    EXPECT_EQ(Call("choose").kind(), KIND_NUMBER);

    Value a("a");
    Value b(2.0);
    // The entry point takes pointers to the values, so a and b must stay alive until Math_Choose
    // has returned.
    RValue* values[] = {a.raw(), b.raw()};
    Random_SetSeed(11);
    const uint32_t entryPick = Random_Int(2);
    Random_SetSeed(11);
    Value fromEntry;
    Math_Choose(fromEntry.raw(), 2, values);
    // One candidate is a string and the other a number, so the kind alone tells which was chosen.
    EXPECT_EQ(fromEntry.kind(), entryPick == 0 ? KIND_STRING : KIND_NUMBER);
}

TEST_F(RandomBuiltins, RandomizeSeedsFromTheEngineClock) {
    FakeClock clock(0x123456789AB);
    TimingClock* previous = Timing_SetClock(&clock);
    clock.Advance(1000);
    const double seed = Real("randomize");
    // The previous clock goes back before the checks, so the engine does not keep a pointer to the
    // local clock.
    Timing_SetClock(previous);
    EXPECT_EQ(seed, static_cast<double>(0xC8F4CBD1u));
    EXPECT_EQ(Real("random_get_seed"), seed);
    EXPECT_EQ(RegisteredCount("randomise"), 0);
}

} // namespace
} // namespace vornak
