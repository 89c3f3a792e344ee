#pragma once

#include <cstdint>

#include "engine/core/builtin.h"

namespace vornak {

/// The direct form of a built-in of `N` arguments whose answer `Set` works out as the built-in
/// does: it answers only numbers, which read without an error (the built-in reports the other
/// kinds), and declines everything else.
template <void (*Set)(RValue&, BuiltinArgs), std::int32_t N = 1>
bool NumberDirectForm(std::int32_t argc, const RValue* argv, RValue* result) {
    if (argc != N) return false;
    for (std::int32_t i = 0; i < N; ++i)
        if (argv[i].kind != KIND_NUMBER) return false;
    Set(*result, BuiltinArgs(argc, argv));
    return true;
}

} // namespace vornak
