/*
 * Drives the file, directory, filename, parameter and process built-ins by name, as a game would,
 * and checks both the returned value and the effect on disk. Most tests place files in the game
 * folder, the save folder or a folder outside both, and then look at which of them a built-in
 * reads, changes or refuses. The process tests either run a real shell or swap in a recording
 * launcher. The last test calls the command line splitter directly, without the fixture.
 */
#include "engine/io/files/file_system.h"

#include "engine/io/files/path_routines.h"
#include "platform/process/null/null_launcher.h"
#include "platform/process/process.h"
#include "tests/engine/io/file_test_fixture.h"

#include <sys/stat.h>

#include <filesystem>

namespace vornak::test {
namespace {

using FileSystemTest = FileTest;

double Real(const Value& value) {
    return value.real();
}

TEST_F(FileSystemTest, ShippedFilesExistButAreNotDeleted) {
    WriteText(game + "shipped.txt", "x");
    EXPECT_EQ(Real(CallBuiltin("file_exists", {Value("shipped.txt")})), 1);
    // A file present only in the game folder is found but answers 0 to deletion and stays on disk;
    // the same call on a save-folder file answers 1.
    EXPECT_EQ(Real(CallBuiltin("file_delete", {Value("shipped.txt")})), 0);
    EXPECT_TRUE(std::filesystem::exists(game + "shipped.txt"));
    WriteText(save + "mine.txt", "y");
    EXPECT_EQ(Real(CallBuiltin("file_delete", {Value("mine.txt")})), 1);
    EXPECT_EQ(Real(CallBuiltin("file_exists", {Value("mine.txt")})), 0);
    EXPECT_EQ(Real(CallBuiltin("file_exists", {Value(outside + "x")})), 0);
}

TEST_F(FileSystemTest, CopyRenameAndRefusedDestinations) {
    WriteText(game + "src.txt", "data");
    // The source is read from the game folder and the copy lands in the save folder, with the
    // missing `deep` folder made on the way. Success is 0 here and failure -1, unlike
    // `file_rename`, which answers 1 on success.
    EXPECT_EQ(Real(CallBuiltin("file_copy", {Value("src.txt"), Value("deep/dst.txt")})), 0);
    EXPECT_EQ(ReadText(save + "deep/dst.txt"), "data");
    EXPECT_EQ(Real(CallBuiltin("file_copy", {Value("none.txt"), Value("x.txt")})), -1);
    EXPECT_EQ(Lines().back(), "Unable to open source file none.txt\n");
    EXPECT_EQ(Real(CallBuiltin("file_copy", {Value("src.txt"), Value("../../escape.txt")})), -1);

    EXPECT_EQ(Real(CallBuiltin("file_rename", {Value("deep/dst.txt"), Value("deep/renamed.txt")})), 1);
    EXPECT_EQ(ReadText(save + "deep/renamed.txt"), "data");
    EXPECT_EQ(CallBuiltin("file_rename", {Value("src.txt"), Value("y.txt")}).kind(), KIND_UNDEFINED)
        << "a file only in the game folder is not renamed";
}

TEST_F(FileSystemTest, FindListsSaveAreaFirstOnceAndByMask) {
    WriteText(save + "a.sav", "");
    WriteText(save + "b.sav", "");
    WriteText(game + "b.sav", "");
    WriteText(game + "c.sav", "");
    WriteText(save + "notes.txt", "");
    std::filesystem::create_directories(save + "d.sav");
    WriteText(save + "ro.sav", "");
    chmod((save + "ro.sav").c_str(), 0444);

    // An empty name ends the listing, and the search is closed before the next one starts. Sorting
    // makes the comparison independent of the order found, so the checks cover which names appear
    // and how often: `b.sav` lies in both folders yet must come out once.
    auto list = [](int mask) {
        std::vector<std::string> names;
        for (std::string name = TextOf(CallBuiltin("file_find_first", {Value("*.sav"), Value(mask)}));
             !name.empty(); name = TextOf(CallBuiltin("file_find_next")))
            names.push_back(name);
        CallBuiltin("file_find_close");
        std::sort(names.begin(), names.end());
        return names;
    };
    // Mask 0 lists ordinary files, read-only ones included, but no directories. `fa_directory`
    // adds `d.sav` to that list, whereas `fa_readonly` narrows it to `ro.sav` alone.
    EXPECT_EQ(list(0), (std::vector<std::string>{"a.sav", "b.sav", "c.sav", "ro.sav"}));
    EXPECT_EQ(list(fa_directory), (std::vector<std::string>{"a.sav", "b.sav", "c.sav", "d.sav", "ro.sav"}));
    EXPECT_EQ(list(fa_readonly), (std::vector<std::string>{"ro.sav"}));
    EXPECT_EQ(TextOf(CallBuiltin("file_find_next")), "");
    EXPECT_EQ(Real(CallBuiltin("file_attributes", {Value("d.sav"), Value(0)})), fa_directory);
    EXPECT_EQ(Real(CallBuiltin("file_attributes", {Value("ro.sav"), Value(0)})), fa_readonly);
    chmod((save + "ro.sav").c_str(), 0644);
}

TEST_F(FileSystemTest, DirectoriesAreMadeAndDestroyedInsideTheSaveAreaOnly) {
    EXPECT_EQ(Real(CallBuiltin("directory_create", {Value("x/y/z")})), 1);
    EXPECT_TRUE(std::filesystem::is_directory(save + "x/y/z"));
    EXPECT_EQ(Real(CallBuiltin("directory_exists", {Value("x/y")})), 1);
    WriteText(outside + "keep.txt", "k");
    // The link makes a folder outside the save area reachable from inside the tree about to be
    // destroyed, and `keep.txt` shows whether the removal went through it.
    std::filesystem::create_directory_symlink(outside, save + "x/link");
    CallBuiltin("directory_destroy", {Value("x")});
    EXPECT_FALSE(std::filesystem::exists(save + "x"));
    EXPECT_EQ(ReadText(outside + "keep.txt"), "k") << "a link inside is removed, not followed";
    EXPECT_EQ(Real(CallBuiltin("directory_create", {Value("../out2")})), 0);
    CallBuiltin("directory_destroy", {Value("..")});
    EXPECT_TRUE(std::filesystem::exists(save));
}

TEST_F(FileSystemTest, FilenameParts) {
    struct Case {
        const char* builtin;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"filename_name", "a/b\\c.txt", "c.txt"},
        {"filename_ext", "a/archive.tar.gz", ".gz"},
        {"filename_ext", "noext", ""},
        {"filename_drive", "C:\\games\\x", "C:"},
        {"filename_drive", "/home/x", ""},
        {"filename_dir", "saves/slot1.dat", "saves"},
        {"filename_path", "saves/slot1.dat", "saves/"},
        {"filename_path", "missing.dat", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(CallBuiltin(c.builtin, {Value(c.path)})), c.expected) << c.builtin << " " << c.path;
    WriteText(save + "here.dat", "");
    // A bare name gives an empty path when no such file exists, as with `missing.dat` above. Once
    // the file is in the save folder, the answer is that folder, with its trailing slash from
    // `filename_path` and without it from `filename_dir`.
    EXPECT_EQ(TextOf(CallBuiltin("filename_path", {Value("here.dat")})), save);
    EXPECT_EQ(TextOf(CallBuiltin("filename_dir", {Value("here.dat")})), save.substr(0, save.size() - 1));
    // The name is cut at its dot even when the dot belongs to a folder, so `my.folder/file`
    // becomes `my.bak`. The new extension is then appended as given, which turns `file.old` with
    // `txt` into `filetxt`; a dot is supplied only when the name had none.
    EXPECT_EQ(TextOf(CallBuiltin("filename_change_ext", {Value("my.folder/file"), Value(".bak")})), "my.bak");
    EXPECT_EQ(TextOf(CallBuiltin("filename_change_ext", {Value("file"), Value("txt")})), "file.txt");
    EXPECT_EQ(TextOf(CallBuiltin("filename_change_ext", {Value("file.old"), Value("txt")})), "filetxt");
}

TEST_F(FileSystemTest, ParametersAndEnvironment) {
    CommandLine_SetParameters({"vornak", "-game", "data.win"});
    // The program name counts as parameter 0, so three entries end at index 2, and index 3 gives
    // an empty string.
    EXPECT_EQ(Real(CallBuiltin("parameter_count")), 3);
    EXPECT_EQ(TextOf(CallBuiltin("parameter_string", {Value(2)})), "data.win");
    EXPECT_EQ(TextOf(CallBuiltin("parameter_string", {Value(3)})), "");
    setenv("VORNAK_TEST_VARIABLE", "value", 1);
    EXPECT_EQ(TextOf(CallBuiltin("environment_get_variable", {Value("VORNAK_TEST_VARIABLE")})), "value");
    unsetenv("VORNAK_TEST_VARIABLE");
    EXPECT_EQ(TextOf(CallBuiltin("environment_get_variable", {Value("VORNAK_TEST_VARIABLE")})), "");
    CommandLine_SetParameters({});
}

TEST_F(FileSystemTest, ExecuteProgramPassesArgumentsWithoutAShell) {
    std::string received = top + "/received.txt";
    // The quotes are escaped twice: once for C++ and once for the command line splitter, which
    // turns each `\"` into a plain quote inside the single `-c` argument. The shell then takes the
    // output path as `$0` and writes each remaining argument in brackets.
    std::string script = "for a in \\\"$@\\\"; do printf '[%s]' \\\"$a\\\"; done > \\\"$0\\\"";
    std::string arguments = "-c \"" + script + "\" \"" + received +
                            "\" \"two words\" say\\\"hi\\\" \"$(touch pwned); rm -rf x\" ''";
    EXPECT_EQ(Real(CallBuiltin("execute_program", {Value("/bin/sh"), Value(arguments.c_str()), Value(1)})),
              0);
    // The brackets show where each argument begins and ends. `$(touch pwned)` arrives as text
    // because nothing expands the command line, and `''` stays two characters because single
    // quotes do not group.
    EXPECT_EQ(ReadText(received), "[two words][say\"hi\"][$(touch pwned); rm -rf x]['']");
    EXPECT_EQ(Real(CallBuiltin("execute_program", {Value("/no/such/program"), Value(""), Value(1)})), -1);
    EXPECT_EQ(Lines().back(), "Cannot execute /no/such/program\n");
}

TEST_F(FileSystemTest, ExecuteShellOpensOnlyWebAndFileTargetsThroughXdgOpen) {
    auto recorder = std::make_unique<NullLauncher>();
    // The raw pointer is taken before ownership moves to the process code, and it is used only
    // until the launcher is replaced at the end of the test.
    NullLauncher* launches = recorder.get();
    Process_SetLauncher(std::move(recorder));
    EXPECT_EQ(Real(CallBuiltin("execute_shell", {Value("https://example.org/?a=1;b"), Value("ignored")})), 0);
    EXPECT_EQ(Real(CallBuiltin("execute_shell", {Value("readme.txt"), Value("")})), 0);
    EXPECT_EQ(Real(CallBuiltin("execute_shell", {Value("--help"), Value("")})), -1);
    EXPECT_EQ(Real(CallBuiltin("execute_shell", {Value("smb://host/share"), Value("")})), -1);
    EXPECT_EQ(Real(CallBuiltin("execute_program", {Value("tool"), Value("a \"b c\""), Value(0)})), 0);
    // Five calls leave three records, since the two refused targets never reach the launcher. The
    // assertion also guards the indexing below.
    ASSERT_EQ(launches->records.size(), 3u);
    EXPECT_EQ(launches->records[0].launch.argv,
              (std::vector<std::string>{"xdg-open", "https://example.org/?a=1;b"}));
    EXPECT_EQ(launches->records[1].launch.argv, (std::vector<std::string>{"xdg-open", "readme.txt"}));
    EXPECT_EQ(launches->records[2].launch.argv, (std::vector<std::string>{"tool", "a", "b c"}));
    EXPECT_FALSE(launches->records[2].wait);
    Process_SetLauncher(nullptr);
}

TEST(CommandLineSplit, FollowsTheCommandLineRules) {
    struct Case {
        const char* text;
        std::vector<std::string> arguments;
    };
    // Backslashes are special only before a double quote: `a\\"b c"` gives one backslash and opens
    // a quoted part, while `a\\b` keeps both. A doubled quote inside quotes yields one literal
    // quote, and an empty pair still makes an argument.
    const Case cases[] = {
        {"  a   b ", {"a", "b"}}, {"\"a b\" c", {"a b", "c"}},
        {"a\\\"b", {"a\"b"}},     {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\\b", {"a\\\\b"}},   {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"\"", {""}},           {"'single quotes' stay", {"'single", "quotes'", "stay"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Process_SplitCommandLine(c.text), c.arguments) << c.text;
}

} // namespace
} // namespace vornak::test
