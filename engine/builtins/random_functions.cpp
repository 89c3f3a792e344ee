/*
 * Holds the draws that go through a double and the seeding from the clock.
 */
#include "engine/builtins/random_functions.h"

#include "engine/core/timing/timing.h"
#include "engine/core/values/value_convert.h"

namespace vornak {

double Math_Random(double x) {
    return Random_Real(1.0) * x;
}

int64_t Math_IRandom(int64_t n) {
    const double widened = static_cast<double>(n);
    // The bound moves one away from zero because the remainder excludes it: 5 becomes 6 and gives
    // 0..5, -5 becomes -6 and gives -5..0.
    return Math_RandomInt64(TruncateToInt64(n >= 0 ? widened + 1.0 : widened - 1.0));
}

uint32_t Random_Randomize() {
    const auto t = static_cast<uint64_t>(Timing_Time() + Timing_StartStamp());
    const auto low = static_cast<uint32_t>(t);
    const auto high = static_cast<uint32_t>(t >> 32);
    // Folds all 64 bits of the time sum into 32, so the fast-changing low bits also reach the
    // upper half of the seed.
    const uint32_t seed = (low + high) ^ static_cast<uint32_t>((t >> 16) & 0xFFFF) ^ (low << 16);
    return Random_SetSeed(seed);
}

} // namespace vornak
