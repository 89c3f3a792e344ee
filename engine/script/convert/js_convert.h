#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The script object runtime's value conversions (ToNumber, ToString, ToInteger, ToInt32,
/// ToUint32, ToPrimitive) for every kind. Objects convert through their [[DefaultValue]],
/// which the object runtime installs; until it does, an object does not convert (answer 1).
/// Main thread only. The out value is a free slot the caller provides.
namespace vornak {

/// Answers of the conversions that can run script code.
enum JSAnswer : int {
    JS_ANSWER_OK = 0,        ///< out holds the converted value
    JS_ANSWER_FAILED = 1,    ///< not convertible; no exception raised, the caller decides
    JS_ANSWER_EXCEPTION = 2, ///< a script exception is propagating; return at once
};

/// [[DefaultValue]] of an object with a hint (a kind: 1 string hint; 0, 7, 10 number hint;
/// others the default hint), writing a primitive into out.
using JSDefaultValueHook = int (*)(WZObjectBase* object, RValue* out, int hint);
/// Installs the object runtime's [[DefaultValue]] (nullptr: objects do not convert) and
/// returns the previous hook.
JSDefaultValueHook JS_SetDefaultValueHook(JSDefaultValueHook hook);

/// The numeric value of a number-like kind (int32 and int64 by their integer payload, the
/// others by their real).
double JS_NumericValue(const RValue* value);

/// True for number, string, undefined, int32, int64, null and bool.
bool JS_IsPrimitive(const RValue* value);

/// A primitive is copied into out (its old payload released); an object goes to
/// [[DefaultValue]]; any other kind is the runtime error "unhandled type for
/// F_JS_ToPrimitive (%d)" and answer 1.
int F_JS_ToPrimitive(RValue* out, const RValue* value, int hint);

/// ToNumber: a number value in out (an int64 for hexadecimal text beyond 32 bits or with
/// `int64Flag`). Kinds with no conversion answer 0 without writing out.
int JS_ToNumber(RValue* out, const RValue* value, bool int64Flag);

/// ToString: out becomes a new string value (out is set unset first, without release).
int JS_ToString(RValue* out, const RValue* value);

/// ToInteger: NaN gives +0, infinities and zeros themselves, others truncate toward zero.
double JS_ToInteger(const RValue* value);

/// ToInt32 and ToUint32 into a number value; the answer of a failed ToNumber otherwise.
int JS_ToInt32(RValue* out, const RValue* value);
int JS_ToUint32(RValue* out, const RValue* value);

/// The same conversions of a double.
double Number_ToInteger(double number);
std::int32_t Number_ToInt32(double number);
std::uint32_t Number_ToUint32(double number);

} // namespace vornak
