#pragma once

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/objects/script_ref.h"

/// The seven standard error constructors and their prototypes. Main thread only.
namespace vornak {

/// Makes a constructor and its prototype (class "[[Error]]" under `parent`, with `name`,
/// an empty `message` and its own `toString`); the prototype is stored through `prototypeOut`
/// before its properties are added. The caller adds the constructor to the global object.
CScriptRef* JS_MakeErrorConstructor(const char* name, BuiltinFn native, ConstructFn construct,
                                    WZObjectBase** prototypeOut, WZObjectBase* parent);

/// Makes the seven constructors in their class order (Error under Object.prototype, the rest
/// under Error.prototype) and adds each to the global object under its name.
void JS_RegisterErrorConstructors();

} // namespace vornak
