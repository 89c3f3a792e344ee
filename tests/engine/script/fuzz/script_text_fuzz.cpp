// libFuzzer entry for the script runtime's text readers: the RegExp compiler with a match run,
// and JSON.parse. A pattern either compiles or is refused with a SyntaxError, and a match leaves
// `lastIndex` inside the subject; a JSON text either gives a value or one of the parse errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/code/code_variables.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/gc/gc_thread.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/report/runtime_error.h"
#include "engine/json/json_codec.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_default_value.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_object_json.h"
#include "engine/script/runtime/js_startup.h"
#include "engine/script/standard/js_json.h"
#include "engine/script/strings/js_regexp.h"
#include "tests/engine/script/fuzz/script_text_modes.h"

namespace vornak {
namespace {

/// A fresh runtime on an enabled collector for one input; all of it is gone afterwards.
class Runtime {
  public:
    Runtime() {
        GC_Init(true);
        GC_SetMultithreaded(false);
        CodeVariable_Reset(16, 16);
        Code_ClearErrorFlag();
        JS_SetDefaultValueHook(JS_Object_DefaultValue);
        Json_SetObjectEncoder(JS_ObjectToJson);
        JS_Globals() = JSRuntimeGlobals{};
        JS_Globals().globalScope = JS_NewPlainObject();
        JS_InitPrototypes();
    }
    ~Runtime() {
        JS_ResetExceptionState();
        JS_Globals() = JSRuntimeGlobals{};
        GC_Finish();
        GC_WaitForThread();
        GC_Init(false);
        WZObjectBase_FreePool();
    }
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

  private:
    SoftErrorScope m_softErrors;
};

RValue Text(std::string_view text) {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&value, std::string(text).c_str());
    return value;
}

/// The class name of the current exception's error object, empty when there is none.
std::string ThrownClass() {
    const RValue& thrown = JS_Exception().current;
    if (RValue_Kind(&thrown) != KIND_OBJECT) return "";
    RValue name = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Get(thrown.obj, &name, "name");
    std::string text = RValue_Kind(&name) == KIND_STRING ? RValue_GetCString(&name) : "";
    RValue_Free(&name);
    return text;
}

void RunPattern(std::string_view input) {
    if (input.empty()) return;
    const std::uint8_t flagBits = static_cast<std::uint8_t>(input[0]);
    input.remove_prefix(1);
    const std::size_t split = input.find('\0');
    const std::string_view pattern = input.substr(0, split);
    const std::string_view rest = split == std::string_view::npos ? "" : input.substr(split + 1);
    // Script texts end at their first zero byte.
    const std::string_view subject = rest.substr(0, rest.find('\0'));
    std::string flags;
    for (const auto& [bit, flag] : {std::pair{1, 'g'}, {2, 'i'}, {4, 'm'}, {8, 'x'}})
        if (flagBits & bit) flags += flag;
    RValue args[] = {Text(pattern), Text(flags)};
    RValue regexp = RValue_MakeEmpty(KIND_UNDEFINED);
    const bool compiled = JS_NewRegExp(regexp, 2, args);
    for (RValue& arg : args)
        RValue_Free(&arg);
    if (!compiled) {
        if (ThrownClass() != "SyntaxError") std::abort();
        return;
    }
    RValue subjectValue = Text(subject);
    RValue match = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_RegExp_Exec(match, JS_SelfOf(regexp.obj), nullptr, 1, &subjectValue);
    RValue lastIndex = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Get(regexp.obj, &lastIndex, "lastIndex");
    if (lastIndex.real < 0 || lastIndex.real > static_cast<double>(subject.size())) std::abort();
    RValue_Free(&subjectValue);
}

void RunJson(std::string_view input) {
    RValue text = Text(input);
    RValue parsed = RValue_MakeEmpty(KIND_UNSET);
    JS_JSON_Parse(parsed, nullptr, nullptr, 1, &text);
    RValue_Free(&text);
    if (RValue_Kind(&parsed) == KIND_UNSET) {
        if (ThrownClass() != "SyntaxError") std::abort();
        return;
    }
    RValue encoded = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_JSON_Stringify(encoded, nullptr, nullptr, 1, &parsed);
    if (RValue_Kind(&encoded) != KIND_STRING) std::abort();
    RValue_Free(&encoded);
    RValue_Free(&parsed);
}

} // namespace
} // namespace vornak

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const vornak::Runtime runtime;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == vornak::test::kScriptTextJson)
        vornak::RunJson(input);
    else
        vornak::RunPattern(input);
    return 0;
}
