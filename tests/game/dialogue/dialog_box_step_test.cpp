/*
 * Checks how an open box answers each frame: how its line grows, what confirm, digit and arrow
 * keys do to it, and how its delay and timer count. Most tests open a box through a small tree of
 * verses, force the state they need by writing the box's variables, let the game run some steps
 * and read the variables back. The forced state has to be set before the key is tapped, since the
 * tap itself runs the game. The last test uses the player fixture instead, because the box also
 * reports to the player.
 */
#include <algorithm>
#include <vector>

#include "tests/game/dialogue/dialogue_test.h"
#include "tests/game/player/player_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// Boxes stepped and drawn by the game itself, one frame at delta 1.
class DialogBoxStep : public DialogueTest {
  protected:
    /// A box on a verse of `lines`, with `choices` visible choices leading to verse 1 ("after").
    int32_t OpenWithChoices(std::initializer_list<const char*> lines, int32_t choices) {
        const Value tree = Script(scr_dialog_tree_create);
        const Value verse = Verse(lines);
        // Choice b leads to verse 2, while a and c lead to verse 1. The line shown afterwards
        // tells b from the others, and the logged text tells a from c. A count other than 0 or 3
        // gives two choices.
        switch (choices) {
        case 0:
            Script(scr_dialog_tree_add_verse, tree, verse);
            break;
        case 3:
            Script(scr_dialog_tree_add_verse, tree, verse, 0, -1, -1, Choice("a", 1, -1, "picked a"),
                   Choice("b", 2, -1, "picked b"), Choice("c", 1, -1, "picked c"));
            break;
        default:
            Script(scr_dialog_tree_add_verse, tree, verse, 0, -1, -1, Choice("a", 1, -1, "picked a"),
                   Choice("b", 2, -1, "picked b"));
        }
        Script(scr_dialog_tree_add_verse, tree, Verse({"after"}), 1);
        Script(scr_dialog_tree_add_verse, tree, Verse({"after b"}), 2);
        return Script(scr_dialog_active_initiate, tree).int32();
    }
    /// The line shown whole, as a confirm during its reveal makes it.
    static void Revealed(int32_t box) {
        // Both variables are written because no frame runs here to bring them in step. A confirm
        // followed by its drawing leaves the same pair, -1 and 0.
        SetVariable(box, var::char_limit, -1);
        SetVariable(box, var::in_progress, 0);
    }
    static std::string LineOf(int32_t box) { return Box(box, var::active_line).text(); }
};

TEST_F(DialogBoxStep, TheLineRevealsTwoCharactersAStepFromItsFirstStep) {
    const int32_t box = OpenWithChoices({"a line of some length"}, 0);
    Step(3);
    // The limit starts at 1 and grows by 2 a step, so three steps give 1 + 3 * 2 = 7.
    EXPECT_EQ(BoxReal(box, var::char_limit), 7);
    EXPECT_TRUE(static_cast<bool>(GetVariable(box, var::visible)));
    Revealed(box);
    Step();
    EXPECT_EQ(BoxReal(box, var::char_limit), -1) << "a revealed line no longer grows";
}

TEST_F(DialogBoxStep, ConfirmAtAVerseEndWithChoicesOnlyShowsThemThenPicksTheSelectedOne) {
    const int32_t box = OpenWithChoices({"ask"}, 2);
    // Without this the first Enter would be spent on completing the line, and the choices would
    // not yet be shown.
    Revealed(box);
    TapKey(input::kKeyEnter);
    EXPECT_EQ(BoxReal(box, var::verse_end), 1);
    EXPECT_EQ(LineOf(box), "ask");
    EXPECT_FALSE(Logged("picked a"));
    // The selection moves from the first choice to the second, so the log and the next line show
    // that confirm picks the selected choice and not simply the first.
    TapKey(input::kKeyDown);
    TapKey(input::kKeySpace);
    EXPECT_TRUE(Logged("picked b"));
    EXPECT_EQ(LineOf(box), "after b");
}

TEST_F(DialogBoxStep, ConfirmAfterTheLastLineWithoutChoicesEndsTheConversation) {
    const int32_t box = OpenWithChoices({"only"}, 0);
    Revealed(box);
    TapKey(input::kKeyEnter);
    EXPECT_FALSE(Alive(box));
}

TEST_F(DialogBoxStep, ADigitAdvancesWhateverTheBoxShows) {
    const struct {
        const char* what;
        int32_t choices;
        double key;
        bool lastLine;
        const char* line; ///< the line shown afterwards; nullptr for a box gone
        bool verseEnd;
    } cases[] = {
        {"a middle line, still revealing", 2, input::kKey3, false, "second", false},
        {"the last line, a choice that exists", 2, input::kKey2, true, "after b", false},
        {"the last line, a choice that does not", 2, input::kKey4, true, "second", true},
        {"the last line, no choices", 0, input::kKey1, true, nullptr, false},
    };
    for (const auto& c : cases) {
        const int32_t box = OpenWithChoices({"first", "second"}, c.choices);
        // Moves the box from "first" to "second", the last line of the verse, where a digit can
        // pick a choice.
        if (c.lastLine) Script(scr_dialog_active_next, box);
        TapKey(c.key);
        if (c.line == nullptr) {
            // A box that is gone has no line or variables left to check, so the case ends here.
            EXPECT_FALSE(Alive(box)) << c.what;
            continue;
        }
        EXPECT_EQ(LineOf(box), c.line) << c.what;
        EXPECT_EQ(BoxReal(box, var::verse_end), c.verseEnd ? 1 : 0) << c.what;
        // Ends the box so that the next case's key finds just its own box open.
        Script(scr_dialog_active_end, box);
    }
}

TEST_F(DialogBoxStep, TheSelectionStaysWithinTheVisibleChoices) {
    const int32_t box = OpenWithChoices({"ask"}, 3);
    // The three choices have positions 0 to 2, so 2 and 0 are the two ends. Down at 2 and Up at 0
    // leave the selection where it is instead of wrapping round.
    SetVariable(box, var::selected_choice, 2);
    TapKey(input::kKeyDown);
    EXPECT_EQ(BoxReal(box, var::selected_choice), 2);
    SetVariable(box, var::selected_choice, 0);
    TapKey(input::kKeyUp);
    EXPECT_EQ(BoxReal(box, var::selected_choice), 0);
    KeyDown(input::kKeyUp);
    KeyDown(input::kKeyDown);
    SetVariable(box, var::selected_choice, 1);
    Step();
    KeyUp(input::kKeyUp);
    KeyUp(input::kKeyDown);
    EXPECT_EQ(BoxReal(box, var::selected_choice), 1) << "both arrows cancel out";
    const int32_t plain = OpenWithChoices({"no choices"}, 0);
    Step();
    // With no choices the highest position is 0 - 1 = -1, and the selection is clamped to that.
    EXPECT_EQ(BoxReal(plain, var::selected_choice), -1);
    SetVariable(box, var::selected_choice, 2);
    // The first call shows the choices, as "ask" is the last line. The second picks position 2,
    // which is c, and c leads to verse 1.
    Script(scr_dialog_active_next, box);
    Script(scr_dialog_active_next, box, 2);
    EXPECT_EQ(LineOf(box), "after");
    Step();
    EXPECT_EQ(BoxReal(box, var::selected_choice), -1) << "clamped to the new verse, not reset";
}

TEST_F(DialogBoxStep, TheAppearDelayHoldsTheBoxAndItsInput) {
    const int32_t box = OpenWithChoices({"late"}, 0);
    SetVariable(box, var::appear_delay, 30);
    SetVariable(box, var::timer, 5);
    // The line is whole and is the last one without choices, so a single confirm that got through
    // would end the box. Its survival shows that the taps were not read.
    Revealed(box);
    for (int32_t i = 0; i < 30; ++i)
        TapKey(input::kKeyEnter);
    ASSERT_TRUE(Alive(box)) << "no input read while waiting";
    EXPECT_FALSE(static_cast<bool>(GetVariable(box, var::visible)));
    EXPECT_EQ(BoxReal(box, var::timer), 5) << "the timer waits too";
    // The taps have used up the delay of 30. This next step is the first in which the box shows
    // and its timer runs, from 5 to 4.
    Step();
    EXPECT_TRUE(static_cast<bool>(GetVariable(box, var::visible)));
    EXPECT_EQ(BoxReal(box, var::timer), 4);
}

TEST_F(DialogBoxStep, TheTimerClosesTheBoxInItsLastStep) {
    const struct {
        double timer;
        int32_t aliveAfter; ///< steps after which the box still exists
        bool closes;
    } cases[] = {{80, 79, true}, {0, 0, true}, {-1, 200, false}};
    // A timer of 80 leaves the box alive after 79 steps and closes it in the 80th. A timer of 0
    // closes it in the very first step, and -1 means no timer, so the box outlasts all 201 steps.
    for (const auto& c : cases) {
        const int32_t box = OpenWithChoices({"timed"}, 0);
        SetVariable(box, var::timer, c.timer);
        Step(c.aliveAfter);
        ASSERT_TRUE(Alive(box)) << c.timer;
        Step();
        EXPECT_EQ(Alive(box), !c.closes) << c.timer;
        Script(scr_dialog_active_end, box);
    }
}

TEST_F(DialogBoxStep, ABoxThatCannotBeDestroyedIgnoresConfirm) {
    PlugPad(0);
    const int32_t box = OpenWithChoices({"held"}, 0);
    SetVariable(box, var::can_be_destroyed, 0);
    // On a whole last line confirm would normally end the box, so the taps below test the flag and
    // not the reveal.
    Revealed(box);
    TapKey(input::kKeyEnter);
    TapKey(input::kKeySpace);
    PadButton(0, input::kFace1, 1);
    Step();
    PadButton(0, input::kFace1, 0);
    Step();
    EXPECT_TRUE(Alive(box));
    EXPECT_EQ(LineOf(box), "held");
    TapKey(input::kKey1);
    EXPECT_FALSE(Alive(box)) << "the digit keys still advance it";
}

TEST_F(DialogBoxStep, WithoutAPadHandlerThePadInSlotZeroConfirms) {
    PlugPad(0);
    // With the handler instance gone, the button press can reach the box only by its own reading
    // of slot 0.
    CallBuiltin("instance_destroy", obj::obj_gamepad_handler);
    ASSERT_EQ(InstanceCount(obj::obj_gamepad_handler), 0);
    const int32_t box = OpenWithChoices({"only"}, 0);
    Revealed(box);
    PadButton(0, input::kFace1, 1);
    Step();
    PadButton(0, input::kFace1, 0);
    EXPECT_FALSE(Alive(box)) << "confirmed after its last line";
}

/// The confirm input tells the player that it was taken by the box.
class DialogBoxConfirm : public PlayerTest {};

TEST_F(DialogBoxConfirm, ConfirmCompletesARevealingLineThenAdvancesAndTellsThePlayer) {
    SetGlobal(var::delta, 1);
    SetGlobal(var::font_hud, font::font_hud_numbers);
    const Value tree = Script(scr_dialog_tree_create);
    Script(scr_dialog_tree_add_verse, tree, Script(scr_dialog_verse_create, "first line", "second line"));
    const int32_t box = Script(scr_dialog_active_initiate, tree).int32();
    // One step takes the limit from 1 to 3, so the line is still revealing when Enter comes.
    Step();
    ASSERT_EQ(GetVariable(box, var::char_limit).real(), 3);
    {
        // The recorder lives for this block alone, so it holds the drawing of the tap and nothing
        // from the steps around it.
        const CallRecorder recorder{"draw_set_alpha"};
        TapKey(input::kKeyEnter);
        const std::vector<RecordedCall> alphas = recorder.CallsOf("draw_set_alpha");
        EXPECT_TRUE(std::any_of(alphas.begin(), alphas.end(), [](const RecordedCall& call) {
            return call.args[0].real() == 0;
        })) << "the completed line skips a frame";
    }
    EXPECT_EQ(GetVariable(box, var::char_limit).real(), -1) << "completed, without growth in that step";
    EXPECT_EQ(GetVariable(box, var::verse_progress).real(), 0);
    EXPECT_EQ(Player(var::exit_dialog).real(), 1);
    // The first confirm has already set the flag. Clearing it makes the last check prove that the
    // second confirm sets it again.
    SetVariable(m_player, var::exit_dialog, 0);
    TapKey(input::kKeyEnter);
    EXPECT_EQ(GetVariable(box, var::verse_progress).real(), 1);
    // Had the new line grown in the step that opened it, the limit would be 1 + 2 = 3.
    EXPECT_EQ(GetVariable(box, var::char_limit).real(), 1)
        << "the line opened by the input waits for its drawing";
    EXPECT_EQ(Player(var::exit_dialog).real(), 1);
}

} // namespace
} // namespace vornak::game::testing
