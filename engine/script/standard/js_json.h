#pragma once

#include "engine/core/builtins/builtin_function.h"

struct json_object;

/// The JSON object: `parse` through json-c's tokener and `stringify` through the engine's value
/// encoder. Only the first argument of either is read. Main thread only.
namespace vornak {

class WZObjectBase;

/// Builds the JSON object and adds it to the global object as "JSON"; answers it.
WZObjectBase* JS_InitJSON();

/// The script value of a json-c tree in `out` (a free slot): objects as plain objects (members
/// enumerable), arrays as Arrays (elements not enumerable), scalars as the engine decodes them.
void JSON_ToScriptValue(json_object* node, RValue* out);

VORNAK_BUILTIN(JS_JSON_Parse);
VORNAK_BUILTIN(JS_JSON_Stringify);

} // namespace vornak
