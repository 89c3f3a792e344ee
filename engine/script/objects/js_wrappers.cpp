/*
 * Wraps primitives in objects so that script code can treat them as such. Each wrapper begins as a
 * plain object and then gets its class, its prototype and the primitive under an internal name. A
 * String object also carries a UTF-16 copy and one placeholder name per code unit; its get-own
 * hook reads the copy to make characters on demand. F_JS_ToObject picks the wrapper by the value's
 * kind.
 */
#include "engine/script/objects/js_wrappers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/code/code_variables.h"
#include "engine/core/hash/variable_map.h"
#include "engine/core/report/runtime_error.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_compare.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/strings/js_utf16.h"

namespace vornak {
namespace {

constexpr const char* kPrimitiveUtf16 = "[[PrimitiveValue_UTF16]]";

WZObjectBase* NewWrapper(const char* className, WZObjectBase* prototype, const RValue* primitive) {
    WZObjectBase* object = JS_NewPlainObject();
    object->prototype = prototype;
    object->className = className;
    // Attributes 0 leave the primitive read-only, not enumerable and not configurable.
    WZObjectBase_AddValueProperty(object, kJSPrimitiveValue, primitive, 0);
    return object;
}

// Null when the property is missing or holds no pointer; the get-own hook then answers undefined
// for every index name.
const C_UTF16String* Utf16Of(WZObjectBase* object) {
    const RValue* stored = WZObjectBase_FindProperty(object, kPrimitiveUtf16);
    return stored != nullptr && RValue_Kind(stored) == KIND_PTR
               ? static_cast<const C_UTF16String*>(stored->ptr)
               : nullptr;
}

} // namespace

WZObjectBase* JS_NewBooleanObject(bool truth) {
    const RValue value = RValue_MakeBool(truth);
    WZObjectBase* object = NewWrapper("Boolean", JS_Globals().booleanPrototype, &value);
    JS_SetInternalObject(object, JS_SLOT_PROTOTYPE, JS_NewConstructorHolder(object), kPropHidden);
    return object;
}

WZObjectBase* JS_NewNumberObject(double number) {
    const RValue value = RValue_MakeReal(number);
    return NewWrapper("Number", JS_Globals().numberPrototype, &value);
}

WZObjectBase* JS_NewStringObject(const RValue* text) {
    WZObjectBase* object = NewWrapper("String", JS_Globals().stringPrototype, text);
    object->getOwnProperty = JS_String_GetOwnProperty;
    auto* units = new C_UTF16String(RValue_GetCString(text));
    // Read now because the units are deleted below when no slot can be had, while the names and
    // `length` still need the count.
    const std::int32_t length = units->length();
    RValue owned = RValue_MakeEmpty(KIND_PTR);
    owned.ptr = units;
    // The flag marks the pointer as owned by the value, so once it is in the slot nothing here
    // deletes it.
    owned.flags = kFlagOwnedPointer;
    if (RValue* slot = WZObjectBase_SlotByName(object, kPrimitiveUtf16)) {
        RValue_Free(slot);
        *slot = owned;
    } else {
        delete units;
    }
    // The names exist so that enumeration can find them; undefined tells the get-own hook to look
    // further. For "ab" the names are "0" and "1", and reading "1" passes over the placeholder and
    // yields "b".
    const RValue undefined = RValue_MakeEmpty(KIND_UNDEFINED);
    char name[16];
    for (std::int32_t i = 0; i < length; ++i) {
        // A non-negative int32 has at most ten digits, so with its terminator it fits the 16
        // bytes.
        std::snprintf(name, sizeof name, "%d", i);
        WZObjectBase_AddValueProperty(object, name, &undefined, kPropAttributes);
    }
    WZObjectBase_AddIntProperty(object, "length", length, 0);
    return object;
}

void JS_String_GetOwnProperty(WZObjectBase* object, RValue* out, const char* name) {
    *out = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    const std::int32_t key = CodeVariable_Find(object, name);
    if (key >= 0 && object->variables != nullptr) {
        if (const RValue* stored = object->variables->Find(key)) {
            const std::uint32_t kind = RValue_Kind(stored);
            if (kind != KIND_UNDEFINED && kind != KIND_UNSET) {
                *out = *stored;
                return;
            }
        }
    }
    // Only the canonical decimal form of a non-negative integer is an index.
    if (!JS_IsIndexName(name) || (name[0] == '0' && name[1] != '\0') || std::strlen(name) > 10) return;
    // Ten digits can reach 9999999999, beyond 32 bits, so the index is parsed wide and compared
    // with the length before it is narrowed.
    const long long index = std::strtoll(name, nullptr, 10);
    const C_UTF16String* units = Utf16Of(object);
    *out = RValue_MakeEmpty(KIND_UNDEFINED);
    // An index at or past the end answers undefined, while a name that is no index has already
    // left `out` unset. With two units, "2" gives undefined and "02" gives unset.
    if (units == nullptr || index >= units->length()) return;
    units->ToUtf8(out, static_cast<std::int32_t>(index), 1);
    out->flags = kPropEnumerable;
}

bool JS_IsWrappable(const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_STRING:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
        return true;
    default:
        return false;
    }
}

int F_JS_ToObject(RValue* out, const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_OBJECT:
        RValue_Free(out);
        RValue_Copy(out, value);
        return JS_ANSWER_OK;
    case KIND_NUMBER:
        *out = JS_ObjectValue(JS_NewNumberObject(value->real));
        return JS_ANSWER_OK;
    case KIND_STRING:
        *out = JS_ObjectValue(JS_NewStringObject(value));
        return JS_ANSWER_OK;
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
        *out = JS_ObjectValue(JS_NewBooleanObject(JS_ToBoolean(value)));
        return JS_ANSWER_OK;
    // Nothing is raised for these two; the caller turns the answer into an error of its own
    // wording.
    case KIND_UNDEFINED:
    case KIND_NULL:
        return JS_ANSWER_FAILED;
    default:
        Code_RuntimeError("unhandled type (%d) for F_JS_ToObject", static_cast<int>(value->kind));
        return JS_ANSWER_FAILED;
    }
}

} // namespace vornak
