#pragma once

#include "engine/core/values/rvalue.h"

namespace vornak {

/// The epsilon of comparisons made by game code (0.00001 at start); main thread only.
extern double MathEpsilon;

/// Three-way comparison by the script rules: 1 when a is greater, -1 when smaller, 0 when
/// equal. Numbers compare within `epsilon`; strings are parsed when compared with numbers, and
/// `strict` reports a string that does not parse. Pairs with no order (two objects, two nulls)
/// give 1, or -1 when a is a number.
int RValue_Compare(const RValue* a, const RValue* b, double epsilon, bool strict);

} // namespace vornak
