/*
 * The Xbox handler runs here against a fake console whose users, pickers and suspend or
 * constrained state the tests set by hand. The fake is installed before the game boots, and each
 * test creates the handler itself, after any change to the user list that the creation should see.
 * A change on the console reaches the handler with the next step, except a sign-out, for which the
 * handler's event is called directly. Results are read from the handler's variables, the fake's
 * records, the game's globals and the log.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/platform/console_service_builtins.h"
#include "platform/console/fake/fake_console.h"
#include "tests/game/input/input_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

using console::FakeConsole;

/// The booted game with a scripted console in place of this platform's none, and the Xbox
/// handler made as the boot makes it on the console.
class XboxHandlerTest : public InputTest {
  protected:
    void SetUp() override {
        auto console = std::make_unique<FakeConsole>();
        // The plain pointer is taken before the ownership moves to Console_Install, as the
        // unique_ptr is empty afterwards.
        m_console = console.get();
        // Users 7 and 11 are signed in and 9 is not, so the last user who is signed in is 11.
        m_console->users = {{7, true, "Seven"}, {9, false, "Nine"}, {11, true, "Eleven"}};
        Console_Install(std::move(console));
        InputTest::SetUp();
        ASSERT_TRUE(BootToItemRecords());
    }
    void TearDown() override {
        // The fake is given up here, so m_console must not be used after this line.
        Console_Install(nullptr);
        InputTest::TearDown();
    }

    static void MakeHandler() {
        Instance_CreateLayerByName(obj::obj_xbox_handler, 0, 0, "important_instances");
    }
    // room_goto only asks for the change, and the step carries it out.
    void Enter(int32_t room) {
        CallBuiltin("room_goto", room);
        Step();
    }
    static Value Handler(int32_t slot) { return GetVariable(obj::obj_xbox_handler, slot); }
    static void SetHandler(int32_t slot, const Value& value) {
        SetVariable(obj::obj_xbox_handler, slot, value);
    }
    /// Asks for the picker the way a sign-out that could not open it does; the next step opens it.
    void OpenPicker() {
        SetHandler(var::show_account_picker, 1);
        Step();
        // Answer reads the last entry of this list, which must not be empty.
        ASSERT_FALSE(m_console->pickersOpened.empty());
    }
    /// The picker the handler last opened answered with `user`, seen by the next step.
    void Answer(std::optional<console::UserId> user) {
        m_console->AnswerPicker(m_console->pickersOpened.back(), user);
        Step();
    }
    std::string LastLine() const {
        const std::vector<std::string> log = Log();
        return log.empty() ? "" : log.back();
    }
    std::string DialogLine(int32_t request) const {
        return "Async dialog: xboxone_show_account_picker/" + std::to_string(request);
    }
    // The user is signed out on the console first, so the handler's event already finds the new
    // state. No step runs here, so what a test sees next is the work of the event alone.
    void SignOut(console::UserId user) {
        m_console->SetSignedIn(user, false);
        CInstance* handler = FirstOf(obj::obj_xbox_handler);
        obj_xbox_handler_Other_11(handler, handler);
    }

    // Not owned: the installed console belongs to the game until TearDown.
    FakeConsole* m_console = nullptr;
};

// User 9 is listed although signed out, and 7 is passed over although signed in, because 11 comes
// later in the list.
TEST_F(XboxHandlerTest, CreationListsEveryUserAndSelectsTheLastSignedIn) {
    MakeHandler();
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Element(Handler(var::xbox_user_id), i).real(), m_console->users[i].id);
    }
    EXPECT_EQ(Handler(var::xbox_selected_user).real(), 11);
    EXPECT_EQ(m_console->saveDataUser, 11);
    EXPECT_EQ(LogStartingWith("Xbox "),
              (std::vector<std::string>{"Xbox current user: Eleven", "Xbox user amount: 3"}));
}

TEST_F(XboxHandlerTest, WithNobodySignedInTheMainMenuAsksOnlyWithPadZeroConnected) {
    for (FakeConsole::User& user : m_console->users)
        user.signedIn = false;
    MakeHandler();
    EXPECT_EQ(Handler(var::xbox_selected_user).real(), -1);
    EXPECT_TRUE(LogStartingWith("Xbox ").empty());
    Enter(room::rm_main_menu);
    EXPECT_TRUE(m_console->pickersOpened.empty()) << "no pad 0";
    // The question is asked on entering the main menu, so the test leaves for another room and
    // comes in again after the pad is plugged in.
    Enter(room::rm_empty);
    Plug({0});
    Enter(room::rm_main_menu);
    ASSERT_EQ(m_console->pickersOpened.size(), 1u);
    EXPECT_EQ(Handler(var::xbox_account_picker).real(), m_console->pickersOpened.back());
}

TEST_F(XboxHandlerTest, PickerAnswersThatKeepTheGameGoing) {
    struct Case {
        const char* name;
        double selected; ///< before the answer
        std::optional<console::UserId> answer;
        double selectedAfter;
        const char* line; ///< the last log line; null for the dialog line alone
        size_t pickers;   ///< opened in all
    };
    // With a user selected, backing out or picking a signed-out user keeps that user. Without one,
    // backing out opens a second picker at once, hence the count of 2 in the last row.
    const Case cases[] = {
        {"the same user again", 11, 11, 11, nullptr, 1},
        {"backed out with a user", 11, std::nullopt, 11, "Xbox - Account picker canceled.", 1},
        {"a signed-out user with a user", 11, 9, 11, "Xbox - Account picker canceled.", 1},
        {"backed out without a user asks again", -1, std::nullopt, -1, "Invalid user!", 2},
    };
    Plug({0});
    MakeHandler();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All the cases share one handler, so the list is emptied to let the count and the first
        // entry belong to this case alone.
        m_console->pickersOpened.clear();
        SetHandler(var::xbox_selected_user, c.selected);
        OpenPicker();
        Answer(c.answer);
        EXPECT_EQ(Handler(var::xbox_selected_user).real(), c.selectedAfter);
        EXPECT_EQ(m_console->pickersOpened.size(), c.pickers);
        // The first picker is the one that was answered. In the last case a newer one stands
        // behind it.
        EXPECT_EQ(LastLine(), c.line ? c.line : DialogLine(m_console->pickersOpened.front()));
        // The settings are still loaded, so the game was not restarted. A restart leaves 0 here.
        EXPECT_EQ(GetVariable(obj::obj_game_handler, var::loaded_settings).real(), 1);
    }
}

TEST_F(XboxHandlerTest, AnAnswerToAnOlderPickerIsOnlyLogged) {
    Plug({0});
    MakeHandler();
    OpenPicker();
    const int32_t older = m_console->pickersOpened.back();
    OpenPicker();
    // User 7 is signed in and would take over if this answer counted. Opening the second picker
    // made the handler wait for that one, so 11 stays selected.
    m_console->AnswerPicker(older, 7);
    Step();
    EXPECT_EQ(Handler(var::xbox_selected_user).real(), 11);
    EXPECT_EQ(LastLine(), DialogLine(older));
}

// The new user differs from the save-data user 11, which is what makes the restart necessary.
TEST_F(XboxHandlerTest, PickingAnotherUserMakesItTheSaveDataUserAndRestartsTheGame) {
    Plug({0});
    MakeHandler();
    OpenPicker();
    Answer(7);
    EXPECT_TRUE(Logged("Xbox user Seven Signed in"));
    EXPECT_EQ(m_console->saveDataUser, 7);
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::loaded_settings).real(), 0);
}

TEST_F(XboxHandlerTest, ASignOutOfTheSaveDataUserInALevelPausesAndAsksForAUser) {
    Plug({0});
    MakeHandler();
    Enter(room::rm_level);
    // User 7 is signed in but not the save-data user, so this sign-out must change nothing. The
    // same call for 11 then shows the full reaction.
    SignOut(7);
    EXPECT_EQ(GetGlobal(var::pause).real(), 0) << "another user than the save-data user";
    EXPECT_TRUE(m_console->pickersOpened.empty());
    SignOut(11);
    EXPECT_EQ(GetGlobal(var::pause).real(), 1);
    EXPECT_EQ(InstanceCount(obj::obj_pause_menu), 1);
    EXPECT_EQ(Handler(var::xbox_selected_user).real(), -1);
    EXPECT_EQ(m_console->pickersOpened.size(), 1u);
}

TEST_F(XboxHandlerTest, TheSignedOutUserPickedAgainComesBackWithoutARestart) {
    Plug({0});
    MakeHandler();
    SignOut(11);
    EXPECT_EQ(GetGlobal(var::pause).real(), 0) << "outside a level";
    // The user is signed in again before the answer, since the handler treats the pick of a
    // signed-out user as a cancel. No OpenPicker is needed: the sign-out has already opened one.
    m_console->SetSignedIn(11, true);
    Answer(11);
    EXPECT_EQ(Handler(var::xbox_selected_user).real(), 11);
    EXPECT_TRUE(Logged("Xbox user Eleven Signed in"));
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::loaded_settings).real(), 1)
        << "still the save-data user";
}

// A picker cannot come up while constrained, so the handler only notes the request in
// show_account_picker and keeps its selected user. The request outlives the steps in between and
// is cleared when the picker opens.
TEST_F(XboxHandlerTest, ASignOutWhileConstrainedDefersThePicker) {
    Plug({0});
    MakeHandler();
    m_console->constrained = true;
    SignOut(11);
    EXPECT_EQ(Handler(var::xbox_selected_user).real(), 11);
    EXPECT_EQ(Handler(var::show_account_picker).real(), 1);
    Step();
    EXPECT_TRUE(m_console->pickersOpened.empty());
    m_console->constrained = false;
    Step();
    EXPECT_EQ(m_console->pickersOpened.size(), 1u);
    EXPECT_EQ(Handler(var::show_account_picker).real(), 0);
}

TEST_F(XboxHandlerTest, ASuspendOutsideALevelReleasesTheConsoleAtOnce) {
    MakeHandler();
    Enter(room::rm_main_menu);
    m_console->suspending = true;
    // The flag is up for a single step, so the handler sees one suspension and releases the
    // console once.
    Step();
    m_console->suspending = false;
    EXPECT_TRUE(Logged("Xbox is suspending!"));
    EXPECT_EQ(m_console->suspendCalls, 1);
    EXPECT_EQ(Handler(var::xbox_suspended).real(), 0);
}

TEST_F(XboxHandlerTest, ASuspendInALevelWaitsForTheSave) {
    MakeHandler();
    Enter(room::rm_level);
    m_console->suspending = true;
    Step();
    m_console->suspending = false;
    // After the first step the suspension is noted but the console not yet released, because the
    // save is still on its way through the file queue.
    EXPECT_EQ(Handler(var::xbox_suspended).real(), 1);
    EXPECT_EQ(m_console->suspendCalls, 0);
    EXPECT_FALSE(Logged("Game state saved (" + GetGlobal(var::current_profile).text() + ")"));
    // The loop ends as soon as the console is released; the limit of 40 steps keeps a release that
    // never comes from hanging the test.
    for (int i = 0; i < 40 && m_console->suspendCalls == 0; ++i)
        Step();
    EXPECT_TRUE(Logged("Game state saved (" + GetGlobal(var::current_profile).text() + ")"))
        << "the suspension waited for the file";
    EXPECT_EQ(m_console->suspendCalls, 1);
    EXPECT_EQ(Handler(var::xbox_suspended).real(), 0);
}

TEST_F(XboxHandlerTest, ASuspendInALevelWithoutAUserDoesNotSave) {
    MakeHandler();
    Enter(room::rm_level);
    // The user is signed out on the console alone, without the handler's event, so it is the
    // suspend itself that must find nobody. With no save to wait for, the console is released in
    // the same step.
    m_console->SetSignedIn(11, false);
    m_console->suspending = true;
    Step();
    EXPECT_TRUE(Logged("Xbox suspend: No user selected!"));
    EXPECT_EQ(m_console->suspendCalls, 1);
}

TEST_F(XboxHandlerTest, TheConstrainedModeHoldsALevelPausedAndLetsItGoAgain) {
    MakeHandler();
    Enter(room::rm_level);
    // The value is taken before the constrained mode, as the test checks the change and not a
    // fixed number. Ten steps add 1 in all, so the handler counts the mode once and not on each
    // step, and it takes the same 1 back at the end.
    const double allowed = GetGlobal(var::pause_allowed).real();
    m_console->constrained = true;
    Step(10);
    EXPECT_TRUE(Logged("Xbox was constrained"));
    EXPECT_EQ(GetGlobal(var::pause).real(), 1);
    EXPECT_EQ(GetGlobal(var::pause_allowed).real(), allowed + 1);
    EXPECT_EQ(InstanceCount(obj::obj_pause_menu), 0) << "no menu";
    m_console->constrained = false;
    Step(10);
    EXPECT_TRUE(Logged("Xbox was un-constrained"));
    EXPECT_EQ(GetGlobal(var::pause).real(), 0);
    EXPECT_EQ(GetGlobal(var::pause_allowed).real(), allowed);
}

TEST_F(XboxHandlerTest, TheConstrainedModeLeavesThePlayersOwnPauseAlone) {
    MakeHandler();
    Enter(room::rm_level);
    // The pause is set before the mode begins. The handler then leaves constrain_pause at 0, the
    // mark that the pause is not its own, and so does not lift it when the mode ends.
    SetGlobal(var::pause, 1);
    m_console->constrained = true;
    Step(10);
    EXPECT_EQ(Handler(var::constrain_pause).real(), 0);
    m_console->constrained = false;
    Step(10);
    EXPECT_EQ(GetGlobal(var::pause).real(), 1) << "still the player's pause";
}

TEST_F(XboxHandlerTest, TheProfilePromptLaysItsPiecesOutOnOneLine) {
    MakeHandler();
    Enter(room::rm_main_menu);
    EXPECT_EQ(Handler(var::nametag_string).text(), "Change profile");
    // The text covers the three kinds of piece: plain words, an input shown as a glyph and the
    // profile's name.
    SetHandler(var::nametag_string, "Press [input_change] to [CURRENTPROFILE]");
    CallRecorder recorder{"draw_text_color", "draw_sprite_ext"};
    CInstance* handler = FirstOf(obj::obj_xbox_handler);
    // The draw event is called directly, so the recorder holds exactly one drawing of the prompt.
    obj_xbox_handler_Draw_0(handler, handler);
    const std::vector<RecordedCall> texts = recorder.CallsOf("draw_text_color");
    // Each text piece is drawn 49 times: 48 faint copies for the outline, then the opaque text on
    // top. The opaque one of piece 1, for example, is call 1 * 49 + 48 = 97.
    ASSERT_EQ(texts.size(), 3u * 49u);
    const auto opaque = [&](size_t piece) { return texts[piece * 49 + 48]; };
    const double line = GetVariable(handler->id, var::room_height).real() - 54;
    CallBuiltin("draw_set_font", GetGlobal(var::font_inventory_new)); // the words' font, to measure them
    const double pressWidth = CallBuiltin("string_width", "Press").real();
    const double glyphWidth = CallBuiltin("sprite_get_width", GetGlobal(var::button_prompts)).real();
    EXPECT_EQ(opaque(0).args[0].real(), 48);
    EXPECT_EQ(opaque(0).args[2].text(), "Press");
    const std::vector<RecordedCall> glyphs = recorder.CallsOf("draw_sprite_ext");
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].args[1].real(), 3);
    // The glyph is placed by its centre, so half its width is added to the end of the first word.
    // The text after it starts a full glyph width on.
    EXPECT_EQ(glyphs[0].args[2].real(), 48 + pressWidth + glyphWidth * 0.5);
    EXPECT_EQ(opaque(1).args[0].real(), 48 + pressWidth + glyphWidth);
    EXPECT_EQ(opaque(1).args[2].text(), " to");
    // Each piece starts where the one before it ends, so the name's x is the left margin of 48
    // plus the widths of both words and the glyph.
    EXPECT_EQ(opaque(2).args[0].real(),
              48 + pressWidth + glyphWidth + CallBuiltin("string_width", " to").real());
    EXPECT_EQ(opaque(2).args[2].text(), "Eleven") << "the whole piece, its space too";
    for (size_t piece = 0; piece < 3; ++piece) {
        EXPECT_EQ(opaque(piece).args[1].real(), line);
        EXPECT_EQ(opaque(piece).args[3].real(), 12632256);
        EXPECT_EQ(texts[piece * 49].args[7].real(), 0.1) << "the outline's alpha";
    }
}

} // namespace
} // namespace vornak::game::testing
