#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/objects/script_ref.h"

/// Function objects and calls: script and engine functions as callable objects, accessor
/// calls, [[Get]], the default [[Construct]] and [[HasInstance]]. Main thread only.
namespace vornak {

/// Instances are script objects whose only base is WZObjectBase, so the built-in signature's
/// self and other are the objects themselves.
inline WZObjectBase* JS_ObjectOf(CInstance* instance) {
    return reinterpret_cast<WZObjectBase*>(instance);
}
inline CInstance* JS_SelfOf(WZObjectBase* object) {
    return reinterpret_cast<CInstance*>(object);
}

/// A plain object whose `constructor` (attributes 6) is `constructed`; the internal slot 0 of
/// what this runtime's constructors make.
WZObjectBase* JS_NewConstructorHolder(WZObjectBase* constructed);

/// A new engine function object running `native`: prototype Function.prototype, class
/// "Function", default hooks, `length` (attributes 0).
CScriptRef* JS_NewNativeFunction(BuiltinFn native, std::int32_t length);
/// The function object of a script reference: class "Function", the default [[Construct]]
/// and [[HasInstance]], `length` = the code's declared argument count, the running call's
/// locals object as its captured scope, and a new "FunctionPrototype" object in slot 0.
CScriptRef* JS_NewScriptFunction(CScript* script);
/// The internal property of engine function objects that holds a built-in variable's getter or
/// setter (a pointer value).
inline constexpr const char* kEngineAccessorName = "[[Call_Cpp_Builtin]]";

/// A new accessor holder whose getter and setter are engine function objects of the natives.
WZObjectBase* JS_NewAccessorPair(BuiltinFn getter, BuiltinFn setter);

/// Calls the function object with `self` (replaced by a bound self); `result` is a free slot.
/// Answers 0, or 2 when an exception is propagating after the call.
int JS_CallFunctionObject(WZObjectBase* self, RValue* result, CScriptRef* function, std::int32_t argc,
                          RValue* args);
/// JS_CallFunctionObject for a callable value; 1 without calling otherwise.
int JS_CallIfCallable(WZObjectBase* self, RValue* result, const RValue* function, std::int32_t argc,
                      RValue* args);
/// The getter (undefined without one) or setter of an accessor holder value, with `self` as
/// this; nothing for any other value. Answers as JS_CallFunctionObject.
int JS_CallGetter(WZObjectBase* self, RValue* result, const RValue* accessor);
int JS_CallSetter(WZObjectBase* self, const RValue* value, const RValue* accessor);

/// [[Get]]: [[GetProperty]] with an accessor read through its getter (undefined without one).
/// `out` is a free slot that owns its result; unset when absent. Answers 0 or 2.
int JS_Get(WZObjectBase* object, RValue* out, const char* name);

/// True only for an object of kind 3; false for the primitive kinds and unset; any other kind
/// is the runtime error "unhandled type for JS_IsCallable %d".
bool JS_IsCallable(const RValue* value);
bool JS_IsCallableObject(const WZObjectBase* object);

/// The defaults every script function gets.
void JS_DefaultConstruct(RValue& result, CScriptRef* function, CInstance* other, std::int32_t argc,
                         RValue* args);
std::int32_t JS_DefaultHasInstance(CScriptRef* function, const RValue* value);

/// Sort comparators: negative, 0 or positive; -5 when a conversion or the call failed, -4 when
/// an exception is propagating. A user comparator answers by the sign of its result.
std::int32_t JS_SortCompareDefault(const RValue* x, const RValue* y);
std::int32_t JS_SortCompareUser(const RValue* function, const RValue* x, const RValue* y);

} // namespace vornak
