/*
 * Builds the constructor and prototype of each standard error class and publishes the constructors
 * as globals. A compile-time table pairs a call native with a construct native for each
 * JSErrorClass; both end in JS_NewErrorObject, so an error made with or without `new` is built the
 * same way. Registration indexes that table by class and lets the prototypes land in the slots of
 * JS_ErrorPrototype, where JS_NewErrorObject later finds them.
 */
#include "engine/script/calls/js_error_constructors.h"

#include <array>
#include <utility>

#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

template <JSErrorClass Class>
void ErrorCall(RValue& result, CInstance*, CInstance*, std::int32_t argc, RValue* args) {
    JS_NewErrorObject(Class, &result, argc, args);
}

template <JSErrorClass Class>
void ErrorConstruct(RValue& result, CScriptRef*, CInstance*, std::int32_t argc, RValue* args) {
    JS_NewErrorObject(Class, &result, argc, args);
}

template <std::size_t... Classes> constexpr auto MakeNatives(std::index_sequence<Classes...>) {
    return std::array<std::pair<BuiltinFn, ConstructFn>, sizeof...(Classes)>{
        std::pair<BuiltinFn, ConstructFn>{&ErrorCall<static_cast<JSErrorClass>(Classes)>,
                                          &ErrorConstruct<static_cast<JSErrorClass>(Classes)>}...};
}

// Entry i belongs to the class with value i, so kNatives[JS_TYPE_ERROR], index 5, holds the two
// natives that build TypeErrors.
constexpr auto kNatives = MakeNatives(std::make_index_sequence<JS_ERROR_CLASS_COUNT>{});

} // namespace

CScriptRef* JS_MakeErrorConstructor(const char* name, BuiltinFn native, ConstructFn construct,
                                    WZObjectBase** prototypeOut, WZObjectBase* parent) {
    WZObjectBase* prototype = JS_NewStandardPrototype("[[Error]]", parent);
    *prototypeOut = prototype;
    WZObjectBase_AddStringProperty(prototype, "name", name, kPropHidden);
    WZObjectBase_AddStringProperty(prototype, "message", "", kPropHidden);
    JS_AddMethod(prototype, "toString", JS_Error_ToString, 0);
    return JS_NewStandardConstructor(native, construct, 0, prototype, 0);
}

void JS_RegisterErrorConstructors() {
    std::array<CScriptRef*, JS_ERROR_CLASS_COUNT> constructors{};
    for (std::int32_t i = 0; i < JS_ERROR_CLASS_COUNT; ++i) {
        const auto errorClass = static_cast<JSErrorClass>(i);
        // Error has value 0 and is made first, so its prototype slot is already filled when the
        // other classes read it as their parent.
        WZObjectBase* parent =
            errorClass == JS_ERROR ? JS_Globals().objectPrototype : JS_ErrorPrototype(JS_ERROR);
        constructors[i] = JS_MakeErrorConstructor(JS_ErrorClassName(errorClass), kNatives[i].first,
                                                  kNatives[i].second, &JS_ErrorPrototype(errorClass), parent);
    }
    for (std::int32_t i = 0; i < JS_ERROR_CLASS_COUNT; ++i)
        JS_AddGlobal(JS_ErrorClassName(static_cast<JSErrorClass>(i)), constructors[i]);
}

} // namespace vornak
