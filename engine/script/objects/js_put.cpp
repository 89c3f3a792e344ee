/*
 * Decides whether a script property may be written, then carries out the write. JS_Put asks
 * JS_CanPut first, then reads the own property again to pick a route: a setter, the Array or
 * Arguments store, or the define hook. The wanted attributes travel in the descriptor's flags
 * word.
 */
#include "engine/script/objects/js_put.h"

#include "engine/core/hash/variable_map.h"
#include "engine/core/objects/object_base.h"
#include "engine/script/arrays/js_array.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"

namespace vornak {
namespace {

bool IsAbsent(const RValue* value) {
    const std::uint32_t kind = RValue_Kind(value);
    return kind == KIND_UNSET || kind == KIND_UNDEFINED;
}

bool HasSetter(const RValue* accessor) {
    WZObjectBase* holder = accessor->obj;
    // Find is used because JS_InternalSlot would create the missing slot, and a mere question must
    // not change the holder.
    const RValue* setter = holder->variables != nullptr ? holder->variables->Find(JS_SLOT_ELEMENTS) : nullptr;
    return setter != nullptr && !IsAbsent(setter);
}

bool Extensible(const WZObjectBase* object) {
    return (object->flags & kObjectExtensible) != 0;
}

} // namespace

bool JS_CanPut(WZObjectBase* object, const char* name) {
    const RValue own = JS_OwnProperty(object, name);
    if (JS_IsAccessorHolder(&own)) return HasSetter(&own);
    if (!IsAbsent(&own)) return (own.flags & kPropWritable) != 0;
    if (object->prototype == nullptr) return Extensible(object);
    RValue inherited;
    JS_GetProperty(object, &inherited, name);
    if (!JS_IsAccessorHolder(&inherited) && !IsAbsent(&inherited))
        return (inherited.flags & kPropWritable) != 0;
    return Extensible(object);
}

int JS_Put(WZObjectBase* object, const RValue* value, const char* name, bool throwFlag) {
    if (!JS_CanPut(object, name)) {
        if (!throwFlag) return JS_PUT_NOTHING;
        JS_ThrowTypeError("NoMessage");
        return JS_PUT_REJECTED;
    }
    const RValue own = JS_OwnProperty(object, name);
    RValue descriptor = *value;
    // The attributes go into the copy, so the caller's value keeps its own flags. A setter is
    // handed the caller's value, not this descriptor.
    descriptor.flags = kPropAttributes;
    if (RValue_Kind(&own) == KIND_UNSET || JS_IsAccessorHolder(&own)) {
        RValue inherited;
        // The lookup starts at the object itself, so this one call finds an own accessor as well
        // as an inherited one.
        JS_GetProperty(object, &inherited, name);
        if (JS_IsAccessorHolder(&inherited)) return JS_CallSetter(object, value, &inherited);
    } else {
        // An own property with flags 6 is stored with 6 again, so assigning to it does not make it
        // enumerable. The mask drops flag bits that are not attributes.
        descriptor.flags = own.flags & kPropAttributes;
        if (JS_HasClass(object, "Array")) return JS_Array_Put(object, &descriptor, name);
        if (JS_HasClass(object, "Arguments")) return JS_Arguments_Put(object, &descriptor, name);
    }
    const int answer = JS_DefineOwnPropertyDispatch(object, name, &descriptor, throwFlag);
    // The define hooks leave raising the rejection to their caller.
    if (answer == JS_PUT_REJECTED && !JS_ExceptionPropagating()) JS_ThrowTypeError("NoMessage");
    return answer;
}

} // namespace vornak
