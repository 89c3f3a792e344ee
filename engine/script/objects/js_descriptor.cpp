/*
 * Translates property descriptors both ways: a script object with fields such as value or get
 * becomes one stored RValue whose flags carry the attributes, and back again. An accessor property
 * is stored as an object of kind OBJECT_KIND_ACCESSOR whose internal slots JS_SLOT_PROTOTYPE and
 * JS_SLOT_ELEMENTS hold the getter and the setter. Reading a descriptor goes value, attributes,
 * then accessors, because the later steps build on the flags that the earlier ones left in the
 * result.
 */
#include "engine/script/objects/js_descriptor.h"

#include <utility>

#include "engine/core/objects/object_base.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_compare.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_object.h"

namespace vornak {
namespace {

/// The field when present (inherited fields count; no getter runs).
bool Field(WZObjectBase* object, const char* name, RValue* out) {
    JS_GetProperty(object, out, name);
    return RValue_Kind(out) != KIND_UNSET;
}

bool IsUndefined(const RValue* value) {
    return RValue_Kind(value) == KIND_UNDEFINED;
}

/// Stores a getter or setter into the accessor holder `out` refers to, making it first.
void StoreAccessor(RValue* out, JSInternalSlot slot, const RValue* function) {
    if (!JS_IsAccessorHolder(out)) {
        WZObjectBase* holder = WZObjectBase_AllocFromPool(2, KIND_UNSET, false);
        holder->objectKind = OBJECT_KIND_ACCESSOR;
        // JS_ObjectValue builds a fresh value, so the attribute bits already gathered in `out` are
        // saved and put back.
        const std::uint32_t flags = out->flags;
        *out = JS_ObjectValue(holder);
        out->flags = flags;
    }
    // An undefined function is stored as an unset slot, which AccessorFunction turns back into
    // undefined.
    JS_SetInternalObject(out->obj, slot, IsUndefined(function) ? nullptr : function->obj, 0, KIND_ACCESSOR);
}

void Define(WZObjectBase* object, const char* name, RValue value) {
    // `value` is this function's own copy, so overwriting its flags leaves the stored property it
    // came from unchanged.
    value.flags = kPropAttributes;
    JS_DefineOwnPropertyDispatch(object, name, &value, false);
}

RValue AccessorFunction(WZObjectBase* holder, JSInternalSlot slot) {
    WZObjectBase* function = JS_InternalObject(holder, slot);
    return function != nullptr ? JS_ObjectValue(function) : RValue_MakeEmpty(KIND_UNDEFINED);
}

} // namespace

int JS_ToPropertyDescriptor(RValue* out, const RValue* value) {
    if (RValue_Kind(value) != KIND_OBJECT || value->obj == nullptr) return JS_ANSWER_FAILED;
    WZObjectBase* object = value->obj;
    *out = RValue_MakeEmpty(KIND_UNDEFINED);
    bool isData = false;
    RValue field;
    if (Field(object, "value", &field)) {
        *out = field;
        // The flags that came with the field describe its place in the descriptor object, so they
        // are cleared before the described attributes are added.
        out->flags = 0;
        isData = true;
    }
    for (auto [name, bit] :
         {std::pair{"enumerable", kPropEnumerable}, std::pair{"configurable", kPropConfigurable}})
        if (Field(object, name, &field) && JS_ToBoolean(&field)) out->flags |= bit;
    if (Field(object, "writable", &field)) {
        if (JS_ToBoolean(&field)) out->flags |= kPropWritable;
        isData = true;
    }
    for (auto [name, slot] : {std::pair{"get", JS_SLOT_PROTOTYPE}, std::pair{"set", JS_SLOT_ELEMENTS}}) {
        if (!Field(object, name, &field)) continue;
        // Refuses {value: 1, get: f} too, as isData is set by then. `out` may already hold a value
        // or flags at this point, so it is meaningful on JS_ANSWER_OK alone.
        if (isData || (!IsUndefined(&field) && !JS_IsCallable(&field))) return JS_ANSWER_FAILED;
        StoreAccessor(out, slot, &field);
    }
    return JS_ANSWER_OK;
}

void JS_FromPropertyDescriptor(RValue* out, const RValue* property) {
    const std::uint32_t kind = RValue_Kind(property);
    if (kind == KIND_UNSET || kind == KIND_UNDEFINED) {
        *out = RValue_MakeEmpty(KIND_UNDEFINED);
        return;
    }
    WZObjectBase* descriptor = JS_NewPlainObject();
    *out = JS_ObjectValue(descriptor);
    if (JS_IsAccessorHolder(property)) {
        Define(descriptor, "get", AccessorFunction(property->obj, JS_SLOT_PROTOTYPE));
        Define(descriptor, "set", AccessorFunction(property->obj, JS_SLOT_ELEMENTS));
    } else {
        Define(descriptor, "value", *property);
        Define(descriptor, "writable", RValue_MakeBool((property->flags & kPropWritable) != 0));
    }
    Define(descriptor, "enumerable", RValue_MakeBool((property->flags & kPropEnumerable) != 0));
    Define(descriptor, "configurable", RValue_MakeBool((property->flags & kPropConfigurable) != 0));
}

} // namespace vornak
