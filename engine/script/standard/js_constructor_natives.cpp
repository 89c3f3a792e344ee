/*
 * Implements what scripts run when they call Object, Array and String as functions, and Object and
 * Array with `new`. The Object paths turn a primitive into its wrapper object, pass an existing
 * object through, and otherwise make a plain one. Array has a single body for both forms, which
 * either reserves room or stores its arguments as elements. Failures are thrown as script errors,
 * and the caller then gets no new value from the failing path.
 */
#include "engine/script/standard/js_constructor_natives.h"

#include <cmath>

#include "engine/core/report/runtime_error.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_compare.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_wrappers.h"

namespace vornak {
namespace {

constexpr double kMaxArrayLength = 4294967295.0;

bool IsUndefinedOrNull(const RValue* value) {
    const std::uint32_t kind = RValue_Kind(value);
    return kind == KIND_UNDEFINED || kind == KIND_NULL;
}

void NewPlainObjectInto(RValue& result) {
    RValue_Free(&result);
    result = JS_ObjectValue(JS_NewPlainObject());
}

/// The capacity one numeric argument asks for; -1 (a RangeError thrown) when it cannot be one.
double CapacityOf(const RValue* value) {
    const std::uint32_t kind = RValue_Kind(value);
    const double number = kind == KIND_NUMBER ? value->real : JS_NumericValue(value);
    // Only whole numbers from 0 to 4294967295 pass: 3 is accepted, while 2.5, -1 and NaN throw.
    // NaN needs its own test because it compares false with both bounds.
    if (number < 0 || number > kMaxArrayLength || std::isnan(number) || number != std::floor(number)) {
        JS_ThrowRangeError("NoMessage");
        return -1;
    }
    return number;
}

} // namespace

int JS_ToObjectForCall(RValue& result, std::int32_t argc, const RValue* args) {
    const RValue undefined = RValue_MakeEmpty(KIND_UNDEFINED);
    const RValue* value = argc > 0 ? &args[0] : &undefined;
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_INT32:
        result = JS_ObjectValue(JS_NewNumberObject(JS_NumericValue(value)));
        return JS_ANSWER_OK;
    case KIND_STRING:
        result = JS_ObjectValue(JS_NewStringObject(value));
        return JS_ANSWER_OK;
    case KIND_UNDEFINED:
    case KIND_NULL:
        return JS_ANSWER_FAILED;
    case KIND_OBJECT:
        RValue_Free(&result);
        // An object is handed back as the same object, so Object(x) === x holds for it; nothing is
        // wrapped or cloned.
        RValue_Copy(&result, value);
        return JS_ANSWER_OK;
    case KIND_BOOL:
        result = JS_ObjectValue(JS_NewBooleanObject(JS_ToBoolean(value)));
        return JS_ANSWER_OK;
    default:
        Code_RuntimeError("Calling ToObject on an unhandled type %d", static_cast<int>(value->kind));
        // Answering OK keeps JS_Object_Call from throwing a TypeError on top of the runtime error
        // just reported.
        return JS_ANSWER_OK;
    }
}

VORNAK_BUILTIN(JS_Object_Call) {
    if (argc > 0 && !IsUndefinedOrNull(&argv[0])) {
        if (JS_ToObjectForCall(result, argc, argv) == JS_ANSWER_FAILED) JS_ThrowTypeError("NoMessage");
        return;
    }
    NewPlainObjectInto(result);
}

void JS_Object_Construct(RValue& result, CScriptRef*, CInstance*, std::int32_t argc, RValue* args) {
    if (argc > 0 && JS_IsWrappable(&args[0])) {
        if (F_JS_ToObject(&result, &args[0]) != JS_ANSWER_OK)
            JS_ThrowTypeError("Could not convert argument to new Object");
    } else if (argc > 0 && RValue_Kind(&args[0]) == KIND_OBJECT) {
        RValue_Free(&result);
        RValue_Copy(&result, &args[0]);
    } else {
        // Reached without an argument, or with one that is neither wrappable nor an object.
        NewPlainObjectInto(result);
    }
}

VORNAK_BUILTIN(JS_ArrayConstructor) {
    if (argc == 1) {
        const std::uint32_t kind = RValue_Kind(&argv[0]);
        // Only a lone number is a capacity: Array(3) reserves room for 3, but Array("3") falls
        // through and becomes an array with one string element.
        if (kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64) {
            const double capacity = CapacityOf(&argv[0]);
            // -1 means a RangeError is already thrown, so no array is made. The fmin comes before
            // the cast because an accepted capacity such as 4294967295 does not fit an int32.
            if (capacity >= 0)
                JS_NewArrayObject(&result,
                                  static_cast<std::int32_t>(std::fmin(capacity, kJSMaxElementSlots)));
            return;
        }
    }
    JS_NewArrayObject(&result, argc);
    // The elements live in an internal holder of the array, which exists only once
    // JS_NewArrayObject has filled result.
    WZObjectBase* holder = JS_InternalObject(result.obj, JS_SLOT_ELEMENTS);
    for (std::int32_t i = 0; i < argc; ++i)
        JS_ElementHolder_Store(holder, i, &argv[i]);
}

void JS_ArrayConstruct(RValue& result, CScriptRef*, CInstance* other, std::int32_t argc, RValue* args) {
    // Passing null for self works because the shared body reads only result, argc and argv.
    JS_ArrayConstructor(result, nullptr, other, argc, args);
}

VORNAK_BUILTIN(JS_String_Call) {
    if (argc == 0 || RValue_Kind(&argv[0]) == KIND_UNSET) {
        RValue_SetString(&result, "");
        return;
    }
    // The conversion goes into a local, so result keeps its old value if it fails. On success text
    // is not freed, since result now carries its string.
    RValue text;
    if (JS_ToString(&text, &argv[0]) != JS_ANSWER_OK) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    RValue_Free(&result);
    result = text;
}

} // namespace vornak
