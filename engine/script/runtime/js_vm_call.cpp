/*
 * Calls a function held in a value on behalf of the interpreter. The target is checked first, then
 * the this value is turned into an object, and only then is the function run, so a bad target is
 * reported before any wrapping takes place.
 */
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/script/runtime/js_vm_access.h"

namespace vornak {
namespace {

/// The this object of a call: objects and pointers as they are, anything else wrapped; false
/// when it converts to no object.
bool ThisObjectOf(const RValue* thisValue, WZObjectBase** self) {
    const std::uint32_t kind = RValue_Kind(thisValue);
    if (kind == KIND_OBJECT || kind == KIND_PTR) {
        *self = static_cast<WZObjectBase*>(thisValue->ptr);
        return true;
    }
    RValue wrapped = RValue_MakeEmpty(KIND_UNDEFINED);
    // No error is raised here; the caller reports the failure as NoThisObject.
    if (F_JS_ToObject(&wrapped, thisValue) != JS_ANSWER_OK) return false;
    *self = wrapped.obj;
    return true;
}

} // namespace

VMCallValueAnswer JS_CallValueForInterpreter(const RValue* function, const RValue* thisValue,
                                             std::int32_t argc, RValue* args, RValue* result,
                                             bool ignoreBadReferences) {
    if (RValue_Kind(function) != KIND_OBJECT || !JS_IsCallableObject(function->obj)) {
        // Tested ahead of the ignore flag, so an unset target throws even when bad references are
        // ignored.
        if (RValue_Kind(function) == KIND_UNSET) {
            JS_ThrowReferenceError("Invalid callv target");
            return VMCallValueAnswer::Thrown;
        }
        if (ignoreBadReferences) return VMCallValueAnswer::PassedOver;
        JS_ThrowTypeError("Invalid callv target #2");
        return VMCallValueAnswer::Thrown;
    }
    auto* callee = static_cast<CScriptRef*>(function->obj);
    // Either entry is enough: a function object may carry a script or a native function.
    if (callee->script == nullptr && callee->nativeFunction == nullptr) {
        JS_ThrowTypeError("Invalid callv target #1");
        return VMCallValueAnswer::Thrown;
    }
    WZObjectBase* self = nullptr;
    if (!ThisObjectOf(thisValue, &self)) return VMCallValueAnswer::NoThisObject;
    // Only the exception answer counts as Thrown; every other answer is reported as Called.
    return JS_CallFunctionObject(self, result, callee, argc, args) == JS_ANSWER_EXCEPTION
               ? VMCallValueAnswer::Thrown
               : VMCallValueAnswer::Called;
}

} // namespace vornak
