#pragma once

#include "engine/core/compiled_function.h"
#include "engine/core/rvalue.h"

/// ds_map_find_value beneath the facade's call: the keyframes of every animated instance and the
/// records of every rune of a weapon's stats are read a field at a time, so the call path's
/// set-up around each read is left out, and the hashes of number keys are kept from one read to
/// the next. Main thread only.
namespace vornak::game {

/// Reads key args[1] of map args[0] into `result` (undefined on entry) as ds_map_find_value does,
/// under the data structures' lock and with `reference`'s built-in the running one, so a bad
/// handle is reported as its failure. False, with nothing done, when the general call must run
/// instead: a handle that is no number (the built-in converts it, with its errors), profiling on
/// (the profiler counts every built-in call), or a built-in replaced since it was registered (the
/// replacement may do anything) or never resolved.
bool MapReads_FindValue(const NameIdRecord& reference, RValue* const* args, RValue* result);

} // namespace vornak::game
