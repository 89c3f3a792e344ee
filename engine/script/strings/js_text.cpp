/*
 * Runs ToString on a value or on a method's receiver, answering false with an exception under way
 * when no text can be had.
 */
#include "engine/script/strings/js_text.h"

#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_object.h"

namespace vornak {

bool JS_TextOf(const RValue& value, std::string* text) {
    RValue converted;
    const int answer = JS_ToString(&converted, &value);
    // Only this answer needs a throw; after an exception answer one is already propagating.
    if (answer == JS_ANSWER_FAILED) JS_ThrowTypeError("NoMessage");
    if (answer != JS_ANSWER_OK) return false;
    // Copied before the free, because the pointer refers to the converted value's text.
    text->assign(RValue_GetCString(&converted));
    RValue_Free(&converted);
    return true;
}

bool JS_SelfText(CInstance* self, std::string* text) {
    WZObjectBase* object = JS_ObjectOf(self);
    if (object != nullptr) return JS_TextOf(JS_ObjectValue(object), text);
    JS_ThrowTypeError("NoMessage");
    return false;
}

} // namespace vornak
