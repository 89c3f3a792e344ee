/*
 * Runs a script by its table index, through its compiled function or, when it has none, through
 * its code record as bytecode. One entry point takes ready argument pointers and raises a runtime
 * error when nothing can run. The other takes an array of values, builds the pointers itself, and
 * tells of failure by its return value. Both put the current arguments in a scope around a
 * compiled body, so a nested call gives its caller's arguments back.
 */
#include "engine/core/code/script_call.h"

#include "engine/core/code/code_record.h"

#include <memory>

#include "engine/core/builtins/call_path.h"
#include "engine/core/code/script_arguments.h"
#include "engine/core/code/script_table.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/profile_switch.h"

namespace vornak {
namespace {

[[gnu::cold, gnu::noinline]] void ReportMissingScript(int32_t index) {
    if (Script_Get(index) == nullptr) {
        Code_RuntimeError("Script index %d does not exist (%d scripts)", index, Script_Count());
    } else {
        Code_RuntimeError("Script %s (index %d) has no compiled script body", Script_GetName(index), index);
    }
}

} // namespace

RValue& Script_CallByIndex(CInstance* self, CInstance* other, RValue& result, int32_t count, int32_t index,
                           RValue** args) {
    RValue_Free(&result);
    // Set ahead of the tests, so that the early returns for a script without code or without a
    // body leave a defined value.
    result = RValue_MakeReal(0.0);
    const CScript* script = Script_Get(index);
    if (script != nullptr && script->CodeIndex() < 0) {
        return result;
    }
    const CompiledFunction* body = script != nullptr ? script->CompiledEntry() : nullptr;
    if (body == nullptr && script != nullptr &&
        Code_RunBytecode(script->Code(), self, other, &result, count, args))
        return result;
    // An entry bound to an object event is not null but has no `script` function, so both pointers
    // are tested before the call.
    if (body == nullptr || body->script == nullptr) [[unlikely]] {
        ReportMissingScript(index);
        return result;
    }
    const ScriptArgumentsScope arguments(count, args);
    const ProfileScope timed(kProfileCode, script->CodeIndex());
    body->script(self, other, result, count, args);
    return result;
}

bool Script_Execute(int32_t index, CInstance* self, CInstance* other, int32_t count, RValue* result,
                    RValue* arguments) {
    const CScript* script = Script_Get(index);
    if (script == nullptr) {
        return false;
    }
    // A null array forces the count to 0, which keeps both loops below from touching it.
    count = arguments != nullptr ? count : 0;
    RValue* inlinePointers[kInlineCallArguments];
    std::unique_ptr<RValue*[]> heapPointers;
    RValue** pointers = inlinePointers;
    // Up to kInlineCallArguments pointers fit on the stack; only a longer list costs a heap
    // allocation, released by the unique_ptr on return.
    if (count > kInlineCallArguments) {
        heapPointers.reset(new RValue*[static_cast<size_t>(count)]);
        pointers = heapPointers.get();
    }
    for (int32_t i = 0; i < count; ++i) {
        pointers[i] = &arguments[i];
    }
    const CompiledFunction* body = script->CompiledEntry();
    bool runs = body != nullptr && body->script != nullptr;
    if (runs) {
        const ScriptArgumentsScope scope(count, pointers);
        body->script(self, other, *result, count, pointers);
    } else if (body == nullptr) {
        runs = Code_RunBytecode(script->Code(), self, other, result, count, pointers);
    }
    // Once the script is found, its argument values are cleared whether or not a body ran. This
    // must follow the call, since the body reads them through `pointers`.
    for (int32_t i = 0; i < count; ++i) {
        RValue_Clear(&arguments[i]);
    }
    return runs;
}

} // namespace vornak
