#pragma once

namespace vornak {

/// Registers random, random_range, irandom, irandom_range, the seed built-ins and randomize.
void Builtins_RegisterRandom();

} // namespace vornak
