#pragma once

#include <cstddef>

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
/// code and not replaced since (a replacement may do anything, and Function_Replace drops the
/// mark). The caller checks the kinds of the arguments it reads itself.
inline bool DirectReads_Allowed(const NameIdRecord& reference) {
    return !Profiler_ActiveThisFrame() && Function_RunsNoCode(reference.id);
}

/// A built-in of `N` arguments answered by the direct form registered with it (Function_DirectRead,
/// which a replacement drops): false, with nothing done, when it has none, declines, or the
/// profiler counts every built-in call. The form reads its arguments side by side, so more than
/// one are handed to it as bitwise copies: it only reads them.
template <size_t N>
inline bool DirectReads_RegisteredForm(const NameIdRecord& reference, RValue* const* args, RValue* result) {
    const BuiltinDirectRead read = Function_DirectRead(reference.id);
    if (read == nullptr || Profiler_ActiveThisFrame()) return false;
    if constexpr (N == 1) {
        return read(1, args[0], result);
    } else {
        RValue values[N];
        for (size_t i = 0; i < N; ++i)
            values[i] = *args[i];
        return read(static_cast<int32_t>(N), values, result);
    }
}

} // namespace vornak::game
