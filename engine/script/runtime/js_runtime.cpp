/*
 * Connects the object runtime to the engine by filling the function tables that the value model,
 * the scope chain, the collector and the interpreter call through. JS_InstallRuntime is the way
 * in, and the small functions before it are adapters that pass each call on to the script layer.
 * The collector gets a pair of callbacks over the same state: one queues the prototypes, the
 * global scope object and the current exception for marking, the other clears them.
 */
#include "engine/script/runtime/js_runtime.h"

#include "engine/core/gc/gc_mark.h"
#include "engine/core/objects/global_scope.h"
#include "engine/core/objects/object_runtime_link.h"
#include "engine/core/values/value_object_hooks.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_default_value.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_object_json.h"
#include "engine/script/runtime/js_engine_builtins.h"
#include "engine/script/runtime/js_startup.h"
#include "engine/script/runtime/js_vm_access.h"

namespace vornak {
namespace {

void QueueObject(WZObjectBase* object, GCRootList* roots) {
    if (object == nullptr) return;
    const RValue value = JS_ObjectValue(object);
    GC_QueueValue(&value, roots);
}

// Reads the globals afresh on each call, so it sees objects built after it was registered. An
// object held only by a new field of the globals must be added to this list to be marked from
// here.
void GatherRoots(GCRootList* roots) {
    const JSRuntimeGlobals& globals = JS_Globals();
    for (WZObjectBase* object : {globals.objectPrototype, globals.functionPrototype, globals.arrayPrototype,
                                 globals.booleanPrototype, globals.numberPrototype, globals.stringPrototype,
                                 globals.regExpPrototype, globals.datePrototype, globals.globalScope})
        QueueObject(object, roots);
    for (std::int32_t i = 0; i < JS_ERROR_CLASS_COUNT; ++i)
        QueueObject(JS_ErrorPrototype(static_cast<JSErrorClass>(i)), roots);
    GC_QueueValue(&JS_Exception().current, roots);
}

void ForgetRoots() {
    // The null globalScope left by this reset makes a later JS_InitPrototypes choose the scope
    // object again.
    JS_Globals() = JSRuntimeGlobals{};
    for (std::int32_t i = 0; i < JS_ERROR_CLASS_COUNT; ++i)
        JS_ErrorPrototype(static_cast<JSErrorClass>(i)) = nullptr;
    JS_ResetExceptionState();
}

void CallIfCallable(WZObjectBase* self, RValue* result, const RValue* function, std::int32_t argc,
                    RValue* args) {
    JS_CallIfCallable(self, result, function, argc, args);
}

void CallGetter(WZObjectBase* receiver, RValue* value, const RValue* accessor) {
    JS_CallGetter(receiver, value, accessor);
}

void CallSetter(WZObjectBase* receiver, const RValue* value, const RValue* accessor) {
    JS_CallSetter(receiver, value, accessor);
}

bool IsCallableObject(WZObjectBase* object) {
    return JS_IsCallableObject(object);
}

/// The value model prints an object through its callable "toString".
bool CallToString(WZObjectBase* object, RValue* result) {
    RValue method = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Get(object, &method, "toString");
    // The kind is tested first because obj is meaningful only for an object value.
    const bool callable = RValue_Kind(&method) == KIND_OBJECT && JS_IsCallableObject(method.obj);
    if (callable) JS_CallFunctionObject(object, result, static_cast<CScriptRef*>(method.obj), 0, nullptr);
    // Released after the call, since the callee pointer is taken from this value.
    RValue_Free(&method);
    return callable;
}

} // namespace

void JS_InstallRuntime() {
    // The name look-ups already installed stay.
    ObjectRuntimeLink link = g_objectRuntimeLink;
    link.isCallable = JS_IsCallable;
    link.callIfCallable = CallIfCallable;
    link.addBuiltinAccessors = JS_AddBuiltinAccessors;
    ObjectRuntime_SetLink(link);
    Variable_SetScopeAccessorLink(ScopeAccessorLink{CallGetter, CallSetter});
    // Starts from the hooks in force, so the ones not set here are kept.
    ValueObjectHooks hooks = g_valueObjectHooks;
    hooks.isCallable = IsCallableObject;
    hooks.callToString = CallToString;
    Value_SetObjectHooks(hooks);
    // Registered before the standard objects are built, so a collection from then on can reach
    // them.
    GC_AddRootSource(GCRootSource{GatherRoots, ForgetRoots});
    JS_SetDefaultValueHook(JS_Object_DefaultValue);
    Json_SetObjectEncoder(JS_ObjectToJson);
    JS_InstallInterpreterAccess();
    JS_InitPrototypes();
}

} // namespace vornak
