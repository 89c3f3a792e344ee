/*
 * Provides the built-in that turns the linked list of stack-trace frames into a script array, and
 * the function that adds it to the built-in table.
 */
#include "engine/vm/vm_debug_builtins.h"

#include <string>

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/stack_trace.h"
#include "engine/core/values/shared_array.h"

namespace vornak {
namespace {

/// An array of the stack-trace frames from the innermost outward ("name" or "name:line"), then
/// the number 0.
VORNAK_BUILTIN(DebugGetCallstack) {
    int32_t count = 0;
    for (const StackTraceFrame* frame = StackTrace_Head(); frame != nullptr; frame = frame->previous)
        ++count;
    RValue_Free(&result);
    result = RValue_MakeEmpty(KIND_UNDEFINED);
    const RValue zero = RValue_MakeReal(0.0);
    // Writing the closing 0 first gives the array its full length at once: with 3 frames it goes
    // to index 3 and the texts then fill 0 to 2.
    Array_AssignElement(&result, &zero, count);
    int32_t i = 0;
    for (const StackTraceFrame* frame = StackTrace_Head(); frame != nullptr; frame = frame->previous, ++i) {
        std::string text = frame->name != nullptr ? frame->name : "";
        // Stored lines count from 0, so 4 is shown as ":5"; a negative line leaves the name alone.
        if (frame->line >= 0) text += ":" + std::to_string(frame->line + 1);
        RValue element = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&element, text.c_str());
        Array_AssignElement(&result, &element, i);
        RValue_Free(&element);
    }
}

constexpr BuiltinEntry kDebugBuiltins[] = {
    {"debug_get_callstack", DebugGetCallstack, 0},
};

} // namespace

void VM_RegisterDebugBuiltins() {
    Builtins_AddAll(kDebugBuiltins);
}

} // namespace vornak
