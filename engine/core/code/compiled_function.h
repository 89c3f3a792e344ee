#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"

/// The signatures of the game's compiled functions and the entries of the compiled function
/// table that the link record hands to the engine.
namespace vornak {

/// A compiled script: writes its value into `result` and returns it. It never takes ownership
/// of its `argc` arguments.
using ScriptFn = RValue& (*)(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args);
/// A compiled object event.
using EventFn = void (*)(CInstance* self, CInstance* other);

/// One compiled function. Exactly one of `script` and `event` is set.
struct CompiledFunction {
    const char* name; ///< the stack-trace name, beginning "wzl_Script_" or "wzl_Object_"
    ScriptFn script;
    EventFn event;
};
using CompiledFunctionEntry = CompiledFunction;

/// A name that compiled code resolves once at load: a variable or a built-in function.
struct NameIdRecord {
    const char* name;
    int32_t id;
};

} // namespace vornak
