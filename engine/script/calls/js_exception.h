#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/values/rvalue.h"

/// Script exceptions: the one exception in flight, the hand-over to the interpreter's try
/// records, the standard error objects and the throwers every part of the runtime raises its
/// errors through. Main thread only.
namespace vornak {

class WZObjectBase;

/// The seven standard error classes, in their registration order.
enum JSErrorClass : std::int32_t {
    JS_ERROR,
    JS_EVAL_ERROR,
    JS_RANGE_ERROR,
    JS_REFERENCE_ERROR,
    JS_SYNTAX_ERROR,
    JS_TYPE_ERROR,
    JS_URI_ERROR,
    JS_ERROR_CLASS_COUNT,
};
/// "Error", "EvalError", ...
const char* JS_ErrorClassName(JSErrorClass errorClass);
/// The prototype errors of a class get; null until the Error constructors exist. A root.
WZObjectBase*& JS_ErrorPrototype(JSErrorClass errorClass);

/// The exception state; the interpreter's unwinding (the handler found, where it resumes) is
/// its own (VM_Unwind).
struct JSExceptionState {
    RValue current; ///< the thrown value, kept until the next throw
    bool inFlight;  ///< set by a throw, cleared when a catch block finishes
};
JSExceptionState& JS_Exception();
/// Whether an exception is propagating to a handler (a call then answers 2).
bool JS_ExceptionPropagating();

/// Replaces the current exception with a copy of `value`, sets the in-flight flag and
/// dispatches it.
void JS_Throw(const RValue* value);
/// Resumes the innermost interpreter call that has a try block (unwinding the calls inside
/// it) at its catch, else its finally block; with none, reports "Unable to find a handler for
/// exception %s\n%s\n".
void JS_DispatchException();
/// The end of a catch block: nothing is in flight any more.
void JS_FinishCatch();
/// The end of a finally block: an exception still in flight goes on to the next handler and
/// `result` (a free slot) gets a copy of it.
void JS_FinishFinally(RValue* result);
/// Forgets the state (game end).
void JS_ResetExceptionState();

/// Builds an error object of the class with args[0]'s text (the empty text without
/// arguments) as its message into `out` (a free slot).
void JS_NewErrorObject(JSErrorClass errorClass, RValue* out, std::int32_t argc, const RValue* args);
/// Build an error object with `message` and throw it; the caller returns at once.
void JS_ThrowError(JSErrorClass errorClass, const char* message);
inline void JS_ThrowRangeError(const char* message) {
    JS_ThrowError(JS_RANGE_ERROR, message);
}
inline void JS_ThrowReferenceError(const char* message) {
    JS_ThrowError(JS_REFERENCE_ERROR, message);
}
inline void JS_ThrowSyntaxError(const char* message) {
    JS_ThrowError(JS_SYNTAX_ERROR, message);
}
inline void JS_ThrowTypeError(const char* message) {
    JS_ThrowError(JS_TYPE_ERROR, message);
}

/// The `toString` of Error.prototype; a self of another class throws a TypeError "NoMessage".
VORNAK_BUILTIN(JS_Error_ToString);
/// Throws a TypeError "NoMessage" (the poisoned accessors of bound functions).
VORNAK_BUILTIN(JS_ThrowNoMessage);

} // namespace vornak
