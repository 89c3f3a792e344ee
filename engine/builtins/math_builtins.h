#pragma once

namespace vornak {

/// Registers the numeric built-ins: rounding, arithmetic, logarithms, trigonometry, geometry,
/// the aggregates and the comparison epsilon.
void Builtins_RegisterMath();

} // namespace vornak
