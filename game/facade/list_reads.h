#pragma once

#include "engine/core/code/compiled_function.h"
#include "engine/core/values/rvalue.h"

/// ds_exists, ds_list_size and ds_list_find_value beneath the facade's call: a weapon's stats walk
/// its rune list an element at a time, so the call path's set-up around each read is left out.
/// Each answers into `result` (undefined on entry) what the built-in answers, and returns false,
/// with nothing done, when the general call must run instead: arguments that are not numbers,
/// the cases of DirectReads_Allowed, or a handle that names no list (the built-in reports it).
/// Main thread only.
namespace vornak::game {

bool ListReads_Exists(const NameIdRecord& reference, RValue* const* args, RValue* result);
bool ListReads_Size(const NameIdRecord& reference, RValue* const* args, RValue* result);
bool ListReads_FindValue(const NameIdRecord& reference, RValue* const* args, RValue* result);

} // namespace vornak::game
