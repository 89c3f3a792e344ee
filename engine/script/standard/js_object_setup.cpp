/*
 * Builds the Object constructor with its prototype, and provides factories for native functions
 * and accessors. JS_InitObject publishes the root prototype through JS_Globals(), where later
 * set-up code such as JS_InitNumber picks it up. JS_NewBuiltinAccessor wraps a native getter and
 * setter as function objects made by JS_NewBuiltinFunction, whose construct hook is
 * JS_ConstructPlainObject.
 */
#include "engine/script/standard/js_object_setup.h"

#include "engine/core/code/code_variables.h"
#include "engine/core/gc/collector_link.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/standard/js_constructor_natives.h"
#include "engine/script/standard/js_object_functions.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

constexpr JSMethod kPrototypeMethods[] = {
    {"toString", JS_ObjectPrototype_ToString, 0},
    {"toLocaleString", JS_ObjectPrototype_ToLocaleString, 0},
    {"valueOf", JS_ObjectPrototype_ValueOf, 0},
    {"hasOwnProperty", JS_ObjectPrototype_HasOwnProperty, 0},
    {"isPrototypeOf", JS_ObjectPrototype_IsPrototypeOf, 0},
    {"propertyIsEnumerable", JS_ObjectPrototype_PropertyIsEnumerable, 0},
};

constexpr JSMethod kObjectConstructorFunctions[] = {
    {"getPrototypeOf", JS_Object_GetPrototypeOf, 1},
    {"getOwnPropertyDescriptor", JS_Object_GetOwnPropertyDescriptor, 2},
    {"getOwnPropertyNames", JS_Object_GetOwnPropertyNames, 1},
    {"create", JS_Object_Create, 2},
    {"defineProperty", JS_Object_DefineProperty, 3},
    {"defineProperties", JS_Object_DefineProperties, 2},
    {"seal", JS_Object_Seal, 1},
    {"freeze", JS_Object_Freeze, 1},
    {"preventExtensions", JS_Object_PreventExtensions, 1},
    {"isSealed", JS_Object_IsSealed, 1},
    {"isFrozen", JS_Object_IsFrozen, 1},
    {"isExtensible", JS_Object_IsExtensible, 1},
    {"keys", JS_Object_Keys, 1},
};

} // namespace

CScriptRef* JS_InitObject() {
    JSRuntimeGlobals& globals = JS_Globals();
    // Created with a null parent because this object ends the prototype chain.
    WZObjectBase* prototype = JS_NewStandardPrototype("[[Object]]", nullptr);
    CScriptRef* constructor =
        JS_NewStandardConstructor(JS_Object_Call, JS_Object_Construct, 1, prototype, kPropHidden);
    JS_AddMethods(prototype, kPrototypeMethods);
    globals.objectPrototype = prototype;
    // The function prototype may exist before this one and then has no parent to point to yet. It
    // is linked here, which lets functions inherit the Object.prototype methods.
    if (WZObjectBase* functionPrototype = globals.functionPrototype) {
        functionPrototype->prototype = prototype;
        // The link was stored directly in the field, so the garbage collector has to be told about
        // the new reference.
        g_collectorLink.writeBarrier(functionPrototype, prototype);
    }
    JS_AddMethods(constructor, kObjectConstructorFunctions);
    JS_AddGlobal("Object", constructor);
    return constructor;
}

CScriptRef* JS_NewBuiltinFunction(BuiltinVariableGetter accessor, std::int32_t count) {
    auto* function = new CScriptRef(CodeVariable_InstanceNameCount());
    WZObjectBase_Register(function);
    function->className = "Function";
    JS_SetDefaultHooks(function);
    function->hasInstance = JS_DefaultHasInstance;
    function->construct = JS_ConstructPlainObject;
    // The native pointer travels as a property of the function object, under kEngineAccessorName.
    WZObjectBase_AddPtrProperty(function, kEngineAccessorName, reinterpret_cast<void*>(accessor), 0);
    // The length a script sees: JS_NewBuiltinAccessor passes 0 for a getter and 1 for a setter,
    // which takes the new value.
    WZObjectBase_AddIntProperty(function, "length", count, 0);
    return function;
}

WZObjectBase* JS_NewBuiltinAccessor(BuiltinVariableGetter getter, BuiltinVariableGetter setter) {
    // The holder has two slots whose names come from ordinary objects: the getter sits in
    // JS_SLOT_PROTOTYPE and the setter in JS_SLOT_ELEMENTS. The object kind set below marks it as
    // an accessor, so the slots are not taken for a prototype and elements. A null getter or
    // setter leaves its slot as allocated.
    WZObjectBase* holder = WZObjectBase_AllocFromPool(2, KIND_UNSET, false);
    holder->objectKind = OBJECT_KIND_ACCESSOR;
    if (getter != nullptr)
        JS_SetInternalObject(holder, JS_SLOT_PROTOTYPE, JS_NewBuiltinFunction(getter, 0), 0, KIND_ACCESSOR);
    if (setter != nullptr)
        JS_SetInternalObject(holder, JS_SLOT_ELEMENTS, JS_NewBuiltinFunction(setter, 1), 0, KIND_ACCESSOR);
    return holder;
}

// Using new on a built-in function ignores the function and its arguments and gives an empty plain
// object.
void JS_ConstructPlainObject(RValue& result, CScriptRef*, CInstance*, std::int32_t, RValue*) {
    result = JS_ObjectValue(JS_NewPlainObject());
}

} // namespace vornak
