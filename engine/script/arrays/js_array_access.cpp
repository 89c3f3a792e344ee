/*
 * Offers the Array methods two ways to their receiver: by property name, which works for any
 * object with a length and numbered properties, or by the element holder with its raw slots.
 * Failures to find a receiver or holder are thrown here, so a caller that gets null just returns.
 */
#include "engine/script/arrays/js_array_access.h"

#include <cstdio>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/builtins/builtin.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_put.h"

namespace vornak {

WZObjectBase* JS_ArrayReceiver(CInstance* self) {
    WZObjectBase* object = JS_ObjectOf(self);
    if (object == nullptr) JS_ThrowTypeError("NoMessage");
    return object;
}

WZObjectBase* JS_ArrayHolderOf(CInstance* self) {
    WZObjectBase* object = JS_ObjectOf(self);
    WZObjectBase* holder = object != nullptr ? JS_InternalObject(object, JS_SLOT_ELEMENTS) : nullptr;
    // A null slot array is accepted only with a count of 0, so callers may read any slot below
    // slotCount without another null test.
    if (holder != nullptr && (holder->slots != nullptr || holder->slotCount == 0)) return holder;
    JS_ThrowTypeError("NoMessage");
    return nullptr;
}

JSElementName::JSElementName(std::uint32_t index) {
    // The longest text is "4294967295", 10 digits and the terminator, well within the 32 bytes.
    std::snprintf(text, sizeof text, "%u", index);
}

bool JS_ArrayLength(WZObjectBase* object, std::uint32_t* length) {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    if (JS_Get(object, &value, "length") != 0) return false;
    *length = Arg_ReadUInt32(value, 0);
    RValue_Free(&value);
    return true;
}

bool JS_ArrayHas(WZObjectBase* object, std::uint32_t index) {
    RValue found;
    // The name is a temporary that lasts until this call returns. A stored undefined counts as
    // present; only the unset kind means absent.
    JS_GetProperty(object, &found, JSElementName(index).text);
    return RValue_Kind(&found) != KIND_UNSET;
}

int JS_ArrayGet(WZObjectBase* object, std::uint32_t index, RValue* out) {
    return JS_Get(object, out, JSElementName(index).text);
}

void JS_ArrayPut(WZObjectBase* object, std::uint32_t index, const RValue* value) {
    JS_Put(object, value, JSElementName(index).text, false);
}

void JS_ArrayPutLength(WZObjectBase* object, double length) {
    const RValue value = RValue_MakeReal(length);
    JS_Put(object, &value, "length", false);
}

void JS_ArrayDelete(WZObjectBase* object, std::uint32_t index) {
    JS_DefaultDeleteProperty(object, JSElementName(index).text, true);
}

const RValue& JS_ArrayArgument(std::int32_t argc, const RValue* argv, std::int32_t index) {
    // The reference leads into argv or to a shared constant, so callers must not free it.
    return index < argc ? argv[index] : kBuiltinMissingArgument;
}

} // namespace vornak
