#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/objects/object_base.h"
#include "engine/core/values/rvalue.h"

/// The script object model: named properties with attributes, prototype chains, per-object
/// property hooks and the internal slots. Objects and values follow the value model's rules;
/// every store runs with its object as the collector's container. Main thread only.
namespace vornak {

/// Property attribute bits in a stored value's flags word.
constexpr std::uint32_t kPropEnumerable = 1;
constexpr std::uint32_t kPropConfigurable = 2;
constexpr std::uint32_t kPropWritable = 4;
constexpr std::uint32_t kPropAttributes = kPropEnumerable | kPropConfigurable | kPropWritable;
/// Configurable and writable, not enumerable: built-in methods, `constructor`, array `length`.
constexpr std::uint32_t kPropHidden = kPropConfigurable | kPropWritable;

/// Internal slots are stored under keys no property name is ever given, so a name can never
/// overwrite them: slot 0 (a function's prototype, a constructor holder, an accessor's getter)
/// and slot 1 (an element holder, an accessor's setter).
enum JSInternalSlot : std::int32_t {
    JS_SLOT_PROTOTYPE = 0x40000000,
    JS_SLOT_ELEMENTS = 0x40000001,
};

/// The runtime's standard prototypes and global scope; collector roots, forgotten at finish.
struct JSRuntimeGlobals {
    WZObjectBase* objectPrototype = nullptr;
    WZObjectBase* functionPrototype = nullptr;
    WZObjectBase* arrayPrototype = nullptr;
    WZObjectBase* booleanPrototype = nullptr;
    WZObjectBase* numberPrototype = nullptr;
    WZObjectBase* stringPrototype = nullptr;
    WZObjectBase* regExpPrototype = nullptr;
    WZObjectBase* datePrototype = nullptr;
    WZObjectBase* globalScope = nullptr;
};
JSRuntimeGlobals& JS_Globals();

/// The internal slot, created unset when missing.
RValue* JS_InternalSlot(WZObjectBase* object, JSInternalSlot slot);
/// The object an internal slot holds, or null.
WZObjectBase* JS_InternalObject(WZObjectBase* object, JSInternalSlot slot);
/// Stores `value` (kind object, or unset for null) in an internal slot with `attributes`.
void JS_SetInternalObject(WZObjectBase* object, JSInternalSlot slot, WZObjectBase* value,
                          std::uint32_t attributes, std::uint32_t kind = KIND_OBJECT);

/// Releases `slot`'s old value and stores a copy of `value` with `attributes` as its flags,
/// with `container` (the object holding the slot) as the collector's container.
void JS_StoreValue(WZObjectBase* container, RValue* slot, const RValue* value, std::uint32_t attributes);

/// A new pool object with the instance variable count, the three default hooks, extensible,
/// `className` "Object" and Object.prototype (null before it exists).
WZObjectBase* JS_NewPlainObject();
/// An object value (no reference counting: objects are traced).
inline RValue JS_ObjectValue(WZObjectBase* object) {
    RValue value = RValue_MakeEmpty(KIND_OBJECT);
    value.obj = object;
    return value;
}

/// Calls the nearest get-own hook (the object's, else the first along its prototype chain) for
/// the object itself; out is unset when no object of the chain has one.
void JS_GetOwnPropertyDispatch(WZObjectBase* object, RValue* out, const char* name);
/// The object's own property `name`; undefined when it has none.
inline RValue JS_OwnProperty(WZObjectBase* object, const char* name) {
    RValue own = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_GetOwnPropertyDispatch(object, &own, name);
    return own;
}
/// [[GetProperty]]: the first set own property along the prototype chain, a plain copy (no
/// reference taken); unset when none.
void JS_GetProperty(WZObjectBase* object, RValue* out, const char* name);
/// Whether [[GetProperty]] finds the name.
bool JS_HasProperty(WZObjectBase* object, const char* name);
/// The nearest define hook's answer (the default define when no object of the chain has one).
int JS_DefineOwnPropertyDispatch(WZObjectBase* object, const char* name, const RValue* descriptor,
                                 bool throwFlag);
/// The nearest delete hook's answer (the default delete when none).
bool JS_DeletePropertyDispatch(WZObjectBase* object, const char* name, bool strict);
/// The slot number of a property name; -1 when no property was ever given the name.
std::int32_t JS_FindPropertyId(const char* name);

/// The default hooks.
void JS_DefaultGetOwnProperty(WZObjectBase* object, RValue* out, const char* name);
/// 1 when the property now matches the descriptor (a value whose flags word holds the wanted
/// attributes; an accessor holder describes an accessor), 0 when rejected, 2 when rejected with
/// the throw flag set (the caller raises the TypeError).
int JS_DefaultDefineOwnProperty(WZObjectBase* object, const char* name, const RValue* descriptor,
                                bool throwFlag);
/// True when deleted or absent; a non-configurable property stays, throwing a TypeError in
/// strict mode.
bool JS_DefaultDeleteProperty(WZObjectBase* object, const char* name, bool strict);
/// Gives an object the three default hooks.
void JS_SetDefaultHooks(WZObjectBase* object);

/// False for unset and for an accessor holder, true otherwise.
bool JS_IsDataDescriptor(const RValue* value);
bool JS_IsUnsetDescriptor(const RValue* value);
/// Whether a value is an accessor holder (object kind 2).
bool JS_IsAccessorHolder(const RValue* value);

/// SameValue of the define algorithm: kinds above null never match; numbers compare as doubles
/// (NaN never equal, +0 equal to -0); two booleans are never the same.
bool JS_SameValue(const RValue* x, const RValue* y);

/// Whether the object's [[Class]] is `name`.
bool JS_HasClass(const WZObjectBase* object, std::string_view name);

/// A name made only of decimal digits (the empty name does not count).
bool JS_IsIndexName(const char* name);

} // namespace vornak
