#include "engine/core/report/error_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/report/error_context.h"
#include "engine/core/report/error_dialog.h"
#include "engine/core/report/event_display_names.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/report/stack_trace.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak {
namespace {

struct DialogCall {
    std::string text;
    bool allowIgnore;
};
std::vector<DialogCall> g_dialogs;
int g_dialogAnswer = 0;
int g_gameEnded = 0;
int g_inputCleared = 0;

int RecordDialog(const char* text, bool allowIgnore) {
    g_dialogs.push_back({text, allowIgnore});
    return g_dialogAnswer;
}

const char* ObjectName(int32_t index) {
    static const char* const kNames[] = {"obj_player", "obj_a"};
    return index >= 0 && index < 2 ? kNames[index] : "<undefined>";
}
const char* RoomName(int32_t index) {
    return index == 3 ? "rm_start" : "<undefined>";
}
const char* TimeLineName(int32_t index) {
    return index == 1 ? "tl_intro" : "<undefined>";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

class ErrorReport : public test::CallPathTest {
  protected:
    ErrorReport() {
        g_dialogs.clear();
        g_dialogAnswer = 0;
        g_gameEnded = 0;
        g_inputCleared = 0;
        ErrorReportHooks hooks{};
        hooks.objectName = ObjectName;
        hooks.roomName = RoomName;
        hooks.timeLineName = TimeLineName;
        hooks.dialog = RecordDialog;
        hooks.endGame = [] { ++g_gameEnded; };
        hooks.clearInput = [] { ++g_inputCleared; };
        m_previousHooks = Error_SetHooks(hooks);
        m_previousSettings = Error_Settings();
        Error_Settings() = ErrorSettings{};
        m_previousContext = Error_EventContext();
        Error_EventContext() = ErrorEventContext{};
        Runner_SetExitCode(0);
    }
    ~ErrorReport() override {
        Error_SetHooks(m_previousHooks);
        Error_Settings() = m_previousSettings;
        Error_EventContext() = m_previousContext;
        Runner_SetExitCode(0);
    }

    static void InStepEvent(int32_t object) {
        ErrorEventContext& at = Error_EventContext();
        at.eventType = 3;
        at.eventNumber = 0;
        at.eventObject = object;
    }

    ErrorReportHooks m_previousHooks{};
    ErrorSettings m_previousSettings;
    ErrorEventContext m_previousContext;
};

const std::string kHashes(92, '#');
const std::string kDashes(92, '-');

TEST_F(ErrorReport, ANonFatalStepEventErrorHasTheFramedLayout) {
    InStepEvent(0);
    StackTraceGuard frame("wzl_Object_obj_player_Step_0");
    frame.Line(17);
    Error_ShowFatal("Data structure with index does not exist.", false);

    const std::vector<std::string> expected = {
        kHashes,
        "ERROR in",
        "action number 1",
        "of  Step Event0",
        "for object obj_player:",
        "",
        "",
        "Data structure with index does not exist.",
        kHashes,
        kDashes,
        "called from - wzl_Object_obj_player_Step_0 (line 17)",
    };
    EXPECT_EQ(Lines(LastError()), expected);
    EXPECT_EQ(Runner_ExitCode(), 1);
    EXPECT_TRUE(Error_Occurred());
    EXPECT_FALSE(Error_Aborting());
    ASSERT_EQ(g_dialogs.size(), 1u);
    EXPECT_TRUE(g_dialogs[0].allowIgnore);
    EXPECT_EQ(g_inputCleared, 1);
}

TEST_F(ErrorReport, HeadersOfEveryContext) {
    const struct {
        const char* what;
        ErrorEventContext context;
        bool fatal;
        std::vector<std::string> header;
    } cases[] = {
        {"fatal object event",
         {3, 0, 1, 0, 0, "", false},
         true,
         {"FATAL ERROR in", "action number 1", "of  Step Event0", "for object obj_a:", "", "", "boom"}},
        {"room creation code",
         {kEventTypeRoomCreationCode, 0, 0, 0, 3, "", false},
         true,
         {"FATAL FATAL ERROR in Room Creation Code for room rm_start", "", "", "boom", ""}},
        {"vertex shader, not fatal",
         {kEventTypeShaderCompilation, 0, 0, 0, 0, "sh_glow", false},
         false,
         {"FATAL ERROR in Vertex Shader compilation", "", "ShaderName: sh_glow", "", "", "boom", ""}},
        {"fragment shader",
         {kEventTypeShaderCompilation, 0, 0, 0, 0, "sh_glow", true},
         true,
         {"FATAL ERROR in Fragment Shader compilation", "", "ShaderName: sh_glow", "", "", "boom", ""}},
        {"time line",
         {kEventTypeTimeLine, 40, 1, 2, 0, "", false},
         false,
         {"ERROR in", "action number 3", "at time step40", "of time line tl_intro:", "", "", "boom"}},
        {"alarm",
         {2, 4, 0, 0, 0, "", false},
         false,
         {"ERROR in", "action number 1", "of Alarm Event for alarm 4", "for object obj_player:", "", "",
          "boom"}},
    };
    for (const auto& c : cases) {
        ResetRuntime();
        Error_EventContext() = c.context;
        Error_ShowFatal("boom", c.fatal);
        std::vector<std::string> expected = {kHashes};
        expected.insert(expected.end(), c.header.begin(), c.header.end());
        expected.push_back(kHashes);
        expected.push_back(kDashes);
        EXPECT_EQ(Lines(LastError()), expected) << c.what;
    }
}

TEST_F(ErrorReport, CallStackLinesInnermostFirstAndWithoutLineWhenNegative) {
    StackTraceGuard outer("wzl_Object_obj_a_Create_0");
    outer.Line(4);
    StackTraceGuard inner("wzl_Script_helper");
    inner.Line(-1);
    Error_ShowFatal(nullptr, false);
    const std::vector<std::string> lines = Lines(LastError());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], kDashes);
    EXPECT_EQ(lines[lines.size() - 2], "called from - wzl_Script_helper");
    EXPECT_EQ(lines[lines.size() - 1], "called from - wzl_Object_obj_a_Create_0 (line 4)");
    EXPECT_EQ(lines[7], "") << "a null message prints as empty";
}

TEST_F(ErrorReport, NoErrorsShowsNoDialogAndTheGameGoesOn) {
    Error_Settings().displayErrors = false;
    Error_ShowFatal("quiet", false);
    EXPECT_TRUE(g_dialogs.empty());
    EXPECT_TRUE(Error_Occurred());
    EXPECT_EQ(g_gameEnded, 0);
    Error_ShowFatal("quiet and fatal", true);
    EXPECT_TRUE(g_dialogs.empty());
    EXPECT_EQ(g_gameEnded, 1);
}

TEST_F(ErrorReport, HeadlessNeverShowsADialog) {
    Error_Settings().headless = true;
    g_dialogAnswer = 1;
    Error_ShowFatal("no one is watching", false);
    EXPECT_TRUE(g_dialogs.empty());
    EXPECT_FALSE(Error_Aborting());
}

TEST_F(ErrorReport, AbortOnAllErrorsOffersNoIgnoreAndEndsTheGame) {
    Error_Settings().abortOnAllErrors = true;
    Error_ShowFatal("minor", false);
    ASSERT_EQ(g_dialogs.size(), 1u);
    EXPECT_FALSE(g_dialogs[0].allowIgnore);
    EXPECT_TRUE(Error_Aborting());
    EXPECT_EQ(g_gameEnded, 1);
}

TEST_F(ErrorReport, ChoosingAbortEndsTheGameAndLaterErrorsAreDropped) {
    g_dialogAnswer = 1;
    Error_ShowFatal("first", false);
    EXPECT_TRUE(Error_Aborting());
    EXPECT_EQ(g_gameEnded, 1);
    const std::string first = LastError();
    Error_SetOccurred(false);
    Error_ShowFatal("second", false);
    Error_Show("third", false);
    EXPECT_EQ(LastError(), first);
    EXPECT_FALSE(Error_Occurred());
    EXPECT_EQ(g_dialogs.size(), 1u);
}

TEST(ErrorDialogText, LineBreaksAndTabsAreConverted) {
    const std::string rule = "\r\n" + std::string(43, '_') + "\r\n";
    const struct {
        const char* text;
        std::string expected;
    } cases[] = {
        {"a\tb\nc", rule + "a       b\r\nc"},
        {"x\r\ny\n\rz\n\nw", rule + "x\r\ny\r\nz\r\nw"},
        {"three\n\n\nbreaks", rule + "three\r\n\r\nbreaks"},
        {"", rule},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorDialog_ConvertText(c.text), c.expected) << c.text;
    }
    const std::string tabs(100, '\t');
    EXPECT_EQ(ErrorDialog_ConvertText(tabs.c_str()).size(), 2 * tabs.size() + 255) << "cut, never overrun";
}

TEST(EventDisplayNames, Tables) {
    // Each name is copied before the next call overwrites the shared buffer.
    const struct {
        std::string got;
        const char* expected;
    } cases[] = {
        {Key_DisplayName(200), "<unknown>"},
        {Key_DisplayName(65), "A-key"},
        {Key_DisplayName(48), "0-key"},
        {Key_DisplayName(112), "F1"},
        {Key_DisplayName(123), "F12"},
        {Key_DisplayName(96), "Keypad-0"},
        {Key_DisplayName(107), "Keypad +"},
        {Key_DisplayName(33), "<Page Up>"},
        {MouseEvent_DisplayName(0), "Left Button"},
        {MouseEvent_DisplayName(11), "Mouse Leave"},
        {MouseEvent_DisplayName(19), "Joystick 1 Down"},
        {MouseEvent_DisplayName(21), "Joystick 1 Button 1"},
        {MouseEvent_DisplayName(43), "Joystick 2 Button 8"},
        {MouseEvent_DisplayName(58), "Glob Middle Released"},
        {MouseEvent_DisplayName(61), "Mouse Wheel Down"},
        {MouseEvent_DisplayName(20), "<unknown>"},
        {OtherEvent_DisplayName(25), "User Defined 15"},
        {OtherEvent_DisplayName(47), "Outside View 7"},
        {OtherEvent_DisplayName(50), "Boundary View 0"},
        {OtherEvent_DisplayName(58), "Animation Update"},
        {OtherEvent_DisplayName(26), "<unknown>"},
        {AsyncEvent_DisplayName(62), "HTTP"},
        {AsyncEvent_DisplayName(64), "<unknown>"},
        {AsyncEvent_DisplayName(75), "System Event"},
        {Event_DisplayName(3, 0, nullptr), " Step Event0"},
        {Event_DisplayName(5, 37, nullptr), "Keyboard Event for <Left> Key"},
        {Event_DisplayName(6, 60, nullptr), "Mouse Event for Mouse Wheel Up"},
        {Event_DisplayName(7, 62, nullptr), "Async Event: HTTP"},
        {Event_DisplayName(7, 4, nullptr), "Other Event: Room Start"},
        {Event_DisplayName(9, 32, nullptr), "Key Press Event for <Space> Key"},
        {Event_DisplayName(10, 1, nullptr), "Key Release Event for <any key> Key"},
        {Event_DisplayName(14, 0, nullptr), "PreCreate Event"},
        {Event_DisplayName(11, 0, nullptr), "<Unknown Event>"},
        {Event_DisplayName(-5, 0, nullptr), "<Unknown Event>"},
        {Event_DisplayName(4, 1, ObjectName), " Step Eventobj_a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

} // namespace
} // namespace vornak
