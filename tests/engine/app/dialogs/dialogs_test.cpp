/*
 * Checks the asynchronous dialogs, which return an id at once and deliver their answer later as an
 * event map, and the reading of a number from typed text. A dialog is shown straight away when no
 * other is pending, else it waits. Each Async_ProcessQueue call here delivers the oldest dialog's
 * event and then opens the next one. The provider supplies the answers and the events fake keeps
 * the maps for comparison.
 */
#include "engine/app/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include "platform/dialog/null/null_dialog.h"
#include "tests/engine/net/async_events_fake.h"

namespace vornak {
namespace {

using Pairs = std::map<std::string, std::string>;

/// A null provider installed for one test to script answers, and the fake instance layer that sees
/// the events.
class DialogsTest : public ::testing::Test {
  protected:
    DialogsTest() {
        auto owned = std::make_unique<NullDialogProvider>();
        owned->record = true;
        provider = owned.get();
        Dialog_SetProvider(std::move(owned));
    }
    ~DialogsTest() override { Dialog_SetProvider(nullptr); }

    NullDialogProvider* provider;
    test::AsyncEventsFake events;
};

TEST_F(DialogsTest, AsynchronousDialogsAreShownOneAtATimeEachAfterTheOlderOnesEventArrived) {
    provider->inputs.push_back("12 apples");
    provider->questions.push_back(true);
    const int32_t input = Dialog_StartInput("Game", "How many?", "3");
    const int32_t question = Dialog_StartQuestion("Game", "Sure?");
    ASSERT_EQ(provider->shown.size(), 1u) << "the second waits until the first is delivered";
    EXPECT_EQ(provider->shown[0], (NullDialogProvider::Shown{"input", {"Game", "How many?", "3"}}));
    // A dialog that is already shown still counts as pending until its event is delivered, so both
    // are counted here.
    EXPECT_EQ(Dialog_PendingCount(), 2);

    std::vector<size_t> shownAtEvent;
    // Notes from inside each event how many dialogs have been shown so far. A 1 during the first
    // event proves that the question was not yet open; a count taken after the pump could not
    // tell.
    events.onEvent = [&](const test::SeenEvent&) { shownAtEvent.push_back(provider->shown.size()); };
    Async_ProcessQueue();
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(shownAtEvent, (std::vector<size_t>{1, 2})) << "the question opened after the input's event ran";
    EXPECT_EQ(events.seen[0].subtype, ev_dialog);
    // The result keeps the whole text while the value is the number at its front, so "12 apples"
    // gives "12".
    EXPECT_EQ(
        events.seen[0].map,
        (Pairs{{"id", std::to_string(input)}, {"result", "12 apples"}, {"value", "12"}, {"status", "1"}}));
    ASSERT_EQ(provider->shown.size(), 2u);
    EXPECT_EQ(provider->shown[1], (NullDialogProvider::Shown{"question", {"Game", "Sure?"}}));
    EXPECT_EQ(events.seen[1].map,
              (Pairs{{"id", std::to_string(question)}, {"result", "1"}, {"value", "1"}, {"status", "1"}}));
    EXPECT_EQ(Dialog_PendingCount(), 0);
}

TEST_F(DialogsTest, CancelledOrUnshownDialogsCompleteWithEmptyTextsAndStatusZero) {
    // Nothing scripted: the provider cancels every dialog, as the default provider does.
    const int32_t input = Dialog_StartInput("Game", "Name?", "Bob");
    // Each dialog is delivered before the next is started, so none of the three has to wait in the
    // queue.
    Async_ProcessQueue();
    const int32_t question = Dialog_StartQuestion("Game", "Sure?");
    Async_ProcessQueue();
    const int32_t message = Dialog_StartMessage("Game", "Hello");
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 3u);
    EXPECT_EQ(events.seen[0].map,
              (Pairs{{"id", std::to_string(input)}, {"result", ""}, {"value", "0"}, {"status", "0"}}));
    EXPECT_EQ(events.seen[1].map,
              (Pairs{{"id", std::to_string(question)}, {"result", ""}, {"value", "0"}, {"status", "0"}}));
    EXPECT_EQ(events.seen[2].map, (Pairs{{"id", std::to_string(message)}, {"status", "1"}}))
        << "a message has only its OK";
}

TEST_F(DialogsTest, TheLoginKeepsUserNameAndPasswordApartWithTheNamesLengthPlusOneAsStatus) {
    // The length is counted in bytes: "bob" gives 3 + 1 = 4, and "Zoë" gives 4 + 1 = 5, as its
    // last letter takes two bytes in UTF-8. An empty name gives 0, not 0 + 1, so by its status it
    // looks like a cancelled login, even with a password typed.
    const struct {
        std::optional<LoginAnswer> answer;
        Pairs expected; // without "id"
    } cases[] = {
        {LoginAnswer{"bob", "se#cret"}, {{"username", "bob"}, {"password", "se#cret"}, {"status", "4"}}},
        {LoginAnswer{"", "pw"}, {{"username", ""}, {"password", "pw"}, {"status", "0"}}},
        {LoginAnswer{"Zoë", "x"}, {{"username", "Zoë"}, {"password", "x"}, {"status", "5"}}},
        {std::nullopt, {{"username", ""}, {"password", ""}, {"status", "0"}}},
    };
    for (const auto& c : cases) {
        provider->logins.push_back(c.answer);
        // The initial name and password are only offered to the dialog; a cancelled login answers
        // with empty texts, not with these.
        const int32_t id = Dialog_StartLogin("Game", "initial", "old");
        Async_ProcessQueue();
        Pairs expected = c.expected;
        // The id is known only once the dialog has been started, so it is added to the expected
        // map here.
        expected["id"] = std::to_string(id);
        ASSERT_FALSE(events.seen.empty());
        EXPECT_EQ(events.seen.back().map, expected);
    }
    EXPECT_EQ(provider->shown[0], (NullDialogProvider::Shown{"login", {"Game", "initial", "old"}}));
}

TEST_F(DialogsTest, ADialogStartedWhileAnotherIsShownWaitsForIt) {
    provider->whileShown = [](NullDialogProvider& self) {
        // The dialog on show is already recorded when this runs, so size 1 means the first one.
        // Without the check the second message would start a third, and so on.
        if (self.shown.size() == 1) Dialog_StartMessage("Game", "later");
    };
    Dialog_StartMessage("Game", "first");
    EXPECT_EQ(provider->shown.size(), 1u);
    Async_ProcessQueue();
    EXPECT_EQ(provider->shown.size(), 2u);
    Async_ProcessQueue();
    EXPECT_EQ(events.seen.size(), 2u);
}

TEST(DialogTextToNumber, ReadsTheLeadingNumberWithADotWhateverFollows) {
    // Leading spaces and tabs are skipped, then a sign, a fraction and an exponent are read as far
    // as they fit: "  -2e3" gives -2000. Reading stops at the first character that does not fit,
    // so "1,5" gives 1, and "--1" gives 0 because no number follows the first sign.
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"12abc", 12}, {"3.5xyz", 3.5}, {"  -2e3", -2000}, {"+7", 7},  {"abc", 0},
                 {"", 0},       {"--1", 0},      {".5", 0.5},       {"1,5", 1}, {"\t42\n", 42}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Dialog_TextToNumber(c.text), c.expected) << c.text;
    }
}

} // namespace
} // namespace vornak
