/*
 * Moves files with flattened names into folders and works out the game directory and absolute
 * paths. The file tests use relative names, so their fixture changes the process's working
 * directory to a temporary one for each test. The path test needs no files, but it writes the
 * shared shell state and clears it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/app/frame/shell.h"

namespace vornak {
namespace {

/// Runs each test in a fresh temporary working directory.
class ShellFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        directory = std::filesystem::temp_directory_path() / ("vornak_shell_" + std::to_string(::getpid()));
        // Clears whatever an earlier run with the same process id may have left.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        // The working directory is restored first, so that the folder being removed is no longer
        // in use.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    static void Write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }
    static std::string Read(const std::string& name) {
        std::ifstream in(name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path previous, directory;
};

TEST_F(ShellFilesTest, FlattenedNamesMoveIntoTheirFolders) {
    Write("a@b.txt", "one");
    // Every @ is a folder separator, so two of them make two nested folders.
    Write("x@y@z.dat", "two");
    Write("plain.txt", "three");
    Shell_UnflattenFiles();
    EXPECT_EQ(Read("a/b.txt"), "one");
    EXPECT_EQ(Read("x/y/z.dat"), "two");
    EXPECT_FALSE(std::filesystem::exists("a@b.txt"));
    EXPECT_TRUE(std::filesystem::exists("plain.txt"));
}

TEST_F(ShellFilesTest, UnsafeOrUnusableNamesStay) {
    // Each of these names splits into at least one part that is empty, "." or "..", and one such
    // part is enough to refuse the whole move.
    for (const char* name : {"@b", "a@", "a@@b", "..@evil", "a@..@b", ".@b", "b@."}) {
        Write(name, "x");
        EXPECT_FALSE(Shell_MoveFlattenedFile(name)) << name;
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("evil"));
    const std::string longName = std::string(2047, 'a') + "@b";
    EXPECT_FALSE(Shell_MoveFlattenedFile(longName));
}

TEST_F(ShellFilesTest, HiddenAndReadOnlyFilesStayAndTargetsAreNotReplaced) {
    Write(".h@idden", "h");
    Write("ro@file", "r");
    // With only the owner's read bit left, the file counts as read-only.
    std::filesystem::permissions("ro@file", std::filesystem::perms::owner_read);
    Write("k@eep", "new");
    std::filesystem::create_directory("k");
    // The target k/eep is already there, so k@eep has to stay and the old text has to survive.
    Write("k/eep", "old");
    Shell_UnflattenFiles();
    EXPECT_TRUE(std::filesystem::exists(".h@idden"));
    EXPECT_TRUE(std::filesystem::exists("ro@file"));
    EXPECT_EQ(Read("k/eep"), "old");
    EXPECT_TRUE(std::filesystem::exists("k@eep"));
}

TEST(Shell, GameDirectoryAndAbsolutePath) {
    Shell_State().gameFile = "/games/demo/data.win";
    // The directory is cached, so an answer left from earlier would otherwise hide the new
    // gameFile.
    Shell_ForgetGameDirectory();
    EXPECT_EQ(Shell_GetGameDirectory(), "/games/demo/");
    Shell_State().gameFile = "/other/x.win";
    EXPECT_EQ(Shell_GetGameDirectory(), "/games/demo/") << "cached until forgotten";
    Shell_ForgetGameDirectory();
    EXPECT_EQ(Shell_GetGameDirectory(), "/other/");
    Shell_ForgetGameDirectory();
    Shell_State().gameFile.clear();

    const std::string absolute = Shell_AbsolutePath("some/../game.win");
    // The "some/.." pair is folded away although no folder "some" is made here.
    EXPECT_EQ(absolute, (std::filesystem::current_path() / "game.win").string());
    EXPECT_EQ(Shell_AbsolutePath(""), "");
}

} // namespace
} // namespace vornak
