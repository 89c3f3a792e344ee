#include "tests/engine/io/file_test_fixture.h"

#include "engine/io/binary_file.h"
#include "engine/io/text_file.h"

namespace vornak::test {

void FileTest::SetUp() {
    TempSaveRoot::SetUp();
    Error_ResetState();
}

void FileTest::TearDown() {
    TextFile_CloseAll();
    BinaryFile_CloseAll();
    Error_ResetState();
    TempSaveRoot::TearDown();
}

} // namespace vornak::test
