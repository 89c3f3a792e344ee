/*
 * Makes the engine's functions and variables reachable as script properties.
 * JS_NewEngineBuiltinsObject fills one object with functions, globals and some built-in variables,
 * and notes the remaining variables in a shared list. JS_AddBuiltinAccessors reads that list, so
 * the built-ins object must be made first; before that, an instance gets no accessors.
 */
#include "engine/script/runtime/js_engine_builtins.h"

#include <cstring>
#include <vector>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/values/shared_array.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/standard/js_object_setup.h"
#include "engine/script/standard/js_reserved_words.h"

namespace vornak {
namespace {

// The property holds a getter and setter pair instead of a value, so reads and writes go to the
// engine variable itself. Each call makes a new accessor.
void AddAccessor(WZObjectBase* object, std::int32_t variable) {
    const BuiltinVariable& entry = g_builtinVariables[variable];
    WZObjectBase_AddObjectProperty(object, entry.name.c_str(),
                                   JS_NewBuiltinAccessor(entry.getter, entry.setter), kPropEnumerable);
}

/// The built-in variables of instances, sorted out when the runtime starts: instances are made
/// far too often to search the word list each time.
std::vector<std::int32_t>& InstanceVariables() {
    static std::vector<std::int32_t> variables;
    return variables;
}

} // namespace

WZObjectBase* JS_NewEngineBuiltinsObject() {
    WZObjectBase* builtins = JS_NewPlainObject();
    for (std::int32_t i = 0; i < Function_Count(); ++i) {
        const BuiltinFunction* record = Function_Record(i);
        WZObjectBase_AddObjectProperty(builtins, record->name,
                                       JS_NewNativeFunction(record->function, record->argc), kPropEnumerable);
    }
    for (std::int32_t slot = 0; slot < CodeVariable_GlobalNameCount(); ++slot) {
        const char* name = GlobalNames_At(slot);
        if (name == nullptr || std::strcmp(name, "global") == 0) continue;
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        // A global's id is its slot number plus the base. The value is read once, so a later
        // change to the global does not show in this property.
        Variable_GlobalGetById(slot + kScriptVariableIdBase, kNoArrayIndex, &value);
        WZObjectBase_AddValueProperty(builtins, name, &value, kPropEnumerable);
        RValue_Free(&value);
    }
    std::vector<std::int32_t>& instanceVariables = InstanceVariables();
    // Without the clear, making the object a second time would list each variable twice.
    instanceVariables.clear();
    for (std::int32_t i = 0; i < Variable_BuiltIn_Count(); ++i) {
        if (JS_IsReservedWord(g_builtinVariables[i].name.c_str()))
            AddAccessor(builtins, i);
        else
            instanceVariables.push_back(i);
    }
    return builtins;
}

// The list holds indexes into the built-in variable table, so the table's order must not change
// after the list is filled.
void JS_AddBuiltinAccessors(WZObjectBase* instance) {
    for (const std::int32_t variable : InstanceVariables())
        AddAccessor(instance, variable);
}

} // namespace vornak
