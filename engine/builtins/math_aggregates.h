#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The aggregates over any number of values: max, min, mean, median and choose. The built-ins
/// pass their argument array; compiled code passes pointers to the values it already holds
/// (the Math_* entries), so nothing but the chosen value is copied and nothing is allocated.
/// Each value is read with the real accessor, which reports values that are not numbers.
namespace vornak {

namespace detail {
/// The value that max (`kGreater`) or min picks when every one of `values` (at least one) is a
/// plain number; null when one is not, for the general path to decide. The first value that
/// beats every earlier one wins, as in the general path, so ties and NaNs pick the same value.
/// The kinds are gathered and checked once at the end (the payloads of other kinds are compared
/// meanwhile, but that answer is dropped), and the best real is kept beside its value, so no
/// comparison waits on a load through the previous pick.
template <bool kGreater> const RValue* ExtremeOfNumbers(int32_t count, RValue* const* values) {
    const RValue* best = values[0];
    double bestReal = best->real;
    std::uint32_t kinds = best->kind;
    for (int32_t i = 1; i < count; ++i) {
        const RValue* value = values[i];
        kinds |= value->kind;
        if (kGreater ? value->real > bestReal : value->real < bestReal) {
            best = value;
            bestReal = value->real;
        }
    }
    return kinds == KIND_NUMBER ? best : nullptr;
}
RValue* MaxOfAnyKind(RValue* result, int32_t count, RValue** values);
RValue* MinOfAnyKind(RValue* result, int32_t count, RValue** values);

template <bool kGreater> RValue* PickExtreme(RValue* result, int32_t count, RValue** values) {
    if (count > 0) {
        if (const RValue* best = ExtremeOfNumbers<kGreater>(count, values)) [[likely]] {
            *result = *best; // a number: the copy is bitwise
            return result;
        }
    }
    return kGreater ? MaxOfAnyKind(result, count, values) : MinOfAnyKind(result, count, values);
}
} // namespace detail

/// A copy of the first value greater than every earlier one (of whatever kind it is) into
/// `result`, which must be free; the number 0 for no values. Returns `result`. Plain numbers
/// are picked inline, so a call from compiled code reads its values where they are.
inline RValue* Math_Max(RValue* result, int32_t count, RValue** values) {
    return detail::PickExtreme<true>(result, count, values);
}
/// As Math_Max with smaller.
inline RValue* Math_Min(RValue* result, int32_t count, RValue** values) {
    return detail::PickExtreme<false>(result, count, values);
}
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
