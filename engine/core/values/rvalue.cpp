/*
 * Does the out-of-line work of the value record: releasing payloads by kind, replacing what a slot
 * holds, making strings and naming kinds. Strings and arrays are reference counted, while a
 * pointer is deleted only by the value flagged as its owner. The string setters all end in
 * RValue_TakeString, except RValue_InitString, which frees nothing.
 */
#include "engine/core/values/rvalue.h"

#include <cstring>

#include "engine/core/values/value_alloc.h"

namespace vornak {

void RValue_FreePayload(RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_STRING:
        SharedString_ReleaseIfAny(value->str);
        value->v64 = 0;
        break;
    case KIND_ARRAY:
        if (value->arr != nullptr) {
            // Takes the slot rather than the array, because the array may have this very slot
            // recorded as its owner.
            SharedArray_Release(value);
        }
        break;
    case KIND_PTR:
        if ((value->flags & kFlagOwnedPointer) != 0) {
            delete static_cast<RValueOwnedPointee*>(value->ptr);
            value->v64 = 0;
        }
        break;
    default:
        break;
    }
}

// Differs from the script: the source is copied before the destination is freed (a = a[0]).
void RValue_Assign(RValue* dest, const RValue* src) {
    RValue copy;
    RValue_Copy(&copy, src);
    // The reference held by the local copy passes to the destination with the bitwise store, so
    // the copy is not freed.
    RValue_Free(dest);
    *dest = copy;
}

void RValue_SetUnset(RValue* value) {
    *value = RValue_MakeEmpty(KIND_UNSET);
}

void RValue_TakeString(RValue* value, SharedString* record) {
    RValue_Clear(value);
    value->str = record;
    value->kind = KIND_STRING;
}

void RValue_SetString(RValue* value, const char* text) {
    // The new string is made before the old payload is freed, so the text may point into the
    // string this value holds.
    RValue_TakeString(value, SharedString_CreateFromText(text));
}

void RValue_InitString(RValue* value, const char* text) {
    value->v64 = 0;
    value->str = SharedString_CreateFromText(text);
    value->kind = KIND_STRING;
}

void RValue_SetStringFromRecord(RValue* value, SharedString* record) {
    if (record != nullptr) {
        // Must come before the old payload is freed: if the value already holds this record with
        // count 1, the count goes 1, 2, 1 instead of reaching 0.
        SharedString_AddRef(record);
    }
    RValue_TakeString(value, record);
}

const char* RValue_GetCString(const RValue* value) {
    if (RValue_Kind(value) != KIND_STRING || value->str == nullptr) {
        return nullptr;
    }
    return value->str->text;
}

const char* RValue_TypeName(const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
        return "number";
    case KIND_STRING:
        return "string";
    case KIND_ARRAY:
        return "array";
    case KIND_PTR:
        return "ptr";
    case KIND_VEC3:
        return "vec3";
    case KIND_UNDEFINED:
        return "undefined";
    case KIND_OBJECT:
        // A null object is named "object" without asking the hook.
        return value->obj != nullptr && g_valueObjectHooks.isCallable(value->obj) ? "method" : "object";
    case KIND_INT32:
        return "int32";
    case KIND_VEC4:
        return "vec4";
    case KIND_VEC44:
        return "vec44";
    case KIND_INT64:
        return "int64";
    case KIND_ACCESSOR:
        return "accessor";
    case KIND_NULL:
        return "null";
    case KIND_BOOL:
        return "bool";
    case KIND_ITERATOR:
        return "iterator";
    default:
        return "unknown";
    }
}

char* String_DuplicateWithLength(const char* text, std::int32_t* length) {
    if (text == nullptr) {
        *length = 0;
        return nullptr;
    }
    const std::size_t size = std::strlen(text);
    *length = static_cast<std::int32_t>(size);
    auto* copy = static_cast<char*>(VALUE_ALLOC(size + 1, false));
    // The terminator is copied too: "abc" stores length 3 and fills 4 bytes.
    std::memcpy(copy, text, size + 1);
    return copy;
}

char* String_Duplicate(const char* text) {
    std::int32_t length;
    return String_DuplicateWithLength(text, &length);
}

const char* String_Empty() {
    return "";
}

void DynamicArray_Free(DynamicArray* array) {
    if (array->data == nullptr) {
        return;
    }
    ValueMemory_Free(array->data);
    *array = DynamicArray{nullptr, 0, 0};
}

} // namespace vornak
