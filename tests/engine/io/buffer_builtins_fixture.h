/*
 * Calls buffer built-ins by name, as a script would, and hands their results to tests. SetUp
 * prepares the save root, the function table and the buffer table, then Call runs a built-in and
 * wraps its value in a BuiltinResult that frees it. CallReal and CallText unwrap that result for
 * the common cases.
 */
#pragma once

#include "engine/core/builtins/function_table.h"
#include "engine/core/values/rvalue.h"
#include "engine/core/values/value_convert.h"
#include "engine/io/buffers/buffer_builtins.h"
#include "engine/io/buffers/buffer_table.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/io/runtime_error_trap.h"
#include "tests/engine/io/temp_save_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornak::test {

/// A built-in's result, released when it goes.
struct BuiltinResult {
    RValue value;
    explicit BuiltinResult(RValue result) : value(result) {}
    ~BuiltinResult() { RValue_Free(&value); }
    // The destructor frees the value, so a copy would free the same string twice.
    BuiltinResult(const BuiltinResult&) = delete;
    BuiltinResult& operator=(const BuiltinResult&) = delete;

    uint32_t Kind() const { return RValue_Kind(&value); }
    double Real() const { return RValue_GetReal(&value); }
    std::string Text() const {
        // A value without text gives null here, which becomes an empty string because std::string
        // cannot be built from null.
        const char* text = RValue_GetCString(&value);
        return text ? text : "";
    }
};

/// The buffer built-ins registered in an otherwise empty table, over an empty buffer table and
/// a temporary save root.
class BufferBuiltinsTest : public TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        ResetCallRuntime();
        Buffer_FreeAll();
        // Registration follows ResetCallRuntime, which empties the function table.
        Builtins_RegisterBuffers();
    }
    void TearDown() override {
        Buffer_FreeAll();
        ResetCallRuntime();
        TempSaveRoot::TearDown();
    }

    static RValue Num(double number) { return RValue_MakeReal(number); }
    static RValue Text(const char* text) {
        RValue value;
        RValue_InitString(&value, text);
        return value;
    }

    /// Calls the built-in `name` with `args`, which it takes (they are released afterwards).
    static BuiltinResult Call(const char* name, std::vector<RValue> args) {
        // The call leaves the arguments with this function, which frees them; a string value
        // passed in must not be used again. Release moves the result out of its owner, so that
        // BuiltinResult alone frees it.
        Value result = CallBuiltinAs(nullptr, nullptr, name, args);
        for (RValue& arg : args)
            RValue_Free(&arg);
        return BuiltinResult(result.Release());
    }
    static double CallReal(const char* name, std::vector<RValue> args) {
        return Call(name, std::move(args)).Real();
    }
    static std::string CallText(const char* name, std::vector<RValue> args) {
        // Text copies the characters, so the string outlives the result freed at the end of this
        // statement.
        return Call(name, std::move(args)).Text();
    }
};

} // namespace vornak::test
