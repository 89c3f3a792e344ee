#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// Reflective access to variables by name: the variable_global_* and variable_instance_*
/// built-ins. Instances are named by id (variable_instance_exists also takes the other
/// targets); a struct value names the struct itself. Nothing here reports an error: a missing
/// target, name or value answers undefined, false, an empty array or -1. Main thread only.
namespace vornak {

class CInstance;

/// The variable's value, undefined when the name or value is missing.
void Variable_GlobalGetByName(const char* name, RValue* result);
void Variable_GlobalSetByName(const char* name, RValue* value);
bool Variable_GlobalExistsByName(const char* name);

/// Whether an active instance of `target` (-1 self, -2 other, -3 all, object, instance id) has
/// the variable set.
bool Variable_InstanceExistsByName(CInstance* self, CInstance* other, std::int32_t target, const char* name);

/// `owner` is an instance id (a negative id names nothing) or a struct value.
void Variable_InstanceGetByName(const RValue* owner, const char* name, RValue* result);
void Variable_InstanceSetByName(const RValue* owner, const char* name, RValue* value);
/// A new array of the names of the owner's own variables (-5: the global variables).
void Variable_InstanceGetNames(const RValue* owner, RValue* result);
/// The number of those names, -1 when the owner is missing or keeps no variables.
std::int32_t Variable_InstanceNamesCount(const RValue* owner);

} // namespace vornak
