#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/builtins/function_table.h"
#include "engine/core/code/compiled_function.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/core/values/rvalue.h"

namespace vornak::game {

inline bool DirectReads_IsNumber(const RValue* value) {
    return RValue_Kind(value) == KIND_NUMBER;
}

/// A bitwise copy of an argument field by field, not as one 16-byte load: such a load of a
/// record its maker wrote a moment before in two 8-byte stores (payload, then flags and kind)
/// cannot take its bytes from those pending stores, and waits for both to reach the cache.
[[gnu::always_inline]] inline void DirectReads_CopyByFields(const RValue& from, RValue* to) {
    to->v64 = from.v64;
    to->flags = from.flags;
    to->kind = from.kind;
}

/// The arguments side by side, as straight copies: a call's few arguments are copied at every call.
template <size_t... I>
[[gnu::always_inline]] inline void DirectReads_CopyArguments(RValue* const* args, RValue* values,
                                                             std::index_sequence<I...>) {
    (DirectReads_CopyByFields(*args[I], &values[I]), ...);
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
        DirectReads_CopyArguments(args, values, std::make_index_sequence<N>{});
        return read(static_cast<int32_t>(N), values, result);
    }
}

/// A built-in of four numbers answered by the plain function of four floats registered with it
/// (Function_FloatsOf4, which a replacement drops), the numbers read where the caller holds them:
/// false, with nothing done, when it has none, an argument is not a number (the built-in reports
/// it), or the profiler counts every built-in call.
inline bool DirectReads_FloatsOf4(const NameIdRecord& reference, RValue* const* args, RValue* result) {
    const BuiltinFloatsOf4 form = Function_FloatsOf4(reference.id);
    if (form == nullptr || Profiler_ActiveThisFrame()) return false;
    static_assert(KIND_NUMBER == 0, "the kinds OR to KIND_NUMBER only when all are numbers");
    if ((args[0]->kind | args[1]->kind | args[2]->kind | args[3]->kind) != KIND_NUMBER) return false;
    *result = RValue_MakeReal(form(static_cast<float>(args[0]->real), static_cast<float>(args[1]->real),
                                   static_cast<float>(args[2]->real), static_cast<float>(args[3]->real)));
    return true;
}

} // namespace vornak::game
