#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"

/// The layer built-ins that work on instances; registered with the layer family.
namespace vornak {

class CInstance;

VORNAK_BUILTIN(LayerAddInstance);
VORNAK_BUILTIN(LayerHasInstance);
VORNAK_BUILTIN(InstanceActivateLayer);
VORNAK_BUILTIN(InstanceDeactivateLayer);
VORNAK_BUILTIN(LayerInstanceGetInstance);

} // namespace vornak
