/*
 * Builds the prototype object of functions and the natives reached through it. Each native takes
 * the function it works on from `self`; call, apply and bind check it with CallableSelf and pick
 * the this value with ThisOf. Call and apply hand their arguments to JS_CallFunctionObject at
 * once, while bind stores them on a new function object for later calls. JS_InitFunction has to
 * run before any function that should inherit these natives is made, because it replaces the
 * prototype held in the shared runtime globals.
 */
#include "engine/script/calls/js_function_natives.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/core/code/code_variables.h"
#include "engine/core/code/script_table.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

// The downcast is valid only behind the callable check. On null the TypeError has already been
// thrown, so callers just return and leave `result` untouched.
CScriptRef* CallableSelf(CInstance* self, const char* message) {
    WZObjectBase* object = JS_ObjectOf(self);
    if (JS_IsCallableObject(object)) return static_cast<CScriptRef*>(object);
    JS_ThrowTypeError(message);
    return nullptr;
}

/// The this value of call, apply and bind: objects as they are, primitives wrapped, anything
/// else (or a failed wrap) the global scope object.
WZObjectBase* ThisOf(std::int32_t argc, const RValue* args) {
    // Tested first because args[0] may be read only when an argument was passed.
    if (argc < 1) return JS_Globals().globalScope;
    if (RValue_Kind(&args[0]) == KIND_OBJECT) return args[0].obj;
    RValue wrapped = RValue_MakeEmpty(KIND_UNDEFINED);
    if (JS_IsWrappable(&args[0]) && F_JS_ToObject(&wrapped, &args[0]) == JS_ANSWER_OK) return wrapped.obj;
    return JS_Globals().globalScope;
}

// Leaves `result` as the caller set it; it is the body of both Function.prototype and the Function
// constructor.
VORNAK_BUILTIN(NoResult) {}

CScriptRef* NewMethod(BuiltinFn native, std::int32_t length) {
    return JS_NewNativeFunction(native, length);
}

} // namespace

VORNAK_BUILTIN(JS_Function_ToString) {
    WZObjectBase* object = JS_ObjectOf(self);
    // The class name decides whether the cast below is valid. JS_Function_Bind copies the class
    // name, so a bound function passes whenever its target does.
    if (object == nullptr || object->className == nullptr ||
        std::string_view(object->className) != "Function") {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    const auto* function = static_cast<const CScriptRef*>(object);
    char text[1024];
    // Script functions print their name and native ones their address. snprintf cuts a name that
    // does not fit the buffer and still terminates the text.
    if (function->script != nullptr)
        std::snprintf(text, sizeof text, "function %s() {}", function->script->Name());
    else
        std::snprintf(text, sizeof text, "function %p() {}",
                      reinterpret_cast<void*>(function->nativeFunction));
    RValue_SetString(&result, text);
}

VORNAK_BUILTIN(JS_Function_Call) {
    CScriptRef* function = CallableSelf(self, "Using Function.prototype.call on a non-callable object");
    if (function == nullptr) return;
    // The first argument is the this value and the rest move down by one: with argc 3 the callee
    // gets 2 arguments starting at argv + 1. With argc 0 there is nothing to skip, so argv stays
    // as it is and the count stays 0 instead of -1.
    JS_CallFunctionObject(ThisOf(argc, argv), &result, function, argc > 0 ? argc - 1 : 0,
                          argc > 0 ? argv + 1 : argv);
}

VORNAK_BUILTIN(JS_Function_Apply) {
    CScriptRef* function = CallableSelf(self, "Using Function.prototype.apply on a non-callable object");
    if (function == nullptr) return;
    WZObjectBase* receiver = ThisOf(argc, argv);
    const std::uint32_t kind = argc > 1 ? RValue_Kind(&argv[1]) : KIND_UNDEFINED;
    // A missing, undefined or null argument list means a call without arguments, not an error.
    if (kind == KIND_UNDEFINED || kind == KIND_NULL) {
        JS_CallFunctionObject(receiver, &result, function, 0, nullptr);
        return;
    }
    if (kind != KIND_OBJECT) {
        JS_ThrowTypeError("Second argument to Function.prototype.apply is not an object");
        return;
    }
    RValue length = RValue_MakeEmpty(KIND_UNDEFINED);
    // The read may run a getter, so an exception from it ends the native before the target is
    // called.
    if (JS_Get(argv[1].obj, &length, "length") != JS_ANSWER_OK) return;
    const auto count = static_cast<std::int32_t>(JS_ToInteger(&length));
    RValue_Free(&length);
    // A negative length counts as 0 here; cast to size_t directly, it would become a huge size.
    std::vector<RValue> values(static_cast<std::size_t>(count > 0 ? count : 0));
    char name[16];
    // Elements are read as properties named by their decimal index, so any object with a `length`
    // works: {length: 2, 0: "a", 1: "b"} passes "a" and "b".
    for (std::int32_t i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "%d", i);
        JS_Get(argv[1].obj, &values[static_cast<std::size_t>(i)], name);
    }
    JS_CallFunctionObject(receiver, &result, function, count > 0 ? count : 0, values.data());
    // Each slot owns what JS_Get put there, so the values are released only after the call has
    // finished with them.
    for (RValue& value : values)
        RValue_Free(&value);
}

VORNAK_BUILTIN(JS_Function_Bind) {
    CScriptRef* target = CallableSelf(self, "Using Function.prototype.bind on a non-callable object");
    if (target == nullptr) return;
    // The bound object carries the target's script, native and code itself, so calling it runs the
    // same body without going through the target. What sets it apart is the bound self, the stored
    // arguments and its own `length`.
    auto* bound = new CScriptRef(CodeVariable_InstanceNameCount());
    WZObjectBase_Register(bound);
    // Copied before the properties below are added, so that the bound function's own `caller`,
    // `arguments` and `length` are written last.
    WZObjectBase_CopyVariables(bound, target);
    bound->prototype = target->prototype;
    bound->className = target->className;
    bound->getOwnProperty = target->getOwnProperty;
    bound->defineOwnProperty = target->defineOwnProperty;
    bound->deleteProperty = target->deleteProperty;
    bound->script = target->script;
    bound->nativeFunction = target->nativeFunction;
    bound->code = target->code;
    bound->hasInstance = target->hasInstance;
    bound->construct = target->construct;
    RValue_Copy(&bound->capturedScope, &target->capturedScope);
    for (const char* poisoned : {"caller", "arguments"}) {
        // Getter and setter both throw, so reading either name fails just as writing it does.
        const RValue thrower = JS_ObjectValue(JS_NewAccessorPair(JS_ThrowNoMessage, JS_ThrowNoMessage));
        WZObjectBase_AddValueProperty(bound, poisoned, &thrower, 0);
    }
    RValue targetLength;
    JS_GetProperty(target, &targetLength, "length");
    const double declared = RValue_Kind(&targetLength) == KIND_NUMBER ? targetLength.real : 0;
    // Each argument bound after the this value lowers the length by one: a target of length 3
    // bound with a this value and one argument has argc 2 and gets 3 + 1 - 2 = 2. Binding more
    // arguments than declared stops at 0.
    WZObjectBase_AddRealProperty(bound, "length", std::max(0.0, declared + 1 - argc), 0);
    bound->boundSelf = JS_ObjectValue(ThisOf(argc, argv));
    RValue boundArgs;
    JS_NewArrayObject(&boundArgs, argc > 1 ? argc - 1 : 0);
    WZObjectBase* holder = JS_InternalObject(boundArgs.obj, JS_SLOT_ELEMENTS);
    // argv[0] is the this value, so argv[1] becomes element 0.
    for (std::int32_t i = 1; i < argc; ++i)
        JS_ElementHolder_Store(holder, i - 1, &argv[i]);
    WZObjectBase_AddValueProperty(bound, "[[BoundArgs]]", &boundArgs, 0);
    result = JS_ObjectValue(bound);
}

WZObjectBase* JS_InitFunction() {
    JSRuntimeGlobals& globals = JS_Globals();
    CScriptRef* prototype = JS_NewNativeFunction(NoResult, 0);
    prototype->className = "[[Function]]";
    prototype->hasInstance = nullptr;
    // Reads the old prototype before the next line replaces it; in the other order the object
    // would become its own prototype.
    prototype->prototype = globals.functionPrototype;
    // Published before the methods and the constructor are made, because JS_NewNativeFunction
    // gives each new function the current Function.prototype.
    globals.functionPrototype = prototype;
    const struct {
        const char* name;
        BuiltinFn native;
        std::int32_t length;
    } methods[] = {{"toString", JS_Function_ToString, 0},
                   {"apply", JS_Function_Apply, 1},
                   {"call", JS_Function_Call, 1},
                   {"bind", JS_Function_Bind, 1}};
    for (const auto& method : methods)
        WZObjectBase_AddObjectProperty(prototype, method.name, NewMethod(method.native, method.length),
                                       kPropHidden);
    CScriptRef* constructor = JS_NewNativeFunction(NoResult, 0);
    constructor->construct = [](RValue&, CScriptRef*, CInstance*, std::int32_t, RValue*) {};
    JS_SetInternalObject(constructor, JS_SLOT_PROTOTYPE, prototype, kPropHidden);
    WZObjectBase_AddObjectProperty(prototype, "constructor", constructor, 0);
    JS_AddGlobal("Function", constructor);
    return constructor;
}

} // namespace vornak
