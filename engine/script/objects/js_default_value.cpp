/*
 * Reduces script objects to primitives by calling their own valueOf and toString methods, and
 * provides the isNaN and isFinite tests. JS_Object_DefaultValue picks the order from the hint and
 * tries each name through TryMethod until one gives a primitive or raises an exception. Its
 * signature matches JSDefaultValueHook, the hook through which js_convert reaches objects. The two
 * tests convert their first argument with JS_ToNumber.
 */
#include "engine/script/objects/js_default_value.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_object.h"

namespace vornak {
namespace {

bool IsStringHint(int hint) {
    return hint == KIND_STRING;
}

bool IsNumberHint(int hint) {
    return hint == KIND_NUMBER || hint == KIND_INT32 || hint == KIND_INT64;
}

/// Calls the named method when callable; 0 with a primitive stored in `out`, 1 to go on, 2 on
/// an exception.
int TryMethod(WZObjectBase* object, RValue* out, const char* name) {
    RValue method = RValue_MakeEmpty(KIND_UNDEFINED);
    if (JS_Get(object, &method, name) == JS_ANSWER_EXCEPTION) {
        RValue_Free(&method);
        return JS_ANSWER_EXCEPTION;
    }
    int answer = JS_ANSWER_FAILED;
    // A missing or non-callable property is no error: the answer stays JS_ANSWER_FAILED and the
    // caller tries the next name. The check must also come before the cast of method.obj.
    if (JS_IsCallable(&method)) {
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        if (JS_CallFunctionObject(object, &result, static_cast<CScriptRef*>(method.obj), 0, nullptr) ==
            JS_ANSWER_EXCEPTION) {
            // A method that returns an object leaves the answer at JS_ANSWER_FAILED, so a valueOf
            // that returns its own object leads on to toString.
            answer = JS_ANSWER_EXCEPTION;
        } else if (JS_IsPrimitive(&result)) {
            // The old value of `out` is released only once a primitive is in hand; on the other
            // paths `out` is untouched.
            RValue_Free(out);
            RValue_Copy(out, &result);
            answer = JS_ANSWER_OK;
        }
        RValue_Free(&result);
    }
    RValue_Free(&method);
    return answer;
}

double NumberOfFirst(std::int32_t argc, const RValue* args) {
    RValue number = RValue_MakeReal(0);
    const RValue undefined = RValue_MakeEmpty(KIND_UNDEFINED);
    // A call without arguments converts undefined, which gives NaN, so JS_IsNaN answers true and
    // JS_IsFinite false.
    JS_ToNumber(&number, argc > 0 ? &args[0] : &undefined, false);
    const double value = JS_NumericValue(&number);
    RValue_Free(&number);
    return value;
}

} // namespace

int JS_Object_DefaultValue(WZObjectBase* object, RValue* out, int hint) {
    // A Date prefers its string form only under the default hint; with a number hint it starts
    // with valueOf like other objects.
    const bool stringFirst = IsStringHint(hint) || (!IsNumberHint(hint) && object->className != nullptr &&
                                                    std::strcmp(object->className, "Date") == 0);
    const char* order[2] = {"valueOf", "toString"};
    if (stringFirst) std::swap(order[0], order[1]);
    for (const char* name : order) {
        const int answer = TryMethod(object, out, name);
        // An exception ends the search as well, so no further script method runs while one is
        // propagating.
        if (answer != JS_ANSWER_FAILED) return answer;
    }
    return JS_ANSWER_FAILED;
}

int JS_ToObjectForDefine(RValue* out, const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_OBJECT:
        // `out` is released before `value` is read, so the two must be different slots.
        RValue_Free(out);
        RValue_Copy(out, value);
        return JS_ANSWER_OK;
    case KIND_UNDEFINED:
    case KIND_NULL:
        return JS_ANSWER_FAILED;
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
        DebugConsole().Output("should be converting this to a Boolean or Number but they don't exist yet");
        return JS_ANSWER_FAILED;
    case KIND_STRING:
        DebugConsole().Output("should be converting this to a String but they don't exist yet");
        return JS_ANSWER_FAILED;
    default:
        Code_RuntimeError("unhandled type for F_JS_ToObject");
        return JS_ANSWER_FAILED;
    }
}

VORNAK_BUILTIN(JS_IsNaN) {
    result = RValue_MakeBool(std::isnan(NumberOfFirst(argc, argv)));
}

VORNAK_BUILTIN(JS_IsFinite) {
    result = RValue_MakeBool(std::isfinite(NumberOfFirst(argc, argv)));
}

} // namespace vornak
