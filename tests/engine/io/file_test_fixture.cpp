#include "tests/engine/io/file_test_fixture.h"

#include "engine/core/function_table.h"
#include "engine/io/binary_file.h"
#include "engine/io/ini_builtins.h"
#include "engine/io/text_file.h"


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

} // namespace vornak::test
