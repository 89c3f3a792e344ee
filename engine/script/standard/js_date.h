#pragma once

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/objects/script_ref.h"

/// Date objects: a time value in UTC (there is no local time zone). Of Date.prototype's methods
/// only `toISOString` works; the others throw ReferenceError "unimplemented function". Main
/// thread only.
namespace vornak {

class WZObjectBase;

/// Builds Date.prototype and the constructor with `now`, `UTC` and `parse`, and adds "Date" to the
/// global object.
CScriptRef* JS_InitDate();

/// A new Date object of the time value in `out` (a free slot).
void JS_NewDateObject(RValue* out, double time);

/// `new Date()`: now; `new Date(x)`: the text parsed, or the number as it is (not clipped);
/// `new Date(y, m, ...)`: the UTC components (years 0 to 99 count from 1900), clipped.
void JS_Date_Construct(RValue& result, CScriptRef* function, CInstance* other, std::int32_t argc,
                       RValue* args);
/// `Date(...)` builds the same Date and converts it to a string, which throws.
VORNAK_BUILTIN(JS_Date_Call);
/// Whole seconds since the epoch, in milliseconds.
VORNAK_BUILTIN(JS_Date_Now);
VORNAK_BUILTIN(JS_Date_UTC);
/// "YYYY[-MM[-DD[Thh[:mm[:ss[.sss[±hh[:mm]]]]]]]]", read as UTC; a text that is no date gives 0.
VORNAK_BUILTIN(JS_Date_Parse);
/// "YYYY-MM-DDThh:mm:ss.sssZ"; RangeError "NoMessage" without a time value, or for a time
/// value that is NaN, infinite or beyond ±8.64e15.
VORNAK_BUILTIN(JS_Date_ToISOString);

} // namespace vornak
