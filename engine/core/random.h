#pragma once

#include <cstdint>

namespace vornak {

// The engine's one random generator (WELL512a), behind every random built-in. Its state is
// global and unguarded: only the main thread draws from it.

/// Seeds the generator and remembers the seed; returns the seed.
std::uint32_t Random_SetSeed(std::uint32_t seed);

/// The last seed given to Random_SetSeed (read back by random_get_seed).
std::uint32_t Random_GetSeed();

/// The next 32-bit output of the generator.
std::uint32_t Random_Next32();

/// Random_Next32() modulo |n| in unsigned arithmetic. Always draws exactly one value, so
/// sequences follow the seed; n == 0 gives 0.
std::uint32_t Random_Int(std::int32_t n);

/// Random_Next32() / 2^32 times x: a real in [0, x) for a positive x.
double Random_Real(double x);

} // namespace vornak
