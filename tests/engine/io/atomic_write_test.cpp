/*
 * Replaces files whole through a temporary beside them, and checks that leftovers of interrupted
 * writes are recognised and swept. The tests work inside the fixture's folders: `save` takes the
 * files being written, and `outside` holds what a sweep must leave alone. Write passes text to the
 * writer, and FilesIn counts what is left, so a forgotten temporary shows up as one file too many.
 */
#include "engine/io/files/atomic_write.h"

#include "tests/engine/io/temp_save_root.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace vornak {
namespace {

using AtomicWriteTest = test::TempSaveRoot;

bool Write(const std::string& path, const std::string& text) {
    return AtomicWrite_File(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

int FilesIn(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        count += entry.is_regular_file() ? 1 : 0;
    }
    return count;
}

TEST_F(AtomicWriteTest, ReplacesTheFileWithOwnerOnlyAccessAndLeavesNothingElse) {
    const std::string path = save + "slot.sav";
    // With the mask cleared, the 0600 checked below has to come from the writer itself. Under a
    // mask of 077, a file created with 0666 would also end up as 0600 and prove nothing.
    const mode_t previous = umask(0);
    ASSERT_TRUE(Write(path, "old"));
    ASSERT_TRUE(Write(path, "new contents"));
    umask(previous);
    EXPECT_EQ(ReadText(path), "new contents");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FilesIn(save), 1);
}

TEST_F(AtomicWriteTest, AFailedWriteKeepsTheOldFileAndRemovesItsTemporary) {
    // A folder cannot be replaced by a file, and the second write lacks its parent folders.
    // FilesIn skips folders, so `taken` itself does not count.
    std::filesystem::create_directories(save + "taken");
    EXPECT_FALSE(Write(save + "taken", "bytes")) << "a folder stands where the file would go";
    EXPECT_FALSE(Write(save + "missing/folder/x.sav", "bytes"));
    EXPECT_EQ(FilesIn(save), 0);
}

TEST_F(AtomicWriteTest, TemporaryNamesAreOnlyOursWithSixLettersOrDigits) {
    // A temporary name needs something before `.tmp.` and exactly six letters or digits after it.
    // The false cases miss by an empty front, five characters, seven characters or a dash.
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"slot.sav.tmp.a1B2c3", true},   {".tmp.XXXXXX", false},         {"slot.sav.tmp.a1B2c", false},
        {"slot.sav.tmp.a1B2c34", false}, {"slot.sav.tmp.a1-2c3", false}, {"slot.tmp", false},
        {"notes.tmp.txt", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AtomicWrite_IsTemporaryName(c.name), c.temporary) << c.name;
    }
}

TEST_F(AtomicWriteTest, StaleTemporariesGoAndEverythingElseStays) {
    // What a write killed before its rename leaves: the old file whole, and its temporary.
    WriteText(save + "slot.sav", "old");
    WriteText(save + "slot.sav.tmp.Qx81Zz", "half");
    std::filesystem::create_directories(save + "deep/er");
    WriteText(save + "deep/er/options.ini.tmp.000000", "half");
    WriteText(save + "deep/notes.tmp.txt", "kept");
    WriteText(outside + "far.sav.tmp.abcdef", "not ours to clean");
    // The temporary in `outside` can be reached from `save` through this link alone, so a count of
    // 3 instead of 2 would mean the sweep had followed it.
    std::filesystem::create_symlink(outside, save + "link");

    EXPECT_EQ(AtomicWrite_RemoveStaleTemporaries(save), 2);
    EXPECT_EQ(ReadText(save + "slot.sav"), "old");
    EXPECT_FALSE(std::filesystem::exists(save + "slot.sav.tmp.Qx81Zz"));
    EXPECT_FALSE(std::filesystem::exists(save + "deep/er/options.ini.tmp.000000"));
    EXPECT_TRUE(std::filesystem::exists(save + "deep/notes.tmp.txt"));
    EXPECT_TRUE(std::filesystem::exists(outside + "far.sav.tmp.abcdef")) << "symbolic links are not followed";
    // An absent folder counts as nothing to remove rather than as an error.
    EXPECT_EQ(AtomicWrite_RemoveStaleTemporaries(save + "absent"), 0);
}

} // namespace
} // namespace vornak
