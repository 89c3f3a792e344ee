#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_default_value.h"
#include "engine/script/objects/js_for_in.h"
#include "engine/script/runtime/js_startup.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak::test {

/// The standard objects built on a fresh global scope object, with calls as script code makes
/// them: a property of a holder called with a receiver.
class JsStandardFixture : public JsFixture {
  protected:
    JsStandardFixture() : m_defaultValue(JS_SetDefaultValueHook(JS_Object_DefaultValue)) {
        JS_Globals() = JSRuntimeGlobals{};
        JS_Globals().globalScope = JS_NewPlainObject();
        JS_InitPrototypes();
    }
    ~JsStandardFixture() override {
        for (RValue& value : s_held)
            RValue_Free(&value);
        s_held.clear();
        JS_Globals() = JSRuntimeGlobals{};
        JS_SetDefaultValueHook(m_defaultValue);
    }

    static WZObjectBase* Global(const char* name) {
        RValue value;
        JS_GetProperty(JS_Globals().globalScope, &value, name);
        return RValue_Kind(&value) == KIND_OBJECT ? value.obj : nullptr;
    }
    static RValue Own(WZObjectBase* object, const char* name) {
        RValue own;
        JS_GetOwnPropertyDispatch(object, &own, name);
        return own;
    }
    /// Calls `holder[name]` with `self` as this; the exception state tells whether it threw. The
    /// fixture frees the result when the test ends.
    static RValue Call(WZObjectBase* holder, const char* name, WZObjectBase* self,
                       std::vector<RValue> args = {}) {
        RValue function;
        JS_GetProperty(holder, &function, name);
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        EXPECT_EQ(RValue_Kind(&function), KIND_OBJECT) << name;
        if (RValue_Kind(&function) != KIND_OBJECT) return result;
        JS_CallFunctionObject(self, &result, static_cast<CScriptRef*>(function.obj),
                              static_cast<std::int32_t>(args.size()), args.data());
        s_held.push_back(result);
        return result;
    }
    /// A value's ToString text, "(throws)" when the conversion fails.
    static std::string Text(const RValue& value) {
        RValue text;
        if (JS_ToString(&text, &value) != JS_ANSWER_OK) return "(throws)";
        std::string result = RValue_GetCString(&text);
        RValue_Free(&text);
        return result;
    }
    /// [[Get]] of a property as its ToString text.
    static std::string GetText(WZObjectBase* object, const char* name) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Get(object, &value, name);
        std::string text = Text(value);
        RValue_Free(&value);
        return text;
    }
    /// The names a for-in over the object lists, joined with ",".
    static std::string ForInNames(WZObjectBase* object) {
        std::string names;
        ForInIterator iterator(object);
        for (RValue name; iterator.Next(&name);) {
            names += std::string(names.empty() ? "" : ",") + RValue_GetCString(&name);
            RValue_Free(&name);
        }
        return names;
    }
    /// A string value the fixture frees when the test ends, so tests pass it around freely.
    static RValue String(const char* text) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&value, text);
        s_held.push_back(value);
        return value;
    }
    static RValue Object(WZObjectBase* object) { return JS_ObjectValue(object); }
    /// A plain object with the properties (attributes 7) in order.
    static WZObjectBase* Plain(std::initializer_list<std::pair<const char*, RValue>> fields) {
        WZObjectBase* object = JS_NewPlainObject();
        for (const auto& [name, value] : fields)
            WZObjectBase_AddValueProperty(object, name, &value, kPropAttributes);
        return object;
    }

  private:
    JSDefaultValueHook m_defaultValue;
    static inline std::vector<RValue> s_held;
};

} // namespace vornak::test
