/*
 * Calls a function whose parameter list is known only at run time by picking one of many wrappers
 * made at compile time. A shape is a parameter count plus a mask in which bit i set means
 * parameter i is a text. NativeCall_IsSupported must accept the shape first, because the table
 * look-ups in Find do not check their indexes.
 */
#include "engine/net/extensions/native_call.h"

#include <array>
#include <type_traits>
#include <utility>

namespace vornak {

namespace {

constexpr std::int32_t kMaxRealParameters = 16;
constexpr std::int32_t kMaxMixedParameters = 4;

template <typename R> using Caller = R (*)(void*, const NativeArg*);

// The compile-time choice makes the argument's C++ type match the parameter's, with no conversion
// between the two fields.
template <bool IsText> auto Pick(const NativeArg& arg) {
    if constexpr (IsText) {
        return arg.text;
    } else {
        return arg.real;
    }
}

template <typename R, std::uint32_t Mask, std::size_t... I>
R Invoke(void* function, const NativeArg* args, std::index_sequence<I...>) {
    using Function = R (*)(std::conditional_t<((Mask >> I) & 1u) != 0, const char*, double>...);
    return reinterpret_cast<Function>(function)(Pick<((Mask >> I) & 1u) != 0>(args[I])...);
}

// Gives every shape the same outer signature, so that pointers to all of them fit in one table.
template <typename R, std::size_t N, std::uint32_t Mask> R Call(void* function, const NativeArg* args) {
    return Invoke<R, Mask>(function, args, std::make_index_sequence<N>{});
}

/// Every text mask of N parameters.
template <typename R, std::size_t N, std::uint32_t... Mask>
constexpr std::array<Caller<R>, sizeof...(Mask)> MixedRow(std::integer_sequence<std::uint32_t, Mask...>) {
    return {&Call<R, N, Mask>...};
}

/// All-double functions of 0 to 16 parameters.
template <typename R, std::size_t... N>
constexpr std::array<Caller<R>, sizeof...(N)> RealRow(std::index_sequence<N...>) {
    return {&Call<R, N, 0>...};
}

template <typename R> Caller<R> Find(std::int32_t count, std::uint32_t mask) {
    static constexpr auto reals = RealRow<R>(std::make_index_sequence<kMaxRealParameters + 1>{});
    // All-double shapes go up to 16 parameters and are answered here, so entry 0 of the mixed
    // tables is not reached.
    if (mask == 0) return reals[static_cast<std::size_t>(count)];
    // N parameters have 2^N masks, hence 2, 4, 8 and 16 entries; the mask itself is the index.
    static constexpr auto one = MixedRow<R, 1>(std::make_integer_sequence<std::uint32_t, 2>{});
    static constexpr auto two = MixedRow<R, 2>(std::make_integer_sequence<std::uint32_t, 4>{});
    static constexpr auto three = MixedRow<R, 3>(std::make_integer_sequence<std::uint32_t, 8>{});
    static constexpr auto four = MixedRow<R, 4>(std::make_integer_sequence<std::uint32_t, 16>{});
    switch (count) {
    case 1:
        return one[mask];
    case 2:
        return two[mask];
    case 3:
        return three[mask];
    // Stands for four parameters, the only mixed count left in a supported shape.
    default:
        return four[mask];
    }
}

} // namespace

bool NativeCall_IsSupported(std::int32_t count, std::uint32_t textMask) {
    if (count < 0 || count > kMaxRealParameters) return false;
    if (textMask == 0) return true;
    // Refuses text bits beyond the last parameter: count 2 with mask 4 leaves 1 after the shift.
    // It also refuses count 0 with a nonzero mask.
    return count <= kMaxMixedParameters && (textMask >> count) == 0;
}

double NativeCall_Real(void* function, std::int32_t count, std::uint32_t textMask, const NativeArg* args) {
    return Find<double>(count, textMask)(function, args);
}

const char* NativeCall_Text(void* function, std::int32_t count, std::uint32_t textMask,
                            const NativeArg* args) {
    return Find<const char*>(count, textMask)(function, args);
}

} // namespace vornak
