#include "tests/engine/io/file_test_fixture.h"

#include "engine/core/arg_scratch.h"
#include "engine/core/call_path.h"
#include "engine/core/function_table.h"
#include "engine/io/binary_file.h"
#include "engine/io/ini_builtins.h"
#include "engine/io/text_file.h"

#include <vector>

namespace vornak::test {

void FileTest::SetUp() {
    TempSaveRoot::SetUp();
    Error_ResetState();
    Function_FreeTable();
    Builtins_RegisterTextFiles();
    Builtins_RegisterBinaryFiles();
    Builtins_RegisterIni();
}

void FileTest::TearDown() {
    TextFile_CloseAll();
    BinaryFile_CloseAll();
    Ini_CloseCurrent();
    Function_FreeTable();
    Error_ResetState();
    TempSaveRoot::TearDown();
}

Value FileTest::Call(const char* name, std::initializer_list<Value> args) {
    int32_t index = -1;
    EXPECT_TRUE(Function_Find(name, &index)) << name;
    std::vector<const RValue*> pointers;
    for (const Value& arg : args) pointers.push_back(arg.raw());
    Value result;
    Function_CallByIndex(nullptr, nullptr, *result.raw(), static_cast<int32_t>(pointers.size()), index,
                         const_cast<RValue**>(pointers.data()));
    ArgScratch_Reset();
    return result;
}

std::string FileTest::Text(const Value& value) {
    if (value.kind() != KIND_STRING) return "<not a string>";
    const char* text = RValue_GetCString(value.raw());
    return text ? text : "";
}

} // namespace vornak::test
