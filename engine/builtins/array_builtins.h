#pragma once

namespace vornak {

/// Registers array_create, array_copy, array_equals, the length built-ins and the get and set
/// built-ins with their 2-D, pre and post forms.
void Builtins_RegisterArray();

} // namespace vornak
