/*
 * Implements property lookup, definition and deletion for script objects on top of the engine's
 * object base. The dispatch functions pick the nearest hook on the prototype chain and call it
 * with the object that was asked; the JS_Default functions are the hooks a plain object gets, and
 * Array and Arguments objects replace some of them. A property is one RValue whose flags are its
 * attributes, with KIND_UNSET meaning absent. Internal links such as the element holder sit in the
 * object's variable map under JSInternalSlot keys. Stores into an existing slot go through
 * JS_StoreValue, which fixes the order of copy and release.
 */
#include "engine/script/objects/js_object.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/code/code_variables.h"
#include "engine/core/gc/collector_link.h"
#include "engine/core/hash/variable_map.h"
#include "engine/core/report/runtime_error.h"
#include "engine/script/calls/js_exception.h"

namespace vornak {
namespace {

/// The stored property of `key`, without creating one. An object with a slot array (the game's
/// global variable object as the global scope) keeps the keys below its slot count there, where
/// every store puts them; the rest are in its map.
RValue* ExistingOwnSlot(WZObjectBase* object, std::int32_t key) {
    if (key < 0) return nullptr;
    if (object->slots != nullptr && key < object->slotCount) return &object->slots[key];
    return object->variables != nullptr ? object->variables->Find(key) : nullptr;
}

// Takes the hook field as a member pointer, so one loop serves get, define and delete. An object
// without a hook of its own thereby uses the one its prototype has.
template <typename Hook> Hook NearestHook(const WZObjectBase* object, Hook WZObjectBase::*field) {
    for (; object != nullptr; object = object->prototype)
        if (object->*field != nullptr) return object->*field;
    return nullptr;
}

bool IsUndefinedOrUnset(const RValue* value) {
    const std::uint32_t kind = RValue_Kind(value);
    return kind == KIND_UNDEFINED || kind == KIND_UNSET;
}

/// The getter or setter slot of an accessor holder, for comparing two accessors.
const RValue* AccessorPart(const RValue* holder, JSInternalSlot part) {
    const RValue* found = holder->obj->variables != nullptr ? holder->obj->variables->Find(part) : nullptr;
    // A missing entry reads as unset, so an accessor that has no setter entry equals one whose
    // setter slot is stored as unset.
    static const RValue unset = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    return found != nullptr ? found : &unset;
}

bool SameAccessorFunctions(const RValue* a, const RValue* b) {
    for (const JSInternalSlot part : {JS_SLOT_PROTOTYPE, JS_SLOT_ELEMENTS}) {
        const RValue* x = AccessorPart(a, part);
        const RValue* y = AccessorPart(b, part);
        if (RValue_Kind(x) != RValue_Kind(y) || (RValue_Kind(x) != KIND_UNSET && x->obj != y->obj))
            return false;
    }
    return true;
}

// The answer for a refused define; an accepted one answers 1. Nothing is thrown here: 2 reports
// that the caller asked for a throw.
int Reject(bool throwFlag) {
    return throwFlag ? 2 : 0;
}

/// Steps 5 to 9 of the define: whether a defined property may change to the descriptor, and
/// the attributes it then gets.
bool MayRedefine(const RValue* current, const RValue* descriptor, std::uint32_t* attributes) {
    const std::uint32_t have = current->flags;
    const std::uint32_t want = descriptor->flags;
    if ((have & kPropConfigurable) == 0) {
        if ((want & kPropConfigurable) != 0) return false;
        if ((want & kPropEnumerable) != 0 && (have & kPropEnumerable) == 0) return false;
    }
    *attributes = want;
    const bool currentIsData = JS_IsDataDescriptor(current);
    const bool descriptorIsData = JS_IsDataDescriptor(descriptor);
    // Switching between data and accessor needs a configurable property, and enumerable or
    // configurable bits that the property lacks are not gained. With configurable alone and a
    // descriptor asking for both, the mask clears enumerable and configurable stays.
    if (currentIsData != descriptorIsData) {
        if ((have & kPropConfigurable) == 0) return false;
        *attributes &= ~((kPropEnumerable | kPropConfigurable) & ~have);
        return true;
    }
    if ((have & kPropConfigurable) != 0) return true;
    // A writable property may take a new value or become read-only; a read-only one accepts just
    // its present value and may not become writable again.
    if (currentIsData)
        return (have & kPropWritable) != 0 ||
               ((want & kPropWritable) == 0 && JS_SameValue(current, descriptor));
    // Two accessors: a non-configurable one keeps its functions (ECMAScript's define).
    return SameAccessorFunctions(current, descriptor);
}

} // namespace

JSRuntimeGlobals& JS_Globals() {
    static JSRuntimeGlobals globals;
    return globals;
}

RValue* JS_InternalSlot(WZObjectBase* object, JSInternalSlot slot) {
    return WZObjectBase_GetSlot(object, slot);
}

// Finds the slot without creating it. KIND_ACCESSOR counts as an object because the functions of
// an accessor holder are stored under that kind.
WZObjectBase* JS_InternalObject(WZObjectBase* object, JSInternalSlot slot) {
    if (object->variables == nullptr) return nullptr;
    const RValue* value = object->variables->Find(slot);
    if (value == nullptr) return nullptr;
    const std::uint32_t kind = RValue_Kind(value);
    return kind == KIND_OBJECT || kind == KIND_ACCESSOR ? value->obj : nullptr;
}

void JS_SetInternalObject(WZObjectBase* object, JSInternalSlot slot, WZObjectBase* value,
                          std::uint32_t attributes, std::uint32_t kind) {
    RValue stored =
        value != nullptr ? JS_ObjectValue(value) : RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    stored.kind = value != nullptr ? kind : KIND_UNSET;
    JS_StoreValue(object, JS_InternalSlot(object, slot), &stored, attributes);
}

// The copy is taken before the old value is released, since `value` may point at the slot itself
// or at something the old value keeps alive. The `attributes` argument wins over the flags of
// `value`.
void JS_StoreValue(WZObjectBase* container, RValue* slot, const RValue* value, std::uint32_t attributes) {
    RValue copy;
    {
        CollectorContainerScope scope(container);
        RValue_Copy(&copy, value);
    }
    RValue_Free(slot);
    *slot = copy;
    slot->flags = attributes;
}

void JS_SetDefaultHooks(WZObjectBase* object) {
    object->getOwnProperty = JS_DefaultGetOwnProperty;
    object->defineOwnProperty = JS_DefaultDefineOwnProperty;
    object->deleteProperty = JS_DefaultDeleteProperty;
}

WZObjectBase* JS_NewPlainObject() {
    WZObjectBase* object = WZObjectBase_AllocFromPool(CodeVariable_InstanceNameCount(), KIND_UNSET, false);
    object->prototype = JS_Globals().objectPrototype;
    // Without this flag JS_DefaultDefineOwnProperty refuses each new property.
    object->flags |= kObjectExtensible;
    object->className = "Object";
    JS_SetDefaultHooks(object);
    return object;
}

void JS_GetOwnPropertyDispatch(WZObjectBase* object, RValue* out, const char* name) {
    *out = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    // The hook may come from a prototype, but it is called with `object` itself, so the answer
    // concerns own properties. With no hook, `out` stays unset.
    if (const GetOwnPropertyHook hook = NearestHook(object, &WZObjectBase::getOwnProperty))
        hook(object, out, name);
}

void JS_GetProperty(WZObjectBase* object, RValue* out, const char* name) {
    *out = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    for (WZObjectBase* at = object; at != nullptr; at = at->prototype) {
        JS_GetOwnPropertyDispatch(at, out, name);
        // A property holding undefined ends the walk, as it is not unset; an accessor comes back
        // as its holder and no getter runs.
        if (RValue_Kind(out) != KIND_UNSET) return;
    }
}

bool JS_HasProperty(WZObjectBase* object, const char* name) {
    RValue found;
    JS_GetProperty(object, &found, name);
    return RValue_Kind(&found) != KIND_UNSET;
}

int JS_DefineOwnPropertyDispatch(WZObjectBase* object, const char* name, const RValue* descriptor,
                                 bool throwFlag) {
    const DefineOwnPropertyHook hook = NearestHook(object, &WZObjectBase::defineOwnProperty);
    return (hook != nullptr ? hook : JS_DefaultDefineOwnProperty)(object, name, descriptor, throwFlag);
}

bool JS_DeletePropertyDispatch(WZObjectBase* object, const char* name, bool strict) {
    const DeletePropertyHook hook = NearestHook(object, &WZObjectBase::deleteProperty);
    return (hook != nullptr ? hook : JS_DefaultDeleteProperty)(object, name, strict);
}

std::int32_t JS_FindPropertyId(const char* name) {
    return CodeVariable_Lookup(name);
}

void JS_DefaultGetOwnProperty(WZObjectBase* object, RValue* out, const char* name) {
    *out = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    if (object->variables == nullptr && object->slots == nullptr) return;
    if (const RValue* found = ExistingOwnSlot(object, CodeVariable_FindOrAdd(object, name))) *out = *found;
}

int JS_DefaultDefineOwnProperty(WZObjectBase* object, const char* name, const RValue* descriptor,
                                bool throwFlag) {
    CollectorContainerScope scope(object);
    RValue current;
    // Read through the dispatch so that a class hook, such as the one of Arguments objects,
    // decides what is present.
    JS_GetOwnPropertyDispatch(object, &current, name);
    if (IsUndefinedOrUnset(&current)) {
        // A property holding undefined counts as absent, attributes included.
        if ((object->flags & kObjectExtensible) == 0) return Reject(throwFlag);
        const std::int32_t key = CodeVariable_FindOrAdd(object, name);
        if (key < 0) return Reject(throwFlag);
        JS_StoreValue(object, WZObjectBase_SlotPtr(object, key), descriptor, descriptor->flags);
        return 1;
    }
    if (JS_IsUnsetDescriptor(descriptor)) return 1;
    // Redefining with the same value and attributes succeeds even on a read-only property. For a
    // read-only, non-configurable 5, defining 5 with equal flags answers 1, while 6 goes to
    // MayRedefine and is refused with 0 or 2.
    if (JS_SameValue(&current, descriptor) && current.flags == descriptor->flags) return 1;
    std::uint32_t attributes = 0;
    if (!MayRedefine(&current, descriptor, &attributes)) return Reject(throwFlag);
    const std::int32_t key = CodeVariable_Find(object, name);
    // The hook reported a property that has no key on this object, so it is added rather than
    // overwritten.
    if (key < 0) {
        WZObjectBase_AddValueProperty(object, name, descriptor, attributes);
        return 1;
    }
    JS_StoreValue(object, WZObjectBase_SlotPtr(object, key), descriptor, attributes);
    return 1;
}

// Leading zeros pass, so "007" is an index name; a name with a sign or a point, or an empty one,
// is not.
bool JS_IsIndexName(const char* name) {
    if (name == nullptr || *name == '\0') return false;
    for (; *name != '\0'; ++name)
        if (*name < '0' || *name > '9') return false;
    return true;
}

bool JS_DefaultDeleteProperty(WZObjectBase* object, const char* name, bool strict) {
    const char* className = object->className != nullptr ? object->className : "";
    if (JS_IsIndexName(name) &&
        (std::string_view(className) == "Array" || std::string_view(className) == "Arguments")) {
        WZObjectBase* holder = JS_InternalObject(object, JS_SLOT_ELEMENTS);
        const unsigned long long index = std::strtoull(name, nullptr, 10);
        if (holder == nullptr || index >= static_cast<unsigned long long>(holder->slotCount)) return false;
        // The element is cleared in place and slotCount stays, so the elements after it keep their
        // indexes.
        RValue* element = WZObjectBase_SlotPtr(holder, static_cast<std::int32_t>(index));
        RValue_Clear(element);
        return true;
    }
    RValue* slot = ExistingOwnSlot(object, CodeVariable_Find(object, name));
    if (slot == nullptr || RValue_Kind(slot) == KIND_UNSET) return true;
    if ((slot->flags & kPropConfigurable) == 0) {
        if (strict)
            JS_ThrowTypeError("Trying to delete a non-configurable variable in a strict mode script.");
        return false;
    }
    // The slot stays in its storage as unset, which lookups treat as absent; a for-in walk in
    // progress keeps its place in the map.
    RValue_Free(slot);
    RValue_SetUnset(slot);
    return true;
}

bool JS_IsUnsetDescriptor(const RValue* value) {
    return RValue_Kind(value) == KIND_UNSET;
}

bool JS_IsAccessorHolder(const RValue* value) {
    return RValue_Kind(value) == KIND_OBJECT && value->obj != nullptr &&
           value->obj->objectKind == OBJECT_KIND_ACCESSOR;
}

bool JS_IsDataDescriptor(const RValue* value) {
    return !JS_IsUnsetDescriptor(value) && !JS_IsAccessorHolder(value);
}

bool JS_SameValue(const RValue* x, const RValue* y) {
    const std::uint32_t kind = RValue_Kind(x);
    // Kinds must match exactly: a 1 of KIND_INT32 differs from a 1 of KIND_NUMBER.
    if (kind != RValue_Kind(y) || kind > KIND_NULL) return false;
    switch (kind) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
        return x->real == y->real;
    case KIND_STRING: {
        const char* a = RValue_GetCString(x);
        const char* b = RValue_GetCString(y);
        return a != nullptr && b != nullptr ? std::string_view(a) == std::string_view(b) : a == b;
    }
    case KIND_UNDEFINED:
    case KIND_NULL:
        return true;
    case KIND_OBJECT:
        return x->obj == y->obj;
    default:
        return false;
    }
}

// Compares the class text, not the pointer; an object without a class name matches nothing.
bool JS_HasClass(const WZObjectBase* object, std::string_view name) {
    return object != nullptr && object->className != nullptr && name == object->className;
}

} // namespace vornak
