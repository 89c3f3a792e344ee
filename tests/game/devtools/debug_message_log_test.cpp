/*
 * Follows a message from scr_debug_message to its three destinations: the debug output, the
 * console's short list of recent lines and its record of warnings. The fixture sends as the
 * console instance, so the sender shown is obj_debugger. The list drops its oldest line when full,
 * while the warning record keeps growing.
 */
#include <algorithm>
#include <string>

#include "tests/game/devtools/console_test.h"

namespace vornak::game::testing {
namespace {

class DebugMessageLogTest : public ConsoleTest {
  protected:
    /// scr_debug_message as the console itself sends it.
    static void Send(const std::string& text) { RunAs(FirstOf(obj::obj_debugger), scr_debug_message, text); }
    // The list has the slots 0 to 10 with the newest line in the last one.
    std::string Newest() const { return Console(var::debug_message, 10).text(); }
    std::string Warnings() const { return Console(var::debug_messages).text(); }
};

TEST_F(DebugMessageLogTest, TheTagLeavesTheLogLineAndNamesTheSenderInTheWarningLine) {
    struct Case {
        std::string text, logLine, warnings;
    };
    // The log line loses the first tag, and the warning line has the sender in its place. The
    // blanks around the tag stay, so "a [Warning] b" becomes "a  b" in the log. A text with two
    // tags loses one in the log and leaves no warning.
    for (const Case& c :
         {Case{"plain", "[obj_debugger] plain", ""},
          Case{"[Warning] Duplicate", "[obj_debugger]  Duplicate", "[obj_debugger]  Duplicate\n"},
          Case{"a [Warning] b", "[obj_debugger] a  b", "a [obj_debugger]  b\n"},
          Case{"[Warning][Warning] x", "[obj_debugger] [Warning] x", ""}, Case{"", "[obj_debugger] ", ""}}) {
        SCOPED_TRACE(c.text);
        // Warnings are appended, so the record is emptied before each case.
        SetVariable(m_console, var::debug_messages, "");
        Send(c.text);
        EXPECT_EQ(Newest(), c.logLine);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_TRUE(Logged(c.text));
    }
}

TEST_F(DebugMessageLogTest, TwelveMessagesKeepTheElevenNewestAndErrorsStayOut) {
    for (int i = 1; i <= 12; ++i)
        Send("m" + std::to_string(i));
    // After twelve messages m1 has gone and slot i holds m(i + 2), from m2 in slot 0 to m12 in
    // slot 10.
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(Console(var::debug_message, i).text(), "[obj_debugger] m" + std::to_string(i + 2));
    // An error reaches the debug output even with the tag, but changes neither the list nor the
    // record.
    Script(scr_log_error, "[Warning] broken");
    EXPECT_TRUE(Logged("[Warning] broken"));
    EXPECT_EQ(Newest(), "[obj_debugger] m12");
    EXPECT_EQ(Warnings(), "");
}

TEST_F(DebugMessageLogTest, WithoutAConsoleOnlyTheDebugOutputHearsIt) {
    CallBuiltin("instance_destroy", m_console);
    Script(scr_debug_message, "[Warning] alone");
    EXPECT_TRUE(Logged("[Warning] alone"));
    EXPECT_EQ(InstanceCount(obj::obj_debugger), 0);
}

TEST_F(DebugMessageLogTest, TheWarningRecordKeepsEveryWarningForTheConsolesLife) {
    for (int i = 1; i <= 1500; ++i)
        Send("[Warning]w" + std::to_string(i));
    // There is no blank after the tag in these texts, so a line reads "[obj_debugger] w1" with a
    // single one.
    const std::string record = Warnings();
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 1500);
    EXPECT_TRUE(record.starts_with("[obj_debugger] w1\n[obj_debugger] w2\n"));
    EXPECT_TRUE(record.ends_with("[obj_debugger] w1500\n"));
}

} // namespace
} // namespace vornak::game::testing
