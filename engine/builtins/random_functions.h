#pragma once

#include <cstdint>

/// Random numbers drawn from the engine's one generator (WELL512a, engine/core/random.h), for
/// the random built-ins and the direct entries compiled code calls. Main thread only.
namespace vornak {

/// (63 random bits) mod |n|, with the sign of n; two draws. n == 0 gives 0 without drawing.
int64_t Math_RandomInt64(int64_t n);

/// A real in [0, x).
double Math_Random(double x);
/// A real between a and b, from the smaller one up.
double Math_RandomRange(double a, double b);
/// The built-in irandom: an integer in 0..n (or n..0), the bound widened in 64-bit integers.
int64_t Random_IRandom(int64_t n);
/// The compiled-code entry of irandom: the bound is widened through a double, so it differs
/// from the built-in only for |n| above 2^53.
int64_t Math_IRandom(int64_t n);
/// An integer between a and b inclusive.
int64_t Math_IRandomRange(int64_t a, int64_t b);
/// Seeds the generator from the engine clock and answers the seed.
uint32_t Random_Randomize();

} // namespace vornak
