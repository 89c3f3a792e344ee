#pragma once

#include <cstdint>

#include "engine/core/builtins/arg_scratch.h"
#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/stack_trace.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/vm/stack/vm_frame.h"
#include "engine/vm/stack/vm_stack.h"

/// A built-in's run as every call of one makes it. Main thread only.
namespace vornak {

/// call.i of the built-in `index`, which exists, with `count` values at `arguments` that stay
/// the caller's (the built-in may not free them); its result goes on the stack at
/// `argumentEnd`, where the call's stack goes on, which answers. While it runs it is the
/// running built-in, a stack trace frame and (when profiling) a profiled section, and its
/// scratch texts are released when it returns. Inline: for a short built-in the call's own
/// saves and restores cost as much as those scopes.
[[gnu::always_inline]] inline uint8_t* VM_CallBuiltinWith(int32_t index, int32_t count, RValue* arguments,
                                                          uint8_t* argumentEnd, VMFrame* frame) {
    const BuiltinFunction& record = *Function_Record(index);
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    {
        const ProfileScope profiled(kProfileBuiltin, index);
        StackTraceGuard trace(record.name);
        trace.Line(-1);
        CurrentBuiltinScope running(&record);
        ArgScratchScope scratch;
        frame->builtinStack = argumentEnd;
        record.function(result, frame->self, frame->other, count, arguments);
    }
    return VMStack_PushValue(argumentEnd, result);
}

/// The built-in `index`'s direct form (Function_DirectRead) in place of its call, with the same
/// arguments: the stack at `argumentEnd` with the result pushed, as the call leaves it; null,
/// with nothing changed, when it has none, declines, or profiling times the call.
inline uint8_t* VM_AnswerDirectly(int32_t index, int32_t count, const RValue* arguments, uint8_t* argumentEnd,
                                  VMFrame* frame) {
    const BuiltinDirectRead read = Function_DirectRead(index);
    if (read == nullptr || Profiler_ActiveThisFrame()) return nullptr;
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    if (!read(count, arguments, &result)) return nullptr;
    frame->builtinStack = argumentEnd;
    return VMStack_PushValue(argumentEnd, result);
}

} // namespace vornak
