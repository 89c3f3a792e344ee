#pragma once

#include <cstdint>
#include <span>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/objects/script_ref.h"
#include "engine/script/objects/js_object.h"

/// The way every standard class of the runtime is assembled: native methods on a holder and a
/// constructor tied to its prototype. Main thread only.
namespace vornak {

/// Adds a native method object of `length` to `holder` under `name`.
void JS_AddMethod(WZObjectBase* holder, const char* name, BuiltinFn native, std::int32_t length,
                  std::uint32_t attributes = kPropHidden);

/// One row of a class's method table.
struct JSMethod {
    const char* name;
    BuiltinFn native;
    std::int32_t length;
};
/// Adds the methods in table order, each with `attributes`.
void JS_AddMethods(WZObjectBase* holder, std::span<const JSMethod> methods,
                   std::uint32_t attributes = kPropHidden);

/// A constructor calling `native` as a function and `construct` for `new`, with `prototype` in
/// its internal slot 0 (attributes 6) and as the prototype's `constructor` (attributes given).
CScriptRef* JS_NewStandardConstructor(BuiltinFn native, ConstructFn construct, std::int32_t length,
                                      WZObjectBase* prototype, std::uint32_t constructorAttributes);

/// A standard prototype: a plain object of the class under `parent` (none for null).
WZObjectBase* JS_NewStandardPrototype(const char* className, WZObjectBase* parent);

/// ToNumber of `value` as a double in `number`; false when it failed (TypeError "NoMessage"
/// thrown for an unconvertible value, or an exception already propagating).
bool JS_NumberOrThrow(const RValue& value, double* number);

/// Adds `object` to the global scope object under `name` (attributes 0); nothing without one.
void JS_AddGlobal(const char* name, WZObjectBase* object);

} // namespace vornak
