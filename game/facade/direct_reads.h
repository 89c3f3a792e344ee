#pragma once

#include "engine/core/compiled_function.h"
#include "engine/core/function_table.h"
#include "engine/core/profile_switch.h"
#include "engine/core/rvalue.h"

namespace vornak::game {

inline bool DirectReads_IsNumber(const RValue* value) {
    return RValue_Kind(value) == KIND_NUMBER;
}

/// Whether the facade may do the work of the read-only built-in `reference` beneath its call: not
/// while the profiler counts every built-in call, and only for a built-in registered as running no
/// code and not replaced since (a replacement may do anything). The caller checks the kinds of
/// the arguments it reads itself.
inline bool DirectReads_Allowed(const NameIdRecord& reference) {
    return !Profiler_ActiveThisFrame() && !Function_IsReplaced(reference.id) &&
           Function_RunsNoCode(reference.id);
}

} // namespace vornak::game
