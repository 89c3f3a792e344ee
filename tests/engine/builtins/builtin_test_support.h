#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value.h"
#include "engine/core/values/value_error.h"
#include "engine/script/convert/js_convert.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak::test {

/// A fresh built-in table holding the families under test, value errors reported as runtime
/// errors (so a fatal one throws ProcessExited), and a caller by name.
class BuiltinTest : public CallPathTest {
  protected:
    explicit BuiltinTest(void (*registerFamily)())
        : m_previousConversion(Arg_SetNumberConversion(JS_ToNumber)) {
        Code_InstallErrorRoutes();
        registerFamily();
    }
    ~BuiltinTest() override {
        Value_SetErrorHandler(nullptr);
        Arg_SetNumberConversion(m_previousConversion);
    }

    /// Calls the built-in `name` with copies of `args`, as compiled code calls by index.
    static Value Call(const char* name, std::initializer_list<Value> args = {}) {
        return CallWith(name, args);
    }
    static Value CallWith(const char* name, const std::vector<Value>& args) {
        return test::CallBuiltin(name, args);
    }
    /// The number a built-in answers; a result of another kind fails the test.
    static double Real(const char* name, std::initializer_list<Value> args = {}) {
        const Value result = Call(name, args);
        EXPECT_EQ(result.kind(), KIND_NUMBER) << name;
        return result.raw()->real;
    }
    /// The registered argument count of `name`.
    static int32_t RegisteredCount(const char* name) {
        int32_t index = -1;
        int32_t count = -99;
        Function_Find(name, &index);
        Function_GetByIndex(index, nullptr, nullptr, &count);
        return count;
    }
    /// The message a call ends the process with; empty when it returns.
    static std::string FatalMessage(const char* name, std::initializer_list<Value> args) {
        Error_ResetState();
        try {
            Call(name, args);
        } catch (const ProcessExited&) {
            return LastErrorMessage();
        }
        return "";
    }
    /// The text of a string value, "<not a string>" otherwise.
    static std::string Text(const Value& value) {
        if (value.kind() != KIND_STRING) return "<not a string>";
        const char* text = RValue_GetCString(value.raw());
        return text != nullptr ? text : "";
    }

  private:
    ArgNumberConversion m_previousConversion;
};

} // namespace vornak::test
