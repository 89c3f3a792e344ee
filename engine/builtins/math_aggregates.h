#pragma once

#include <cstdint>

#include "engine/core/rvalue.h"

/// The aggregates over any number of values: max, min, mean, median and choose. The built-ins
/// pass their argument array; compiled code passes pointers to the values it already holds
/// (the Math_* entries), so nothing but the chosen value is copied and nothing is allocated.
/// Each value is read with the real accessor, which reports values that are not numbers.
namespace vornak {

/// A copy of the first value greater than every earlier one (of whatever kind it is) into
/// `result`, which must be free; the number 0 for no values. Returns `result`.
RValue* Math_Max(RValue* result, int32_t count, RValue** values);
/// As Math_Max with smaller.
RValue* Math_Min(RValue* result, int32_t count, RValue** values);
/// A copy of a value picked by the random generator (one draw); the number 0 for no values.
RValue* Math_Choose(RValue* result, int32_t count, RValue** values);

/// The built-in forms over an argument array.
void Math_MaxOfArgs(RValue* result, int32_t argc, const RValue* args);
void Math_MinOfArgs(RValue* result, int32_t argc, const RValue* args);
void Math_ChooseOfArgs(RValue* result, int32_t argc, const RValue* args);
/// The mean of the real values; 0 for none.
double Math_MeanOfArgs(int32_t argc, const RValue* args);
/// The element at position argc/2 of the real values sorted ascending by Math_CompareReals
/// (the upper middle for an even count); 0 for none.
double Math_MedianOfArgs(int32_t argc, const RValue* args);

} // namespace vornak
