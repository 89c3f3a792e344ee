#pragma once

namespace vornak {

/// The start-up step that registers the math family: numbers, random numbers, arrays, type
/// tests and conversions, and strings, in that order.
void RegisterMathFunctions();

} // namespace vornak
