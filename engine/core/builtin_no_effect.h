#pragma once

#include "engine/core/builtin_function.h"

namespace vornak {

/// The body of a built-in that is accepted and does nothing on this platform: its arguments are
/// not read and its result stays the default (undefined).
inline void Builtin_NoEffect(RValue&, CInstance*, CInstance*, int32_t, RValue*) {}

} // namespace vornak
