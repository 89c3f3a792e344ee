#include "engine/net/extensions/extension_call.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value.h"
#include "engine/ds/ds_map.h"
#include "engine/net/async/async_request.h"
#include "tests/engine/io/temp_save_root.h"

namespace vornak {
namespace {

class ExtensionCallTest : public test::TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        std::filesystem::copy_file(VORNAK_SAMPLE_EXTENSION, game + "sample.so");
    }
    void TearDown() override {
        External_FreeAll();
        TempSaveRoot::TearDown();
    }

    /// Calls a built-in with the arguments in soft-error mode; `failed` tells whether it
    /// reported a runtime error.
    static Value Call(BuiltinFn function, const std::vector<Value>& args, bool* failed = nullptr) {
        SoftErrorScope soft;
        Code_ClearErrorFlag();
        std::vector<RValue> raw;
        for (const Value& arg : args)
            raw.push_back(*arg.raw());
        Value result;
        function(*result.raw(), nullptr, nullptr, static_cast<std::int32_t>(raw.size()), raw.data());
        if (failed != nullptr) *failed = Code_ErrorFlag();
        return result;
    }
    static Value Define(const std::string& dll, const char* name, int resultType, std::vector<int> types,
                        bool* failed = nullptr) {
        std::vector<Value> args{Value(dll.c_str()), Value(name), Value(0), Value(resultType),
                                Value(static_cast<int>(types.size()))};
        for (int type : types)
            args.emplace_back(type);
        return Call(Builtin_ExternalDefine, args, failed);
    }
    static Value CallExternal(const Value& id, std::vector<Value> args, bool* failed = nullptr) {
        args.insert(args.begin(), id);
        return Call(Builtin_ExternalCall, args, failed);
    }
};

TEST_F(ExtensionCallTest, DefinedFunctionsAreCalledWithRealsAndTexts) {
    const Value add = Define("sample.so", "sample_add", 0, {0, 0});
    ASSERT_GE(add.real(), 0);
    EXPECT_EQ(CallExternal(add, {Value(2.5), Value(4)}).real(), 6.5);

    const Value sum = Define("sample.so", "sample_sum16", 0, std::vector<int>(16, 0));
    std::vector<Value> sixteen;
    for (int i = 1; i <= 16; ++i)
        sixteen.emplace_back(i);
    EXPECT_EQ(CallExternal(sum, sixteen).real(), 136);

    const Value times = Define("sample.so", "sample_length_times", 0, {1, 0});
    EXPECT_EQ(CallExternal(times, {Value("abcd"), Value(2)}).real(), 8);

    const Value greet = Define("sample.so", "sample_greet", 1, {1});
    const Value greeting = CallExternal(greet, {Value("you")});
    ASSERT_EQ(greeting.kind(), KIND_STRING);
    EXPECT_STREQ(RValue_GetCString(greeting.raw()), "hello you");
}

TEST_F(ExtensionCallTest, LibrariesOutsideTheGameFolderAreRefused) {
    std::filesystem::copy_file(VORNAK_SAMPLE_EXTENSION, outside + "planted.so");
    std::filesystem::copy_file(VORNAK_SAMPLE_EXTENSION, save + "saved.so");
    std::filesystem::create_symlink(outside + "planted.so", game + "link.so");
    std::filesystem::create_directory_symlink(outside, game + "linkdir");
    const std::string outsideName =
        std::filesystem::path(outside.substr(0, outside.size() - 1)).filename().string();
    const std::string names[] = {
        outside + "planted.so",              // absolute
        "../" + outsideName + "/planted.so", // climbs out
        "link.so",                           // a link that leads out
        "linkdir/planted.so",                // a folder link that leads out
        "saved.so",                          // only in the save area
        "missing.so",
    };
    for (const std::string& name : names) {
        EXPECT_EQ(External_ResolveLibrary(name), "") << name;
        bool failed = false;
        EXPECT_EQ(Define(name, "sample_add", 0, {0, 0}, &failed).real(), -1) << name;
        EXPECT_TRUE(failed) << name;
    }
    EXPECT_NE(External_ResolveLibrary("sample.so"), "");
}

TEST_F(ExtensionCallTest, DefinitionsBeyondTheLimitsAreReported) {
    struct Case {
        std::vector<Value> args;
        const char* why;
    };
    std::vector<Value> seventeen{Value("sample.so"), Value("sample_add"), Value(0), Value(0), Value(17)};
    for (int i = 0; i < 17; ++i)
        seventeen.emplace_back(0);
    const Case cases[] = {
        {{Value("sample.so"), Value("sample_add"), Value(0), Value(0)}, "fewer than five"},
        {{Value("sample.so"), Value("sample_add"), Value(0), Value(0), Value(2), Value(0)}, "count mismatch"},
        {seventeen, "more than 16"},
        {{Value("sample.so"), Value("sample_sum16"), Value(0), Value(0), Value(5), Value(0), Value(0),
          Value(1), Value(0), Value(0)},
         "text beyond four"},
        {{Value("sample.so"), Value("no_such_function"), Value(0), Value(0), Value(0)}, "unknown function"},
    };
    for (const Case& c : cases) {
        bool failed = false;
        EXPECT_EQ(Call(Builtin_ExternalDefine, c.args, &failed).real(), -1) << c.why;
        EXPECT_TRUE(failed) << c.why;
    }
}

TEST_F(ExtensionCallTest, CallsWithTooManyArgumentsOrFreedLibrariesAreRefused) {
    const Value add = Define("sample.so", "sample_add", 0, {0, 0});
    bool failed = false;
    EXPECT_EQ(CallExternal(add, {Value(1), Value(2), Value(3)}, &failed).real(), -1);
    EXPECT_TRUE(failed);
    std::vector<Value> many(40, Value(1));
    EXPECT_EQ(CallExternal(add, many, &failed).real(), -1);
    EXPECT_TRUE(failed);
    EXPECT_EQ(CallExternal(Value(-3), {Value(1)}, &failed).real(), -1);
    EXPECT_FALSE(failed) << "a negative id only answers -1";
    // One argument short: the library is not entered.
    EXPECT_EQ(CallExternal(add, {Value(7)}, &failed).real(), -1);
    EXPECT_TRUE(failed);

    Call(Builtin_ExternalFree, {Value("sample.so")});
    EXPECT_EQ(CallExternal(add, {Value(1), Value(2)}, &failed).real(), -1);
    EXPECT_TRUE(failed);
}

/// Calls function `id` directly with `args`; the result.
Value Direct(std::int32_t id, const std::vector<Value>& args, bool* called = nullptr) {
    std::vector<RValue> raw;
    for (const Value& arg : args)
        raw.push_back(*arg.raw());
    Value result(5.0);
    const bool made = External_Call(id, static_cast<std::int32_t>(raw.size()), raw.data(), result.raw());
    if (called != nullptr) *called = made;
    return result;
}

TEST_F(ExtensionCallTest, DefinitionLimitsAndLoadFailuresWriteTheirLines) {
    bool types[17] = {};
    ClearLines();
    EXPECT_EQ(DLL_Define("sample.so", "sample_sum17", 0, 17, types, false), -1);
    types[2] = true;
    EXPECT_EQ(DLL_Define("sample.so", "sample_mixed5", 0, 5, types, false), -1);
    EXPECT_EQ(DLL_Define("missing.so", "sample_add", 0, 0, types, false), -1);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "ERROR :: DLL_Define :: function sample_sum17 has too many parameters (limit 16) - has 17\n");
    EXPECT_EQ(lines[1], "ERROR :: DLL_Define :: function sample_mixed5 has more than 4 parameters and they "
                        "are not all numbers\n");
    EXPECT_EQ(lines[2].rfind("LoadLibraryA failed with error code ", 0), 0u) << lines[2];
}

TEST_F(ExtensionCallTest, AShortCallGivesRealZeroWithoutEnteringTheLibrary) {
    const bool reals[2] = {};
    const std::int32_t add = DLL_Define("sample.so", "sample_add", 0, 2, reals, false);
    bool called = true;
    const Value result = Direct(add, {Value(1)}, &called);
    EXPECT_FALSE(called);
    EXPECT_EQ(result.kind(), KIND_NUMBER);
    EXPECT_EQ(result.real(), 0);
    const std::int32_t none = DLL_Define("sample.so", "sample_null_text", 0, 0, reals, true);
    const Value text = Direct(none, {});
    ASSERT_EQ(text.kind(), KIND_STRING);
    EXPECT_EQ(RValue_GetCString(text.raw()), nullptr);
}

TEST_F(ExtensionCallTest, RegisterCallbacksReceivesTheEngineFunctions) {
    const bool flags[1] = {};
    const std::int32_t registrations = DLL_Define("sample.so", "sample_registrations", 0, 0, flags, false);
    EXPECT_EQ(Direct(registrations, {}).real(), 0);
    EXPECT_GE(DLL_Define("sample.so", "sample_RegisterCallbacks", 0, 0, flags, false), 0);
    EXPECT_EQ(Direct(registrations, {}).real(), 1) << "called once, right after its definition";

    const std::int32_t queued = Async_QueueLength();
    const std::int32_t post = DLL_Define("sample.so", "sample_post", 0, 1, flags, false);
    const auto map = static_cast<std::int32_t>(Direct(post, {Value(2.5)}).real());
    EXPECT_EQ(Async_QueueLength(), queued + 1);
    CDS_Map* made = DS_GetMap(map);
    ASSERT_NE(made, nullptr);
    auto value = [made](const char* key) {
        RValue name{};
        RValue_InitString(&name, key);
        const DsMapEntry* entry = made->FindEntry(&name);
        RValue_Free(&name);
        return entry != nullptr ? Value::CopyOf(entry->value) : Value();
    };
    EXPECT_STREQ(RValue_GetCString(value("kind").raw()), "sample");
    EXPECT_EQ(value("first").real(), 1);
    EXPECT_EQ(value("value").real(), 2.5);
    EXPECT_STREQ(RValue_GetCString(value("note").raw()), "hi");
    Async_ClearQueue();
}

TEST_F(ExtensionCallTest, AFreedLibraryLoadsAnewAndSuppressedCallsEnterNothing) {
    const bool reals[2] = {};
    const std::int32_t first = DLL_Define("sample.so", "sample_add", 0, 2, reals, false);
    External_Free("sample.so");
    const std::int32_t second = DLL_Define("sample.so", "sample_add", 0, 2, reals, false);
    EXPECT_GT(second, first);
    bool called = true;
    EXPECT_EQ(Direct(first, {Value(1), Value(2)}, &called).real(), 0);
    EXPECT_FALSE(called);
    EXPECT_EQ(Direct(second, {Value(1), Value(2)}).real(), 3);

    NativeCalls_Suppressed() = true;
    EXPECT_EQ(Direct(second, {Value(1), Value(2)}, &called).real(), 0);
    EXPECT_TRUE(called);
    NativeCalls_Suppressed() = false;
}

} // namespace
} // namespace vornak
