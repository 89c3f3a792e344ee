#include "engine/builtins/math_aggregates.h"

#include <vector>

#include "engine/builtins/math_functions.h"
#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/builtins/random.h"

namespace vornak {
namespace {

// The index of the first value that beats every earlier one; `beats` says whether the real of
// a candidate replaces the best so far.
template <typename Source, typename Beats> int32_t ExtremeIndex(int32_t count, Source source, Beats beats) {
    int32_t best = 0;
    double bestValue = source.Real(0);
    for (int32_t i = 1; i < count; ++i) {
        const double value = source.Real(i);
        if (beats(value, bestValue)) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

// Function objects rather than functions, so every comparison inlines into its loop.
constexpr auto Greater = [](double a, double b) { return a > b; };
constexpr auto Smaller = [](double a, double b) { return a < b; };

template <typename Source, typename Beats>
void CopyExtreme(RValue* result, int32_t count, Source source, Beats beats) {
    if (count <= 0) {
        *result = RValue_MakeReal(0.0);
        return;
    }
    RValue_Copy(result, source.At(ExtremeIndex(count, source, beats)));
}

template <typename Source> void CopyChosen(RValue* result, int32_t count, Source source) {
    if (count <= 0) {
        *result = RValue_MakeReal(0.0);
        return;
    }
    int32_t chosen = static_cast<int32_t>(Random_Int(count));
    if (chosen > count - 1) chosen = count - 1;
    RValue_Copy(result, source.At(chosen));
}

// Plain numbers, by far the common case, are read inline; the accessor handles the rest.
double RealOf(const RValue* args, int32_t index) {
    return args[index].kind == KIND_NUMBER ? args[index].real : Arg_GetReal(args, index);
}

// Compiled code's values, each read as a lone argument.
struct PointerAt {
    RValue** values;
    const RValue* At(int32_t i) const { return values[i]; }
    double Real(int32_t i) const { return RealOf(values[i], 0); }
};

// A built-in's arguments, read by position so errors name the right argument.
struct ArgAt {
    const RValue* args;
    const RValue* At(int32_t i) const { return &args[i]; }
    double Real(int32_t i) const { return RealOf(args, i); }
};

// Differs from the script: an insertion sort. Math_CompareReals is no strict weak order once a
// NaN is present, which the library sorts may answer by reading outside the range; this one
// stays inside it.
void SortReals(std::vector<double>& values) {
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double value = values[i];
        std::size_t j = i;
        for (; j > 0 && Math_CompareReals(value, values[j - 1]) < 0; --j)
            values[j] = values[j - 1];
        values[j] = value;
    }
}

} // namespace

RValue* detail::MaxOfAnyKind(RValue* result, int32_t count, RValue** values) {
    CopyExtreme(result, count, PointerAt{values}, Greater);
    return result;
}

RValue* detail::MinOfAnyKind(RValue* result, int32_t count, RValue** values) {
    CopyExtreme(result, count, PointerAt{values}, Smaller);
    return result;
}

RValue* Math_Choose(RValue* result, int32_t count, RValue** values) {
    CopyChosen(result, count, PointerAt{values});
    return result;
}

void Math_MaxOfArgs(RValue* result, int32_t argc, const RValue* args) {
    CopyExtreme(result, argc, ArgAt{args}, Greater);
}

void Math_MinOfArgs(RValue* result, int32_t argc, const RValue* args) {
    CopyExtreme(result, argc, ArgAt{args}, Smaller);
}

void Math_ChooseOfArgs(RValue* result, int32_t argc, const RValue* args) {
    CopyChosen(result, argc, ArgAt{args});
}

double Math_MeanOfArgs(int32_t argc, const RValue* args) {
    if (argc <= 0) return 0.0;
    double sum = 0.0;
    for (int32_t i = 0; i < argc; ++i)
        sum += Arg_GetReal(args, i);
    return sum / argc;
}

double Math_MedianOfArgs(int32_t argc, const RValue* args) {
    if (argc <= 0) return 0.0;
    std::vector<double> values(static_cast<std::size_t>(argc));
    for (int32_t i = 0; i < argc; ++i)
        values[static_cast<std::size_t>(i)] = Arg_GetReal(args, i);
    SortReals(values);
    return values[static_cast<std::size_t>(argc / 2)];
}

} // namespace vornak
