#pragma once

#include "engine/core/builtins/builtin_function.h"

/// The functions the Object constructor carries and the Object.prototype methods. A missing
/// argument reads as undefined; a failed check throws TypeError "NoMessage" unless a text is
/// given. Main thread only.
namespace vornak {

VORNAK_BUILTIN(JS_Object_GetPrototypeOf);
VORNAK_BUILTIN(JS_Object_GetOwnPropertyDescriptor);
VORNAK_BUILTIN(JS_Object_GetOwnPropertyNames);
VORNAK_BUILTIN(JS_Object_Create);
VORNAK_BUILTIN(JS_Object_DefineProperty);
/// What was defined before a rejected descriptor stays defined.
VORNAK_BUILTIN(JS_Object_DefineProperties);
/// Properties handled before a rejection stay changed; the object then stays extensible.
VORNAK_BUILTIN(JS_Object_Seal);
VORNAK_BUILTIN(JS_Object_Freeze);
VORNAK_BUILTIN(JS_Object_PreventExtensions);
/// The is-tests look at enumerable properties only.
VORNAK_BUILTIN(JS_Object_IsSealed);
VORNAK_BUILTIN(JS_Object_IsFrozen);
VORNAK_BUILTIN(JS_Object_IsExtensible);
VORNAK_BUILTIN(JS_Object_Keys);

VORNAK_BUILTIN(JS_ObjectPrototype_ToString);
VORNAK_BUILTIN(JS_ObjectPrototype_ToLocaleString);
VORNAK_BUILTIN(JS_ObjectPrototype_ValueOf);
VORNAK_BUILTIN(JS_ObjectPrototype_HasOwnProperty);
VORNAK_BUILTIN(JS_ObjectPrototype_IsPrototypeOf);
/// Answers the number 1 or 0, not a boolean.
VORNAK_BUILTIN(JS_ObjectPrototype_PropertyIsEnumerable);

} // namespace vornak
