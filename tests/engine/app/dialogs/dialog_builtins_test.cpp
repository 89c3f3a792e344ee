/*
 * Calls the dialog built-ins by name against a provider that answers from scripted lists and
 * records what it was asked to show. A test fills the lists, makes its calls, then checks the
 * results and the recorded texts. Shell services and error hooks are global, so the tests that
 * replace them put the previous ones back.
 */
#include "engine/app/dialogs/dialog_builtins.h"

#include "engine/core/report/error_context.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/exit_code.h"
#include "engine/world/variables/variable_services.h"
#include "platform/dialog/null/null_dialog.h"
#include "tests/engine/app/app_builtin_fixture.h"

namespace vornak {
namespace {

/// A shell that answers a chosen game-data version: before version 2, "#" in dialog texts is a
/// line break. Each case installs its own, as an earlier program pass leaves its shell behind.
class VersionShell final : public ShellVariableServices {
  public:
    explicit VersionShell(bool version2) : m_version2(version2) {}
    bool HeaderVersion2() override { return m_version2; }

  private:
    bool m_version2;
};

class DialogBuiltinsTest : public AppBuiltinTest {
  protected:
    DialogBuiltinsTest() : AppBuiltinTest(Builtins_RegisterDialogs) {
        auto owned = std::make_unique<NullDialogProvider>();
        owned->record = true;
        provider = owned.get();
        Dialog_SetProvider(std::move(owned));
    }
    ~DialogBuiltinsTest() override { Dialog_SetProvider(nullptr); }

    // Not owned: Dialog_SetProvider took the object over, so this pointer is good only while that
    // provider stays installed.
    NullDialogProvider* provider;
};

TEST_F(DialogBuiltinsTest, GetStringAndGetIntegerAnswerByButton) {
    // One answer is used up per call, in order, and an empty optional stands for Cancel.
    // get_string takes the first, the two get_integer calls take the others.
    provider->inputs = {std::nullopt, "3.5 metres", std::nullopt};
    EXPECT_EQ(Text(Call("get_string", {"Name?", 12})), "") << "Cancel gives an empty string";
    EXPECT_EQ(provider->shown[0].texts,
              (std::vector<std::string>{"Made with Tarvex: Korvel", "Name?", "12"}));
    // Only the number at the front of the answer counts, and its fraction is kept: "3.5 metres"
    // gives 3.5.
    EXPECT_DOUBLE_EQ(Real("get_integer", {"Size?", 0}), 3.5);
    EXPECT_EQ(Call("get_integer", {"Size?", 0}).kind(), KIND_UNDEFINED)
        << "Cancel leaves the result undefined";
}

TEST_F(DialogBuiltinsTest, MessageTextsAreAnyValueAndHashBreaksLinesOnlyBeforeVersionTwo) {
    VersionShell version2(true);
    VersionShell version1(false);
    ShellVariableServices* previous = Variable_SetShellServices(&version2);
    Call("show_message", {12});
    Call("show_message", {"a#b"});
    Variable_SetShellServices(&version1);
    Call("show_message", {"a#b"});
    // Put back before the ASSERT below, because a failing ASSERT returns at once and would leave
    // the services pointing at a local that is gone.
    Variable_SetShellServices(previous);
    ASSERT_EQ(provider->shown.size(), 3u);
    EXPECT_EQ(provider->shown[0].texts[1], "12");
    EXPECT_EQ(provider->shown[1].texts[1], "a#b");
    EXPECT_EQ(provider->shown[2].texts[1], "a\r\nb");
}

int g_endGames = 0;
void CountEndGame() {
    ++g_endGames;
}

TEST_F(DialogBuiltinsTest, ShowErrorReportsTheTextAsItIsAndEndsTheGameOnlyWhenAsked) {
    ErrorReportHooks hooks{};
    hooks.endGame = CountEndGame;
    const ErrorReportHooks previous = Error_SetHooks(hooks);
    // The counter is shared by the whole program, so it starts from 0 here.
    g_endGames = 0;
    Call("show_error", {"a#b went wrong", false});
    const std::string report = SharedString_Text(Error_Last());
    EXPECT_THAT(report, ::testing::HasSubstr("a#b went wrong"));
    EXPECT_TRUE(Error_Occurred());
    EXPECT_EQ(g_endGames, 0);
    Call("show_error", {"fatal now", true});
    EXPECT_EQ(g_endGames, 1);
    EXPECT_TRUE(Error_Aborting());
    // The second call leaves the program marked as aborting. The error state, the hooks and the
    // exit code outlive this test, so they are set back for the tests that follow.
    Error_ResetState();
    Error_SetHooks(previous);
    Runner_SetExitCode(0);
}

TEST_F(DialogBuiltinsTest, ShowQuestionIsOneOnlyForYes) {
    provider->questions = {true, false, std::nullopt};
    EXPECT_EQ(Real1("show_question", 0), 1);
    EXPECT_EQ(Real1("show_question", 0), 0);
    EXPECT_EQ(Real1("show_question", 0), 0) << "a question that cannot be shown is a No";
}

TEST_F(DialogBuiltinsTest, FileNameRequestsGoThroughTheProviderAndGiveAnEmptyTextWhenCancelled) {
    provider->openFiles = {"/home/p/save.dat"};
    provider->saveFiles = {"/home/p/out.txt"};
    EXPECT_EQ(Text(Call("get_open_filename", {"*.dat", "save.dat"})), "/home/p/save.dat");
    EXPECT_EQ(Text(Call("get_save_filename_ext", {"*.txt", "out.txt", "/home/p", "Save as"})),
              "/home/p/out.txt");
    // The only scripted open answer was used up by the first call, so this request counts as
    // cancelled.
    EXPECT_EQ(Text(Call("get_open_filename_ext", {"*.dat", "", "", ""})), "");
    // Entry 1 is the second request, the save one; its four arguments must arrive unchanged and in
    // the order of the call.
    EXPECT_EQ(provider->shown[1],
              (NullDialogProvider::Shown{"save", {"*.txt", "out.txt", "/home/p", "Save as"}}));
}

TEST_F(DialogBuiltinsTest, AModalDialogClearsTheKeyThatWasHeld) {
    createWindow();
    press(65);
    step();
    // Shows that the press got through the message pump, as the check after the dialog would
    // otherwise pass without any key having been held.
    ASSERT_TRUE(IO_KeyDown(65));
    Call("show_message", {"hi"});
    EXPECT_FALSE(IO_KeyDown(65));
}

} // namespace
} // namespace vornak
