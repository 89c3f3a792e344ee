#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/builtins/remainder_of_63_bits.h"
#include "engine/core/builtins/random.h"

/// Random numbers drawn from the engine's one generator (WELL512a, engine/core/builtins/random.h), for
/// the random built-ins and the direct entries compiled code calls. Main thread only. The draws
/// of the built-ins' direct forms are inline.
namespace vornak {

namespace detail {
// Differs from the script: integer steps are taken in unsigned arithmetic, so the extremes wrap
// as the processor's registers do instead of overflowing.
inline int64_t WrappingAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
} // namespace detail

/// (63 random bits) mod |n|, with the sign of n; two draws. n == 0 gives 0 without drawing.
inline int64_t Math_RandomInt64(int64_t n) {
    const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    if (magnitude == 0) return 0;
    const uint64_t low = Random_Next32();
    const uint64_t high = Random_Next32() & 0x7FFFFFFFu;
    const uint64_t bits = (high << 32) | low;
    const auto remainder = static_cast<int64_t>(detail::RemainderOf63Bits(bits, magnitude));
    return n < 0 ? -remainder : remainder;
}

/// A real in [0, x).
double Math_Random(double x);
/// A real between a and b, from the smaller one up.
inline double Math_RandomRange(double a, double b) {
    return Random_Real(1.0) * std::fabs(b - a) + std::min(a, b);
}
/// The built-in irandom: an integer in 0..n (or n..0), the bound widened in 64-bit integers.
inline int64_t Random_IRandom(int64_t n) {
    return Math_RandomInt64(n >= 0 ? detail::WrappingAdd(n, 1) : detail::WrappingAdd(n, -1));
}
/// The compiled-code entry of irandom: the bound is widened through a double, so it differs
/// from the built-in only for |n| above 2^53.
int64_t Math_IRandom(int64_t n);
/// An integer between a and b inclusive.
inline int64_t Math_IRandomRange(int64_t a, int64_t b) {
    const int64_t low = std::min(a, b);
    const auto span =
        static_cast<int64_t>(static_cast<uint64_t>(std::max(a, b)) - static_cast<uint64_t>(low));
    return detail::WrappingAdd(low, Math_RandomInt64(detail::WrappingAdd(span, 1)));
}
/// Seeds the generator from the engine clock and answers the seed.
uint32_t Random_Randomize();

} // namespace vornak
