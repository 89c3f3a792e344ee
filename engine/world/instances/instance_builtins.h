/*
 * Declares the script-callable instance functions with VORNAK_BUILTIN, the macro that also opens
 * their definitions, so a name has to be spelled the same in both places. They cover lookup,
 * creation, copying, change, destruction and activation.
 */
#pragma once

#include "engine/core/builtins/builtin_function.h"

namespace vornak {

VORNAK_BUILTIN(instance_find);
VORNAK_BUILTIN(instance_exists);
VORNAK_BUILTIN(instance_number);
VORNAK_BUILTIN(instance_nearest);
VORNAK_BUILTIN(instance_furthest);
VORNAK_BUILTIN(instance_create_depth);
VORNAK_BUILTIN(instance_create_layer);
VORNAK_BUILTIN(instance_copy);
VORNAK_BUILTIN(instance_change);
VORNAK_BUILTIN(instance_destroy);
VORNAK_BUILTIN(instance_id_get);
VORNAK_BUILTIN(instance_deactivate_all);
VORNAK_BUILTIN(instance_deactivate_object);
VORNAK_BUILTIN(instance_deactivate_region);
VORNAK_BUILTIN(instance_activate_all);
VORNAK_BUILTIN(instance_activate_object);
VORNAK_BUILTIN(instance_activate_region);

} // namespace vornak
