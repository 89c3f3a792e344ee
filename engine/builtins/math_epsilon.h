#pragma once

/// The epsilon of the value comparisons of game code (MathEpsilon, engine/core/values/value_compare.h).
namespace vornak {

/// Values outside [0, 1) (and NaN) are ignored; 0 stores 1e-11.
void Math_SetEpsilon(double epsilon);
double Math_GetEpsilon();

} // namespace vornak
