/*
 * Covers the life of a conversation box: opening it on a dialogue tree, walking through the lines
 * of a verse, picking a choice and ending. A tree maps verse numbers to verses, and a box starts
 * at verse 0. A box either borrows its tree or is handed it, and in the second case releases
 * everything the tree names when it goes. Scripted trees are instead looked up by number in a
 * global map and shown in a box that runs on a timer. Boxes are addressed by instance id, so a
 * test can still ask about one that has ended.
 */
#include "tests/game/dialogue/dialogue_test.h"

namespace vornak::game::testing {
namespace {

class ActiveDialog : public DialogueTest {
  protected:
    // Opens a box that borrows the tree: with no further arguments the tree outlives it.
    static int32_t Open(const Value& tree) { return Script(scr_dialog_active_initiate, tree).int32(); }
};

TEST_F(ActiveDialog, AFreshBoxHasItsDefaultsAndShowsTheFirstLine) {
    const int32_t box = Open(OneVerseTree({"one", "two"}));
    ASSERT_TRUE(Alive(box));
    // These values hold directly after opening, before any step or drawing. A char_limit of 1 with
    // in_progress at 1 means the first line has just begun to reveal.
    const struct {
        int32_t slot;
        double value;
    } defaults[] = {{var::verse_progress, 0},
                    {var::char_limit, 1},
                    {var::skip, 1},
                    {var::verse_end, 0},
                    {var::orientation_vertical, 2},
                    {var::orientation_horizontal, 1},
                    {var::progress_speed, 2},
                    {var::icon_sprite_strip, -1},
                    {var::destroy_after, 0},
                    {var::can_be_destroyed, 1},
                    {var::max_width, 1536},
                    {var::max_height, 540},
                    {var::border_width, 16},
                    {var::border_height, 8},
                    {var::choice_spacing, 24},
                    {var::timer, -1},
                    {var::appear_delay, 0},
                    {var::selected_choice, 0},
                    {var::in_progress, 1},
                    {var::box_alpha, 0.5},
                    {var::always_use_full_width, 1},
                    {var::always_use_full_height, 0}};
    for (const auto& d : defaults)
        EXPECT_EQ(BoxReal(box, d.slot), d.value) << d.slot;
    EXPECT_EQ(Box(box, var::active_line).text(), "one");
    EXPECT_FALSE(static_cast<bool>(GetVariable(box, var::visible))) << "a box shows from its first step";
}

TEST_F(ActiveDialog, NextWalksTheLinesAndTheLastOneEndsTheConversation) {
    const int32_t box = Open(OneVerseTree({"one", "two"}));
    Script(scr_dialog_active_next, box);
    EXPECT_EQ(Box(box, var::active_line).text(), "two");
    EXPECT_EQ(BoxReal(box, var::verse_progress), 1);
    // The second line is the last, and the verse has neither choices nor a following verse, so
    // this call destroys the box.
    Script(scr_dialog_active_next, box);
    EXPECT_FALSE(Alive(box));
    // The id is now stale. Both scripts have to accept it, because a caller may hold it longer
    // than the box lives.
    Script(scr_dialog_active_next, box);
    Script(scr_dialog_active_end, box);
    EXPECT_EQ(InstanceCount(obj::obj_active_dialog), 0) << "calls on an ended conversation do nothing";
}

TEST_F(ActiveDialog, TheOptionsAreAppliedByTheirCount) {
    const Value tree = OneVerseTree({"line"});
    const int32_t one = Open(tree);
    // The options after the tree are, in order, icon_sprite_strip, destroy_after, can_be_destroyed
    // and max_width. Those left out keep their defaults, so this box still has a max_width of
    // 1536. It is also handed the tree it shares with the other two, so destroying it first would
    // take the tree from under them.
    const int32_t three = Script(scr_dialog_active_initiate, tree, 7, 1).int32();
    const int32_t five = Script(scr_dialog_active_initiate, tree, 7, 0, 0, 960).int32();
    EXPECT_NE(one, three);
    EXPECT_EQ(InstanceCount(obj::obj_active_dialog), 3) << "every call makes a box of its own";
    EXPECT_EQ(BoxReal(three, var::icon_sprite_strip), 7);
    EXPECT_EQ(BoxReal(three, var::destroy_after), 1);
    EXPECT_EQ(BoxReal(three, var::can_be_destroyed), 1);
    EXPECT_EQ(BoxReal(three, var::max_width), 1536);
    EXPECT_EQ(BoxReal(five, var::can_be_destroyed), 0);
    EXPECT_EQ(BoxReal(five, var::max_width), 960);
}

TEST_F(ActiveDialog, ATreeWithoutVerseZeroGivesADeadBoxAndIsReleasedWhenHandedOver) {
    const Value kept = Script(scr_dialog_tree_create);
    // The verse is stored as number 3, so the box finds no verse 0 and is already gone when the
    // script returns.
    Script(scr_dialog_tree_add_verse, kept, Verse({"elsewhere"}), 3);
    EXPECT_FALSE(Alive(Open(kept)));
    // A borrowed tree survives even a box that could not start.
    EXPECT_TRUE(IsMap(kept));
    const Value handed = Script(scr_dialog_tree_create);
    const Value verse = Verse({"elsewhere"});
    Script(scr_dialog_tree_add_verse, handed, verse, 3);
    // The -1 gives no icon strip and is there to reach the next option, the 1 that hands over the
    // tree.
    EXPECT_FALSE(Alive(Script(scr_dialog_active_initiate, handed, -1, 1).int32()));
    EXPECT_FALSE(IsMap(handed));
    EXPECT_FALSE(IsMap(verse)) << "the box releases all the tree names";
}

TEST_F(ActiveDialog, ABoxHandedItsTreeReleasesEverythingTheTreeNamesOnce) {
    // Counted before anything is built, so the comparison at the end covers the whole tree.
    const int32_t before = MapsInUse();
    const Value tree = Script(scr_dialog_tree_create);
    const Value shared = Verse({"twice"});
    const Value choice = Choice("once", 1, -1, "never");
    // The same verse and choice are entered twice. Five maps are made in all: the tree, two
    // entries, one verse and one choice.
    Script(scr_dialog_tree_add_verse, tree, shared, 0, -1, -1, choice);
    Script(scr_dialog_tree_add_verse, tree, shared, 1, -1, -1, choice);
    const int32_t box = Script(scr_dialog_active_initiate, tree, -1, 1).int32();
    ASSERT_TRUE(Alive(box));
    CallBuiltin("instance_destroy", box);
    EXPECT_EQ(MapsInUse(), before) << "the tree, its two entries, the verse and the choice";
    // Freeing a shared map a second time would be logged as an error with this prefix, which the
    // count of maps alone would not reveal.
    EXPECT_TRUE(LogStartingWith("Data structure").empty());
}

TEST_F(ActiveDialog, OnlyVisibleChoicesAreNumberedAndPickedAtTheVerseEnd) {
    const Value tree = Script(scr_dialog_tree_create);
    // Choice takes the text, the verse it leads to, a condition and the message logged when it is
    // picked. A condition answering 0 hides the choice, and -1 stands for no condition.
    const Value hidden = Choice("hidden", 1, Answering(0), "picked hidden");
    const Value second = Choice("second", 1, -1, "picked second");
    const Value third = Choice("third", 2, Answering(1), "picked third");
    Script(scr_dialog_tree_add_verse, tree, Verse({"ask", "more"}), 0, -1, -1, hidden, second, third);
    Script(scr_dialog_tree_add_verse, tree, Verse({"answer one"}), 1);
    Script(scr_dialog_tree_add_verse, tree, Verse({"answer two"}), 2);
    const int32_t box = Open(tree);
    const Value choices = Box(box, var::verse_choices);
    ASSERT_EQ(CallBuiltin("array_length_1d", choices).real(), 2);
    // The hidden choice takes no number: index 0 is "second" and index 1 is "third".
    EXPECT_EQ(choices.at(0).real(), second.real());
    EXPECT_EQ(choices.at(1).real(), third.real());
    // "more" is still to come, so the call just advances the line and the 0 is not taken as a
    // pick.
    Script(scr_dialog_active_next, box, 0);
    EXPECT_EQ(Box(box, var::active_line).text(), "more") << "a choice while lines remain is ignored";
    EXPECT_FALSE(Logged("picked second"));
    // With two visible choices the valid numbers are 0 and 1. These lie just past both ends and
    // have to leave the box waiting at the verse end.
    for (double ignored : {2.0, -1.0}) {
        Script(scr_dialog_active_next, box, ignored);
        EXPECT_EQ(Box(box, var::active_line).text(), "more") << ignored;
        EXPECT_EQ(BoxReal(box, var::verse_end), 1) << ignored;
    }
    // Picking 1 runs the message of "third" and enters verse 2, which also clears verse_end for
    // the new verse. Had the hidden choice been counted, 1 would have been "second" and led to
    // verse 1.
    Script(scr_dialog_active_next, box, 1);
    EXPECT_TRUE(Logged("picked third"));
    EXPECT_EQ(Box(box, var::active_line).text(), "answer two");
    EXPECT_EQ(BoxReal(box, var::verse_end), 0);
}

TEST_F(ActiveDialog, ATimedBoxOnAScriptedTreeIgnoresConfirmAndWaits) {
    const Value trees = CallBuiltin("ds_map_create");
    // The key is stored as a 64-bit integer while the calls below pass a plain 9, so the lookup
    // has to match them by value.
    CallBuiltin("ds_map_set", trees, Value::Int64(9), OneVerseTree({"bibe"}));
    SetGlobal(var::dialog_trees, trees);
    // The arguments are the tree's number, the timer and the delay before the box appears; the
    // delay is 0 when left out.
    const int32_t box = Script(scr_dialog_active_initiate_temporal, 9, 80, 5).int32();
    ASSERT_TRUE(Alive(box));
    EXPECT_EQ(BoxReal(box, var::can_be_destroyed), 0);
    EXPECT_EQ(BoxReal(box, var::timer), 80);
    EXPECT_EQ(BoxReal(box, var::appear_delay), 5);
    EXPECT_EQ(Box(box, var::active_line).text(), "bibe");
    EXPECT_EQ(BoxReal(Script(scr_dialog_active_initiate_temporal, 9, 80).int32(), var::appear_delay), 0);
    // A frame callback holds the script's number and its arguments, and executing it returns the
    // new box's id like a direct call.
    const Value frameCallback = Script(scr_callback, script::scr_dialog_active_initiate_temporal, 9, 80, 5);
    const int32_t fromAnimation = Script(scr_callback_execute, frameCallback).int32();
    EXPECT_EQ(BoxReal(fromAnimation, var::timer), 80)
        << "the animations' frame callbacks name it by its number";
}

TEST_F(ActiveDialog, AnIdTheScriptedTreesLackOpensNothing) {
    const struct {
        const char* what;
        Value trees;
    } cases[] = {{"before the handler", Value()},
                 {"after a reset", Value(-1)},
                 {"a map without it", CallBuiltin("ds_map_create")}};
    for (const auto& c : cases) {
        SetGlobal(var::dialog_trees, c.trees);
        // -4 is the engine's value for no instance, so a caller can tell that nothing was opened.
        EXPECT_EQ(Script(scr_dialog_active_initiate_temporal, 12, 80).real(), -4) << c.what;
    }
    EXPECT_EQ(InstanceCount(obj::obj_active_dialog), 0);
    // One warning for each of the three states of the global.
    EXPECT_EQ(LogStartingWith("[Warning] No scripted dialogue tree 12").size(), 3u);
}

TEST_F(ActiveDialog, AVerseWithNothingThatLeadsBackToItselfEndsTheConversation) {
    const Value tree = Script(scr_dialog_tree_create);
    // The last argument is the verse that follows, so verses 0 and 1 point at each other. Neither
    // has a line to stop at, and without the loop check opening this tree would not return.
    Script(scr_dialog_tree_add_verse, tree, Verse({}), 0, -1, 1);
    Script(scr_dialog_tree_add_verse, tree, Verse({}), 1, -1, 0);
    EXPECT_FALSE(Alive(Open(tree)));
    EXPECT_EQ(LogStartingWith("[Warning] Dialogue loop in tree ").size(), 1u);
    const Value passing = Script(scr_dialog_tree_create);
    // The same empty verse 0 is harmless when it leads to a verse with a line: the box passes
    // through it while opening.
    Script(scr_dialog_tree_add_verse, passing, Verse({}), 0, -1, 1);
    Script(scr_dialog_tree_add_verse, passing, Verse({"reached"}), 1);
    EXPECT_EQ(Box(Open(passing), var::active_line).text(), "reached") << "an empty verse passes on at once";
}

TEST_F(ActiveDialog, ABoxOpenedWhileAnotherEntersItsVerseCountsItsOwnVerses) {
    const Value inner = OneVerseTree({"inner"});
    // The condition of a choice is run when its verse is entered. Here it opens a second box, so
    // the inner one enters its verse while the outer one is still entering its own. A count of
    // passed verses shared by the two would mix them up and could report a loop.
    const Value opener =
        Script(scr_dialog_callback_create, ScriptNumber("scr_dialog_active_initiate"), inner);
    const Value outer = Script(scr_dialog_tree_create);
    Script(scr_dialog_tree_add_verse, outer, Verse({"outer"}), 0, -1, -1,
           Script(scr_dialog_choice_create, "c", 1, opener));
    const int32_t box = Open(outer);
    EXPECT_EQ(InstanceCount(obj::obj_active_dialog), 2) << "the inner box lives";
    EXPECT_TRUE(LogStartingWith("[Warning] Dialogue loop").empty());
    EXPECT_EQ(Box(box, var::active_line).text(), "outer");
}

} // namespace
} // namespace vornak::game::testing
