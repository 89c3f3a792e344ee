/*
 * Checks the data behind a conversation without opening a box: verses, trees, choices and
 * callbacks, which the scripts build and hand around as values. The tests create them through the
 * scripts and then look straight into the maps by number key, so they also pin down the layout of
 * tree entries and choices. Callbacks that write to the log or return a fixed answer make visible
 * which of them ran, in what order and with what result.
 */
#include "tests/game/dialogue/dialogue_test.h"

namespace vornak::game::testing {
namespace {

class DialogModel : public DialogueTest {
  protected:
    // Returns undefined both for a key that is missing and for one that holds undefined; Has tells
    // the two apart.
    static Value Find(const Value& map, int64_t key) {
        return CallBuiltin("ds_map_find_value", map, Value::Int64(key));
    }
    static bool Has(const Value& map, int64_t key) {
        return CallBuiltin("ds_map_exists", map, Value::Int64(key)).real() > 0.5;
    }
};

TEST_F(DialogModel, ALineIsReadByItsPositionCutToAWholeNumber) {
    const Value verse = Script(scr_dialog_verse_create, "A", "B", "C");
    // The position 1.7 is cut to 1 and reads "B"; rounding would give 2 and read "C". Positions 3
    // and -1 lie just past either end of the three lines.
    const struct {
        double index;
        const char* line;
    } cases[] = {{0, "A"}, {2, "C"}, {1.7, "B"}, {3, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Script(scr_dialog_verse_get_line, verse, c.index).text(), c.line) << c.index;
    EXPECT_EQ(Script(scr_dialog_verse_get_line, Script(scr_dialog_verse_create), 0).text(), "");
}

TEST_F(DialogModel, ALineAddedAfterTheVerseIsInATreeIsSeenThroughTheTree) {
    const Value tree = Script(scr_dialog_tree_create);
    const Value verse = Script(scr_dialog_verse_create, "first");
    Script(scr_dialog_tree_add_verse, tree, verse);
    Script(scr_dialog_verse_add_line, verse, "second");
    // The outer lookup gives the entry of verse number 0, and key 0 of that entry is the verse.
    // The entry refers to the verse itself, so a line added later shows up here.
    const Value reached = Find(CallBuiltin("ds_map_find_value", tree, 0), 0);
    EXPECT_EQ(Script(scr_dialog_verse_get_line, reached, 1).text(), "second");
}

TEST_F(DialogModel, AnEntryTakesTheDefaultsOrTheArgumentsGiven) {
    const Value tree = Script(scr_dialog_tree_create);
    const Value plain = Verse({"plain"});
    const Value full = Verse({"full"});
    // With no number given the verse is filed under 0, which is where the lookup below finds it.
    Script(scr_dialog_tree_add_verse, tree, plain);
    Script(scr_dialog_tree_add_verse, tree, full, 4, "actor", 7, 11, 12);
    const Value first = CallBuiltin("ds_map_find_value", tree, 0);
    EXPECT_EQ(Find(first, 0).real(), plain.real());
    EXPECT_EQ(Find(first, 1).real(), -1);
    EXPECT_EQ(Find(first, 2).real(), -1);
    EXPECT_EQ(CallBuiltin("array_length_1d", Find(first, 3)).real(), 0);
    const Value second = CallBuiltin("ds_map_find_value", tree, 4);
    // The keys do not follow the argument order: the argument after the verse number, "actor", is
    // under key 2, and the one after that, 7, is under key 1. Everything from there on goes into
    // the array under key 3, which is empty and not missing when no choice is given.
    EXPECT_EQ(Find(second, 1).real(), 7);
    EXPECT_EQ(Find(second, 2).text(), "actor");
    const Value choices = Find(second, 3);
    ASSERT_EQ(CallBuiltin("array_length_1d", choices).real(), 2);
    EXPECT_EQ(choices.at(0).real(), 11);
    EXPECT_EQ(choices.at(1).real(), 12);
}

TEST_F(DialogModel, AVerseNumberGivenTwiceKeepsTheFirstEntry) {
    const Value tree = Script(scr_dialog_tree_create);
    const Value first = Verse({"first"});
    // The number is an int64 here and a plain 0 in the next call. Both name the same entry, so the
    // second call counts as a duplicate, is logged and changes nothing.
    Script(scr_dialog_tree_add_verse, tree, first, Value::Int64(0));
    Script(scr_dialog_tree_add_verse, tree, Verse({"second"}), 0);
    EXPECT_EQ(LogStartingWith("Verse already exists"),
              (std::vector<std::string>{"Verse already exists for number 0"}));
    EXPECT_EQ(CallBuiltin("ds_map_size", tree).real(), 1);
    EXPECT_EQ(Find(CallBuiltin("ds_map_find_value", tree, 0), 0).real(), first.real());
}

TEST_F(DialogModel, DestroyingATreeFreesItsEntriesAndLeavesItsVerses) {
    const Value tree = Script(scr_dialog_tree_create);
    const Value verse = Verse({"kept"});
    Script(scr_dialog_tree_add_verse, tree, verse, 0);
    Script(scr_dialog_tree_add_verse, tree, verse, 1);
    // The entries are fetched before the tree is destroyed, as they can't be looked up through it
    // afterwards.
    const Value entries[] = {CallBuiltin("ds_map_find_value", tree, 0),
                             CallBuiltin("ds_map_find_value", tree, 1)};
    Script(scr_dialog_tree_destroy, tree);
    EXPECT_FALSE(IsMap(tree));
    for (const Value& entry : entries)
        EXPECT_FALSE(IsMap(entry));
    // The tree does not own its verses: both entries shared this one, and it can still be read.
    // Whoever created a verse has to free it.
    EXPECT_EQ(Script(scr_dialog_verse_get_line, verse, 0).text(), "kept");
}

TEST_F(DialogModel, AChoiceKeepsWhatItsArgumentsGive) {
    const Value two = Script(scr_dialog_choice_create, "two", 3);
    EXPECT_EQ(Find(two, 2).real(), -1);
    // Key 3 holds the actions and is there only when action arguments were passed. A visibility
    // callback alone, as in "three", does not create it.
    EXPECT_FALSE(Has(two, 3));
    EXPECT_EQ(Script(scr_dialog_choice_execute, two).real(), 3);
    const Value three = Script(scr_dialog_choice_create, "three", 4, Answering(1));
    EXPECT_FALSE(Has(three, 3));
    // The first -1 is the visibility and the other two are actions. Passing them creates key 3,
    // but as neither is a real callback its value stays undefined, and picking the choice must
    // still work and give verse 5.
    const Value none = Script(scr_dialog_choice_create, "none", 5, -1, -1, -1);
    ASSERT_TRUE(Has(none, 3));
    EXPECT_EQ(Find(none, 3).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Script(scr_dialog_choice_execute, none).real(), 5);
    EXPECT_EQ(Script(scr_dialog_choice_get_text, three).text(), "three");
}

TEST_F(DialogModel, APickedChoiceRunsItsActionsInOrderThenGivesItsVerse) {
    const Value choice =
        Script(scr_dialog_choice_create, "go", 6, -1, LogCallback("cbA"), -1, LogCallback("cbB"));
    // The two -1 placeholders among the actions are dropped, so four action arguments or fewer can
    // leave gaps without the gaps being run: here A and B remain, in that order.
    ASSERT_EQ(CallBuiltin("array_length_1d", Find(choice, 3)).real(), 2);
    EXPECT_EQ(Script(scr_dialog_choice_execute, choice).real(), 6);
    const std::vector<std::string> ran = LogStartingWith("cb");
    EXPECT_EQ(ran, (std::vector<std::string>{"cbA", "cbB"}));
    const Value aimless = CallBuiltin("ds_map_create");
    EXPECT_EQ(Script(scr_dialog_choice_execute, aimless).real(), -1) << "no goto verse";
}

TEST_F(DialogModel, ACallbackCarriesUpToSixArguments) {
    // This script returns its arguments as an array, so the result shows exactly what the callback
    // passed on.
    const Value alone = Script(scr_dialog_callback_create, ScriptNumber("scr_array_create"));
    EXPECT_EQ(CallBuiltin("array_length_1d", Script(scr_dialog_callback_execute, alone)).real(), 0);
    const Value six = Script(scr_dialog_callback_create, ScriptNumber("scr_array_create"), 1, 2, 3, 4, 5, 6);
    const Value echoed = Script(scr_dialog_callback_execute, six);
    ASSERT_EQ(CallBuiltin("array_length_1d", echoed).real(), 6);
    EXPECT_EQ(echoed.at(5).real(), 6);
    EXPECT_TRUE(LogStartingWith("log_callback_execute").empty());
    const Value seven =
        Script(scr_dialog_callback_create, ScriptNumber("scr_array_create"), 1, 2, 3, 4, 5, 6, 7);
    // Seven arguments can be stored, but executing the callback logs an error and gives 0 instead
    // of an array.
    EXPECT_EQ(Script(scr_dialog_callback_execute, seven).real(), 0);
    EXPECT_EQ(LogStartingWith("log_callback_execute"),
              (std::vector<std::string>{"log_callback_execute: Wrong number of arguments!"}));
}

TEST_F(DialogModel, AFractionalScriptNumberCallsTheScriptOfItsWholePart) {
    // The added 0.9 must be cut off; rounding up would call the script with the next number.
    const Value callback = Script(scr_dialog_callback_create, ScriptNumber("scr_log_error") + 0.9, "called");
    Script(scr_dialog_callback_execute, callback);
    EXPECT_TRUE(Logged("called"));
}

TEST_F(DialogModel, NoCallbackOrANumberThatNamesNoScriptCallsNothing) {
    EXPECT_EQ(Script(scr_dialog_callback_execute, -1).real(), -1);
    EXPECT_TRUE(Logged("log_callback_execute: invalid callback!"));
    // One number is far above the scripts and one is negative, so both ends of the range check are
    // covered. Either gives -1 and names the number in the log.
    for (int32_t number : {999999, -5}) {
        const Value callback = Script(scr_dialog_callback_create, number, "never");
        EXPECT_EQ(Script(scr_dialog_callback_execute, callback).real(), -1) << number;
        EXPECT_TRUE(Logged("log_callback_execute: invalid script " + std::to_string(number))) << number;
    }
    EXPECT_FALSE(Logged("never"));
}

TEST_F(DialogModel, AChoiceIsVisibleAsItsCallbackAnswers) {
    const struct {
        const char* what;
        Value visibility;
        bool visible;
    } cases[] = {
        {"always", Value(-1), true},
        {"0.6", Answering(0.6), true},
        {"the int64 1", Answering(Value::Int64(1)), true},
        {"0.4", Answering(0.4), false},
        {"no value", LogCallback("no value"), false},
    };
    // The answer is compared with a half: 0.6 shows the choice and 0.4 hides it. A visibility of
    // -1 means there is nothing to ask, so the choice shows, while a callback that returns no
    // value hides it.
    for (const auto& c : cases) {
        const Value choice = Script(scr_dialog_choice_create, c.what, 1, c.visibility);
        EXPECT_EQ(static_cast<bool>(Script(scr_dialog_choice_check_visible, choice)), c.visible) << c.what;
    }
    // A map without a visibility entry counts as hidden, unlike a choice that stores -1.
    EXPECT_EQ(Script(scr_dialog_choice_check_visible, CallBuiltin("ds_map_create")).real(), 0) << "no entry";
}

TEST_F(DialogModel, TheTextOfAnythingButAChoiceIsEmpty) {
    for (const Value& value : {Value(), Value(123456), CallBuiltin("ds_map_create")})
        EXPECT_EQ(Script(scr_dialog_choice_get_text, value).text(), "");
    // Neither value is a choice map. Both calls have to return without stopping the test, so
    // destroying a choice that was never made does nothing here.
    Script(scr_dialog_choice_destroy, Value());
    Script(scr_dialog_choice_destroy, 123456);
    const Value choice = Script(scr_dialog_choice_create, "gone", 1);
    Script(scr_dialog_choice_destroy, choice);
    EXPECT_FALSE(IsMap(choice));
}

} // namespace
} // namespace vornak::game::testing
