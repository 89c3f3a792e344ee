#pragma once

#include "engine/core/builtins/builtin_function.h"

/// The Math object: eight constants and eighteen functions, all with attributes 0. Arguments
/// convert with ToNumber (a failure throws TypeError "NoMessage"). Main thread only.
namespace vornak {

/// Builds Math and adds it to the global object.
void JS_InitMath();

/// `round` is the C library's lrint: halves go to the even neighbour, and NaN, infinities and
/// results outside the 32-bit range give 0.
double JS_MathRound(double x);
/// `pow` with the language's rules before the C library's.
double JS_MathPow(double x, double y);

} // namespace vornak
