#pragma once

#include <cstddef>
#include <cstdint>

namespace vornak {

// The engine's one random generator (WELL512a), behind every random built-in. Its state is
// global and unguarded: only the main thread draws from it.

/// Seeds the generator and remembers the seed; returns the seed.
std::uint32_t Random_SetSeed(std::uint32_t seed);

/// The last seed given to Random_SetSeed (read back by random_get_seed).
std::uint32_t Random_GetSeed();

namespace detail {
struct Well512State {
    std::uint32_t words[16] = {};
    // Not a 32-bit type, so a store to a word cannot alias it: two draws in a row keep the index
    // in a register.
    std::size_t index = 0;
    std::uint32_t seed = 0;
};
extern Well512State g_random;
} // namespace detail

/// The next 32-bit output of the generator. Inline: the random built-ins' direct forms draw
/// once or twice a call.
inline std::uint32_t Random_Next32() {
    std::uint32_t* s = detail::g_random.words;
    std::size_t i = detail::g_random.index;
    std::uint32_t a = s[i];
    std::uint32_t c = s[(i + 13) & 15];
    const std::uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = s[(i + 9) & 15];
    c ^= c >> 11;
    const std::uint32_t mixed = b ^ c;
    s[i] = mixed;
    const std::uint32_t d = mixed ^ ((mixed << 5) & 0xDA442D24u);
    i = (i + 15) & 15;
    a = s[i];
    const std::uint32_t next = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    s[i] = next;
    detail::g_random.index = i;
    return next;
}

/// Random_Next32() modulo |n| in unsigned arithmetic. Always draws exactly one value, so
/// sequences follow the seed; n == 0 gives 0.
std::uint32_t Random_Int(std::int32_t n);

/// Random_Next32() / 2^32 times x: a real in [0, x) for a positive x.
inline double Random_Real(double x) {
    return static_cast<double>(Random_Next32()) * (1.0 / 4294967296.0) * x;
}

} // namespace vornak
