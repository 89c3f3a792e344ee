/*
 * Covers the dialogs beyond the error box, such as messages, questions, text input, login and file
 * choice, when nobody can answer them. The null provider takes text answers from a list and
 * cancels once it runs out, and it notes the dialogs it was asked for only when recording is on.
 * Further tests expect the same cancelled answers through the installed provider and from SDL
 * without a display, and check that wiping a text clears its memory.
 */
#include "platform/dialog/null/null_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dialog/sdl2/sdl2_dialog.h"

namespace vornak {
namespace {

TEST(NullDialog, AnswersInOrderThenCancelsAndRecordsEveryDialog) {
    NullDialogProvider scripted;
    scripted.record = true;
    // An empty entry is a scripted cancel. It is used up like an answer, so the third request
    // meets an empty list.
    scripted.inputs = {"first", std::nullopt};
    EXPECT_EQ(scripted.InputText("C", "P", "D"), "first");
    EXPECT_EQ(scripted.InputText("C", "P", "D"), std::nullopt);
    EXPECT_EQ(scripted.InputText("C", "P", "D"), std::nullopt) << "an empty script cancels";
    EXPECT_FALSE(scripted.ShowMessage("C", "M"));
    EXPECT_EQ(scripted.ShowQuestion("C", "Q"), std::nullopt);
    EXPECT_EQ(scripted.Login("C", "u", "p"), std::nullopt);
    EXPECT_EQ(scripted.OpenFile({"*.txt", "a.txt", "/d", "T"}), std::nullopt);
    // Three text inputs, a message, a question, a login and a file choice make 7, so the file
    // choice is entry 6. Cancelled dialogs are recorded as well.
    ASSERT_EQ(scripted.shown.size(), 7u);
    EXPECT_EQ(scripted.shown[6], (NullDialogProvider::Shown{"open", {"*.txt", "a.txt", "/d", "T"}}));
}

TEST(Dialog, TheNullProviderCancelsEveryDialog) {
    // Installs the null provider whatever an earlier test left in place.
    Dialog_SetProvider(nullptr);
    DialogProvider& provider = Dialog_Provider();
    EXPECT_FALSE(provider.ShowMessage("C", "M"));
    EXPECT_EQ(provider.ShowQuestion("C", "Q"), std::nullopt);
    EXPECT_EQ(provider.InputText("C", "P", "D"), std::nullopt);
    EXPECT_EQ(provider.Login("C", "u", "p"), std::nullopt);
    EXPECT_EQ(provider.OpenFile({}), std::nullopt);
    EXPECT_EQ(provider.SaveFile({}), std::nullopt);
}

TEST(Dialog, SdlMessagesAndQuestionsThatCannotBeShownAnswerCancelled) {
    // Either variable means a real box could open and block the run.
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
        GTEST_SKIP() << "a display is present: the box would wait for a click";
    }
    Sdl2DialogProvider sdl;
    EXPECT_FALSE(sdl.ShowMessage("C", "M"));
    EXPECT_EQ(sdl.ShowQuestion("C", "Q"), std::nullopt);
    EXPECT_EQ(sdl.InputText("C", "P", "D"), std::nullopt) << "SDL has no text input box";
}

TEST(Dialog, WipingATextZeroesItsBytesAndEmptiesIt) {
    // A text this long is stored in a block of its own, whereas a short one would sit inside the
    // string object.
    std::string secret = "a long password that does not fit the small-string buffer";
    const char* bytes = secret.data();
    // Address and length are taken before the wipe, since the string reports a size of 0
    // afterwards.
    const size_t length = secret.size();
    Dialog_WipeText(secret);
    EXPECT_TRUE(secret.empty());
    EXPECT_EQ(std::string(bytes, length), std::string(length, '\0')) << "the buffer is kept and zeroed";
}

} // namespace
TEST(NullDialog, KeepsNoRecordUnlessAsked) {
    NullDialogProvider headless;
    // Recording is left at its default here, which has to be off because a login carries a
    // password.
    EXPECT_EQ(headless.Login("Game", "player", "secret"), std::nullopt);
    EXPECT_TRUE(headless.shown.empty()) << "a headless run keeps no dialog text, passwords included";
}

} // namespace vornak
