#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"

/// The gif_* built-ins over the GIF writer; registered by the miscellaneous family.
namespace vornak {

VORNAK_BUILTIN(Builtin_GifOpen);
VORNAK_BUILTIN(Builtin_GifAddSurface);
VORNAK_BUILTIN(Builtin_GifSave);
VORNAK_BUILTIN(Builtin_GifSaveBuffer);

} // namespace vornak
