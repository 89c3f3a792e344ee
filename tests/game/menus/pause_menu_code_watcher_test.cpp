/*
 * Checks how the pause menu watches the keyboard string for an access code and opens the
 * obj_debugger console when the code is there. Text gets into the string in two ways: TypeText
 * feeds characters as the window does, while Press holds keys down so that, under the other os
 * types used here, the menu types them itself. The menu reacts during a step, so both helpers end
 * with one before a test reads the string or counts consoles. The options tests must write the
 * file first, then remake the menu, then type.
 */
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/input/input.h"
#include "tests/game/harness/os_type_shell.h"
#include "tests/game/menus/pause_menu_test.h"

namespace vornak::game::testing {
namespace {

/// Backspace, which the input scripts do not test.
constexpr int32_t kVkBackspace = 8;

class CodeWatcherTest : public PauseMenuTest {
  protected:
    void SetUp() override {
        PauseMenuTest::SetUp();
        // Empties anything left from the boot, since the tests compare the whole string and not
        // just its end.
        IO_SetKeyboardString("");
    }
    /// Types `text` as the window reports typed characters, one step for all of it.
    void TypeText(std::string_view text) {
        for (char ch : text)
            IO_WindowChar(static_cast<char32_t>(ch));
        // All characters are in before the step runs, so the menu meets the finished text and not
        // its beginnings.
        StepAtDeltaOne();
    }
    /// Holds `keys` down together for one step, then lets them go for one step.
    void Press(std::initializer_list<double> keys) {
        for (double key : keys)
            KeyDown(key);
        StepAtDeltaOne();
        for (double key : keys)
            KeyUp(key);
        // Without a step with the keys up, a second Press of the same key would look like one long
        // hold, which types only once.
        StepAtDeltaOne();
    }
    static std::string Typed() { return IO_GetKeyboardString(); }
    /// An options.ini in the save folder, which the game reads before the one beside its data;
    /// `line` is its whole [Developer] entry.
    void WriteOptions(const std::string& line) const {
        const std::filesystem::path folder = SaveRoot() / "Vornak";
        std::filesystem::create_directories(folder);
        // The temporary stream replaces an earlier file and closes at the end of the statement, so
        // the entry is on disk before the caller remakes the menu.
        std::ofstream(folder / "options.ini") << "[Developer]\n" << line << "\n";
    }
};

TEST_F(CodeWatcherTest, OnWindowsTheCodeInsideOtherTextOpensOneConsoleAndCapitalsNone) {
    const OsTypeShell shell(0);
    Press({'H', 'A'});
    EXPECT_EQ(Typed(), "") << "no emulation on Windows";
    TypeText("HATSONCRINKLE");
    EXPECT_EQ(InstanceCount(obj::obj_debugger), 0);
    // The lower-case code now stands between other characters, and the test does not clear the
    // capitals typed before it.
    TypeText("xx hatsoncrinkle yy");
    ASSERT_EQ(InstanceCount(obj::obj_debugger), 1)
        << Typed() << " / " << MenuVariable(var::access_code).text();
    StepAtDeltaOne(3);
    EXPECT_EQ(InstanceCount(obj::obj_debugger), 1) << "the text keeps the code, the console stays one";
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_debugger)->id, var::x).real(), 0);
}

TEST_F(CodeWatcherTest, ElsewhereTheMenuTypesTheListedKeysOncePerPress) {
    const OsTypeShell shell(14);
    Press({kVkBackspace});
    EXPECT_EQ(Typed(), "") << "Backspace on nothing";
    Press({'H'});
    // Shift makes the letter a capital but leaves the digit as it is. The 1 pressed last adds
    // nothing, so h, A, 7 and 0 make hA70.
    Press({input::kKeyShift, 'A'});
    Press({input::kKeyShift, '7'});
    Press({'0'});
    Press({'1'});
    EXPECT_EQ(Typed(), "hA70");
    KeyDown('T');
    StepAtDeltaOne(5);
    KeyUp('T');
    StepAtDeltaOne();
    EXPECT_EQ(Typed(), "hA70t") << "a held key types once";
    // One key types per step, picked by the menu's own order and not by the order pressed: A with
    // Q gives q, 5 with Z gives z.
    Press({'A', 'Q'});
    Press({'5', 'Z'});
    EXPECT_EQ(Typed(), "hA70tqz") << "the first of the list wins";
    // Space counts as a typed character: the first Backspace removes it and the second removes the
    // z, which leaves hA70tq.
    Press({' '});
    Press({kVkBackspace});
    Press({kVkBackspace});
    EXPECT_EQ(Typed(), "hA70tq");
}

TEST_F(CodeWatcherTest, TheEmulatedKeysTypeTheCodeIntoTheConsole) {
    const OsTypeShell shell(21);
    // The capitals serve as key codes here; without Shift each one types its small letter.
    for (char ch : std::string_view("HATSONCRINKLE"))
        Press({static_cast<double>(ch)});
    EXPECT_EQ(Typed(), "hatsoncrinkle");
    EXPECT_EQ(InstanceCount(obj::obj_debugger), 1);
}

TEST_F(CodeWatcherTest, AnInactiveOrHiddenMenuNeitherTypesNorOpensTheConsole) {
    const OsTypeShell shell(14);
    struct Case {
        bool active, visible;
        const char* typed;
        int consoles;
    };
    for (const Case& c : {Case{true, true, "hatsoncrinkq", 1}, Case{false, true, "hatsoncrink", 0},
                          Case{true, false, "hatsoncrink", 0}}) {
        SCOPED_TRACE(::testing::Message() << c.active << c.visible);
        SetMenuVariable(var::active, Value::Bool(c.active));
        // A hidden menu that is closing stays hidden: its begin step only serves the close.
        SetMenuVariable(var::destroy, Value::Bool(!c.visible));
        SetVariable(obj::obj_pause_menu, var::visible, Value::Bool(c.visible));
        IO_SetKeyboardString("hatsoncrink");
        // Q comes before L in the menu's order, so the active and visible menu adds a q and the L
        // is lost; the other two cases keep the string as set.
        Press({'Q', 'L'});
        EXPECT_EQ(Typed(), c.typed);
        // Sets the whole code without typing it, which tests the watching apart from the key
        // emulation.
        IO_SetKeyboardString("hatsoncrinkle");
        StepAtDeltaOne();
        EXPECT_EQ(InstanceCount(obj::obj_debugger), c.consoles);
        // The next case counts consoles from zero.
        CallBuiltin("instance_destroy", obj::obj_debugger);
    }
}

TEST_F(CodeWatcherTest, TheCodeComesFromTheOptionsAndAMalformedOneOpensNothing) {
    const OsTypeShell shell(0);
    const std::string quiet = CallBuiltin("sha1_string_utf8", "quietbellrope").text();
    std::string upper = quiet;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    struct Case {
        std::string configured;
        bool accepted;
    };
    // Each refused value breaks the format in its own way: capital digits, 39 digits, the code in
    // clear, and 40 characters of which the last is no hex digit.
    for (const Case& c : {Case{quiet, true}, Case{upper, false}, Case{quiet.substr(1), false},
                          Case{"quietbellrope", false}, Case{quiet.substr(1) + "g", false}}) {
        SCOPED_TRACE(c.configured);
        WriteOptions("access_code_sha1=" + c.configured);
        // The menu has to be made after the file is written, or it would still hold the entry of
        // the case before.
        Remake();
        StepAtDeltaOne(6);
        IO_SetKeyboardString("");
        TypeText("hatsoncrinkle");
        // After a refused entry neither text may open the console, which shows that the menu does
        // not fall back on another code.
        TypeText("quietbellrope");
        EXPECT_EQ(InstanceCount(obj::obj_debugger), c.accepted ? 1 : 0);
        EXPECT_EQ(
            Logged("Access code refused: \"" + c.configured + "\" is not a SHA-1 digest of 40 hex digits"),
            !c.accepted);
        EXPECT_EQ(MenuVariable(var::access_code).text(), c.accepted ? quiet : "")
            << "only the digest is kept";
        CallBuiltin("instance_destroy", obj::obj_debugger);
    }
}

// The program knows no code of its own: the code in the clear, or no digest at all, opens nothing.
TEST_F(CodeWatcherTest, TheCodeInClearOrNoDigestInTheOptionsOpensNothing) {
    const OsTypeShell shell(0);
    // The first entry lacks the _sha1 ending of the key and the second leaves the section empty.
    // Each is paired with a text that does open the console in another test.
    for (const auto& [entry, typed] :
         {std::pair{"access_code=quietbellrope", "quietbellrope"}, std::pair{"", "hatsoncrinkle"}}) {
        SCOPED_TRACE(entry);
        WriteOptions(entry);
        Remake();
        StepAtDeltaOne(6);
        IO_SetKeyboardString("");
        TypeText(typed);
        EXPECT_EQ(InstanceCount(obj::obj_debugger), 0);
    }
}

} // namespace
} // namespace vornak::game::testing
