#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/builtins/builtin.h"

namespace vornak {

/// Whether the first N arguments are all numbers: their kinds OR-ed together, one test instead of
/// a loop of N.
template <std::int32_t N> bool AllNumbers(const RValue* argv) {
    static_assert(KIND_NUMBER == 0, "the kinds OR to KIND_NUMBER only when all are numbers");
    return [argv]<std::int32_t... I>(std::integer_sequence<std::int32_t, I...>) {
        return (argv[I].kind | ...) == KIND_NUMBER;
    }
    (std::make_integer_sequence<std::int32_t, N>{});
}

/// The direct form of a built-in of `N` arguments whose answer `Set` works out as the built-in
/// does: it answers only numbers, which read without an error (the built-in reports the other
/// kinds), and declines everything else.
template <void (*Set)(RValue&, BuiltinArgs), std::int32_t N = 1>
bool NumberDirectForm(std::int32_t argc, const RValue* argv, RValue* result) {
    if (argc != N || !AllNumbers<N>(argv)) return false;
    Set(*result, BuiltinArgs(argc, argv));
    return true;
}

} // namespace vornak
