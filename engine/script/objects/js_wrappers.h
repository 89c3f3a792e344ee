#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The wrapper objects ToObject makes of primitives (Boolean, Number, String objects) and
/// ToObject itself. Their prototypes are the runtime's (null until those exist). Main thread.
namespace vornak {

/// The internal property that holds a wrapper object's primitive value.
constexpr const char* kJSPrimitiveValue = "[[PrimitiveValue]]";

class WZObjectBase;

/// A Boolean object of `truth`: class "Boolean", "[[PrimitiveValue]]" and a constructor holder.
WZObjectBase* JS_NewBooleanObject(bool truth);
/// A Number object: class "Number" with "[[PrimitiveValue]]".
WZObjectBase* JS_NewNumberObject(double number);
/// A String object of the text: class "String", "[[PrimitiveValue]]", its UTF-16 copy, an
/// enumerable name per code unit and `length`; characters are read through its own hook.
WZObjectBase* JS_NewStringObject(const RValue* text);
/// The String object's get-own hook: stored properties first, then decimal indexes below the
/// UTF-16 length as one-unit strings (attributes 1).
void JS_String_GetOwnProperty(WZObjectBase* object, RValue* out, const char* name);

/// Number, string, int32, int64 and bool: the kinds ToObject wraps in an object.
bool JS_IsWrappable(const RValue* value);

/// ToObject into `out` (a free slot): objects are copied; numbers, strings, int32, int64 and
/// booleans are wrapped (int32, int64 and booleans in a Boolean object); undefined and null
/// answer 1; other kinds are the runtime error "unhandled type (%d) for F_JS_ToObject", 1.
int F_JS_ToObject(RValue* out, const RValue* value);

} // namespace vornak
