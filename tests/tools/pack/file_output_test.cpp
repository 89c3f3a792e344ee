/*
 * Writes files into a scratch directory and then counts what is left there, so that a stray
 * temporary shows up as well as wrong contents.
 */
#include "tools/pack/file_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vornak::pack {
namespace {

namespace fs = std::filesystem;

class FileOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("pack-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FileOutput, ReplacesTheFileWholeAndLeavesNoTemporary) {
    const std::string path = (dir / "data.win").string();
    // The unnamed stream closes at the end of this statement, so the old text is on disk before
    // the replacement. Being longer than "new", it would leave a tail if it were merely written
    // over.
    std::ofstream(path) << "old contents that are longer";
    const std::vector<uint8_t> bytes = {'n', 'e', 'w'};
    ASSERT_EQ(WriteFileAtomically(path, bytes), "");
    std::string text, error;
    ASSERT_TRUE(ReadTextFile(path, text, error)) << error;
    EXPECT_EQ(text, "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FileOutput, AFailedWriteReportsAndLeavesNothing) {
    const std::string path = (dir / "missing" / "data.win").string();
    const std::string error = WriteFileAtomically(path, std::vector<uint8_t>{1});
    EXPECT_THAT(error, ::testing::HasSubstr(path));
    // The parent directory is absent, and a count of 0 shows that the write didn't create it
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);
    std::string text;
    std::string readError;
    EXPECT_FALSE(ReadTextFile(path, text, readError));
    EXPECT_FALSE(readError.empty());
}

} // namespace
} // namespace vornak::pack
