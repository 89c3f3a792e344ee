/*
 * Drives one conversation through its verses with key presses and checks what the box shows after
 * them. The test builds a tree of three verses, opens a box on it, and from then on reads the
 * box's variables and the log. A press acts on the state that the press before it left, so the
 * order of the taps is part of the test.
 */
#include "tests/game/dialogue/dialogue_test.h"

namespace vornak::game::testing {
namespace {

/// A conversation played as a player plays it: the game steps and draws the box, the test only
/// presses keys.
class DialogBoxPlay : public DialogueTest {
  protected:
    /// Steps until the drawing has revealed the line whole, at most `cap` steps.
    void StepUntilRevealed(int32_t box, int cap = 120) {
        for (int i = 0; i < cap && BoxReal(box, var::in_progress) > 0.5; ++i)
            Step();
    }
    static std::string LineOf(int32_t box) { return Box(box, var::active_line).text(); }
};

TEST_F(DialogBoxPlay, EnterTheDigitTwoAndDownLeadThroughTwoVersesAndBack) {
    const Value tree = Script(scr_dialog_tree_create);
    // The digit 2 picks the second choice, "right", which leads to verse 2. There "again" sits at
    // selection 1 and leads back to verse 0.
    Script(scr_dialog_tree_add_verse, tree, Verse({"Hello there.", "Which way?"}), 0, -1, -1,
           Choice("left", 1, -1, "went left"), Choice("right", 2, -1, "went right"));
    Script(scr_dialog_tree_add_verse, tree, Verse({"Left it is."}), 1);
    Script(scr_dialog_tree_add_verse, tree, Verse({"Right it is."}), 2, -1, -1,
           Choice("leave", -1, -1, "left"), Choice("again", 0, -1, "again"));
    const int32_t box = Script(scr_dialog_active_initiate, tree).int32();
    Step(2);
    ASSERT_GT(BoxReal(box, var::in_progress), 0.5) << "still revealing";
    TapKey(input::kKeyEnter);
    EXPECT_EQ(BoxReal(box, var::char_limit), -1);
    EXPECT_EQ(BoxReal(box, var::in_progress), 0) << "the drawing of the same frame shows it whole";
    TapKey(input::kKeyEnter);
    EXPECT_EQ(LineOf(box), "Which way?");
    StepUntilRevealed(box);
    TapKey(input::kKey2);
    EXPECT_TRUE(Logged("went right"));
    EXPECT_EQ(LineOf(box), "Right it is.");
    TapKey(input::kKeyDown);
    EXPECT_EQ(BoxReal(box, var::selected_choice), 1);
    // Enter on a line still revealing would merely complete it. With the line whole, the first
    // Enter shows the choices and the second picks "again".
    StepUntilRevealed(box);
    TapKey(input::kKeyEnter);
    EXPECT_EQ(BoxReal(box, var::verse_end), 1) << "the choices are shown";
    TapKey(input::kKeyEnter);
    EXPECT_TRUE(Logged("again"));
    EXPECT_EQ(LineOf(box), "Hello there.");
    EXPECT_EQ(BoxReal(box, var::verse_progress), 0);
    EXPECT_TRUE(Alive(box));
}

} // namespace
} // namespace vornak::game::testing
