#pragma once

#include "engine/core/builtins/builtin_function.h"

/// The Array.prototype methods. Generic ones reach elements through properties and work on any
/// receiver; holder ones read the receiver's element holder directly (a receiver without one
/// throws TypeError "NoMessage"). Main thread only.
namespace vornak {

class WZObjectBase;

/// Adds the twenty-one methods to Array.prototype in their order (attributes 6).
void JS_AddArrayMethods(WZObjectBase* prototype);

VORNAK_BUILTIN(JS_Array_ToString);
VORNAK_BUILTIN(JS_Array_ToLocaleString);
/// Arrays give their present elements; any other item enters as its text.
VORNAK_BUILTIN(JS_Array_Concat);
/// A hole appends nothing and drops the separator after it; undefined and null append nothing.
VORNAK_BUILTIN(JS_Array_Join);
VORNAK_BUILTIN(JS_Array_Pop);
VORNAK_BUILTIN(JS_Array_Push);
VORNAK_BUILTIN(JS_Array_Reverse);
VORNAK_BUILTIN(JS_Array_Shift);
VORNAK_BUILTIN(JS_Array_Slice);
VORNAK_BUILTIN(JS_Array_Splice);

VORNAK_BUILTIN(JS_Array_Sort);
/// Refuses more elements than the element store's cap with RangeError "NoMessage".
VORNAK_BUILTIN(JS_Array_Unshift);
VORNAK_BUILTIN(JS_Array_IndexOf);
VORNAK_BUILTIN(JS_Array_LastIndexOf);
/// The iteration methods read the count once; positions the callback removed read as holes.
VORNAK_BUILTIN(JS_Array_Every);
VORNAK_BUILTIN(JS_Array_Some);
VORNAK_BUILTIN(JS_Array_ForEach);
VORNAK_BUILTIN(JS_Array_Map);
VORNAK_BUILTIN(JS_Array_Filter);
/// With one argument on an empty array: TypeError "NoMessage".
VORNAK_BUILTIN(JS_Array_Reduce);
VORNAK_BUILTIN(JS_Array_ReduceRight);

} // namespace vornak
