#include "engine/builtins/math_epsilon.h"

#include "engine/core/values/value_compare.h"

namespace vornak {
namespace {

// An epsilon of exactly 0 would make almost-equal results of float arithmetic unequal.
constexpr double kSmallestEpsilon = 1e-11;

} // namespace

void Math_SetEpsilon(double epsilon) {
    if (!(epsilon >= 0.0 && epsilon < 1.0)) return;
    MathEpsilon = epsilon == 0.0 ? kSmallestEpsilon : epsilon;
}

double Math_GetEpsilon() {
    return MathEpsilon;
}

} // namespace vornak
