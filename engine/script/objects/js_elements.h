#pragma once

#include <cstdint>

#include "engine/core/objects/object_base.h"
#include "engine/core/values/rvalue.h"

/// Element storage of Array and Arguments objects: an element holder in internal slot 1 whose
/// slots 0 .. slotCount - 1 are the elements. Main thread only.
namespace vornak {

/// An element store may not grow a holder past this many slots.
constexpr std::int32_t kJSMaxElementSlots = 16 * 1024 * 1024;

/// A holder with a slot array of `capacity` unset slots and no elements.
WZObjectBase* JS_NewElementHolder(std::int32_t capacity);
/// Gives the holder exactly `capacity` slots: values past it are released, new slots get
/// `fill`; the count drops to the capacity when above it.
void JS_ElementHolder_Resize(WZObjectBase* holder, std::int32_t capacity, const RValue& fill);
/// Stores a copy of `value` as element `index` (attributes 6), growing the capacity to
/// max(capacity * 3 / 2, index + 1) when needed; a gap before the index stays unset. A store
/// needing more than kJSMaxElementSlots slots throws RangeError "NoMessage", changes nothing
/// and answers false.
bool JS_ElementHolder_Store(WZObjectBase* holder, std::int64_t index, const RValue* value);

/// A new Array object (prototype Array.prototype, class "Array", a holder of `capacity` slots)
/// in `out` (a free slot).
void JS_NewArrayObject(RValue* out, std::int32_t capacity);
/// Element `key` of an Array (undefined when out of range), or the named property of another
/// object. False when the value is no object or the property is missing.
bool JS_Array_GetElement(const RValue* object, const RValue* key, RValue* out);

/// Stores element `key` of an Array (a non-negative integer number) through its holder and
/// answers the store's answer; any other key names a property (of the holder, for an Array)
/// that gets a copy with attributes 0, answering false. False when the target is no object.
bool JS_Array_SetElement(const RValue* object, const RValue* key, const RValue* value);

/// The Arguments object of a call: `length` = argc, elements padded with undefined up to the
/// function's declared `length`, and `callee` unless strict.
void JS_CreateArgumentsObject(RValue* out, WZObjectBase* function, std::int32_t argc, const RValue* args,
                              bool strict);
/// The Arguments object's own-property hook: digit names (the empty name reads index 0) are
/// elements while in range.
void JS_Arguments_GetOwnProperty(WZObjectBase* object, RValue* out, const char* name);
/// The put of an existing own property of an Arguments object: a digit name (the empty name is
/// index 0) writes that element with the value's own flags; any other name goes through the
/// nearest define hook without throwing. Answers the define's answer, 1 for an element.
int JS_Arguments_Put(WZObjectBase* object, const RValue* value, const char* name);

} // namespace vornak
