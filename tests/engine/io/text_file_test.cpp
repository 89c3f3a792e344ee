/*
 * Checks the text file calls, which work on small integer handles, against real files in temporary
 * folders and against text given as a string. Writing goes to the save folder, while reading also
 * finds files in the game folder. A file that is missing or refused gives -1, whereas using a
 * handle in the wrong mode or outside the valid range is fatal.
 */
#include "engine/io/files/text_file.h"

#include "tests/engine/io/file_test_fixture.h"

#include <filesystem>

namespace vornak::test {
namespace {

using TextFileTest = FileTest;

TEST_F(TextFileTest, ReadsStringsLineEndsAndEndOfFile) {
    WriteText(save + "t.txt", "a\r\nb");
    int32_t file = TextFile_OpenRead("t.txt");
    ASSERT_GE(file, 1);
    EXPECT_EQ(TextFile_ReadString(file), "a");
    EXPECT_TRUE(TextFile_Eoln(file));
    // ReadString stopped in front of the line end without consuming it, so this call returns the
    // two line-end bytes alone.
    EXPECT_EQ(TextFile_ReadLine(file), "\r\n");
    EXPECT_FALSE(TextFile_Eof(file));
    EXPECT_EQ(TextFile_ReadString(file), "b");
    EXPECT_TRUE(TextFile_Eof(file));
    // At the end of the file ReadLine gives the single byte 0xFF, not an empty string.
    EXPECT_EQ(TextFile_ReadLine(file), "\xFF");
    EXPECT_TRUE(TextFile_Eof(file));
    TextFile_Close(file);
}

TEST_F(TextFileTest, ReadLineWithoutFinalLineEndAndByteOrderMark) {
    WriteText(game + "shipped.txt", "\xEF\xBB\xBFone\ntwo");
    int32_t file = TextFile_OpenRead("shipped.txt");
    ASSERT_GE(file, 1);
    EXPECT_EQ(TextFile_ReadLine(file), "one\n");
    EXPECT_EQ(TextFile_ReadLine(file), "two");
    TextFile_Close(file);
}

TEST_F(TextFileTest, WritesCrLfAndRealsAndReadsThemBack) {
    int32_t file = TextFile_OpenWrite("sub/out.txt");
    ASSERT_GE(file, 1);
    TextFile_WriteString(file, "x\ny");
    TextFile_WriteLine(file);
    TextFile_WriteReal(file, 0.5);
    EXPECT_FALSE(std::filesystem::exists(save + "sub/out.txt"))
        << "nothing reaches the disk before the close";
    TextFile_Close(file);
    // A line feed inside a written string also becomes CR LF, and a real is followed by a space
    // that separates it from whatever comes next.
    EXPECT_EQ(ReadText(save + "sub/out.txt"), "x\r\ny\r\n0.5 ");

    file = TextFile_OpenRead("sub/out.txt");
    TextFile_ReadLine(file);
    TextFile_ReadLine(file);
    EXPECT_EQ(TextFile_ReadReal(file), 0.5);
    EXPECT_EQ(TextFile_ReadString(file), " ");
    TextFile_Close(file);
}

TEST_F(TextFileTest, ReadRealWithoutNumberGivesZero) {
    int32_t file = TextFile_OpenFromString("  12.5e1x  abc");
    // Leading blanks are skipped and the longest number is taken, 12.5e1 = 125; the x that ends it
    // stays for the next read.
    EXPECT_EQ(TextFile_ReadReal(file), 125.0);
    EXPECT_EQ(TextFile_ReadString(file), "x  abc");
    TextFile_Close(file);
    file = TextFile_OpenFromString("   ");
    EXPECT_EQ(TextFile_ReadReal(file), 0.0);
    EXPECT_TRUE(TextFile_Eof(file));
    TextFile_Close(file);
}

TEST_F(TextFileTest, AppendCopiesShippedFileAndKeepsTheMark) {
    WriteText(game + "log.txt", "\xEF\xBB\xBF"
                                "first\r\n");
    // The save folder has no log.txt yet, so appending starts from a copy of the game folder's
    // file, which itself must stay unchanged.
    int32_t file = TextFile_OpenAppend("log.txt");
    ASSERT_GE(file, 1);
    TextFile_WriteString(file, "second\n");
    TextFile_Close(file);
    EXPECT_EQ(ReadText(save + "log.txt"), "\xEF\xBB\xBF"
                                          "first\r\nsecond\r\n");
    EXPECT_EQ(ReadText(game + "log.txt"), "\xEF\xBB\xBF"
                                          "first\r\n");
}

TEST_F(TextFileTest, MissingAndRefusedFilesGiveMinusOne) {
    EXPECT_EQ(TextFile_OpenRead("missing.txt"), -1);
    EXPECT_EQ(Lines().back(), "ERROR!!! :: Failed to open file: missing.txt\n");
    EXPECT_EQ(TextFile_OpenWrite(outside + "x.txt"), -1);
    EXPECT_EQ(TextFile_OpenWrite("../escape.txt"), -1);
    EXPECT_EQ(Lines().back(), "ERROR!!! :: Failed to open file: ../escape.txt\n");
    EXPECT_FALSE(std::filesystem::exists(top + "/escape.txt"));
}

TEST_F(TextFileTest, WrongStatesAreFatal) {
    int32_t reading = TextFile_OpenFromString("abc");
    int32_t writing = TextFile_OpenWrite("w.txt");
    EXPECT_TRUE(IsFatal([&] { TextFile_WriteString(reading, "x"); }));
    EXPECT_TRUE(IsFatal([&] { TextFile_ReadString(writing); }));
    EXPECT_TRUE(IsFatal([&] { TextFile_Close(0); }));
    EXPECT_TRUE(IsFatal([&] { TextFile_Close(32); }));
    // Handle 30 is within the range but not open, and closing it is tolerated, unlike 0 and 32
    // outside the range.
    EXPECT_FALSE(IsFatal([&] { TextFile_Close(30); }));
}

TEST_F(TextFileTest, ThirtySecondFileIsFatalAndFreedHandleIsReused) {
    for (int i = 1; i <= 31; ++i)
        ASSERT_EQ(TextFile_OpenFromString("x"), i);
    EXPECT_TRUE(IsFatal([] { TextFile_OpenFromString("x"); }));
    // With the other 30 handles still taken, the next open can only succeed by getting 7 back.
    TextFile_Close(7);
    EXPECT_EQ(TextFile_OpenFromString("y"), 7);
}

} // namespace
} // namespace vornak::test
