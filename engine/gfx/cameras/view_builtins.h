#pragma once

#include "engine/core/values/rvalue.h"

#include <cstdint>

namespace vornak {

/// The start every view and camera built-in shares: the result becomes -1, and a count other
/// than `expected` is the runtime error "<name>() - wrong number of arguments" (false).
bool ViewBuiltin_CountIs(const char* name, RValue& result, int32_t argc, int32_t expected);

/// Registers the 14 view built-ins (view_get_camera .. view_set_surface_id), which read and write
/// the current room's view slots through the built-in variables of the same names.
void Builtins_RegisterViews();

} // namespace vornak
