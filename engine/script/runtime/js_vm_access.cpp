/*
 * Carries out the interpreter's property, element, comparison and delete operations on script
 * objects. Each access first turns its target value into an object, then finds the property by
 * slot or by name, and passes accessors to their getter or setter instead of touching the stored
 * value. Comparisons go to the shared ECMAScript algorithms after a check for unset operands.
 * JS_InstallInterpreterAccess hands these functions to the interpreter, together with the call and
 * arithmetic entry points.
 */
#include "engine/script/runtime/js_vm_access.h"

#include <cmath>
#include <string_view>

#include "engine/core/code/script_table.h"
#include "engine/core/hash/variable_map.h"
#include "engine/core/values/shared_array.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_compare.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_put.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/vm/handlers/vm_object_access.h"

namespace vornak {
namespace {

/// The object a target value names, wrapping primitives; null for undefined, null and unset
/// (and after a failed wrap).
WZObjectBase* ObjectOfTarget(const RValue* target) {
    const std::uint32_t kind = RValue_Kind(target);
    // A null pointer held by such a value comes back as null too, so callers treat it like
    // undefined.
    if (kind == KIND_OBJECT || kind == KIND_PTR) return static_cast<WZObjectBase*>(target->ptr);
    if (kind == KIND_UNDEFINED || kind == KIND_NULL || kind == KIND_UNSET) return nullptr;
    RValue wrapped = RValue_MakeEmpty(KIND_UNDEFINED);
    // Here null comes with a TypeError raised, while for undefined, null and unset it comes with
    // none.
    if (F_JS_ToObject(&wrapped, target) != JS_ANSWER_OK) {
        JS_ThrowTypeError("unable to convert to object");
        return nullptr;
    }
    // A write through this result lands on the wrapper object, so the primitive it was made from
    // stays as it was.
    return wrapped.obj;
}

/// The first set slot along the prototype chain, or null.
RValue* FindAlongChain(WZObjectBase* object, std::int32_t slot) {
    for (WZObjectBase* at = object; at != nullptr; at = at->prototype) {
        RValue* found = at->variables != nullptr ? at->variables->Find(slot) : nullptr;
        // An unset slot counts as absent, so the search goes on: if the object's slot is unset and
        // its prototype holds 4, the answer is the 4.
        if (found != nullptr && RValue_Kind(found) != KIND_UNSET) return found;
    }
    return nullptr;
}

bool IsArrayObject(const WZObjectBase* object) {
    // The null check has to come first, because a string_view cannot be built from a null pointer.
    return object->className != nullptr && std::string_view(object->className) == "Array";
}

/// The key's text: a string's own, else its ToString into `scratch` (freed by the caller).
const char* KeyText(const RValue* key, RValue* scratch) {
    // The text is borrowed from the key, or from `scratch` below, so it must not be used after
    // that value is freed.
    if (RValue_Kind(key) == KIND_STRING) return RValue_GetCString(key);
    if (JS_ToString(scratch, key) != JS_ANSWER_OK) return nullptr;
    return RValue_GetCString(scratch);
}

struct MissingTexts {
    const char* before;
    const char* after;
};

const MissingTexts& MissingTextsOf(std::uint32_t kind) {
    static const MissingTexts relational{"could not find variable before comparison",
                                         "could not find variable after comparison"};
    static const MissingTexts in{"could not find variable before 'in'", "could not find variable after 'in'"};
    static const MissingTexts strict{"could not find variable before '==='/'!=='",
                                     "could not find variable after '==='/'!=='"};
    // Kinds 12 and 13 (== and !=) share the relational texts with 7 to 10; only 11, 14 and 15 have
    // their own.
    return kind == 11 ? in : kind >= 14 ? strict : relational;
}

bool In(const RValue* left, const RValue* right) {
    if (RValue_Kind(right) != KIND_OBJECT || right->obj == nullptr) {
        JS_ThrowTypeError("right-hand side of in operator must be an object");
        return false;
    }
    RValue name = RValue_MakeEmpty(KIND_UNDEFINED);
    if (JS_ToString(&name, left) != JS_ANSWER_OK) {
        JS_ThrowTypeError("could not convert left-hand side of in operator to a string");
        return false;
    }
    // The name is looked up as text, so a left operand of 1 asks for the property "1". It is freed
    // only after the look-up, which reads its characters.
    const bool found = JS_HasProperty(right->obj, RValue_GetCString(&name));
    RValue_Free(&name);
    return found;
}

} // namespace

bool JS_ReadPropertyBySlot(const RValue* target, std::int32_t slot, RValue* out) {
    WZObjectBase* object = ObjectOfTarget(target);
    if (object == nullptr) return false;
    const RValue* found = FindAlongChain(object, slot);
    // An absent property is a successful read of undefined; false is kept for a target that names
    // no object.
    if (found == nullptr) {
        *out = RValue_MakeEmpty(KIND_UNDEFINED);
    } else if (JS_IsAccessorHolder(found)) {
        // The getter receives the object the read began on, even when the accessor was found on a
        // prototype.
        JS_CallGetter(object, out, found);
    } else {
        RValue_Copy(out, found);
    }
    return true;
}

bool JS_WritePropertyBySlot(const RValue* target, std::int32_t slot, const RValue* value) {
    WZObjectBase* object = ObjectOfTarget(target);
    if (object == nullptr) return false;
    const RValue* found = FindAlongChain(object, slot);
    // The whole chain is searched, so an inherited setter takes the write and no own slot is made.
    if (found != nullptr && JS_IsAccessorHolder(found)) {
        JS_CallSetter(object, value, found);
        return true;
    }
    // A plain value found on a prototype is not changed: the write goes to the object's own slot,
    // which then hides the inherited one.
    RValue* own = WZObjectBase_GetSlot(object, slot);
    const std::uint32_t kind = RValue_Kind(own);
    JS_StoreValue(object, own, value, kind == KIND_UNSET ? kPropAttributes : own->flags);
    return true;
}

bool JS_ReadElement(const RValue* container, const RValue* key, RValue* out) {
    // Tested before ObjectOfTarget, which would otherwise try to wrap the engine array as a
    // primitive. The key is cut to an integer, so 2.7 reads index 2.
    if (RValue_Kind(container) == KIND_ARRAY) {
        RValue copy = *container;
        return RValue_GetIndexed(out, &copy, static_cast<std::int32_t>(JS_ToInteger(key)));
    }
    WZObjectBase* object = ObjectOfTarget(container);
    if (object == nullptr) return false;
    // Reads hand a key of any kind to the array code, whereas JS_WriteElement does so only for
    // number keys.
    if (IsArrayObject(object)) {
        const RValue value = JS_ObjectValue(object);
        return JS_Array_GetElement(&value, key, out);
    }
    RValue scratch = RValue_MakeEmpty(KIND_UNDEFINED);
    const char* name = KeyText(key, &scratch);
    const int answer = name != nullptr ? JS_Get(object, out, name) : JS_ANSWER_FAILED;
    // Freed only after JS_Get, because `name` may point into it.
    RValue_Free(&scratch);
    // Unset is turned into undefined, since later operations such as JS_CompareForInterpreter
    // throw a ReferenceError for an unset operand.
    if (RValue_Kind(out) == KIND_UNSET) *out = RValue_MakeEmpty(KIND_UNDEFINED);
    return answer != JS_ANSWER_FAILED;
}

bool JS_WriteElement(const RValue* container, const RValue* key, const RValue* value) {
    WZObjectBase* object = ObjectOfTarget(container);
    if (object == nullptr) return false;
    // A string key such as "length" skips this branch and is written by name below.
    if (IsArrayObject(object) && RValue_Kind(key) == KIND_NUMBER) {
        const RValue array = JS_ObjectValue(object);
        JS_Array_SetElement(&array, key, value);
        return true;
    }
    RValue scratch = RValue_MakeEmpty(KIND_UNDEFINED);
    const char* name = KeyText(key, &scratch);
    if (name == nullptr) {
        JS_ThrowTypeError("could not convert array-style access key to a string");
        // True although nothing was stored: false is answered only when the container names no
        // object, and here the TypeError is already raised.
        return true;
    }
    RValue found;
    JS_GetProperty(object, &found, name);
    // Tested ahead of the Arguments case, so a setter takes the write on those objects as well.
    if (JS_IsAccessorHolder(&found)) {
        JS_CallSetter(object, value, &found);
    } else if (JS_HasClass(object, "Arguments")) {
        // Its elements live in its element holder, where its own-property hook reads them.
        JS_Put(object, value, name, false);
    } else if (RValue* own = WZObjectBase_SlotByName(object, name)) {
        JS_StoreValue(object, own, value, RValue_Kind(own) == KIND_UNSET ? kPropAttributes : own->flags);
    }
    RValue_Free(&scratch);
    return true;
}

bool JS_CompareForInterpreter(std::uint32_t kind, const RValue* left, const RValue* right) {
    const bool leftMissing = RValue_Kind(left) == KIND_UNSET;
    const bool rightMissing = RValue_Kind(right) == KIND_UNSET;
    const MissingTexts& missing = MissingTextsOf(kind);
    // When both operands are missing, the left one is reported.
    if (leftMissing || rightMissing) {
        JS_ThrowReferenceError(leftMissing ? missing.before : missing.after);
        return false;
    }
    switch (kind) {
    case 7:
    case 8:
    case 9:
    case 10: {
        // a > b is b < a; a <= b is not (b < a); a >= b is not (a < b).
        const bool swapped = kind == 8 || kind == 9;
        RValue outcome;
        // The last argument is false exactly when the operands are exchanged; in ECMAScript's
        // comparison this flag keeps the conversions in source order. An undefined outcome, as
        // with NaN, must leave before the negation below, or NaN <= 1 would come out true.
        if (JS_AbstractRelationalCompare(&outcome, swapped ? right : left, swapped ? left : right,
                                         !swapped) != JS_ANSWER_OK ||
            RValue_Kind(&outcome) == KIND_UNDEFINED)
            return false;
        const bool less = outcome.real != 0;
        // For 3 <= 3 (kind 9) the exchanged test 3 < 3 is false, and its negation gives true. For
        // 2 >= 5 (kind 10) the test 2 < 5 is true, so the answer is false.
        return kind <= 8 ? less : !less;
    }
    case 11:
        return In(left, right);
    case 12:
    case 13: {
        double equal = 0;
        // A failed comparison answers false for != as well as for ==.
        if (JS_AbstractEquals(&equal, left, right) != JS_ANSWER_OK) return false;
        // With equal operands, kind 12 compares true with true and gives true, while kind 13
        // compares true with false and gives false.
        return (equal != 0) == (kind == 12);
    }
    case 14:
        return JS_StrictEquals(left, right);
    case 15:
        return !JS_StrictEquals(left, right);
    default:
        return false;
    }
}

bool JS_DeletePropertyForInterpreter(const RValue* target, const char* name, RValue* out) {
    WZObjectBase* object = ObjectOfTarget(target);
    // The return value tells only whether there was an object to delete from; the outcome of the
    // deletion itself goes into `out`.
    if (object == nullptr) return false;
    *out = RValue_MakeBool(JS_DeletePropertyDispatch(object, name, false));
    return true;
}

namespace {

bool ThrowReferenceErrorForInterpreter(const char* message) {
    JS_ThrowReferenceError(message);
    return true;
}

bool ScriptFunctionForInterpreter(std::int32_t index, RValue* out) {
    CScript* script = Script_Get(index);
    // No script at this index: `out` is left untouched.
    if (script == nullptr) return false;
    *out = JS_ObjectValue(JS_NewScriptFunction(script));
    return true;
}

} // namespace

void JS_InstallInterpreterAccess() {
    // The initialiser is positional, so the order here must follow the fields of VMObjectAccess.
    VM_SetObjectAccess(VMObjectAccess{JS_ReadPropertyBySlot, JS_WritePropertyBySlot, JS_ReadElement,
                                      JS_WriteElement, JS_CompareForInterpreter, JS_CallValueForInterpreter,
                                      JS_ArithmeticForInterpreter, JS_DeletePropertyForInterpreter,
                                      ThrowReferenceErrorForInterpreter, ScriptFunctionForInterpreter,
                                      JS_DefaultGetOwnProperty});
}

} // namespace vornak
