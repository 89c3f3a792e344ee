/*
 * Gives scripts the Boolean type: a plain call answers a bool, while `new` wraps that bool in an
 * object. The wrapped value sits in the object's kJSPrimitiveValue property, where toString and
 * valueOf find it through one shared receiver check. JS_InitBoolean builds the prototype, stores
 * it in JS_Globals() and hangs the natives on it; it reads objectPrototype, so that must be set
 * first.
 */
#include "engine/script/standard/js_boolean.h"

#include <cstring>

#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_compare.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

bool TruthOfFirst(std::int32_t argc, const RValue* args) {
    // argc is tested first, so args is not read for a call without arguments.
    return argc > 0 && JS_ToBoolean(&args[0]);
}

/// The receiver's stored primitive; null with a TypeError raised when it is no Boolean.
const RValue* BooleanPrimitive(CInstance* self, const char* message, bool* isBoolean) {
    WZObjectBase* object = JS_ObjectOf(self);
    *isBoolean =
        object != nullptr && object->className != nullptr && std::strcmp(object->className, "Boolean") == 0;
    if (!*isBoolean) {
        JS_ThrowTypeError(message);
        return nullptr;
    }
    // This can still be null for a real Boolean when the property is not found; isBoolean lets the
    // caller tell that from the null that comes with a TypeError.
    return WZObjectBase_FindProperty(object, kJSPrimitiveValue);
}

} // namespace

VORNAK_BUILTIN(JS_Boolean) {
    result = RValue_MakeBool(TruthOfFirst(argc, argv));
}

void JS_Boolean_Construct(RValue& result, CScriptRef*, CInstance*, std::int32_t argc, RValue* args) {
    result = JS_ObjectValue(JS_NewBooleanObject(TruthOfFirst(argc, args)));
}

VORNAK_BUILTIN(JS_Boolean_ToString) {
    bool isBoolean = false;
    const RValue* primitive =
        BooleanPrimitive(self, "Boolean.toString : object is not a Boolean", &isBoolean);
    if (!isBoolean) return;
    // A stored number other than zero prints as "true"; a Boolean without a stored primitive
    // prints as "unknown-bool" instead of throwing.
    RValue_SetString(&result, primitive == nullptr   ? "unknown-bool"
                              : primitive->real != 0 ? "true"
                                                     : "false");
}

VORNAK_BUILTIN(JS_Boolean_ValueOf) {
    bool isBoolean = false;
    const RValue* primitive = BooleanPrimitive(self, "Boolean.valueOf : object is not a Boolean", &isBoolean);
    if (primitive == nullptr) return;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &primitive->real, sizeof bits);
    result = RValue_MakeBool(bits != 0);
}

CScriptRef* JS_InitBoolean() {
    WZObjectBase* prototype = JS_NewStandardPrototype("Boolean", JS_Globals().objectPrototype);
    const RValue falseValue = RValue_MakeBool(false);
    WZObjectBase_AddValueProperty(prototype, kJSPrimitiveValue, &falseValue, 0);
    JS_Globals().booleanPrototype = prototype;
    JS_AddMethod(prototype, "toString", JS_Boolean_ToString, 0, 0);
    JS_AddMethod(prototype, "valueOf", JS_Boolean_ValueOf, 0, 0);
    CScriptRef* constructor = JS_NewStandardConstructor(JS_Boolean, JS_Boolean_Construct, 0, prototype, 0);
    JS_AddGlobal("Boolean", constructor);
    return constructor;
}

} // namespace vornak
