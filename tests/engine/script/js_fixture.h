#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/code/code_variables.h"
#include "engine/core/report/runtime_error.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/objects/js_object.h"
#include "tests/engine/core/gc_fixture.h"

namespace vornak::test {

/// Fresh name tables and an enabled collector (which disposes every object afterwards); runtime
/// errors only set the error flag, so an uncaught throw leaves the process running.
class JsFixture : public ::testing::Test {
  protected:
    JsFixture() {
        CodeVariable_Reset(16, 16);
        Code_ClearErrorFlag();
    }
    ~JsFixture() override { JS_ResetExceptionState(); }

    /// The current exception as Error.prototype.toString prints it.
    static std::string ThrownText() {
        const RValue& thrown = JS_Exception().current;
        if (RValue_Kind(&thrown) != KIND_OBJECT) return "(no error object)";
        RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Error_ToString(text, JS_SelfOf(thrown.obj), nullptr, 0, nullptr);
        std::string result = RValue_GetCString(&text) != nullptr ? RValue_GetCString(&text) : "";
        RValue_Free(&text);
        return result;
    }

    SoftErrorScope m_softErrors;
    GCScope m_collector;
};

} // namespace vornak::test
