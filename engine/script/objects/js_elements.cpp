/*
 * Stores the numbered elements of Array and Arguments objects in a separate holder object, reached
 * through internal slot JS_SLOT_ELEMENTS. An Array's holder has a slot array that grows on demand,
 * where slotCapacity is the allocated size and slotCount the number of elements; an Arguments
 * holder has no slot array and keeps its elements in its variable map. Array reads and writes by
 * key go straight to the holder, while Arguments reads come in through the getOwnProperty hook
 * installed on the object. Elements are written through JS_StoreValue, which also sets their
 * attributes.
 */
#include "engine/script/objects/js_elements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/gc/collector_link.h"
#include "engine/core/hash/variable_map.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/script/arrays/js_array.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_object.h"

namespace vornak {
namespace {

const RValue kUnset = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));

} // namespace

// slotCapacity keeps the old size until both loops have run, since they use it as a bound. Going
// from 8 slots to 3 frees slots 3 to 7 before the memory shrinks and lowers a count of 5 to 3;
// going from 4 to 6 fills slots 4 and 5 and leaves the count alone.
void JS_ElementHolder_Resize(WZObjectBase* holder, std::int32_t capacity, const RValue& fill) {
    for (std::int32_t i = capacity; i < holder->slotCapacity; ++i)
        RValue_Free(&holder->slots[i]);
    // An empty slot array keeps one slot so the array stays allocated.
    const std::size_t bytes = static_cast<std::size_t>(std::max(capacity, 1)) * sizeof(RValue);
    MemoryManager_ReallocInto(holder->slots, bytes, __FILE__, __LINE__);
    for (std::int32_t i = holder->slotCapacity; i < capacity; ++i)
        holder->slots[i] = fill;
    holder->slotCapacity = capacity;
    holder->slotCount = std::min(holder->slotCount, capacity);
}

WZObjectBase* JS_NewElementHolder(std::int32_t capacity) {
    WZObjectBase* holder = WZObjectBase_AllocFromPool(capacity, KIND_UNSET, true);
    holder->slotCount = 0;
    return holder;
}

bool JS_ElementHolder_Store(WZObjectBase* holder, std::int64_t index, const RValue* value) {
    if (index < 0) return false;
    if (index >= holder->slotCapacity) {
        // With capacity 10, index 10 grows to max(15, 11) = 15 and index 40 to max(15, 41) = 41.
        // Growing by half keeps a run of appends from reallocating at each store.
        const std::int64_t grown =
            std::max<std::int64_t>(std::int64_t{holder->slotCapacity} * 3 / 2, index + 1);
        // Past the limit nothing changes: the store is refused with a RangeError.
        if (index + 1 > kJSMaxElementSlots) {
            JS_ThrowRangeError("NoMessage");
            return false;
        }
        // The clamp cannot drop below index + 1, because the check above has already refused
        // larger needs.
        JS_ElementHolder_Resize(
            holder, static_cast<std::int32_t>(std::min<std::int64_t>(grown, kJSMaxElementSlots)), kUnset);
    }
    const auto at = static_cast<std::int32_t>(index);
    // Storing index 7 into 3 elements makes the count 8; slots 3 to 6 stay unset and read as
    // undefined.
    if (at >= holder->slotCount) holder->slotCount = at + 1;
    JS_StoreValue(holder, &holder->slots[at], value, kPropHidden);
    return true;
}

void JS_NewArrayObject(RValue* out, std::int32_t capacity) {
    WZObjectBase* array = JS_NewPlainObject();
    array->prototype = JS_Globals().arrayPrototype;
    array->className = "Array";
    // These two replace hooks set by JS_NewPlainObject; deletion stays with
    // JS_DefaultDeleteProperty, which handles Array indexes itself.
    array->getOwnProperty = JS_Array_GetOwnProperty;
    array->defineOwnProperty = JS_Array_DefineOwnProperty;
    RValue length = JS_ObjectValue(JS_NewAccessorPair(JS_Array_LengthGetter, JS_Array_LengthSetter));
    WZObjectBase_AddValueProperty(array, "length", &length, kPropHidden);
    JS_SetInternalObject(array, JS_SLOT_PROTOTYPE, JS_NewConstructorHolder(array), 0);
    JS_SetInternalObject(array, JS_SLOT_ELEMENTS, JS_NewElementHolder(capacity), 0);
    *out = JS_ObjectValue(array);
}

bool JS_Array_GetElement(const RValue* object, const RValue* key, RValue* out) {
    if (RValue_Kind(object) != KIND_OBJECT || object->obj == nullptr) return false;
    WZObjectBase* target = object->obj;
    if (JS_HasClass(target, "Array")) {
        *out = RValue_MakeEmpty(KIND_UNDEFINED);
        WZObjectBase* holder = JS_InternalObject(target, JS_SLOT_ELEMENTS);
        // An Array answers true from here on, even for a missing holder or a key that does not
        // convert; `out` is then undefined.
        if (RValue_Kind(key) == KIND_UNDEFINED || holder == nullptr) return true;
        RValue number = RValue_MakeReal(0);
        if (RValue_Kind(key) == KIND_NUMBER)
            number.real = std::trunc(key->real);
        else if (JS_ToInt32(&number, key) != JS_ANSWER_OK)
            return true;
        // Negative and huge indexes wrap to large unsigned values: out of range.
        const double index = number.real;
        // The range is tested as a double before the cast, so -1, 1e20 and NaN fail and leave
        // undefined, while a key of 2.7 was cut to 2 and -0.5 to 0.
        if (index >= 0 && index < holder->slotCount) {
            const RValue& element = holder->slots[static_cast<std::int32_t>(index)];
            if (RValue_Kind(&element) != KIND_UNSET) RValue_Copy(out, &element);
        }
        return true;
    }
    RValue name;
    if (JS_ToString(&name, key) != JS_ANSWER_OK) return false;
    const RValue* found = WZObjectBase_FindProperty(target, RValue_GetCString(&name));
    RValue_Free(&name);
    if (found == nullptr || RValue_Kind(found) == KIND_UNSET) return false;
    RValue_Copy(out, found);
    return true;
}

bool JS_Array_SetElement(const RValue* object, const RValue* key, const RValue* value) {
    if (RValue_Kind(object) != KIND_OBJECT || object->obj == nullptr) return false;
    WZObjectBase* target = object->obj;
    const bool isArray = JS_HasClass(target, "Array");
    // Keys such as -1, 1.5 or the string "3" fail this test and are stored by name below.
    if (isArray && RValue_Kind(key) == KIND_NUMBER && key->real >= 0 && std::trunc(key->real) == key->real) {
        WZObjectBase* holder = JS_InternalObject(target, JS_SLOT_ELEMENTS);
        return holder != nullptr &&
               JS_ElementHolder_Store(holder, static_cast<std::int64_t>(key->real), value);
    }
    RValue name;
    if (JS_ToString(&name, key) != JS_ANSWER_OK) return false;
    WZObjectBase* owner = isArray ? JS_InternalObject(target, JS_SLOT_ELEMENTS) : target;
    if (owner != nullptr) WZObjectBase_AddValueProperty(owner, RValue_GetCString(&name), value, 0);
    RValue_Free(&name);
    // False here does not mean that nothing was stored: the named property was added above if
    // there was an owner.
    return false;
}

namespace {

bool IsArgumentIndex(const char* name) {
    return name != nullptr && (*name == '\0' || JS_IsIndexName(name));
}

} // namespace

void JS_Arguments_GetOwnProperty(WZObjectBase* object, RValue* out, const char* name) {
    WZObjectBase* holder = JS_InternalObject(object, JS_SLOT_ELEMENTS);
    if (IsArgumentIndex(name) && holder != nullptr) {
        // strtoull saturates on overflow, so a digit name too long for the type is out of range
        // here and takes the default lookup.
        const unsigned long long index = std::strtoull(name, nullptr, 10);
        if (index < static_cast<unsigned long long>(holder->slotCount)) {
            // An index below the count without a map entry is a declared parameter that got no
            // argument; it reads as undefined.
            const RValue* element = holder->variables != nullptr
                                        ? holder->variables->Find(static_cast<std::int32_t>(index))
                                        : nullptr;
            *out = element != nullptr ? *element : RValue_MakeEmpty(KIND_UNDEFINED);
            return;
        }
    }
    JS_DefaultGetOwnProperty(object, out, name);
}

int JS_Arguments_Put(WZObjectBase* object, const RValue* value, const char* name) {
    WZObjectBase* holder = JS_InternalObject(object, JS_SLOT_ELEMENTS);
    const unsigned long long index = IsArgumentIndex(name) ? std::strtoull(name, nullptr, 10) : 0;
    // Past the largest slot number a digit name can only be an ordinary property.
    if (holder == nullptr || !IsArgumentIndex(name) || index > static_cast<unsigned long long>(INT32_MAX))
        return JS_DefineOwnPropertyDispatch(object, name, value, false);
    JS_StoreValue(holder, WZObjectBase_GetSlot(holder, static_cast<std::int32_t>(index)), value,
                  value->flags);
    return 1;
}

void JS_CreateArgumentsObject(RValue* out, WZObjectBase* function, std::int32_t argc, const RValue* args,
                              bool strict) {
    WZObjectBase* arguments = JS_NewPlainObject();
    *out = JS_ObjectValue(arguments);
    arguments->className = "Arguments";
    arguments->getOwnProperty = JS_Arguments_GetOwnProperty;
    WZObjectBase_AddIntProperty(arguments, "length", argc, kPropHidden);
    RValue declared;
    JS_GetProperty(function, &declared, "length");
    const std::int32_t length =
        RValue_Kind(&declared) == KIND_NUMBER ? static_cast<std::int32_t>(declared.real) : 0;
    // The holder keeps its elements in its map; slots it makes on demand are undefined.
    WZObjectBase* holder = WZObjectBase_AllocFromPool(0, KIND_UNDEFINED, false);
    // Called with 1 argument, a function declaring 3 gets a count of 3: elements 1 and 2 read as
    // undefined although `length` is 1.
    holder->slotCount = std::max(length, argc);
    JS_SetInternalObject(arguments, JS_SLOT_ELEMENTS, holder, 0);
    for (std::int32_t i = argc - 1; i >= 0; --i)
        JS_StoreValue(holder, WZObjectBase_GetSlot(holder, i), &args[i], kPropAttributes);
    if (strict) return;
    RValue callee = JS_ObjectValue(function);
    callee.flags = kPropHidden;
    JS_DefineOwnPropertyDispatch(arguments, "callee", &callee, false);
}

} // namespace vornak
