/*
 * Links the natives, constructors and prototypes of standard classes to each other, and converts
 * numbers for them. A class first gets its prototype from JS_NewStandardPrototype, then its
 * methods, then a constructor that needs that prototype, and last its global name.
 */
#include "engine/script/standard/js_standard.h"

#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"

namespace vornak {

void JS_AddMethod(WZObjectBase* holder, const char* name, BuiltinFn native, std::int32_t length,
                  std::uint32_t attributes) {
    WZObjectBase_AddObjectProperty(holder, name, JS_NewNativeFunction(native, length), attributes);
}

void JS_AddMethods(WZObjectBase* holder, std::span<const JSMethod> methods, std::uint32_t attributes) {
    for (const JSMethod& method : methods)
        JS_AddMethod(holder, method.name, method.native, method.length, attributes);
}

CScriptRef* JS_NewStandardConstructor(BuiltinFn native, ConstructFn construct, std::int32_t length,
                                      WZObjectBase* prototype, std::uint32_t constructorAttributes) {
    CScriptRef* constructor = JS_NewNativeFunction(native, length);
    constructor->construct = construct;
    // The link runs both ways: the prototype names its constructor here, and the constructor keeps
    // the prototype in its slot below, so the prototype must exist before this call.
    WZObjectBase_AddObjectProperty(prototype, "constructor", constructor, constructorAttributes);
    JS_SetInternalObject(constructor, JS_SLOT_PROTOTYPE, prototype, kPropHidden);
    return constructor;
}

WZObjectBase* JS_NewStandardPrototype(const char* className, WZObjectBase* parent) {
    WZObjectBase* prototype = JS_NewPlainObject();
    prototype->className = className;
    prototype->prototype = parent;
    return prototype;
}

// Two failures differ: JS_ANSWER_FAILED still needs its TypeError thrown here, while another
// answer than OK means an exception is already under way. `number` is left unwritten in both.
bool JS_NumberOrThrow(const RValue& value, double* number) {
    RValue converted = RValue_MakeReal(0);
    const int answer = JS_ToNumber(&converted, &value, false);
    if (answer == JS_ANSWER_FAILED) JS_ThrowTypeError("NoMessage");
    if (answer != JS_ANSWER_OK) return false;
    *number = JS_NumericValue(&converted);
    return true;
}

void JS_AddGlobal(const char* name, WZObjectBase* object) {
    if (WZObjectBase* global = JS_Globals().globalScope)
        WZObjectBase_AddObjectProperty(global, name, object, 0);
}

} // namespace vornak
