/*
 * Checks the ways game bytes get into memory and the two passes that read them. GameData_ReadFile
 * copies a file, GameBytes maps one, and GameData_Open takes the bytes before
 * GameData_ReadEarlyChunks and then GameData_ProcessChunks fill in the data.
 */
#include "tests/engine/data/game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vornak::test {
namespace {

/// A small game written to a file of its own; its bytes.
std::vector<uint8_t> WriteSmallGame(const std::filesystem::path& path) {
    const std::vector<uint8_t> written = pack::PackGame(SmallGame());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anyone reads the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
    return written;
}

TEST(ReadFile, ReadsTheWholeFileOrSaysItCannotFindTheGame) {
    // The process id in the name keeps test runs at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vornak-read-file-" + std::to_string(::getpid()) + ".win");
    const std::vector<uint8_t> written = WriteSmallGame(path);
    std::vector<uint8_t> bytes;
    const LoadStatus status = GameData_ReadFile(path.string(), bytes);
    // Removed before the assertions, so a failed one leaves no file behind; the second read below
    // also needs it gone.
    std::filesystem::remove(path);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_EQ(bytes, written);

    EXPECT_EQ(GameData_ReadFile(path.string(), bytes).error, "Unable to find game!!: " + path.string());
}

TEST(ReadFile, AMappedFileReadsAsTheFileKeepsItsWritesPrivateAndLoadsForgottenPagesAgain) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vornak-map-file-" + std::to_string(::getpid()) + ".win");
    const std::vector<uint8_t> written = WriteSmallGame(path);
    GameBytes bytes;
    ASSERT_EQ(bytes.Map(path.string()), "");
    ASSERT_EQ(bytes.size(), written.size());
    EXPECT_TRUE(std::equal(written.begin(), written.end(), bytes.data()));
    bytes.data()[0] ^= 0xFF;
    // Byte 0 lies below the start of 4096, so its change must remain, while the bytes beyond must
    // read as in the file when touched again.
    bytes.Forget(4096, bytes.size());
    EXPECT_EQ(bytes.data()[0], written[0] ^ 0xFF) << "a written page is kept";
    EXPECT_TRUE(std::equal(written.begin() + 1, written.end(), bytes.data() + 1));
    std::unique_ptr<GameData> data;
    EXPECT_TRUE(GameData_Open(GameBytes(written), data).ok());
    // The mapping passes to the new owner, which must still see the same content.
    GameBytes moved = std::move(bytes);
    EXPECT_EQ(moved.data()[1], written[1]);
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(file.get(), written[0]) << "the file itself is left alone";
    std::filesystem::remove(path);
    EXPECT_EQ(GameBytes().Map(path.string()), "Unable to find game!!: " + path.string());
    // Leaves a file of length zero, which cannot be mapped; it gets the same message as a missing
    // one.
    std::ofstream(path).close();
    EXPECT_EQ(GameBytes().Map(path.string()), "Unable to find game!!: " + path.string()) << "an empty file";
    std::filesystem::remove(path);
}

TEST(ReadFile, ThePassesRunInOrderAndOnce) {
    std::unique_ptr<GameData> data;
    ASSERT_TRUE(GameData_Open(pack::PackGame(SmallGame()), data).ok());
    // A refused call must do no harm: the first pass still succeeds after this one, and the second
    // pass still succeeds after the first is refused a repeat.
    EXPECT_FALSE(GameData_ProcessChunks(*data, nullptr).ok()) << "the second pass needs the first";
    ASSERT_TRUE(GameData_ReadEarlyChunks(*data).ok());
    EXPECT_EQ(data->header.projectName, "Small");
    EXPECT_TRUE(data->options.entries.empty()) << "the options are read by the second pass";
    EXPECT_FALSE(GameData_ReadEarlyChunks(*data).ok());
    ASSERT_TRUE(GameData_ProcessChunks(*data, nullptr).ok());
    EXPECT_EQ(data->options.sleepMargin, 4);
    EXPECT_TRUE(data->compiledCode.empty()) << "without a registry the code stays unbound";
    EXPECT_FALSE(GameData_ProcessChunks(*data, nullptr).ok());
}

} // namespace
} // namespace vornak::test
