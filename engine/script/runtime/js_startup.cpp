/*
 * Picks the global scope object, then runs the set-up steps of the standard objects in a fixed
 * sequence. The scope object is shared state in the runtime globals, so it has to be in place
 * before the first step.
 */
#include "engine/script/runtime/js_startup.h"

#include "engine/core/objects/global_variables.h"
#include "engine/script/arrays/js_array.h"
#include "engine/script/calls/js_error_constructors.h"
#include "engine/script/calls/js_function_natives.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/standard/js_boolean.h"
#include "engine/script/standard/js_date.h"
#include "engine/script/standard/js_global_object.h"
#include "engine/script/standard/js_json.h"
#include "engine/script/standard/js_math.h"
#include "engine/script/standard/js_number.h"
#include "engine/script/standard/js_object_setup.h"
#include "engine/script/strings/js_regexp.h"
#include "engine/script/strings/js_string.h"

namespace vornak {

void JS_InitPrototypes() {
    JSRuntimeGlobals& globals = JS_Globals();
    // A scope object that is already set is kept. Otherwise the game's variable object itself is
    // used, not a copy, so standard names and game globals live on the same object.
    if (globals.globalScope == nullptr) {
        WZObjectBase* variables = Variable_GlobalObject();
        globals.globalScope = variables != nullptr ? variables : JS_NewPlainObject();
    }
    JS_InitFunction();
    JS_InitGlobalObject();
    JS_InitObject();
    JS_InitArray();
    JS_InitString();
    JS_InitMath();
    JS_InitBoolean();
    JS_RegisterErrorConstructors();
    JS_InitNumber();
    JS_InitDate();
    JS_InitRegExp();
    JS_InitJSON();
}

} // namespace vornak
