/*
 * Checks how an error dialog's answer becomes a number and what happens where no dialog can be
 * shown. Dialog_ShowErrorChoice asks whichever provider is installed, so the first test installs
 * scripted ones and reads back what they were given. The others ask the null and SDL backends
 * directly and expect a cancelled answer or a refusal, never a wait for a click.
 */
#include "platform/dialog/dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog/sdl2/sdl2_dialog.h"

namespace vornak {
namespace {

// A provider that answers from a script and records what it was shown.
class ScriptedDialog final : public DialogProvider {
  public:
    explicit ScriptedDialog(DialogChoice answer, std::vector<std::string>* shown)
        : m_answer(answer), m_shown(shown) {}
    DialogChoice ShowError(const std::string& caption, const std::string& text, bool allowIgnore) override {
        m_shown->push_back(caption + "|" + text + "|" + (allowIgnore ? "ignore" : "abort only"));
        return m_answer;
    }

  private:
    DialogChoice m_answer;
    // Not owned. The log lives in the test because each provider is destroyed when the next one is
    // installed.
    std::vector<std::string>* m_shown;
};

TEST(Dialog, TheErrorChoiceIsOneOnlyForAbort) {
    std::vector<std::string> shown;
    const struct {
        DialogChoice answer;
        int expected;
    } cases[] = {{DialogChoice::Abort, 1}, {DialogChoice::Ignore, 0}, {DialogChoice::Cancelled, 0}};
    for (const auto& c : cases) {
        Dialog_SetProvider(std::make_unique<ScriptedDialog>(c.answer, &shown));
        // Ignoring and cancelling both give 0, so a caller cannot tell them apart by this number.
        EXPECT_EQ(Dialog_ShowErrorChoice("report", false), c.expected);
    }
    ASSERT_EQ(shown.size(), 3u);
    // The caption is added by Dialog_ShowErrorChoice, as the test passes only the text.
    EXPECT_EQ(shown[0], "Code Error|report|abort only");
    // Removes the last scripted provider before the log it points to goes out of scope, and brings
    // back the null backend.
    Dialog_SetProvider(nullptr);
    EXPECT_EQ(Dialog_ShowErrorChoice(nullptr, true), 0) << "the null backend cancels";
}

TEST(Dialog, HeadlessOrWithoutADisplayNothingWaitsForInput) {
    PlatformResult<std::unique_ptr<DialogProvider>> null = DialogProvider_Make(DialogBackend::Null);
    ASSERT_TRUE(null.Ok()) << null.Message();
    EXPECT_EQ(null.Value()->ShowError("Code Error", "text", true), DialogChoice::Cancelled);
    // Tests run with SDL's offscreen driver: no display, so the SDL backend is refused and the
    // null one stays.
    ASSERT_FALSE(Sdl2_DisplayPresent());
    PlatformResult<std::unique_ptr<DialogProvider>> sdl = DialogProvider_Make(DialogBackend::Sdl2);
    EXPECT_FALSE(sdl.Ok());
    EXPECT_FALSE(sdl.Message().empty());
}

TEST(Dialog, TheSdlBackendCancelsWhenItCannotShowABox) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
        GTEST_SKIP() << "a display is present: the box would wait for a click";
    }
    // Built directly, because DialogProvider_Make would refuse this backend without a display.
    Sdl2DialogProvider sdl;
    EXPECT_EQ(sdl.ShowError("Code Error", "text", true), DialogChoice::Cancelled);
}

} // namespace
} // namespace vornak
