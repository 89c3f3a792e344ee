#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/app/vornak/screens/screen_sheet.h"

namespace vornak::game::testing {
namespace {

/// A text of a screen and where it lies.
struct TextOnScreen {
    const char* what;
    Region at;
};

void ExpectReadable(const Shot& shot, const std::vector<TextOnScreen>& texts) {
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
    ASSERT_FALSE(shot.image.Empty()) << shot.run.output;
    for (const TextOnScreen& text : texts)
        EXPECT_GE(TextContrast(shot.image, text.at), 3) << text.what;
}

/// A screen of the sheet: its picture's name, the first profile it is played with (none: a new
/// one), whether the run enters the profile's level first (then the script goes on from the
/// loading screen's confirm), its frames and script, and its texts.
struct SheetScreen {
    const char* name;
    const char* profile;
    bool inLevel;
    int frames;
    const char* script;
    std::vector<TextOnScreen> texts;
};

void PrintTo(const SheetScreen& screen, std::ostream* out) {
    *out << screen.name;
}

constexpr const char* kAfterTheIntro = R"({"intro|player":1.0})";

/// The screens a player passes through, each left in the sheet, and their texts, which stand out
/// from what they are drawn on.
class ScreenSheetTextRunTest : public ScreenSheetRunTest,
                               public ::testing::WithParamInterface<SheetScreen> {};

TEST_P(ScreenSheetTextRunTest, ItsTextsStandOutFromWhatTheyAreDrawnOn) {
    const SheetScreen& screen = GetParam();
    if (screen.profile != nullptr) WriteSaveFile("profile0.vsav", screen.profile);
    const Shot shot = screen.inLevel
                          ? EnterLevelTo(screen.name, screen.frames, screen.script)
                          : RunTo(screen.name, "--frames " + std::to_string(screen.frames) +
                                                   " --input-script '" + ScriptPath(screen.script) + "'");
    ExpectReadable(shot, screen.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenSheetTextRunTest,
    ::testing::Values(SheetScreen{"profile_list",
                                  kAfterTheIntro,
                                  false,
                                  300,
                                  "wait_on_the_profile_list.txt",
                                  {{"the list's title", {900, 336, 1020, 378}},
                                   {"the selected profile", {864, 393, 1056, 435}},
                                   {"an empty profile", {774, 444, 1146, 486}}}},
                      SheetScreen{"loading_screen",
                                  kAfterTheIntro,
                                  false,
                                  380,
                                  "wait_on_the_loading_screen.txt",
                                  {{"the level's name", {840, 30, 1080, 114}},
                                   {"the tip", {380, 815, 1540, 870}},
                                   {"the prompt to continue", {675, 984, 1245, 1035}}}},
                      SheetScreen{"credits",
                                  nullptr,
                                  false,
                                  900,
                                  "open_the_credits.txt",
                                  {{"the studio's name over the page", {840, 140, 1080, 190}},
                                   {"the names", {330, 470, 1590, 610}}}},
                      SheetScreen{"shrine_page",
                                  kAfterTheIntro,
                                  true,
                                  560,
                                  "pray_and_stay_on_the_shrine_page.txt",
                                  {{"the page's title", {888, 360, 1032, 402}},
                                   {"the selected entry", {858, 414, 1062, 456}},
                                   {"an entry not selected", {885, 471, 1035, 510}}}},
                      SheetScreen{"dialogue_box",
                                  R"({"intro|player":1.0,"level|spawn_x":896.0,"level|spawn_y":1280.0})",
                                  true,
                                  480,
                                  "read_shore_lore_and_sign.txt",
                                  {{"the sign's text", {510, 879, 1410, 939}}}}),
    [](const ::testing::TestParamInfo<SheetScreen>& info) { return std::string(info.param.name); });

/// Thimbles of one cell in the grid's first row from its second cell on, and one below the last.
constexpr const char* kItemsInTheFirstRow =
    R"(,"inventory|items":"[{\"8\":17.0,\"3\":1.0,\"4\":1.0,\"5\":0.0,\"2\":[]},)"
    R"({\"8\":17.0,\"3\":1.0,\"4\":2.0,\"5\":0.0,\"2\":[]},{\"8\":17.0,\"3\":1.0,\"4\":3.0,\"5\":0.0,\"2\":[]},)"
    R"({\"8\":17.0,\"3\":1.0,\"4\":3.0,\"5\":1.0,\"2\":[]}]")";

// The cursor names the first cell when the window opens; each of the four taps, pressed and
// released between two steps, moves it on to a slot of its own.
class InventoryTapsRunTest : public ScreenSheetRunTest {};

TEST_F(InventoryTapsRunTest, EachTapMovesTheCursorOneSlotAndTheNumbersStandOut) {
    WriteSaveFile("profile0.vsav", std::string(R"({"intro|player":1.0)") + kItemsInTheFirstRow + "}");
    const Shot shot = EnterLevelTo("inventory_with_items", 620, "tap_through_inventory.txt",
                                   "--watch obj_inventory_window.current_UI_slot");
    ExpectReadable(shot, {{"the level and its label", {1070, 84, 1170, 126}},
                          {"the health and its label", {1090, 288, 1300, 330}}});
    std::vector<std::string> slots = Watched(shot.run.output, "obj_inventory_window.current_UI_slot");
    ASSERT_FALSE(slots.empty()) << shot.run.output;
    slots.erase(slots.begin()); // before the window exists
    EXPECT_EQ(slots.size(), 5u) << "the first cell, then one slot a tap\n" << shot.run.output;
    EXPECT_EQ(std::set<std::string>(slots.begin(), slots.end()).size(), slots.size())
        << "each tap reaches a slot not named before\n"
        << shot.run.output;
}

} // namespace
} // namespace vornak::game::testing
