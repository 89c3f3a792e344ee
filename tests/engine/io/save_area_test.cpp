/*
 * Checks how file names are turned into full paths and how reads and writes follow the result.
 * LoadSave_MakeSavePath maps a name into the save root and reports a refusal, while
 * LoadSave_MakeBundlePath maps into the game folder and refuses silently; both answer a refused
 * name with an empty string. The tests use separate game, save and outside folders, and the global
 * SaveArea holds the exceptions that let chosen outside paths through. The last test covers how
 * the default save root is derived from the environment.
 */
#include "engine/io/files/load_save.h"
#include "engine/io/files/save_area.h"
#include "tests/engine/io/temp_save_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vornak {
namespace {

using SaveAreaTest = test::TempSaveRoot;

const std::string kRefused = "Error! not allowing file operation with filename '";

// Separators, "." and ".." are normalised, so "saves/old/../a.dat" is accepted as saves/a.dat. A
// full path into the game folder is moved to the same place below the save root, without a
// message.
TEST_F(SaveAreaTest, SaveRuleKeepsRelativeFoldersBelowTheSaveRoot) {
    struct Case {
        std::string name, expected;
    } cases[] = {
        {"saves/a.dat", save + "saves/a.dat"},        {"saves\\a.dat", save + "saves/a.dat"},
        {"./saves//a.dat", save + "saves/a.dat"},     {"saves/old/../a.dat", save + "saves/a.dat"},
        {game + "options.ini", save + "options.ini"}, {save + "x/y.dat", save + "x/y.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadSave_MakeSavePath(c.name), c.expected) << c.name;
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SaveAreaTest, SaveRuleRefusesNamesThatLeaveTheFence) {
    // Going down first does not help: "saves/../../outside/x.txt" enters one folder and climbs
    // two. Even "a/../../game/x.txt" is refused, since a relative name may not reach the game
    // folder by climbing.
    std::string names[] = {
        outside + "x.txt",
        "/etc/passwd",
        "../outside/x.txt",
        "saves/../../outside/x.txt",
        "a/../../game/x.txt",
        game + "../outside/x.txt",
        "",
    };
    for (const std::string& name : names) {
        ClearLines();
        EXPECT_EQ(LoadSave_MakeSavePath(name), "") << name;
        ASSERT_EQ(Lines().size(), 1u) << name;
        EXPECT_TRUE(Lines()[0].starts_with(kRefused)) << Lines()[0];
        EXPECT_TRUE(Lines()[0].ends_with("'.\n"));
    }
}

TEST_F(SaveAreaTest, BundleRuleReadsShippedFilesFromTheGameFolderSilently) {
    EXPECT_EQ(LoadSave_MakeBundlePath("saves/a.dat"), game + "saves/a.dat");
    EXPECT_EQ(LoadSave_MakeBundlePath(game + "levels\\l1.lvl"), game + "levels/l1.lvl");
    EXPECT_EQ(LoadSave_MakeBundlePath(outside + "x.txt"), "");
    EXPECT_EQ(LoadSave_MakeBundlePath("../outside/x.txt"), "");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SaveAreaTest, AllowedPathsOpenTheFenceOnlyForWhatWasChosen) {
    SaveArea& area = SaveArea_Global();
    // With false the entry matches that one file; with true it covers what lies below the folder
    // at any depth, as in temp/a/b.sav.
    area.AddSaveAllowedPath(outside + "picked.sav", false);
    area.AddSaveAllowedPath(outside + "temp/", true);
    area.AddBundleAllowedPath(outside + "opened.txt", false);
    area.AddSaveAllowedPath(game + "picked.sav", false);

    EXPECT_EQ(LoadSave_MakeSavePath(outside + "picked.sav"), outside + "picked.sav");
    EXPECT_EQ(LoadSave_MakeSavePath(outside + "temp/a/b.sav"), outside + "temp/a/b.sav");
    EXPECT_TRUE(Lines().empty()) << "no warning for an allowed outside path";
    EXPECT_EQ(LoadSave_MakeSavePath(outside + "other.sav"), "");
    EXPECT_EQ(LoadSave_MakeSavePath(outside + "PICKED.sav"), "") << "matching follows the file system's case";
    EXPECT_EQ(LoadSave_MakeBundlePath(outside + "opened.txt"), outside + "opened.txt");
    EXPECT_EQ(LoadSave_MakeBundlePath(outside + "picked.sav"), "") << "the lists are separate";

    // An allowed path inside the game folder is still not written there. It is redirected to the
    // save root, and unlike the plain game path in the first test it gives a warning.
    ClearLines();
    EXPECT_EQ(LoadSave_MakeSavePath(game + "picked.sav"), save + "picked.sav");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Warning! Save location - redirected to: '" + save + "picked.sav'\n");
}

TEST_F(SaveAreaTest, UnrestrictedAccessAcceptsAnyFullPath) {
    SaveArea_Global().SetUnrestrictedAccess(true);
    EXPECT_EQ(LoadSave_MakeSavePath(outside + "x.txt"), outside + "x.txt");
    EXPECT_EQ(LoadSave_MakeBundlePath(outside + "x.txt"), outside + "x.txt");
    EXPECT_EQ(LoadSave_MakeSavePath("saves/a.dat"), save + "saves/a.dat")
        << "relative names stay in the area";
    EXPECT_EQ(LoadSave_MakeSavePath("../outside/x.txt"), "") << "climbing names stay refused";
}

TEST_F(SaveAreaTest, SymbolicLinksThatLeaveTheRootAreRefused) {
    std::filesystem::create_directory_symlink(outside, save + "linked");
    // The target exists, so the failed read below comes from the refusal and not from a missing
    // file.
    WriteText(outside + "secret.txt", "secret");
    std::filesystem::create_symlink(outside + "secret.txt", save + "secret.txt");
    std::filesystem::create_directory_symlink(outside, game + "linked");
    std::filesystem::create_directories(save + "real");
    std::filesystem::create_directory_symlink(save + "real", save + "inner");

    EXPECT_EQ(LoadSave_MakeSavePath("linked/x.txt"), "");
    EXPECT_EQ(LoadSave_MakeSavePath("secret.txt"), "");
    EXPECT_EQ(LoadSave_ReadSaveFile("secret.txt"), std::nullopt);
    EXPECT_FALSE(LoadSave_WriteFile("linked/x.txt", reinterpret_cast<const uint8_t*>("x"), 1));
    EXPECT_FALSE(std::filesystem::exists(outside + "x.txt"));
    EXPECT_EQ(LoadSave_MakeBundlePath("linked/secret.txt"), "");
    // The returned path keeps the link's own name and is not resolved to real/x.txt.
    EXPECT_EQ(LoadSave_MakeSavePath("inner/x.txt"), save + "inner/x.txt") << "a link inside the root is fine";
}

TEST_F(SaveAreaTest, PathsLongerThanTheCapacityAreRefusedNotCut) {
    std::string longName(3000, 'n');
    EXPECT_EQ(LoadSave_MakeSavePath(longName), "");
    // Makes the full path exactly 1000 characters, which fits in 1024; the 33 added below make
    // 1033.
    std::string name(1000 - save.size(), 'n');
    for (size_t at = 100; at < name.size() - 1; at += 100)
        name[at] = '/'; // parts within NAME_MAX
    EXPECT_EQ(LoadSave_MakeSavePath(name, 1024), save + name);
    EXPECT_EQ(LoadSave_MakeSavePath(name + "/more/than/fits/in/the/room/given", 1024), "");
    EXPECT_EQ(LoadSave_MakeBundlePath(longName), "");
}

TEST_F(SaveAreaTest, WriteFileReplacesWholeFilesThroughATemporaryName) {
    const uint8_t first[] = {1, 2, 3, 4};
    const uint8_t second[] = {9, 8};
    ASSERT_TRUE(LoadSave_WriteFile("profiles/p1/slot.sav", first, sizeof first));
    // The second write is shorter, so the last two of the four old bytes would survive if the file
    // were overwritten in place without being cut.
    ASSERT_TRUE(LoadSave_WriteFile("profiles/p1/slot.sav", second, sizeof second));
    EXPECT_EQ(ReadText(save + "profiles/p1/slot.sav"), std::string("\x09\x08"));
    size_t entries = 0;
    for (auto& entry : std::filesystem::directory_iterator(save + "profiles/p1"))
        entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";

    auto bytes = LoadSave_ReadSaveFile("profiles/p1/slot.sav");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{9, 8}));
    EXPECT_TRUE(LoadSave_SaveFileExists("profiles/p1/slot.sav"));
    EXPECT_FALSE(LoadSave_SaveFileExists("profiles/p1")) << "a folder is not a file";
    EXPECT_TRUE(LoadSave_DeleteFile("profiles/p1/slot.sav"));
    EXPECT_FALSE(LoadSave_SaveFileExists("profiles/p1/slot.sav"));
    EXPECT_FALSE(LoadSave_DeleteFile("profiles/p1/slot.sav"));
}

TEST_F(SaveAreaTest, ReadsComeFromTheirOwnRoot) {
    WriteText(game + "levels/l1.lvl", "level");
    WriteText(save + "empty.txt", "");
    EXPECT_TRUE(LoadSave_BundleFileExists("levels/l1.lvl"));
    EXPECT_FALSE(LoadSave_SaveFileExists("levels/l1.lvl"));
    auto level = LoadSave_ReadBundleFile("levels/l1.lvl");
    ASSERT_TRUE(level);
    EXPECT_EQ(std::string(level->begin(), level->end()), "level");
    auto empty = LoadSave_ReadSaveFile("empty.txt");
    // An empty file gives a present but empty vector, which callers can tell from the nullopt of a
    // failed read.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    // A refused name becomes an empty path, so reading an empty path has to fail.
    EXPECT_EQ(LoadSave_ReadWholeFile(""), std::nullopt);
}

TEST_F(SaveAreaTest, RefusedWritesCreateNothing) {
    const uint8_t byte = 7;
    EXPECT_FALSE(LoadSave_WriteFile("../outside/new/x.txt", &byte, 1));
    EXPECT_FALSE(LoadSave_WriteFile(outside + "new/x.txt", &byte, 1));
    // A refusal must come before parent folders are made; otherwise it would still leave a new
    // folder behind.
    EXPECT_FALSE(std::filesystem::exists(outside + "new"));
}

/// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
  public:
    // The name is kept as a pointer, so it must outlive the object, as the string literals used
    // here do.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        // Copied at once, because setenv may invalidate the pointer that getenv returned.
        if (old) m_old = old;
        m_hadOld = old != nullptr;
        Set(value);
    }
    ~ScopedEnv() { Set(m_hadOld ? m_old.c_str() : nullptr); }
    void Set(const char* value) { value ? setenv(m_name, value, 1) : unsetenv(m_name); }

  private:
    const char* m_name;
    std::string m_old;
    // Tells a variable that was unset from one set to an empty string, so that the destructor
    // restores the right state.
    bool m_hadOld;
};

TEST(SaveAreaRoot, FollowsXdgDataHomeAndCleansTheProjectName) {
    ScopedEnv dataHome("XDG_DATA_HOME", "/data/home");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(SaveArea_DefaultSaveRoot("Wizards"), "/data/home/Wizards/");
    // Slashes, backslashes and ".." are removed, which leaves a single folder name; if nothing is
    // left, as with "/..", "vornak" is used.
    EXPECT_EQ(SaveArea_DefaultSaveRoot("../../etc/Wiz\\ards"), "/data/home/etcWizards/");
    EXPECT_EQ(SaveArea_DefaultSaveRoot("/.."), "/data/home/vornak/");
    // A relative XDG_DATA_HOME is treated like an unset one, and .local/share below HOME takes
    // over.
    dataHome.Set("relative/ignored");
    EXPECT_EQ(SaveArea_DefaultSaveRoot("Wizards"), "/home/player/.local/share/Wizards/");
    dataHome.Set(nullptr);
    EXPECT_EQ(SaveArea_DefaultSaveRoot("Wizards"), "/home/player/.local/share/Wizards/");
}

} // namespace
} // namespace vornak
