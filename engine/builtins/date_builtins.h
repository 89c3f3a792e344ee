#pragma once

namespace vornak {

/// Registers the 43 date built-ins, from date_current_datetime to date_get_timezone, in their
/// fixed order (the miscellaneous family's registration calls it at its place in the list).
void Builtins_RegisterDate();

} // namespace vornak
