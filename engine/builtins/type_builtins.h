#pragma once

namespace vornak {

/// Registers the type tests (is_real ... is_int64, is_nan, is_infinity) and the conversions
/// (real, bool, int64, ptr, string, typeof, ansi_char).
void Builtins_RegisterType();

} // namespace vornak
