#include "engine/builtins/random_functions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/timing.h"
#include "engine/core/value_convert.h"

namespace vornak {
namespace {

// Integer steps are taken in unsigned arithmetic, so the extremes wrap as the processor's
// registers do instead of overflowing.
int64_t WrappingAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

uint64_t Magnitude(int64_t n) {
    return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
}

int64_t BoundFor(int64_t n) {
    return n >= 0 ? WrappingAdd(n, 1) : WrappingAdd(n, -1);
}

} // namespace

int64_t Math_RandomInt64(int64_t n) {
    const uint64_t magnitude = Magnitude(n);
    if (magnitude == 0) return 0;
    const uint64_t low = Random_Next32();
    const uint64_t high = Random_Next32() & 0x7FFFFFFFu;
    const uint64_t bits = (high << 32) | low;
    const auto remainder = static_cast<int64_t>(bits % magnitude);
    return n < 0 ? -remainder : remainder;
}

double Math_Random(double x) {
    return Random_Real(1.0) * x;
}

double Math_RandomRange(double a, double b) {
    return Random_Real(1.0) * std::fabs(b - a) + std::min(a, b);
}

int64_t Random_IRandom(int64_t n) {
    return Math_RandomInt64(BoundFor(n));
}

int64_t Math_IRandom(int64_t n) {
    const double widened = static_cast<double>(n);
    return Math_RandomInt64(TruncateToInt64(n >= 0 ? widened + 1.0 : widened - 1.0));
}

int64_t Math_IRandomRange(int64_t a, int64_t b) {
    const int64_t low = std::min(a, b);
    const auto span =
        static_cast<int64_t>(static_cast<uint64_t>(std::max(a, b)) - static_cast<uint64_t>(low));
    return WrappingAdd(low, Math_RandomInt64(WrappingAdd(span, 1)));
}

uint32_t Random_Randomize() {
    const auto t = static_cast<uint64_t>(Timing_Time() + Timing_StartStamp());
    const auto low = static_cast<uint32_t>(t);
    const auto high = static_cast<uint32_t>(t >> 32);
    const uint32_t seed = (low + high) ^ static_cast<uint32_t>((t >> 16) & 0xFFFF) ^ (low << 16);
    return Random_SetSeed(seed);
}

} // namespace vornak
