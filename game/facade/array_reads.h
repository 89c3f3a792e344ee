#pragma once

#include "engine/core/code/compiled_function.h"
#include "engine/core/values/rvalue.h"

/// array_length_1d beneath the facade's call, on the caller's own value: the keyframes and
/// callbacks of every animated instance are measured on each frame, and packing the array as an
/// argument would take a reference to it and give it back for each. Main thread only.
namespace vornak::game {

/// Answers into `result` (undefined on entry) the length that array_length_1d answers for
/// `array` (0 for what is no array). False, with nothing done, when the general call must run
/// instead: the cases of DirectReads_Allowed.
bool ArrayReads_Length(const NameIdRecord& reference, const RValue* array, RValue* result);

} // namespace vornak::game
