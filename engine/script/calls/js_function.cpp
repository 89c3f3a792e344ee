/*
 * Creates function objects and runs them, whether their body is script bytecode, a native or an
 * engine accessor. JS_CallFunctionObject is the common way in: it applies a bound self and bound
 * arguments, then hands over to RunScript or the native, and reads from the unwinding state
 * whether an exception came out. Getters, setters, default construction and the user sort
 * comparator all go through it. Script functions capture the locals of the frame that creates
 * them, and RunScript later links each call's own locals to that captured scope. Property reads
 * that may hit an accessor use JS_Get.
 */
#include "engine/script/calls/js_function.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/code/code_record.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/code/script_table.h"
#include "engine/core/gc/collector_link.h"
#include "engine/core/report/runtime_error.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/stack/vm_locals.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

// A callee has no return value to report a throw with, so the answer is read from the unwinding
// state once it has returned.
int CallAnswer() {
    return JS_ExceptionPropagating() ? JS_ANSWER_EXCEPTION : JS_ANSWER_OK;
}

/// The declared parameter count of a function (its `length`), 0 when not a number.
std::int32_t DeclaredLength(CScriptRef* function) {
    RValue length;
    JS_GetProperty(function, &length, "length");
    return RValue_Kind(&length) == KIND_NUMBER ? static_cast<std::int32_t>(length.real) : 0;
}

/// Bits of a code's argument word above the 13-bit declared count.
constexpr std::uint16_t kArgumentCountMask = 0x1FFF;
// The flags share one word with the count: 0x2002 means two declared parameters and a use of
// `arguments`, 0x4003 means three parameters and locals that must be kept.
constexpr std::uint16_t kCodeUsesArguments = 1u << 13;
constexpr std::uint16_t kCodeKeepsLocals = 1u << 14;

/// The call's locals object: its outer scope is the scope the function captured, and slot 0
/// holds the Arguments object when the code uses `arguments`.
WZObjectBase* NewCallLocals(CScriptRef* function, const VMBuffer* bytecode, std::int32_t argc,
                            const RValue* args) {
    WZObjectBase* locals = VM_MakeLocals(bytecode->localsCount);
    if (RValue_Kind(&function->capturedScope) == KIND_OBJECT) {
        locals->outerScope = function->capturedScope.obj;
        // The line above writes the field directly, so the collector has to be told of the new
        // reference here.
        g_collectorLink.writeBarrier(locals, locals->outerScope);
    }
    if ((bytecode->argumentsWord & kCodeUsesArguments) != 0) {
        RValue arguments;
        JS_CreateArgumentsObject(&arguments, function, argc, args, false);
        JS_StoreValue(locals, WZObjectBase_SlotPtr(locals, 0), &arguments, kPropAttributes);
    }
    return locals;
}

// Runs the bytecode with `self` as both self and other. Without bytecode it returns early and
// leaves `result` as the caller set it, which is why callers fill it with undefined beforehand.
// Surplus arguments are passed on: with one declared parameter and three given, VM_Execute gets
// three.
void RunScript(WZObjectBase* self, RValue* result, CScriptRef* function, std::int32_t argc, RValue* args) {
    CCode* code = function->code != nullptr ? function->code : function->script->Code();
    if (code == nullptr || code->Bytecode() == nullptr) return;
    const VMBuffer* bytecode = code->Bytecode();
    // The Arguments object counts the arguments given; its elements reach the declared count.
    WZObjectBase* locals = NewCallLocals(function, bytecode, argc, args);
    // Missing arguments are undefined up to the declared count.
    const std::int32_t declared = DeclaredLength(function);
    std::vector<RValue> padded;
    // With three declared and one given, the callee sees {args[0], undefined, undefined}. The
    // values are copied bytewise, so no reference count changes and the caller still owns them;
    // `padded` must live until VM_Execute returns.
    if (declared > argc) {
        padded.assign(static_cast<std::size_t>(declared), RValue_MakeEmpty(KIND_UNDEFINED));
        // Getter calls arrive with a null `args` and a count of 0, and memcpy must not be given a
        // null pointer.
        if (argc > 0) std::memcpy(padded.data(), args, static_cast<std::size_t>(argc) * sizeof(RValue));
        args = padded.data();
        argc = declared;
    }
    VM_Execute(code, JS_SelfOf(self), JS_SelfOf(self), result, locals, argc, args);
    // Locals a closure or the Arguments object may still reach are left to the collector.
    if ((bytecode->argumentsWord & (kCodeKeepsLocals | kCodeUsesArguments)) == 0) VM_DisposeLocals(locals);
}

/// The bound arguments (elements of "[[BoundArgs]]") followed by the call's own; false when
/// the function has none.
bool PrependBoundArguments(CScriptRef* function, std::int32_t argc, const RValue* args,
                           std::vector<RValue>* out) {
    RValue bound;
    JS_GetOwnPropertyDispatch(function, &bound, "[[BoundArgs]]");
    if (RValue_Kind(&bound) != KIND_OBJECT || bound.obj == nullptr) return false;
    WZObjectBase* holder = JS_InternalObject(bound.obj, JS_SLOT_ELEMENTS);
    if (holder == nullptr || holder->slotCount == 0) return false;
    // Bound values {1, 2} and a call with (3) give {1, 2, 3}. These are plain copies that take no
    // references, so the vector must not free them; the holder and the caller keep ownership.
    out->assign(holder->slots, holder->slots + holder->slotCount);
    out->insert(out->end(), args, args + argc);
    return true;
}

/// A registered function object of class "Function" under Function.prototype, with the
/// default hooks and [[HasInstance]].
CScriptRef* NewFunctionObject() {
    // Leaves `script`, `nativeFunction` and `construct` to the callers; of the makers here, only
    // JS_NewScriptFunction sets `construct`.
    auto* function = new CScriptRef(CodeVariable_InstanceNameCount());
    WZObjectBase_Register(function);
    function->prototype = JS_Globals().functionPrototype;
    function->className = "Function";
    JS_SetDefaultHooks(function);
    function->hasInstance = JS_DefaultHasInstance;
    return function;
}

/// An engine function object made for a built-in variable runs the accessor kept in its
/// "[[Call_Cpp_Builtin]]" property; false for any other function.
bool CallEngineAccessor(WZObjectBase* self, CScriptRef* function, RValue* value) {
    // Only a function with neither a script nor a native can be an engine accessor. `value` serves
    // both directions: JS_CallGetter passes the slot to fill, JS_CallSetter the value to store.
    if (function->script != nullptr || function->nativeFunction != nullptr) return false;
    const RValue* accessor = WZObjectBase_FindProperty(function, kEngineAccessorName);
    if (accessor == nullptr || RValue_Kind(accessor) != KIND_PTR || accessor->ptr == nullptr) return false;
    reinterpret_cast<BuiltinVariableGetter>(accessor->ptr)(JS_SelfOf(self), 0, value);
    return true;
}

// Reduces an order to -1, 0 or 1. The sort comparators depend on this, because JS_QuickSort takes
// -4 and -5 as abort codes: a raw strcmp result or a callback's answer of -4 would otherwise stop
// the sort.
std::int32_t Sign(double number) {
    return number > 0 ? 1 : number < 0 ? -1 : 0;
}

} // namespace

WZObjectBase* JS_NewConstructorHolder(WZObjectBase* constructed) {
    WZObjectBase* holder = JS_NewPlainObject();
    WZObjectBase_AddObjectProperty(holder, "constructor", constructed, kPropHidden);
    return holder;
}

CScriptRef* JS_NewNativeFunction(BuiltinFn native, std::int32_t length) {
    CScriptRef* function = NewFunctionObject();
    function->nativeFunction = native;
    WZObjectBase_AddIntProperty(function, "length", length, 0);
    return function;
}

CScriptRef* JS_NewScriptFunction(CScript* script) {
    CScriptRef* function = NewFunctionObject();
    function->construct = JS_DefaultConstruct;
    function->script = script;
    function->code = script->Code();
    // Only a function made while a frame with locals is running gets a scope; otherwise
    // `capturedScope` is not set here and NewCallLocals links no outer scope.
    if (const VMFrame* frame = VM_CurrentFrame(); frame != nullptr && frame->locals != nullptr) {
        function->capturedScope = JS_ObjectValue(frame->locals);
        g_collectorLink.writeBarrier(function, frame->locals);
        // The call that made the locals must not release them when it returns.
        frame->locals->flags |= kObjectCaptured;
    }
    const VMBuffer* bytecode = function->code != nullptr ? function->code->Bytecode() : nullptr;
    // Only the low 13 bits count, so an argument word of 0x2002 gives a length of 2. RunScript
    // reads this property back to decide how far to pad the arguments.
    WZObjectBase_AddIntProperty(function, "length",
                                bytecode != nullptr ? bytecode->argumentsWord & kArgumentCountMask : 0, 0);
    WZObjectBase* prototype = JS_NewPlainObject();
    prototype->className = "FunctionPrototype";
    // Function and prototype refer to each other, so objects from JS_DefaultConstruct find their
    // `constructor` through the prototype chain.
    WZObjectBase_AddObjectProperty(prototype, "constructor", function, kPropHidden);
    JS_SetInternalObject(function, JS_SLOT_PROTOTYPE, prototype, kPropHidden);
    return function;
}

// The holder reuses the two internal slots: JS_SLOT_PROTOTYPE carries the getter and
// JS_SLOT_ELEMENTS the setter. JS_CallGetter and JS_CallSetter read them by the same slots, so the
// three must change together.
WZObjectBase* JS_NewAccessorPair(BuiltinFn getter, BuiltinFn setter) {
    WZObjectBase* holder = WZObjectBase_AllocFromPool(2, KIND_UNSET, false);
    holder->objectKind = OBJECT_KIND_ACCESSOR;
    JS_SetInternalObject(holder, JS_SLOT_PROTOTYPE, JS_NewNativeFunction(getter, 0), 0, KIND_ACCESSOR);
    JS_SetInternalObject(holder, JS_SLOT_ELEMENTS, JS_NewNativeFunction(setter, 0), 0, KIND_ACCESSOR);
    return holder;
}

int JS_CallFunctionObject(WZObjectBase* self, RValue* result, CScriptRef* function, std::int32_t argc,
                          RValue* args) {
    // Declared at function level because `args` may point into it until the callee returns.
    std::vector<RValue> withBound;
    if (RValue_Kind(&function->boundSelf) == KIND_OBJECT) {
        // A bound self replaces whatever self the caller passed. Bound arguments are looked up
        // only for functions that have one.
        self = function->boundSelf.obj;
        // Every call path, not only the interpreter's, puts the bound arguments first.
        if (PrependBoundArguments(function, argc, args, &withBound)) {
            argc = static_cast<std::int32_t>(withBound.size());
            args = withBound.data();
        }
    }
    // A function with neither body runs nothing, leaves `result` untouched and still answers by
    // the exception state. Engine accessors are such functions, so the getter and setter paths try
    // CallEngineAccessor before coming here.
    if (function->script != nullptr) {
        RunScript(self, result, function, argc, args);
    } else if (function->nativeFunction != nullptr) {
        CollectorContainerScope scope(self);
        function->nativeFunction(*result, JS_SelfOf(self), JS_SelfOf(self), argc, args);
    }
    return CallAnswer();
}

int JS_CallIfCallable(WZObjectBase* self, RValue* result, const RValue* function, std::int32_t argc,
                      RValue* args) {
    if (RValue_Kind(function) != KIND_OBJECT || !JS_IsCallableObject(function->obj)) return JS_ANSWER_FAILED;
    return JS_CallFunctionObject(self, result, static_cast<CScriptRef*>(function->obj), argc, args);
}

int JS_CallGetter(WZObjectBase* self, RValue* result, const RValue* accessor) {
    // Anything but an accessor holder is not an error: the answer is OK and `result` stays as it
    // was. A holder without a callable getter reads as undefined.
    if (!JS_IsAccessorHolder(accessor)) return JS_ANSWER_OK;
    WZObjectBase* getter = JS_InternalObject(accessor->obj, JS_SLOT_PROTOTYPE);
    *result = RValue_MakeEmpty(KIND_UNDEFINED);
    if (getter == nullptr || !JS_IsCallableObject(getter)) return JS_ANSWER_OK;
    if (CallEngineAccessor(self, static_cast<CScriptRef*>(getter), result)) return JS_ANSWER_OK;
    return JS_CallFunctionObject(self, result, static_cast<CScriptRef*>(getter), 0, nullptr);
}

int JS_CallSetter(WZObjectBase* self, const RValue* value, const RValue* accessor) {
    if (!JS_IsAccessorHolder(accessor)) return JS_ANSWER_OK;
    WZObjectBase* setter = JS_InternalObject(accessor->obj, JS_SLOT_ELEMENTS);
    // Assigning to a property that has no callable setter is silently ignored and answers OK.
    if (setter == nullptr || !JS_IsCallableObject(setter)) return JS_ANSWER_OK;
    // The callee gets a slot of its own, so replacing its argument does not overwrite the caller's
    // `value`.
    RValue argument = *value;
    if (CallEngineAccessor(self, static_cast<CScriptRef*>(setter), &argument)) return JS_ANSWER_OK;
    RValue ignored = RValue_MakeEmpty(KIND_UNDEFINED);
    const int answer = JS_CallFunctionObject(self, &ignored, static_cast<CScriptRef*>(setter), 1, &argument);
    RValue_Free(&ignored);
    return answer;
}

int JS_Get(WZObjectBase* object, RValue* out, const char* name) {
    RValue found;
    JS_GetProperty(object, &found, name);
    // The getter runs with `object` as self, even when the accessor was found further up the
    // prototype chain.
    if (JS_IsAccessorHolder(&found)) return JS_CallGetter(object, out, &found);
    RValue_Copy(out, &found);
    return JS_ANSWER_OK;
}

// This kind check is what permits the static_cast to CScriptRef at the call sites, so it has to
// come before each of them.
bool JS_IsCallableObject(const WZObjectBase* object) {
    return object != nullptr && object->objectKind == OBJECT_KIND_SCRIPT_REF;
}

// Primitives and unset values are quietly not callable; any other kind that is no object is
// reported as a runtime error before the answer false.
bool JS_IsCallable(const RValue* value) {
    if (RValue_Kind(value) == KIND_OBJECT) return JS_IsCallableObject(value->obj);
    if (JS_IsPrimitive(value) || RValue_Kind(value) == KIND_UNSET) return false;
    Code_RuntimeError("unhandled type for JS_IsCallable %d", static_cast<int>(RValue_Kind(value)));
    return false;
}

void JS_DefaultConstruct(RValue& result, CScriptRef* function, CInstance*, std::int32_t argc, RValue* args) {
    WZObjectBase* made = JS_NewPlainObject();
    made->prototype = JS_InternalObject(function, JS_SLOT_PROTOTYPE);
    result = JS_ObjectValue(made);
    // For a function without a script, construction ends with the empty object; only script bodies
    // run, with the new object as self.
    if (function->script == nullptr) return;
    // The body's own result is discarded: construction always gives the new object.
    RValue ignored = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_CallFunctionObject(made, &ignored, function, argc, args);
    RValue_Free(&ignored);
}

// Answers 1 or 0 for an object in or outside the chain, and 2 when the function has no prototype
// object to compare with. A value that is no object gives 0 before that is checked.
std::int32_t JS_DefaultHasInstance(CScriptRef* function, const RValue* value) {
    if (RValue_Kind(value) != KIND_OBJECT || value->obj == nullptr) return 0;
    WZObjectBase* prototype = JS_InternalObject(function, JS_SLOT_PROTOTYPE);
    if (prototype == nullptr) return 2;
    // Starts at the value's prototype, not at the value, so a prototype object is not an instance
    // of its own function.
    for (WZObjectBase* at = value->obj->prototype; at != nullptr; at = at->prototype)
        if (at == prototype) return 1;
    return 0;
}

std::int32_t JS_SortCompareDefault(const RValue* x, const RValue* y) {
    // Undefined sorts behind everything else without being converted. Two undefined values give 1,
    // which the partition step treats like equal because it moves an element only on a negative
    // order.
    if (RValue_Kind(x) == KIND_UNDEFINED) return 1;
    if (RValue_Kind(y) == KIND_UNDEFINED) return -1;
    RValue textX;
    RValue textY;
    const int answerX = JS_ToString(&textX, x);
    // A failed conversion becomes -5 and a thrown exception -4, the two codes that make
    // JS_QuickSort stop.
    if (answerX != JS_ANSWER_OK) return answerX == JS_ANSWER_FAILED ? -5 : -4;
    const int answerY = JS_ToString(&textY, y);
    if (answerY != JS_ANSWER_OK) {
        RValue_Free(&textX);
        return answerY == JS_ANSWER_FAILED ? -5 : -4;
    }
    // Compares the texts byte by byte, so the numbers 10 and 9 sort as "10" before "9".
    const std::int32_t order = Sign(std::strcmp(RValue_GetCString(&textX), RValue_GetCString(&textY)));
    RValue_Free(&textX);
    RValue_Free(&textY);
    return order;
}

// Calls the script comparator with no self and with plain copies of both elements. Something that
// is not callable gives -5, and an exception from the callback gives -4, so the sort ends at once
// in both cases.
std::int32_t JS_SortCompareUser(const RValue* function, const RValue* x, const RValue* y) {
    if (RValue_Kind(function) != KIND_OBJECT || !JS_IsCallableObject(function->obj)) return -5;
    RValue pair[2] = {*x, *y};
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    const int answer =
        JS_CallFunctionObject(nullptr, &result, static_cast<CScriptRef*>(function->obj), 2, pair);
    if (answer == JS_ANSWER_EXCEPTION) {
        RValue_Free(&result);
        return -4;
    }
    RValue number = RValue_MakeEmpty(KIND_UNDEFINED);
    const bool converted =
        JS_ToNumber(&number, &result, false) == JS_ANSWER_OK && RValue_Kind(&number) == KIND_NUMBER;
    RValue_Free(&result);
    // NaN counts as equal; any other value answers by its sign, fractions included.
    return converted && !std::isnan(number.real) ? Sign(number.real) : 0;
}

} // namespace vornak
