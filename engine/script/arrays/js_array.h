#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/values/rvalue.h"

/// What makes an object an array (its hooks, `length`, index names), Array.prototype and the
/// Array constructor. Main thread only.
namespace vornak {

class WZObjectBase;

/// Builds and publishes Array.prototype and adds the constructor to the global object.
void JS_InitArray();

/// A name of decimal digits only (the empty name counts); its index reads as atol does,
/// clamped to 2147483647.
bool JS_IsArrayIndexName(const char* name);
std::int32_t JS_ArrayIndexOf(const char* name);

/// Index names read elements (a hole is unset so the chain goes on; past the count undefined);
/// other names read the property map.
void JS_Array_GetOwnProperty(WZObjectBase* object, RValue* out, const char* name);
/// Index names store the value as an element (attributes 6) and answer 1 (0 when the store was
/// refused); other names take the default define.
int JS_Array_DefineOwnProperty(WZObjectBase* object, const char* name, const RValue* descriptor,
                               bool throwFlag);
/// The put of an Array's own data property: index names as elements (1 stored, 0 not), other
/// names through the nearest define hook without throwing.
int JS_Array_Put(WZObjectBase* object, const RValue* value, const char* name);

/// The `length` accessor: the holder's count; setting it gives the holder exactly that many
/// slots (new ones undefined) unless it fits the capacity (the gap then stays holes). More than
/// the element store's cap throws RangeError "NoMessage" and changes nothing.
VORNAK_BUILTIN(JS_Array_LengthGetter);
VORNAK_BUILTIN(JS_Array_LengthSetter);
VORNAK_BUILTIN(JS_Array_IsArray);

} // namespace vornak
