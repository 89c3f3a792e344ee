/*
 * Supplies the runtime functions behind script operators and statements: typeof, new, instanceof,
 * try and throw, object and array literals, and for-in loops. Hooks take their operands from argv,
 * put an answer in result where they have one, and return straight after raising an error. The
 * for-in hooks work in turn on one iterator kept in a script value: one makes it, one steps it and
 * one deletes it. JS_RegisterHooks adds the whole table to the built-ins and gives the try hook to
 * the virtual machine as well.
 */
#include "engine/script/runtime/js_hooks.h"

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/code/script_table.h"
#include "engine/core/gc/collector_link.h"
#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/shared_array.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/calls/js_try.h"
#include "engine/script/convert/js_compare.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_for_in.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/vm/verify/vm_verify.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

constexpr std::int32_t kScriptReferenceBase = 100000;

// With no arguments the text is empty, so argv[0] is not read when it does not exist.
const char* FirstArgText(const RValue* args, std::int32_t argc) {
    return argc > 0 ? Arg_ReadString(args[0], 0) : "";
}

// Tests the kind alone. An object value can still hold a null pointer, so callers that follow the
// pointer check it themselves.
bool IsObject(const RValue* value) {
    return RValue_Kind(value) == KIND_OBJECT;
}

VORNAK_BUILTIN(F_Print) {
    DebugConsole().Output("%s", FirstArgText(argv, argc));
}

VORNAK_BUILTIN(F_Fail) {
    Code_RuntimeError("%s", FirstArgText(argv, argc));
}

VORNAK_BUILTIN(F_TypeOf) {
    // A missing operand is handled as an unset value, so JS_TypeOf has a value to look at in
    // either case.
    const RValue unset = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    RValue_SetString(&result, JS_TypeOf(argc > 0 ? &argv[0] : &unset));
}

// The first argument is the constructor and the rest are passed on to it: with argc 3 it receives
// two arguments, starting at argv[1]. A missing or unset constructor is a ReferenceError; a null
// object or a value of another kind is a TypeError.
VORNAK_BUILTIN(F_New) {
    if (argc > 0 && IsObject(&argv[0]) && argv[0].obj != nullptr) {
        WZObjectBase* constructor = argv[0].obj;
        if (!JS_IsCallableObject(constructor)) {
            JS_ThrowTypeError("Trying to construct something that isn't a function");
            return;
        }
        // The cast relies on the callable check above, as a plain object has no construct member
        // to read.
        auto* function = static_cast<CScriptRef*>(constructor);
        if (function->construct == nullptr) {
            JS_ThrowTypeError("Trying to construct something that does not have a constructor");
            return;
        }
        // Makes the constructor the collector's container while its construct function runs; the
        // scope ends with this branch.
        CollectorContainerScope scope(constructor);
        function->construct(result, function, other, argc - 1, argv + 1);
    } else if (argc == 0 || RValue_Kind(&argv[0]) == KIND_UNSET) {
        JS_ThrowReferenceError("Trying to find a constructor which does not exist");
    } else {
        JS_ThrowTypeError("Trying to construct something which isn't an object");
    }
}

VORNAK_BUILTIN(F_Delete) {
    if (argc > 0) RValue_Clear(&argv[0]);
}

VORNAK_BUILTIN(F_TryHook) {
    const BuiltinArgs args(argc, argv);
    const auto [catchOffset, finallyOffset] = args.Read<std::int32_t, std::int32_t>();
    JS_TryHook(catchOffset, finallyOffset);
}

VORNAK_BUILTIN(F_TryUnhook) {
    JS_TryUnhook();
}

VORNAK_BUILTIN(F_Throw) {
    // A throw without an operand throws undefined.
    const RValue undefined = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Throw(argc > 0 ? &argv[0] : &undefined);
}

VORNAK_BUILTIN(F_FinishCatch) {
    JS_FinishCatch();
}

VORNAK_BUILTIN(F_FinishFinally) {
    JS_FinishFinally(&result);
}

VORNAK_BUILTIN(F_ScriptRef) {
    if (argc < 1) return;
    const BuiltinArgs args(argc, argv);
    // Script references are numbered from 100000, so 100003 means script 3. When there is no such
    // script, the hook returns without making a function.
    CScript* script = Script_Get(args.Int32(0) - kScriptReferenceBase);
    if (script == nullptr) return;
    CScriptRef* function = JS_NewScriptFunction(script);
    result = JS_ObjectValue(function);
}

// The operands arrive in reverse: for `a instanceof B`, argv[0] is B and argv[1] is a. The left
// side is checked first, so when both are unset the error names the left one.
VORNAK_BUILTIN(F_InstanceOf) {
    const RValue unset = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    const RValue* right = argc > 0 ? &argv[0] : &unset;
    const RValue* left = argc > 1 ? &argv[1] : &unset;
    if (RValue_Kind(left) == KIND_UNSET) return JS_ThrowReferenceError("lhs of instanceof does not exist");
    if (RValue_Kind(right) == KIND_UNSET) return JS_ThrowReferenceError("rhs of instanceof does not exist");
    // Set before the checks on the right side, so that a null object there answers false without
    // an error.
    result = RValue_MakeBool(false);
    if (!IsObject(right))
        return JS_ThrowTypeError("Trying to look for instances of something which isn't an object");
    if (right->obj == nullptr) return;
    if (!JS_IsCallableObject(right->obj))
        return JS_ThrowTypeError("Trying to find instances of something which isn't a function (2)");
    auto* function = static_cast<CScriptRef*>(right->obj);
    if (function->hasInstance == nullptr)
        return JS_ThrowTypeError("Trying to find instances of something which isn't a function (1)");
    // The answer has three values: 1 is an instance, 2 means the left side is no object and
    // becomes a TypeError, and anything else is false.
    const std::int32_t answer = function->hasInstance(function, left);
    if (answer == 2) return JS_ThrowTypeError("Left-hand side of instanceof is not an object");
    result = RValue_MakeBool(answer == 1);
}

VORNAK_BUILTIN(F_This) {
    result = JS_ObjectValue(JS_ObjectOf(self));
}

VORNAK_BUILTIN(F_Null) {
    result = RValue_MakeEmpty(KIND_NULL);
}

VORNAK_BUILTIN(F_Other) {
    result = JS_ObjectValue(JS_ObjectOf(other));
}

VORNAK_BUILTIN(F_GlobalScope) {
    result = JS_ObjectValue(JS_Globals().globalScope);
}

VORNAK_BUILTIN(F_NewEngineArray) {
    // No object holds the new array yet, so its stores run with a null container.
    CollectorContainerScope scope(nullptr);
    // Going from the last index down makes the first store reach the full length: three arguments
    // are stored at 2, 1 and 0.
    for (std::int32_t i = argc - 1; i >= 0; --i)
        Array_SetValue(&result, &argv[i], i);
}

VORNAK_BUILTIN(F_NewArray) {
    // The size asked for is never below 8: three elements ask for 8, twelve ask for 12.
    JS_NewArrayObject(&result, argc > 8 ? argc : 8);
    WZObjectBase* holder = JS_InternalObject(result.obj, JS_SLOT_ELEMENTS);
    for (std::int32_t i = 0; i < argc; ++i) {
        JS_ElementHolder_Store(holder, i, &argv[i]);
        // Set after the store, so each element ends with all three attributes whatever flags the
        // argument carried.
        holder->slots[i].flags = kPropAttributes;
    }
}

VORNAK_BUILTIN(F_NewObject) {
    WZObjectBase* object = JS_NewPlainObject();
    result = JS_ObjectValue(object);
    // Arguments come in pairs of name and value. With argc 5 two properties are made and the fifth
    // argument is ignored. A repeated name finds the same slot again, so the later value replaces
    // the earlier one.
    for (std::int32_t i = 0; i + 1 < argc; i += 2) {
        const char* name = Arg_ReadString(argv[i], i);
        if (RValue* slot = WZObjectBase_SlotByName(object, name))
            JS_StoreValue(object, slot, &argv[i + 1], kPropAttributes);
    }
}

// Builds an accessor holder from the setter in argv[0] and the getter in argv[1]. The getter goes
// to slot 0 and the setter to slot 1, where JS_CanPut looks for it. An argument that is no object
// leaves its slot unfilled, so a property without a setter refuses writes.
VORNAK_BUILTIN(F_NewProperty) {
    WZObjectBase* holder = WZObjectBase_AllocFromPool(2, KIND_UNSET, false);
    holder->objectKind = OBJECT_KIND_ACCESSOR;
    if (argc > 1 && IsObject(&argv[1]))
        JS_SetInternalObject(holder, JS_SLOT_PROTOTYPE, argv[1].obj, 0, KIND_ACCESSOR);
    if (argc > 0 && IsObject(&argv[0]))
        JS_SetInternalObject(holder, JS_SLOT_ELEMENTS, argv[0].obj, 0, KIND_ACCESSOR);
    result = JS_ObjectValue(holder);
}

bool IsIterator(const RValue* value) {
    return RValue_Kind(value) == KIND_ITERATOR;
}

void ReportStackImbalance() {
    Code_RuntimeError(
        "For-in loop stack inbalance - expecting the iterator to be on top of the stack at this point");
}

VORNAK_BUILTIN(F_ForInIterator) {
    const std::uint32_t kind = argc > 0 ? RValue_Kind(&argv[0]) : KIND_UNDEFINED;
    // No iterator is made for these kinds. The delete hook accepts undefined quietly, but the next
    // hook reports an error for anything except an iterator.
    if (kind == KIND_UNDEFINED || kind == KIND_NULL || kind == KIND_UNSET) return;
    // F_JS_ToObject frees its output before copying an object into it, so the slot must hold a
    // valid value beforehand.
    RValue object = RValue_MakeEmpty(KIND_UNDEFINED);
    if (F_JS_ToObject(&object, &argv[0]) != 0)
        return JS_ThrowTypeError("Cannot convert argument of for-in loop to an object");
    auto* iterator = new ForInIterator(object.obj);
    // A for-in loop also visits inherited names, unlike the JSON encoding, which leaves this off.
    iterator->SetWalkPrototypes(true);
    result = RValue_MakeEmpty(KIND_ITERATOR);
    // The value now carries the iterator as a raw pointer, and F_ForInIteratorDelete has to be
    // called to free it.
    result.ptr = iterator;
}

VORNAK_BUILTIN(F_ForInIteratorGetNext) {
    if (argc < 1 || !IsIterator(&argv[0])) return ReportStackImbalance();
    // The result of Next is dropped, so the loop has only the value left in result to go by.
    static_cast<ForInIterator*>(argv[0].ptr)->Next(&result);
}

VORNAK_BUILTIN(F_ForInIteratorDelete) {
    if (argc < 1 || RValue_Kind(&argv[0]) == KIND_UNDEFINED) return;
    if (!IsIterator(&argv[0])) return ReportStackImbalance();
    delete static_cast<ForInIterator*>(argv[0].ptr);
    // Overwriting the freed pointer makes a second delete of the same value return early instead
    // of freeing it twice.
    argv[0] = RValue_MakeEmpty(KIND_UNDEFINED);
}

// Several names may share one function, as the four that lead to F_Fail do. The hooks go by argc
// and not by the number listed here: "@@script_ref@@" and "@@NewArray@@" are entered with 0 and
// still read arguments.
constexpr BuiltinEntry kHooks[] = {
    {"$PRINT", F_Print, 1},
    {"$FAIL", F_Fail, 1},
    {"$ERROR", F_Fail, 1},
    {"ERROR", F_Fail, 1},
    {"testFailed", F_Fail, 1},
    {"@@typeof@@", F_TypeOf, 1},
    {"@@new@@", F_New, 1},
    {"@@delete@@", F_Delete, 1},
    {"@@try_hook@@", F_TryHook, 2},
    {"@@try_unhook@@", F_TryUnhook, 0},
    {"@@throw@@", F_Throw, 1},
    {"@@finish_catch@@", F_FinishCatch, 0},
    {"@@finish_finally@@", F_FinishFinally, 0},
    {"@@script_ref@@", F_ScriptRef, 0},
    {"@@instanceof@@", F_InstanceOf, 2},
    {"@@This@@", F_This, 0},
    {"@@Null@@", F_Null, 0},
    {"@@Other@@", F_Other, 0},
    {"@@GlobalScope@@", F_GlobalScope, 0},
    {"@@NewWZLArray@@", F_NewEngineArray, 0},
    {"@@NewArray@@", F_NewArray, 0},
    {"@@NewObject@@", F_NewObject, 0},
    {"@@NewProperty@@", F_NewProperty, 0},
    {"@@ForInIterator@@", F_ForInIterator, 0},
    {"@@ForInIteratorGetNext@@", F_ForInIteratorGetNext, 0},
    {"@@ForInIteratorDelete@@", F_ForInIteratorDelete, 0},
};

} // namespace

void JS_RegisterHooks() {
    Builtins_AddAll(kHooks);
    // The virtual machine holds this function directly, besides the table entry, so a replacement
    // has to be made in both places.
    VM_SetTryHookFunction(F_TryHook);
}

} // namespace vornak
