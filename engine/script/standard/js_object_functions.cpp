/*
 * Native bodies of the functions on the Object constructor and of the Object.prototype methods.
 * The constructor functions take their target from argument 0 through ObjectArgument, while the
 * prototype methods work on the receiver. Work over several properties starts from OwnNames, a
 * copied list of names, so the object can be changed while the list is walked. Property changes go
 * through the define functions, where answer 2 means rejected and becomes a TypeError here.
 * Helpers that answer false or null have normally left an exception behind, and the caller just
 * returns.
 */
#include "engine/script/standard/js_object_functions.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/builtins/builtin.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_default_value.h"
#include "engine/script/objects/js_descriptor.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_for_in.h"
#include "engine/script/objects/js_object.h"

namespace vornak {
namespace {

// The mask for callers that also want names that are not enumerable: getOwnPropertyNames, seal and
// freeze.
constexpr std::uint32_t kEveryName = 0;
constexpr std::uint32_t kEnumerableNames = kPropEnumerable;

/// Argument 0 as an object; null with TypeError "NoMessage" thrown otherwise.
WZObjectBase* ObjectArgument(const BuiltinArgs& args) {
    // A value of object kind with a null pointer is refused too, so callers may dereference
    // whatever non-null pointer they get.
    const RValue& value = args.Value(0);
    if (RValue_Kind(&value) == KIND_OBJECT && value.obj != nullptr) return value.obj;
    JS_ThrowTypeError("NoMessage");
    return nullptr;
}

/// The own names (internal names never) whose attributes share a bit with `mask`.
std::vector<std::string> OwnNames(WZObjectBase* object, std::uint32_t mask) {
    std::vector<std::string> names;
    ForInIterator iterator(object, mask);
    RValue name = RValue_MakeEmpty(KIND_UNDEFINED);
    while (iterator.Next(&name)) {
        // The string copies the characters, so the name value can be freed straight away and
        // reused for the next step.
        names.emplace_back(RValue_GetCString(&name));
        RValue_Free(&name);
    }
    return names;
}

/// The property name a value converts to; false when ToString failed (a TypeError with
/// `failure`, when given, thrown for answer 1; the exception left propagating for answer 2).
bool PropertyName(const RValue& value, const char* failure, std::string* name) {
    RValue text;
    const int answer = JS_ToString(&text, &value);
    if (answer != JS_ANSWER_OK) {
        // Answer 1 throws only when the caller supplied a text. With a null failure, as
        // hasOwnProperty and propertyIsEnumerable pass, the false return is the only sign and the
        // caller's preset result stands.
        if (answer == JS_ANSWER_FAILED && failure != nullptr) JS_ThrowTypeError(failure);
        return false;
    }
    *name = RValue_GetCString(&text);
    RValue_Free(&text);
    return true;
}

// Builds the script array behind keys and getOwnPropertyNames. The array is created at its final
// length, then filled through its internal element holder, with names[i] going to index i.
void NamesArray(RValue& result, WZObjectBase* object, std::uint32_t mask) {
    const std::vector<std::string> names = OwnNames(object, mask);
    JS_NewArrayObject(&result, static_cast<std::int32_t>(names.size()));
    WZObjectBase* holder = JS_InternalObject(result.obj, JS_SLOT_ELEMENTS);
    for (std::size_t i = 0; i < names.size(); ++i) {
        RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&text, names[i].c_str());
        JS_ElementHolder_Store(holder, static_cast<std::int64_t>(i), &text);
        // Set after the store, directly on the slot, so each element ends up with exactly the
        // kPropAttributes flags.
        holder->slots[i].flags = kPropAttributes;
        RValue_Free(&text);
    }
}

/// Defines every enumerable own property of `properties` on `object` as a descriptor; false
/// with a TypeError thrown when a descriptor is unusable or a define is rejected.
bool DefineProperties(WZObjectBase* object, const RValue& properties) {
    RValue source = RValue_MakeEmpty(KIND_UNDEFINED);
    if (JS_ToObjectForDefine(&source, &properties) != JS_ANSWER_OK) {
        JS_ThrowTypeError("NoMessage");
        return false;
    }
    // Every descriptor is converted before the first define. If the third of three is malformed,
    // the object has not been changed at all; if instead the third define is rejected, the first
    // two remain. The pairs own their descriptors until these are freed, since RValue has to be
    // released by hand here.
    std::vector<std::pair<std::string, RValue>> pairs;
    const auto discard = [&pairs](std::size_t from) {
        for (std::size_t i = from; i < pairs.size(); ++i)
            RValue_Free(&pairs[i].second);
    };
    for (const std::string& name : OwnNames(source.obj, kEnumerableNames)) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        // A failed read frees the descriptors gathered so far and returns false without throwing a
        // TypeError of its own.
        if (JS_Get(source.obj, &value, name.c_str()) != JS_ANSWER_OK) {
            discard(0);
            return false;
        }
        // The names were listed before any value was read, so a name may turn out unset by now; it
        // is skipped.
        if (RValue_Kind(&value) == KIND_UNSET) continue;
        RValue descriptor = RValue_MakeEmpty(KIND_UNDEFINED);
        const int answer = JS_ToPropertyDescriptor(&descriptor, &value);
        // Freed before the answer is looked at, so the success and failure paths both release it.
        RValue_Free(&value);
        if (answer != JS_ANSWER_OK) {
            discard(0);
            JS_ThrowTypeError("NoMessage");
            return false;
        }
        pairs.emplace_back(name, descriptor);
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const int answer =
            JS_DefineOwnPropertyDispatch(object, pairs[i].first.c_str(), &pairs[i].second, true);
        // This descriptor is released whatever the answer, which is why the clean-up on rejection
        // starts at i + 1; starting at i would free it twice.
        RValue_Free(&pairs[i].second);
        if (answer == 2) {
            discard(i + 1);
            JS_ThrowTypeError("NoMessage");
            return false;
        }
    }
    return true;
}

/// Clears `attributes` on every own property, then makes the object inextensible.
void Restrict(RValue& result, const BuiltinArgs& args, std::uint32_t attributes) {
    WZObjectBase* object = ObjectArgument(args);
    if (object == nullptr) return;
    for (const std::string& name : OwnNames(object, kEveryName)) {
        RValue property = JS_OwnProperty(object, name.c_str());
        property.flags &= ~attributes;
        // Calls the default define directly, not the dispatching one that defineProperty uses.
        if (JS_DefaultDefineOwnProperty(object, name.c_str(), &property, true) == 2) {
            JS_ThrowTypeError("NoMessage");
            return;
        }
    }
    // Comes last, so it is reached only when every property was accepted.
    object->flags &= ~kObjectExtensible;
    result = JS_ObjectValue(object);
}

/// Whether no enumerable own property has `attributes` set (accessors checked for
/// configurable only) and the object is inextensible.
void IsRestricted(RValue& result, const BuiltinArgs& args, bool checkWritable) {
    WZObjectBase* object = ObjectArgument(args);
    if (object == nullptr) return;
    // An object that is still extensible is neither sealed nor frozen, whatever its properties
    // say. An inextensible object without enumerable properties keeps this true.
    bool restricted = (object->flags & kObjectExtensible) == 0;
    for (const std::string& name : OwnNames(object, kEnumerableNames)) {
        const RValue property = JS_OwnProperty(object, name.c_str());
        // The writable bit means nothing on an accessor, so it is masked out there. Example: an
        // inextensible object whose one enumerable property is writable but not configurable is
        // sealed, yet not frozen.
        const bool writableData = !JS_IsAccessorHolder(&property) && (property.flags & kPropWritable) != 0;
        if ((property.flags & kPropConfigurable) != 0 || (checkWritable && writableData)) restricted = false;
    }
    result = RValue_MakeBool(restricted);
}

} // namespace

VORNAK_BUILTIN(JS_Object_GetPrototypeOf) {
    const BuiltinArgs args(argc, argv);
    WZObjectBase* object = ObjectArgument(args);
    if (object == nullptr) return;
    // The end of the chain is reported as the script's null, not as an object value with a null
    // pointer.
    result = object->prototype != nullptr ? JS_ObjectValue(object->prototype) : RValue_MakeEmpty(KIND_NULL);
}

VORNAK_BUILTIN(JS_Object_GetOwnPropertyDescriptor) {
    const BuiltinArgs args(argc, argv);
    WZObjectBase* object = ObjectArgument(args);
    std::string name;
    // The target is checked first, so with a bad target the name is never converted and no script
    // toString runs for it.
    if (object == nullptr ||
        !PropertyName(args.Value(1), "Could not convert property name to a string", &name))
        return;
    // A missing property is not tested for here; what the script gets for it is decided by
    // JS_FromPropertyDescriptor.
    const RValue property = JS_OwnProperty(object, name.c_str());
    JS_FromPropertyDescriptor(&result, &property);
}

VORNAK_BUILTIN(JS_Object_GetOwnPropertyNames) {
    const BuiltinArgs args(argc, argv);
    if (WZObjectBase* object = ObjectArgument(args)) NamesArray(result, object, kEveryName);
}

VORNAK_BUILTIN(JS_Object_Keys) {
    const BuiltinArgs args(argc, argv);
    if (WZObjectBase* object = ObjectArgument(args)) NamesArray(result, object, kEnumerableNames);
}

VORNAK_BUILTIN(JS_Object_Create) {
    const BuiltinArgs args(argc, argv);
    const RValue& parent = args.Value(0);
    const std::uint32_t kind = RValue_Kind(&parent);
    // Null is a valid parent and gives an object without a prototype. A missing argument reads as
    // undefined and is refused.
    if (kind != KIND_NULL && (kind != KIND_OBJECT || parent.obj == nullptr)) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    WZObjectBase* created = JS_NewPlainObject();
    created->prototype = kind == KIND_OBJECT ? parent.obj : nullptr;
    // Set before the properties are defined, so the result already holds the new object if
    // DefineProperties then throws.
    result = JS_ObjectValue(created);
    if (argc >= 2) DefineProperties(created, args.Value(1));
}

VORNAK_BUILTIN(JS_Object_DefineProperty) {
    const BuiltinArgs args(argc, argv);
    WZObjectBase* object = ObjectArgument(args);
    std::string name;
    if (object == nullptr || !PropertyName(args.Value(1), "NoMessage", &name)) return;
    RValue descriptor = RValue_MakeEmpty(KIND_UNDEFINED);
    if (JS_ToPropertyDescriptor(&descriptor, &args.Value(2)) != JS_ANSWER_OK) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    const int answer = JS_DefineOwnPropertyDispatch(object, name.c_str(), &descriptor, true);
    // Released before the answer is checked, so a rejected define does not leak the descriptor.
    RValue_Free(&descriptor);
    if (answer == 2) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    result = JS_ObjectValue(object);
}

VORNAK_BUILTIN(JS_Object_DefineProperties) {
    const BuiltinArgs args(argc, argv);
    WZObjectBase* object = ObjectArgument(args);
    if (object != nullptr && DefineProperties(object, args.Value(1))) result = JS_ObjectValue(object);
}

VORNAK_BUILTIN(JS_Object_Seal) {
    Restrict(result, BuiltinArgs(argc, argv), kPropConfigurable);
}

VORNAK_BUILTIN(JS_Object_Freeze) {
    Restrict(result, BuiltinArgs(argc, argv), kPropConfigurable | kPropWritable);
}

VORNAK_BUILTIN(JS_Object_PreventExtensions) {
    const BuiltinArgs args(argc, argv);
    WZObjectBase* object = ObjectArgument(args);
    if (object == nullptr) return;
    object->flags &= ~kObjectExtensible;
    result = JS_ObjectValue(object);
}

VORNAK_BUILTIN(JS_Object_IsSealed) {
    IsRestricted(result, BuiltinArgs(argc, argv), false);
}

VORNAK_BUILTIN(JS_Object_IsFrozen) {
    IsRestricted(result, BuiltinArgs(argc, argv), true);
}

VORNAK_BUILTIN(JS_Object_IsExtensible) {
    const BuiltinArgs args(argc, argv);
    if (WZObjectBase* object = ObjectArgument(args))
        result = RValue_MakeBool((object->flags & kObjectExtensible) != 0);
}

VORNAK_BUILTIN(JS_ObjectPrototype_ToString) {
    const WZObjectBase* object = JS_ObjectOf(self);
    // A call without a receiver has no class to show.
    const char* className =
        object != nullptr && object->className != nullptr ? object->className : "Undefined";
    // For the Math object, whose class name is "Math", this gives "[object Math]".
    const std::string text = std::string("[object ") + className + "]";
    RValue_SetString(&result, text.c_str());
}

VORNAK_BUILTIN(JS_ObjectPrototype_ToLocaleString) {
    WZObjectBase* object = JS_ObjectOf(self);
    // Starts as unset so that a missing receiver and a missing toString fall into the same
    // TypeError below.
    RValue method = RValue_MakeEmpty(KIND_UNSET);
    if (object != nullptr) JS_GetProperty(object, &method, "toString");
    if (RValue_Kind(&method) != KIND_OBJECT || !JS_IsCallableObject(method.obj)) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    // Runs the toString found on the receiver, which a script may have replaced, with that
    // receiver and no arguments.
    JS_CallFunctionObject(object, &result, static_cast<CScriptRef*>(method.obj), 0, nullptr);
}

VORNAK_BUILTIN(JS_ObjectPrototype_ValueOf) {
    result = JS_ObjectValue(JS_ObjectOf(self));
}

VORNAK_BUILTIN(JS_ObjectPrototype_HasOwnProperty) {
    const BuiltinArgs args(argc, argv);
    WZObjectBase* object = JS_ObjectOf(self);
    std::string name;
    // Set up front, so a missing receiver or a name that does not convert answers false.
    result = RValue_MakeBool(false);
    if (object == nullptr || !PropertyName(args.Value(0), nullptr, &name)) return;
    RValue own = RValue_MakeEmpty(KIND_UNSET);
    JS_GetOwnPropertyDispatch(object, &own, name.c_str());
    result = RValue_MakeBool(RValue_Kind(&own) != KIND_UNSET);
}

VORNAK_BUILTIN(JS_ObjectPrototype_IsPrototypeOf) {
    const BuiltinArgs args(argc, argv);
    const RValue& value = args.Value(0);
    bool found = false;
    // The walk starts at the value's prototype, so an object is not reported as its own prototype.
    // Without a receiver nothing matches, because the loop stops before a null link is compared.
    if (RValue_Kind(&value) == KIND_OBJECT && value.obj != nullptr)
        for (WZObjectBase* at = value.obj->prototype; at != nullptr && !found; at = at->prototype)
            found = at == JS_ObjectOf(self);
    result = RValue_MakeBool(found);
}

VORNAK_BUILTIN(JS_ObjectPrototype_PropertyIsEnumerable) {
    const BuiltinArgs args(argc, argv);
    WZObjectBase* object = JS_ObjectOf(self);
    std::string name;
    result = RValue_MakeReal(0);
    if (object == nullptr || !PropertyName(args.Value(0), nullptr, &name)) return;
    const RValue own = JS_OwnProperty(object, name.c_str());
    const std::uint32_t kind = RValue_Kind(&own);
    if (kind != KIND_UNSET && kind != KIND_UNDEFINED && (own.flags & kPropEnumerable) != 0)
        result = RValue_MakeReal(1);
}

} // namespace vornak
