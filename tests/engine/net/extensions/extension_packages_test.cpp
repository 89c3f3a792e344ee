#include "engine/net/extensions/extension_packages.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/script_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/values/value.h"
#include "engine/net/extensions/extension_call.h"
#include "tests/engine/core/call_path_fixture.h"
#include "tests/engine/io/temp_save_root.h"

namespace vornak::test {
namespace {

ExtensionFunction Function(const char* name, int32_t id, const char* external, std::vector<int32_t> types) {
    ExtensionFunction function;
    function.name = name;
    function.id = id;
    function.externalName = external;
    function.argumentCount = static_cast<int32_t>(types.size());
    std::copy(types.begin(), types.end(), function.argumentTypes.begin());
    return function;
}

ExtensionPackage Package(const char* folder, std::vector<ExtensionFunction> functions,
                         const char* init = "") {
    ExtensionPackage package;
    package.name = folder;
    package.text1 = "package";
    ExtensionFile file;
    file.fileName = "sample.so";
    file.initFunction = init;
    file.functions = std::move(functions);
    package.files.push_back(std::move(file));
    return package;
}

class ExtensionPackages : public TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        ResetCallRuntime();
        std::filesystem::copy_file(VORNAK_SAMPLE_EXTENSION, game + "sample.so");
    }
    void TearDown() override {
        Extension_Free();
        External_FreeAll();
        ResetCallRuntime();
        TempSaveRoot::TearDown();
    }

    static void Load(const std::vector<std::optional<ExtensionPackage>>& records) {
        Extension_AllocTables(records);
        EXPECT_TRUE(Extension_LoadAll());
    }
    static Value CallNumber(int32_t number, std::vector<Value> args, bool* known = nullptr) {
        std::vector<RValue> raw;
        for (const Value& arg : args)
            raw.push_back(*arg.raw());
        Value result;
        const bool found =
            Extension_CallFunction(number, static_cast<int32_t>(raw.size()), raw.data(), result.raw());
        if (known != nullptr) *known = found;
        return result;
    }
    ExitTrap m_exitTrap;
};

TEST_F(ExtensionPackages, NoPackagesGiveNoFunctions) {
    Load({});
    bool known = true;
    CallNumber(0, {}, &known);
    EXPECT_FALSE(known);
    EXPECT_EQ(Extension_FindFunction("anything"), -1);
    EXPECT_TRUE(Extension_CallInits());
}

TEST_F(ExtensionPackages, FunctionsAreFoundByNameAndCalledById) {
    Load({Package("first", {Function("ext_add", 4, "sample_add", {2, 2})}), std::nullopt,
          Package("second", {Function("ext_add", 7, "sample_add", {2, 2}),
                             Function("ext_greet", 9, "sample_greet", {1})})});
    EXPECT_EQ(Extension_FindFunction("ext_add"), 4) << "the earlier package's";
    EXPECT_EQ(CallNumber(4, {Value(2), Value(3.5)}).real(), 5.5);
    bool known = false;
    EXPECT_EQ(CallNumber(5, {}, &known).kind(), KIND_UNDEFINED);
    EXPECT_FALSE(known) << "an id no function has";

    int32_t id = -1;
    ASSERT_TRUE(Function_Find("ext_add", &id));
    EXPECT_EQ(id, kExtensionFunctionIdBase + 4);
    Value left(1), right(2);
    RValue* args[] = {left.raw(), right.raw()};
    Value result;
    Function_CallByIndex(nullptr, nullptr, *result.raw(), 2, id, args);
    EXPECT_EQ(result.real(), 3);
}

TEST_F(ExtensionPackages, TheEnginesOwnPackageIsInvisible) {
    Load({Package("WuzoGames", {Function("ext_hidden", 1, "sample_add", {2, 2})}, "never_called")});
    EXPECT_EQ(Extension_FindFunction("ext_hidden"), -1);
    bool known = true;
    CallNumber(1, {Value(1), Value(2)}, &known);
    EXPECT_FALSE(known);
    EXPECT_TRUE(Extension_CallInits()) << "its init function is not looked for";
    EXPECT_FALSE(Extension_Packages()[0].has_value());
}

TEST_F(ExtensionPackages, AnUndefinedLibraryFunctionAnswersZero) {
    Load({Package("p", {Function("ext_missing", 2, "no_such_entry", {2})})});
    bool known = false;
    const Value result = CallNumber(2, {Value(1)}, &known);
    EXPECT_TRUE(known);
    EXPECT_EQ(result.real(), 0);
}

TEST_F(ExtensionPackages, AMissingInitFunctionStopsTheStart) {
    Load({Package("p", {Function("ext_add", 1, "sample_add", {2, 2})}, "ext_nowhere")});
    Error_ResetState();
    bool started = true;
    try {
        started = Extension_CallInits();
    } catch (const ProcessExited&) {
        started = false;
    }
    EXPECT_FALSE(started);
    EXPECT_EQ(SharedString_Text(Error_Last()),
              std::string("Could not locate initialization function ext_nowhere"));
}

CInstance* g_initSelf = nullptr;
CInstance* g_initOther = nullptr;

RValue& RecordInitInstances(CInstance* self, CInstance* other, RValue& result, int32_t, RValue**) {
    g_initSelf = self;
    g_initOther = other;
    return result;
}

TEST_F(ExtensionPackages, AnInitScriptRunsWithATemporaryInstanceAsSelfAndOther) {
    static const CompiledFunction start{"wzl_Script_ext_start", RecordInitInstances, nullptr};
    Script_Resize(1);
    auto* script = new CScript("ext_start");
    script->SetCompiledEntry(&start);
    Script_Set(0, script, "ext_start");
    Load({Package("p", {Function("ext_add", 1, "sample_add", {2, 2})}, "ext_start")});
    g_initSelf = g_initOther = nullptr;
    EXPECT_TRUE(Extension_CallInits());
    EXPECT_NE(g_initSelf, nullptr);
    EXPECT_EQ(g_initSelf, g_initOther);
}

TEST(ConstantTrimValue, TrimsEveryByteUpTo32ReadAsSigned) {
    const std::pair<const char*, const char*> cases[] = {
        {"  name\t\n", "name"}, {"   ", ""}, {"", ""}, {"name\xC3", "name"}, {"\x80x y\x01", "x y"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(Constant_TrimValue(text), trimmed) << text;
}

} // namespace
} // namespace vornak::test
