/*
 * Opens binary files by number and checks reading, writing, seeking and closing in modes 0 (read),
 * 1 (write) and 2 (both). Contents are looked at on disk after closing, in the save area, while
 * the game folder supplies shipped files.
 */
#include "engine/io/files/binary_file.h"

#include "tests/engine/io/file_test_fixture.h"

namespace vornak::test {
namespace {

using BinaryFileTest = FileTest;

TEST_F(BinaryFileTest, WritesSeeksAndReadsBytes) {
    int32_t file = BinaryFile_Open("data/b.bin", 2);
    ASSERT_GE(file, 1);
    // Bytes keep their low eight bits: 300 is stored as 300 - 256 = 44, the 0x2C at the end of the
    // saved file.
    for (int byte : {1, 2, 3, 300})
        BinaryFile_WriteByte(file, byte);
    EXPECT_EQ(BinaryFile_Size(file), 4);
    EXPECT_EQ(BinaryFile_Position(file), 4);
    // Reads and writes share one position. Reading byte 1 moves it to 2, the write replaces the 3
    // there, and the next read returns the last byte.
    BinaryFile_Seek(file, 1);
    EXPECT_EQ(BinaryFile_ReadByte(file), 2);
    BinaryFile_WriteByte(file, 0xAB);
    EXPECT_EQ(BinaryFile_ReadByte(file), 300 & 0xFF);
    EXPECT_TRUE(IsFatal([&] { BinaryFile_ReadByte(file); })) << "reading at the end is fatal";
    BinaryFile_Close(file);
    EXPECT_EQ(ReadText(save + "data/b.bin"), std::string("\x01\x02\xAB\x2C", 4));
}

TEST_F(BinaryFileTest, ModesReadOnlyWriteOnlyAndRewrite) {
    WriteText(save + "r.bin", "xyz");
    int32_t reader = BinaryFile_Open("r.bin", 0);
    // The ignored write must not move the position either, or the read after it would miss the
    // `x`.
    BinaryFile_WriteByte(reader, 'q');
    EXPECT_EQ(BinaryFile_ReadByte(reader), 'x');
    BinaryFile_Close(reader);
    EXPECT_EQ(ReadText(save + "r.bin"), "xyz") << "mode 0 never writes back";

    int32_t writer = BinaryFile_Open("r.bin", 1);
    // Mode 1 starts from an empty file, so the old `xyz` is gone and there is nothing to read.
    EXPECT_EQ(BinaryFile_Size(writer), 0);
    EXPECT_TRUE(IsFatal([&] { BinaryFile_ReadByte(writer); }));
    BinaryFile_WriteByte(writer, 'a');
    BinaryFile_Close(writer);
    EXPECT_EQ(ReadText(save + "r.bin"), "a");

    int32_t both = BinaryFile_Open("r.bin", 2);
    BinaryFile_Rewrite(both);
    EXPECT_EQ(BinaryFile_Size(both), 0);
    BinaryFile_WriteByte(both, 'z');
    BinaryFile_Close(both);
    EXPECT_EQ(ReadText(save + "r.bin"), "z");
}

TEST_F(BinaryFileTest, ShippedFileIsReadFromGameFolderAndWrittenToSaveArea) {
    WriteText(game + "level.bin", "AB");
    int32_t file = BinaryFile_Open("level.bin", 2);
    EXPECT_EQ(BinaryFile_ReadByte(file), 'A');
    // The read has moved the position to 1, so `C` replaces `B`. The saved copy also carries the
    // unchanged `A`.
    BinaryFile_WriteByte(file, 'C');
    BinaryFile_Close(file);
    EXPECT_EQ(ReadText(game + "level.bin"), "AB");
    EXPECT_EQ(ReadText(save + "level.bin"), "AC");
}

TEST_F(BinaryFileTest, FilesStillOpenAtShutdownAreWrittenBack) {
    int32_t file = BinaryFile_Open("late.bin", 1);
    BinaryFile_WriteByte(file, 7);
    BinaryFile_CloseAll();
    EXPECT_EQ(ReadText(save + "late.bin"), "\x07");
    // Closing everything also ends the handles, so using an old number is fatal.
    EXPECT_TRUE(IsFatal([&] { BinaryFile_Position(file); }));
}

TEST_F(BinaryFileTest, MissingFileInReadModeAndClosedHandles) {
    // A failed open gives -1 and a log line, whereas using a number that names no open file is
    // fatal.
    EXPECT_EQ(BinaryFile_Open("none.bin", 0), -1);
    EXPECT_EQ(Lines().back(), "Error opening binary file none.bin\n");
    EXPECT_TRUE(IsFatal([] { BinaryFile_Close(3); }));
    EXPECT_TRUE(IsFatal([] { BinaryFile_Rewrite(0); }));
    EXPECT_TRUE(IsFatal([] { BinaryFile_Seek(40, 0); }));
}

} // namespace
} // namespace vornak::test
