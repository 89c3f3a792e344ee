/*
 * Builds zip archives in the game folder, extracts them into the save folder and checks both the
 * returned count and the files on disk. One archive is written through libzip with hand-picked
 * entry names, another by the command-line tool, so the extractor also meets an archive libzip
 * didn't make. An archive that is missing or corrupt gives 0.
 */
#include "engine/io/files/zip_extract.h"

#include "tests/engine/io/file_test_fixture.h"

#include <zip.h>

#include <cstdlib>
#include <filesystem>

namespace vornak::test {
namespace {

using ZipTest = FileTest;

/// Writes a zip archive at `path` holding the given names and texts (a name ending in '/' is a
/// folder entry).
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, text] : entries) {
        if (name.back() == '/') {
            zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The final 0 tells libzip not to free the text, which it merely borrows.
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // libzip reads the borrowed texts and writes the file only in this call, so entries must stay
    // alive until here.
    ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(ZipTest, ExtractsEntriesAndSkipsThoseThatWouldLeaveTheFolder) {
    WriteArchive(game + "pack.zip", {{"a.txt", "A"},
                                     {"sub/b.txt", "B"},
                                     {"d/", ""},
                                     {"../evil.txt", "E"},
                                     {"sub/../../evil2.txt", "E"},
                                     {"/abs.txt", "E"},
                                     {"..\\evil3.txt", "E"},
                                     {"sub\\c.txt", "E"}});
    // Three of the eight entries count: a.txt, sub/b.txt and the folder d. Two climb out with
    // dots, one is absolute, and the two with backslashes are skipped even though sub\c.txt names
    // no parent folder.
    EXPECT_EQ(CallBuiltin("zip_unzip", {Value("pack.zip"), Value("out")}).real(), 3);
    EXPECT_EQ(ReadText(save + "out/a.txt"), "A");
    EXPECT_EQ(ReadText(save + "out/sub/b.txt"), "B");
    EXPECT_TRUE(std::filesystem::is_directory(save + "out/d"));
    EXPECT_FALSE(std::filesystem::exists(save + "evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(save + "evil2.txt"));
    EXPECT_FALSE(std::filesystem::exists("/abs.txt"));
    EXPECT_FALSE(std::filesystem::exists(save + "evil3.txt"));
    EXPECT_FALSE(std::filesystem::exists(save + "out/sub\\c.txt"));
}

TEST_F(ZipTest, ExtractsAnArchiveMadeByTheZipTool) {
    if (std::system("command -v zip >/dev/null 2>&1") != 0) GTEST_SKIP() << "no zip tool";
    std::filesystem::create_directories(game + "src/folder");
    WriteText(game + "src/top.txt", "top");
    WriteText(game + "src/folder/inner.txt", "inner");
    // Running zip inside src keeps the stored names relative, and -r adds an entry for the folder
    // itself.
    const std::string command = "cd '" + game + "src' && zip -qr ../made.zip top.txt folder";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Zip_ExtractToFolder("made.zip", "unpacked"), 3) << "two files and the folder entry";
    EXPECT_EQ(ReadText(save + "unpacked/top.txt"), "top");
    EXPECT_EQ(ReadText(save + "unpacked/folder/inner.txt"), "inner");
}

TEST_F(ZipTest, MissingOrCorruptArchiveGivesZero) {
    EXPECT_EQ(Zip_ExtractToFolder("none.zip", "out"), 0);
    // The text begins with the signature of a zip entry but has no directory of entries behind it,
    // so a check of the first bytes alone wouldn't reject it.
    WriteText(save + "bad.zip", "PK\x03\x04 not really a zip");
    EXPECT_EQ(Zip_ExtractToFolder("bad.zip", "out"), 0);
    EXPECT_FALSE(std::filesystem::exists(save + "out"));
}

} // namespace
} // namespace vornak::test
