#pragma once

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/values/rvalue.h"

/// The object side of the value conversions: [[DefaultValue]], the restricted ToObject of
/// property-list definitions, and the global `isNaN` and `isFinite`. Main thread only.
namespace vornak {

class WZObjectBase;

/// Calls "toString" and "valueOf" (order by hint; a Date's default hint is the string one)
/// and stores the first primitive result in `out`. Answers 0, 1 when neither gave a primitive
/// (nothing raised), 2 when an exception is propagating.
int JS_Object_DefaultValue(WZObjectBase* object, RValue* out, int hint);

/// Only objects convert (copied into `out`); undefined and null answer 1; primitives answer 1
/// after a debug-console note; other kinds are a runtime error.
int JS_ToObjectForDefine(RValue* out, const RValue* value);

VORNAK_BUILTIN(JS_IsNaN);
VORNAK_BUILTIN(JS_IsFinite);

} // namespace vornak
