#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/values/rvalue.h"

/// How the Array.prototype methods reach their receiver: generic methods through its
/// properties (`length` and element names), holder methods through its element holder.
/// Main thread only.
namespace vornak {

class WZObjectBase;

/// The receiver; null with TypeError "NoMessage" thrown when the call has none.
WZObjectBase* JS_ArrayReceiver(CInstance* self);
/// The receiver's element holder with its slot array; null with TypeError "NoMessage" thrown
/// when it has none (no receiver, no holder, or an Arguments holder without slots).
WZObjectBase* JS_ArrayHolderOf(CInstance* self);

/// The decimal name of an element index ("%u").
struct JSElementName {
    explicit JSElementName(std::uint32_t index);
    char text[32];
};

/// `length` read through [[Get]] with the uint32 argument reader; false when a getter threw.
bool JS_ArrayLength(WZObjectBase* object, std::uint32_t* length);
/// Whether [[GetProperty]] finds element `index`.
bool JS_ArrayHas(WZObjectBase* object, std::uint32_t index);
/// [[Get]] of element `index` into a free slot; answers 0 or 2.
int JS_ArrayGet(WZObjectBase* object, std::uint32_t index, RValue* out);
/// JS_Put of element `index` and of `length`, throw flag clear.
void JS_ArrayPut(WZObjectBase* object, std::uint32_t index, const RValue* value);
void JS_ArrayPutLength(WZObjectBase* object, double length);
/// Deletes element `index` (strict).
void JS_ArrayDelete(WZObjectBase* object, std::uint32_t index);

/// Argument `index` (undefined when missing).
const RValue& JS_ArrayArgument(std::int32_t argc, const RValue* argv, std::int32_t index);

} // namespace vornak
