#pragma once

#include "engine/core/builtins/function_table.h"
#include "engine/core/code/compiled_function.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/core/values/rvalue.h"

/// is_undefined beneath the facade's call: its answer is its argument's kind word alone, so the
/// general call's set-up around it is left out. Every read of a map with a fallback asks it
/// twice. Main thread only.
namespace vornak::game {

/// Whether is_undefined (`reference`) may be answered beneath the call: the cases below.
inline bool KindTest_Allowed(const NameIdRecord& reference) {
    return !Profiler_ActiveThisFrame() && Function_Record(reference.id) != nullptr &&
           !Function_IsReplaced(reference.id);
}

/// Answers into `result` (undefined on entry) what is_undefined answers for args[0]: 1 when the
/// whole kind word is undefined (a nesting mark makes it no match), else 0, as a real. False,
/// with nothing done, when the general call must run instead: profiling on (the profiler counts
/// every built-in call), the built-in replaced (Function_IsReplaced) or a reference the load left
/// unresolved.
inline bool KindTest_IsUndefined(const NameIdRecord& reference, RValue* const* args, RValue* result) {
    if (!KindTest_Allowed(reference)) [[unlikely]]
        return false;
    *result = RValue_MakeReal(args[0]->kind == KIND_UNDEFINED ? 1.0 : 0.0);
    return true;
}

} // namespace vornak::game
