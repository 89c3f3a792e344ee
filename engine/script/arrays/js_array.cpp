/*
 * Gives Array objects their special property behaviour: names made of digits go to slots in a
 * separate element holder, other names to the ordinary property handling. The own-property, define
 * and put functions split on the same name test, and the two writing sides share one store helper,
 * so they accept and refuse the same elements. The length accessor works on the same holder, so a
 * change of its count also changes what an index read finds. JS_InitArray ties prototype, methods
 * and constructor together and needs the object prototype in JS_Globals beforehand.
 */
#include "engine/script/arrays/js_array.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/script/arrays/js_array_methods.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/standard/js_constructor_natives.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

constexpr long kLargestIndex = 2147483647;

// Tests the class before taking the holder, because Arguments objects have element holders too.
// For anything but an Array the length getter therefore answers 0 and the setter does nothing.
WZObjectBase* ArrayHolder(CInstance* self) {
    WZObjectBase* object = JS_ObjectOf(self);
    return JS_HasClass(object, "Array") ? JS_InternalObject(object, JS_SLOT_ELEMENTS) : nullptr;
}

bool StoreIndex(WZObjectBase* object, const char* name, const RValue* value) {
    const RValue array = JS_ObjectValue(object);
    const RValue key = RValue_MakeReal(JS_ArrayIndexOf(name));
    return JS_Array_SetElement(&array, &key, value);
}

} // namespace

bool JS_IsArrayIndexName(const char* name) {
    if (name == nullptr) return false;
    for (const char* p = name; *p != '\0'; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p)) == 0) return false;
    return true;
}

std::int32_t JS_ArrayIndexOf(const char* name) {
    const long index = std::atol(name);
    return static_cast<std::int32_t>(index > kLargestIndex || index < 0 ? kLargestIndex : index);
}

void JS_Array_GetOwnProperty(WZObjectBase* object, RValue* out, const char* name) {
    *out = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    if (!JS_IsArrayIndexName(name)) {
        JS_DefaultGetOwnProperty(object, out, name);
        return;
    }
    WZObjectBase* holder = JS_InternalObject(object, JS_SLOT_ELEMENTS);
    const std::int32_t index = JS_ArrayIndexOf(name);
    // The count is the bound, not the capacity: with a count of 3, "2" reads the last element and
    // "3" answers undefined even if a slot is allocated there.
    if (holder == nullptr || index >= holder->slotCount) {
        *out = RValue_MakeEmpty(KIND_UNDEFINED);
        return;
    }
    *out = holder->slots[index];
}

int JS_Array_DefineOwnProperty(WZObjectBase* object, const char* name, const RValue* descriptor,
                               bool throwFlag) {
    if (!JS_IsArrayIndexName(name)) return JS_DefaultDefineOwnProperty(object, name, descriptor, throwFlag);
    // throwFlag is not passed on for elements; the caller learns of a refused store from the 0.
    return StoreIndex(object, name, descriptor) ? 1 : 0;
}

int JS_Array_Put(WZObjectBase* object, const RValue* value, const char* name) {
    if (JS_IsArrayIndexName(name)) return StoreIndex(object, name, value) ? 1 : 0;
    return JS_DefineOwnPropertyDispatch(object, name, value, false);
}

VORNAK_BUILTIN(JS_Array_LengthGetter) {
    const WZObjectBase* holder = ArrayHolder(self);
    result = RValue_MakeReal(holder != nullptr ? static_cast<std::uint32_t>(holder->slotCount) : 0);
}

VORNAK_BUILTIN(JS_Array_LengthSetter) {
    WZObjectBase* holder = ArrayHolder(self);
    if (holder == nullptr || argc < 1) return;
    const std::uint32_t wanted = Arg_ReadUInt32(argv[0], 0);
    // Compared as unsigned before the cast to int32 and before the holder is touched, so a refused
    // length leaves the array as it was.
    if (wanted > static_cast<std::uint32_t>(kJSMaxElementSlots)) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    const auto length = static_cast<std::int32_t>(wanted);
    // With a count of 3 and a capacity of 8, setting 8 only raises the count, while setting 5
    // resizes the slots to 5.
    if (length != holder->slotCapacity) {
        RValue undefined = RValue_MakeEmpty(KIND_UNDEFINED);
        undefined.flags = 0;
        JS_ElementHolder_Resize(holder, length, undefined);
    }
    holder->slotCount = length;
}

VORNAK_BUILTIN(JS_Array_IsArray) {
    // The kind is tested before obj is read, since obj is meaningful only for an object value.
    result = RValue_MakeBool(argc >= 1 && RValue_Kind(&argv[0]) == KIND_OBJECT &&
                             JS_HasClass(argv[0].obj, "Array"));
}

void JS_InitArray() {
    WZObjectBase* prototype = JS_NewStandardPrototype("[[Array]]", JS_Globals().objectPrototype);
    JS_Globals().arrayPrototype = prototype;
    JS_AddArrayMethods(prototype);
    CScriptRef* constructor =
        JS_NewStandardConstructor(JS_ArrayConstructor, JS_ArrayConstruct, 0, prototype, 0);
    JS_AddMethod(constructor, "isArray", JS_Array_IsArray, 0, 0);
    JS_SetInternalObject(constructor, JS_SLOT_PROTOTYPE, prototype, 0);
    JS_AddGlobal("Array", constructor);
}

} // namespace vornak
