#pragma once

namespace vornak {

/// Registers the string built-ins: lengths, characters and bytes by position, substrings,
/// searching, replacing, filtering, case, number formatting, chr and ord.
void Builtins_RegisterString();

} // namespace vornak
