#include <string>

#include "tests/app/vornak/screens/screen_sheet.h"

namespace vornak::game::testing {
namespace {

class MenuTextRunTest : public ScreenSheetRunTest {};

/// The main menu once it has faded in: its title, then Play (selected),
/// Options, Credits and Quit, centred.
constexpr Region kTitle{864, 396, 1056, 442};
constexpr Region kCredits{900, 535, 1020, 578};
constexpr Region kQuit{910, 580, 1010, 624};

TEST_F(MenuTextRunTest, TheMainMenusTitleAndEntriesStandOutFromTheirBackdrop) {
    const Shot menu =
        RunTo("main_menu", "--frames 160 --input-script '" + ScriptPath("boot_to_menu.txt") + "'");
    ASSERT_EQ(menu.run.exitCode, 0) << menu.run.output;
    ASSERT_FALSE(menu.image.Empty()) << menu.run.output;
    EXPECT_GE(TextContrast(menu.image, kTitle), 3) << "the title";
    EXPECT_GE(TextContrast(menu.image, kCredits), 3) << "an entry not selected";
    EXPECT_GE(TextContrast(menu.image, kQuit), 3) << "another";
}

} // namespace
} // namespace vornak::game::testing
