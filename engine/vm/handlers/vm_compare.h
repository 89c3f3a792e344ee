#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/values/value_compare.h"

/// How set judges its comparisons (modes 1-6: <, <=, ==, !=, >=, >), within MathEpsilon.
namespace vornak {

/// The truth of comparison `mode` for operands whose difference is `d`.
inline bool VM_JudgeDifference(uint32_t mode, double d) {
    const double e = MathEpsilon;
    switch (mode) {
    case 1:
        return d < -e;
    case 2:
        return d <= e;
    case 3:
        return d >= -e && d <= e;
    case 4:
        return !(d >= -e && d <= e);
    case 5:
        return d >= -e;
    case 6:
        return d > e;
    default:
        return false;
    }
}

/// The truth of comparison `mode` between two numbers; equal infinities compare equal.
inline bool VM_CompareNumbers(uint32_t mode, double left, double right) {
    double d = left - right;
    if (std::isnan(d) && std::isinf(left) && std::isinf(right)) d = 0;
    return VM_JudgeDifference(mode, d);
}

} // namespace vornak
