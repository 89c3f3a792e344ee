/*
 * Gives each test a fresh save root, error state and function table, and closes open files before
 * that root is torn down.
 */
#include "tests/engine/io/file_test_fixture.h"

#include "engine/core/builtins/function_table.h"
#include "engine/io/files/file_system.h"

namespace vornak::test {

void FileTest::SetUp() {
    TempSaveRoot::SetUp();
    Error_ResetState();
    Function_FreeTable();
    Builtins_RegisterFiles();
}

void FileTest::TearDown() {
    File_CloseAllAtExit();
    Function_FreeTable();
    Error_ResetState();
    TempSaveRoot::TearDown();
}

} // namespace vornak::test
