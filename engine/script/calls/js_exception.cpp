/*
 * Keeps the one current script exception and moves it between throwers, handlers and the error
 * report. A throw stores a copy of the value, marks it in flight and asks JS_FindHandler for a try
 * block; when none is found, the value is printed as a runtime error. The end of a catch block
 * clears the mark, while the end of a finally block dispatches again if the mark is still set.
 * JS_ThrowError takes the same path with an error object it builds first.
 */
#include "engine/script/calls/js_exception.h"

#include <string>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value_text.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/calls/js_try.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_object.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

constexpr const char* kErrorClassNames[JS_ERROR_CLASS_COUNT] = {
    "Error", "EvalError", "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError",
};

/// Object values convert by the runtime's ToString; with no primitive the text is empty.
std::string TextOf(const RValue* value) {
    RValue text;
    if (JS_ToString(&text, value) != JS_ANSWER_OK) return std::string();
    std::string result = RValue_GetCString(&text) != nullptr ? RValue_GetCString(&text) : "";
    RValue_Free(&text);
    return result;
}

// A failed read, an unset value and a value without a text all come out as empty text, so callers
// need no error path of their own.
std::string StringProperty(WZObjectBase* object, const char* name) {
    RValue value;
    if (JS_Get(object, &value, name) != JS_ANSWER_OK) return std::string();
    std::string text = RValue_Kind(&value) == KIND_UNSET ? std::string() : TextOf(&value);
    RValue_Free(&value);
    return text;
}

void ReportUncaught() {
    JSExceptionState& state = JS_Exception();
    // Cleared before any conversion: JS_CallFunctionObject answers JS_ANSWER_EXCEPTION while this
    // flag is set, so a script function run for the report would look as if it had thrown.
    VM_Unwind().active = false;
    // An exception with no text of its own is still reported, in the value model's print form.
    RValue text;
    std::string printed;
    if (JS_ToString(&text, &state.current) == JS_ANSWER_OK) {
        printed = RValue_GetCString(&text) != nullptr ? RValue_GetCString(&text) : "";
        RValue_Free(&text);
    } else {
        printed = RValue_ToStdString(&state.current);
    }
    // Stays for a thrown value that is no object or has no `callstack` property, such as a number.
    std::string callstack = "NO CALLSTACK";
    if (RValue_Kind(&state.current) == KIND_OBJECT && state.current.obj != nullptr &&
        JS_HasProperty(state.current.obj, "callstack"))
        callstack = StringProperty(state.current.obj, "callstack");
    Code_RuntimeError("Unable to find a handler for exception %s\n%s\n", printed.c_str(), callstack.c_str());
}

} // namespace

const char* JS_ErrorClassName(JSErrorClass errorClass) {
    return kErrorClassNames[errorClass];
}

WZObjectBase*& JS_ErrorPrototype(JSErrorClass errorClass) {
    static WZObjectBase* prototypes[JS_ERROR_CLASS_COUNT] = {};
    return prototypes[errorClass];
}

JSExceptionState& JS_Exception() {
    static JSExceptionState state{RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET)), false};
    return state;
}

bool JS_ExceptionPropagating() {
    return VM_Unwind().active;
}

void JS_Throw(const RValue* value) {
    JSExceptionState& state = JS_Exception();
    RValue copy;
    // Copied before the old value is freed, because `value` may be the current exception itself or
    // something only it keeps alive.
    RValue_Copy(&copy, value);
    RValue_Free(&state.current);
    state.current = copy;
    state.inFlight = true;
    JS_DispatchException();
}

void JS_DispatchException() {
    if (JS_FindHandler(&JS_Exception().current)) return;
    ReportUncaught();
}

void JS_FinishCatch() {
    JSExceptionState& state = JS_Exception();
    state.inFlight = false;
    VM_Unwind().catching = nullptr;
}

void JS_FinishFinally(RValue* result) {
    JSExceptionState& state = JS_Exception();
    // A finished catch block has cleared the flag; the finally block then ends normally and
    // `result` is left alone.
    if (!state.inFlight) return;
    JS_DispatchException();
    RValue_Free(result);
    RValue_Copy(result, &state.current);
}

void JS_ResetExceptionState() {
    JSExceptionState& state = JS_Exception();
    RValue_Free(&state.current);
    state = JSExceptionState{RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET)), false};
    VM_Unwind() = VMUnwind{};
}

void JS_NewErrorObject(JSErrorClass errorClass, RValue* out, std::int32_t argc, const RValue* args) {
    const char* message = argc > 0 ? Arg_ReadString(args[0], 0) : "";
    WZObjectBase* error = JS_NewPlainObject();
    error->prototype = JS_ErrorPrototype(errorClass);
    error->flags |= kObjectExtensible;
    // The same for all seven classes, since JS_Error_ToString accepts an object by this class
    // name; the `name` property tells them apart.
    error->className = "Error";
    WZObjectBase_AddStringProperty(error, "message", message != nullptr ? message : "", 0);
    WZObjectBase_AddStringProperty(error, "name", JS_ErrorClassName(errorClass), 0);
    WZObjectBase_AddStringProperty(error, "callstack", "", 0);
    JS_SetInternalObject(error, JS_SLOT_PROTOTYPE, JS_NewConstructorHolder(error), kPropHidden);
    *out = JS_ObjectValue(error);
}

void JS_ThrowError(JSErrorClass errorClass, const char* message) {
    RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_InitString(&text, message);
    RValue error;
    JS_NewErrorObject(errorClass, &error, 1, &text);
    // Freed before the throw: an uncaught throw ends the run and does not come back here.
    RValue_Free(&text);
    JS_Throw(&error);
}

VORNAK_BUILTIN(JS_Error_ToString) {
    WZObjectBase* object = JS_ObjectOf(self);
    if (object == nullptr || object->className == nullptr || std::string_view(object->className) != "Error") {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    const std::string name = StringProperty(object, "name");
    const std::string message = StringProperty(object, "message");
    // Name "TypeError" with message "NoMessage" gives "TypeError: NoMessage"; if one of them is
    // empty, the other stands alone without the colon.
    const std::string text = name.empty() ? message : message.empty() ? name : name + ": " + message;
    RValue_SetString(&result, text.c_str());
}

VORNAK_BUILTIN(JS_ThrowNoMessage) {
    JS_ThrowTypeError("NoMessage");
}

} // namespace vornak
