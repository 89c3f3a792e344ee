#pragma once

#include <cstdint>

#include "engine/core/builtin.h"

namespace vornak {

/// The direct form of a built-in of one argument whose answer `Set` works out as the built-in
/// does: it answers only a number, which reads without an error (the built-in reports the other
/// kinds), and declines everything else.
template <void (*Set)(RValue&, BuiltinArgs)>
bool NumberDirectForm(std::int32_t argc, const RValue* argv, RValue* result) {
    if (argc != 1 || argv[0].kind != KIND_NUMBER) return false;
    Set(*result, BuiltinArgs(argc, argv));
    return true;
}

} // namespace vornak
