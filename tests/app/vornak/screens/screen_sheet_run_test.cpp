#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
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

/// What a new player finds first, in the grid's first row: the sword of two cells (in the first
/// column, its second cell below), the fire, poison and lightning shrooms, a thimble below the
/// last, and Krombi's canister beside it.
constexpr const char* kItemsInTheFirstRow =
    R"(,"inventory|items":"[{\"8\":2.0,\"3\":1.0,\"4\":0.0,\"5\":0.0,\"2\":[]},)"
    R"({\"8\":44.0,\"3\":1.0,\"4\":1.0,\"5\":0.0,\"2\":[]},{\"8\":45.0,\"3\":1.0,\"4\":2.0,\"5\":0.0,\"2\":[]},)"
    R"({\"8\":46.0,\"3\":1.0,\"4\":3.0,\"5\":0.0,\"2\":[]},{\"8\":17.0,\"3\":1.0,\"4\":3.0,\"5\":1.0,\"2\":[]},)"
    R"({\"8\":49.0,\"3\":1.0,\"4\":4.0,\"5\":0.0,\"2\":[]}]")";

/// The inventory's item grid in a 1920 x 1080 picture (the window's 640 x 360 surface drawn at
/// three times its size): its left and top edges, its rows and the side of a cell.
constexpr uint32_t kGridLeft = 1068, kGridTop = 657, kGridRows = 4, kGridCell = 72;

/// A cell of the grid, `inset` pixels inside its edges.
Region GridCell(uint32_t column, uint32_t row, uint32_t inset = 6) {
    const uint32_t x = kGridLeft + column * kGridCell, y = kGridTop + row * kGridCell;
    return {x + inset, y + inset, x + kGridCell - inset, y + kGridCell - inset};
}

/// The share of a cell's width and of its height that what is drawn in it spans: the box of the
/// pixels inside its line that differ plainly from an empty cell.
std::pair<double, double> DrawnSpan(const RgbaImage& image, uint32_t column, uint32_t row) {
    const Region empty = Scaled(image, GridCell(6, 2));
    const Rgb background = PixelAt(image, (empty.x0 + empty.x1) / 2, (empty.y0 + empty.y1) / 2);
    const Region cell = Scaled(image, GridCell(column, row, 3));
    const Region drawn = BoxWhere(image, GridCell(column, row, 3),
                                  [&](const Rgb& c) { return ChannelDistance(c, background) > 25.5; });
    if (drawn.x1 <= drawn.x0) return {0, 0};
    return {static_cast<double>(drawn.x1 - drawn.x0) / (cell.x1 - cell.x0),
            static_cast<double>(drawn.y1 - drawn.y0) / (cell.y1 - cell.y0)};
}

// Each item lies in its own cells: left of the grid and above its first row the window's plate
// shows as it does below the grid, and the sword and a shroom, and two shrooms, have icons of
// their own.
void ExpectItemsEachInTheirOwnCells(const RgbaImage& image) {
    const Rgb plate = PixelAt(image, 1050 * image.width / 1920, 954 * image.width / 1920);
    EXPECT_LE(LargestStray(image, {1038, kGridTop, kGridLeft - 3, kGridTop + kGridRows * kGridCell}, plate),
              12)
        << "left of the grid";
    EXPECT_LE(LargestStray(image, {kGridLeft, kGridTop - 30, kGridLeft + 2 * kGridCell, kGridTop - 3}, plate),
              12)
        << "above the sword and the first shroom";
    EXPECT_GT(DifferingShare(image, GridCell(0, 0), GridCell(1, 0)), 0.05) << "the sword and the fire shroom";
    EXPECT_GT(DifferingShare(image, GridCell(2, 0), GridCell(3, 0)), 0.05)
        << "the poison and the lightning shroom";
    // Krombi's canister fills its cell as the lightning shroom beside it does.
    for (const auto& [column, what] :
         {std::pair{3u, "the lightning shroom"}, std::pair{4u, "the canister"}}) {
        const auto [across, down] = DrawnSpan(image, column, 0);
        EXPECT_GE(across, 0.85) << what << " across its cell";
        EXPECT_GE(down, 0.85) << what << " down its cell";
    }
}

constexpr const char* kAfterTheIntro = R"({"intro|player":1.0})";

/// A plain red, the health potion's.
bool Red(const Rgb& c) {
    return c.r > 140 && c.r > 1.6 * c.g && c.r > 1.6 * c.b;
}
/// A plain blue, the gas tank's.
bool Blue(const Rgb& c) {
    return c.b > 140 && c.b > c.r + 40;
}

// Beside the start, the health potion shows as a red potion and the gas tank as a blue tank, each
// its own: the level writer's record sprite they both showed before, a gold blade on a white
// base, has neither colour. The potions the player holds, below the quick-use cross, show as the
// same red potion.
void ExpectAPotionAndAGasTank(const RgbaImage& image) {
    constexpr Region kPotion{1160, 520, 1246, 606}, kGasTank{1352, 520, 1438, 606};
    constexpr Region kHeldPotions{188, 975, 228, 1018};
    EXPECT_GT(ShareWhere(image, kHeldPotions, Red), 0.04) << "the held potions' red";
    EXPECT_GT(ShareWhere(image, kPotion, Red), 0.02) << "the potion's red";
    EXPECT_LT(ShareWhere(image, kGasTank, Red), 0.002) << "no red on the gas tank";
    EXPECT_GT(ShareWhere(image, kGasTank, Blue), 0.02) << "the gas tank's blue";
    EXPECT_LT(ShareWhere(image, kPotion, Blue), 0.002) << "no blue on the potion";
    EXPECT_GT(DifferingShare(image, kPotion, kGasTank), 0.02) << "the potion and the gas tank";
}

// A player back from FishingVillage stands on a road of its own ground that runs along the exit's
// row, from beside the player up to the east wall past the exit; the ground above and below it is
// alike.
void ExpectARoadToTheExit(const RgbaImage& image) {
    const Rgb road = MeanColour(image, {1000, 540, 1800, 690});
    const Rgb above = MeanColour(image, {1000, 380, 1800, 480}),
              below = MeanColour(image, {1000, 760, 1800, 860});
    EXPECT_LE(ChannelDistance(above, below), 8) << "the ground beside the road";
    EXPECT_GE(ChannelDistance(road, above), 16) << "the road against the ground above it";
    EXPECT_GE(ChannelDistance(road, below), 16) << "the road against the ground below it";
}

// The stone of Dibrom's notice lies inside its banner: at every row of its text the banner reaches
// past the text's end and past that end's mirror on the left, where the notice's icon begins (the
// notice and its banner are both centred); and the icon, which shifts the text right by half its
// width, is about as wide as a line of the text is tall.
void ExpectTheLongestNoticeInsideItsBanner(const RgbaImage& image) {
    const Region text = BoxWhere(image, {300, 880, 1900, 1020}, [](const Rgb& c) {
        return std::min({c.r, c.g, c.b}) > 235;
    });
    ASSERT_GT(text.x1, text.x0) << "the notice's text";
    const uint32_t past = text.x1 + 4 * image.width / 1920, mirrored = image.width - 1 - past;
    const auto onBanner = [&](uint32_t x, uint32_t y) {
        const Rgb c = PixelAt(image, x, y);
        return std::max({c.r, c.g, c.b}) < 100;
    };
    uint32_t rows = 0;
    for (uint32_t y = text.y0; y < text.y1; ++y)
        if (onBanner(past, y) && onBanner(mirrored, y)) ++rows;
    EXPECT_EQ(rows, text.y1 - text.y0) << "rows of the text with the banner beyond both ends";
    const double shift = (text.x0 + text.x1) / 2.0 - image.width / 2.0;
    EXPECT_LE(2 * shift, 1.75 * (text.y1 - text.y0)) << "the icon's width";
}

/// The longest unbroken run of pixels whose colour `holds` along one row of the region, as the
/// run's first pixel and the one past its last, in the picture's own pixels.
template <typename Test>
std::pair<uint32_t, uint32_t> LongestRun(const RgbaImage& image, const Region& at, Test holds) {
    const Region region = Scaled(image, at);
    std::pair<uint32_t, uint32_t> longest{0, 0};
    for (uint32_t y = region.y0; y < region.y1; ++y)
        for (uint32_t x = region.x0, start = x; x <= region.x1; ++x) {
            if (x < region.x1 && holds(PixelAt(image, x, y))) continue;
            if (x - start > longest.second - longest.first) longest = {start, x};
            start = x + 1;
        }
    return longest;
}

// The main menu's marker, the red band under the selected entry, lies within the length of the
// rules above and below the entries (the longest light lines there), and spans most of it.
void ExpectTheMarkerWithinItsRules(const RgbaImage& image) {
    constexpr Region kMenu{480, 360, 1440, 720};
    const auto [ruleX0, ruleX1] = LongestRun(image, kMenu, [](const Rgb& c) {
        return std::min({c.r, c.g, c.b}) > 150;
    });
    ASSERT_GT(ruleX1 - ruleX0, 200 * image.width / 1920) << "the rules";
    const Region marker =
        BoxWhere(image, kMenu, [](const Rgb& c) { return c.r > 60 && c.r > 2 * c.g && c.r > 2 * c.b; });
    ASSERT_GT(marker.x1, marker.x0) << "the marker";
    EXPECT_GE(marker.x0, ruleX0) << "the marker's left end within the rules'";
    EXPECT_LE(marker.x1, ruleX1) << "the marker's right end within the rules'";
    EXPECT_GE(marker.x1 - marker.x0, (ruleX1 - ruleX0) * 3 / 4) << "the marker spans most of the rules";
}

/// A pixel of the black or the white of a placeholder's number label.
bool NumberLabelPixel(const Rgb& c) {
    return std::max({c.r, c.g, c.b}) <= 8 || std::min({c.r, c.g, c.b}) >= 247;
}
/// The gold of a blessing card's rim.
bool CardGold(const Rgb& c) {
    return c.r > 150 && c.g > 110 && c.r > c.b + 60;
}
/// The green of the level-point icon's frame, however darkly it is tinted.
bool PointIconGreen(const Rgb& c) {
    return c.g > 40 && c.g > c.r + 15 && c.g > c.b + 15;
}

// The blessing screen shows the wheel's current card, the healer, and the empty card of the one
// slot as cards: gold-rimmed, the healer's face its own, and not one pixel of a number label on
// either. The level-point icon above the card's name ends above the name's top.
void ExpectCardsWithoutNumbersAndTheNameClear(const RgbaImage& image) {
    constexpr Region kWheelCard{888, 132, 1032, 324}, kSlotCard{888, 822, 1032, 1014};
    for (const auto& [card, what] :
         {std::pair{kWheelCard, "the healer"}, std::pair{kSlotCard, "the slot's card"}}) {
        EXPECT_EQ(ShareWhere(image, card, NumberLabelPixel), 0) << what << ": no number label";
        EXPECT_GT(ShareWhere(image, card, CardGold), 0.08) << what << ": its gold rim";
    }
    EXPECT_GT(DifferingShare(image, kWheelCard, kSlotCard), 0.05) << "the healer's face and the empty card's";
    // The name is silver; the icon's halo, silver too, keeps to the icon's columns and a little
    // beyond, where the name, the wider, is not looked for.
    constexpr Region kAroundTheName{760, 380, 1160, 575};
    const Region icon = BoxWhere(image, kAroundTheName, PointIconGreen);
    ASSERT_GT(icon.x1, icon.x0) << "the level-point icon";
    const uint32_t halo = 12 * image.width / 1920;
    Region name{image.width, image.height, 0, 0};
    ForEachPixel(image, kAroundTheName, [&](uint32_t x, uint32_t y, const Rgb& c) {
        const bool silver =
            std::min({c.r, c.g, c.b}) > 150 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30;
        if (silver && (x + halo < icon.x0 || x >= icon.x1 + halo))
            name = {std::min(name.x0, x), std::min(name.y0, y), std::max(name.x1, x + 1),
                    std::max(name.y1, y + 1)};
    });
    ASSERT_GT(name.x1, name.x0) << "the card's name";
    EXPECT_LE(icon.y1, name.y0) << "the icon ends above the name";
}

/// A screen of the sheet: its picture's name, the first profile it is played with (none: a new
/// one), whether the run enters the profile's level first (then the script goes on from the
/// loading screen's confirm), its frames and script, its texts and what else its picture shows.
struct SheetScreen {
    const char* name;
    std::string profile;
    bool inLevel;
    int frames;
    const char* script;
    std::vector<TextOnScreen> texts;
    void (*expectPicture)(const RgbaImage&) = nullptr;
};

void PrintTo(const SheetScreen& screen, std::ostream* out) {
    *out << screen.name;
}

const SheetScreen kSheetProfileList{"profile_list",
                                    kAfterTheIntro,
                                    false,
                                    300,
                                    "wait_on_the_profile_list.txt",
                                    {{"the list's title", {900, 336, 1020, 378}},
                                     {"the selected profile", {864, 393, 1056, 435}},
                                     {"an empty profile", {774, 444, 1146, 486}}}};
const SheetScreen kSheetLoadingScreen{"loading_screen",
                                      kAfterTheIntro,
                                      false,
                                      380,
                                      "wait_on_the_loading_screen.txt",
                                      {{"the level's name", {840, 30, 1080, 114}},
                                       {"the tip", {380, 815, 1540, 870}},
                                       {"the prompt to continue", {675, 984, 1245, 1035}}}};
const SheetScreen kSheetCredits{
    "credits",
    "",
    false,
    900,
    "open_the_credits.txt",
    {{"the studio's name over the page", {840, 140, 1080, 190}}, {"the names", {330, 470, 1590, 610}}}};
const SheetScreen kSheetShrinePage{"shrine_page",
                                   kAfterTheIntro,
                                   true,
                                   560,
                                   "pray_and_stay_on_the_shrine_page.txt",
                                   {{"the page's title", {888, 360, 1032, 402}},
                                    {"the selected entry", {858, 414, 1062, 456}},
                                    {"an entry not selected", {885, 471, 1035, 510}}}};
const SheetScreen kSheetDialogueBox{"dialogue_box",
                                    R"({"intro|player":1.0,"level|spawn_x":896.0,"level|spawn_y":1280.0})",
                                    true,
                                    480,
                                    "read_shore_lore_and_sign.txt",
                                    {{"the sign's text", {510, 879, 1410, 939}},
                                     {"the HUD's count of gas canisters", {284, 204, 324, 234}},
                                     {"the HUD's level points", {180, 238, 206, 268}}}};
const SheetScreen kSheetInventory{"inventory_with_items",
                                  std::string(R"({"intro|player":1.0)") + kItemsInTheFirstRow + "}",
                                  true,
                                  620,
                                  "tap_through_inventory.txt",
                                  {{"the level and its label", {1070, 84, 1170, 126}},
                                   {"the health and its label", {1090, 220, 1300, 252}},
                                   {"the sanity and its label", {1090, 304, 1260, 334}}},
                                  ExpectItemsEachInTheirOwnCells};

const SheetScreen kSheetShorePickups{"shore_pickups",         kAfterTheIntro, true, 400, "", {},
                                     ExpectAPotionAndAGasTank};
const SheetScreen kSheetShoreExit{
    "shore_exit",
    R"({"intro|player":1.0,"level|current":"Shore","level|spawn_x":3744.0,"level|spawn_y":1024.0})",
    true,
    400,
    "",
    {},
    ExpectARoadToTheExit};
const SheetScreen kSheetStoneNotice{"stone_of_dibrom_notice",
                                    kAfterTheIntro,
                                    true,
                                    800,
                                    "stone_of_dibrom_at_shore.txt",
                                    {{"the notice", {420, 930, 1560, 980}}},
                                    ExpectTheLongestNoticeInsideItsBanner};

const SheetScreen kSheetMainMenu{"main_menu",
                                 "",
                                 false,
                                 160,
                                 "boot_to_menu.txt",
                                 {{"the menu's title", {840, 380, 1080, 430}},
                                  {"the selected entry over its marker", {900, 440, 1020, 490}}},
                                 ExpectTheMarkerWithinItsRules};
const SheetScreen kSheetBlessingCards{
    "blessing_cards",
    R"({"intro|player":1.0,"blessing|slots":1.0,"blessing|unlocked":1.0,"blessing|healerunlocked":1.0})",
    true,
    694,
    "equip_a_blessing_at_shore.txt",
    {{"the card's name", {860, 520, 1060, 575}}, {"the card's text", {560, 585, 1360, 620}}},
    ExpectCardsWithoutNumbersAndTheNameClear};

using SheetShot = std::tuple<SheetScreen, Resolution>;

/// The screens a player passes through, each left in the sheet, and their texts, which stand out
/// from what they are drawn on at the smallest resolution and at the default one.
class ScreenSheetTextRunTest : public ScreenSheetRunTest, public ::testing::WithParamInterface<SheetShot> {};

TEST_P(ScreenSheetTextRunTest, ItsTextsStandOutFromWhatTheyAreDrawnOn) {
    const auto& [screen, resolution] = GetParam();
    WriteSettings(SaveRoot(), resolution.width, resolution.height);
    if (!screen.profile.empty()) WriteSaveFile("profile0.vsav", screen.profile);
    const std::string name = SheetName(screen.name, resolution);
    const Shot shot = screen.inLevel ? EnterLevelTo(name, screen.frames, screen.script)
                                     : RunTo(name, "--frames " + std::to_string(screen.frames) +
                                                       " --input-script '" + ScriptPath(screen.script) + "'");
    ASSERT_EQ(shot.image.width, static_cast<uint32_t>(resolution.width)) << shot.run.output;
    ExpectReadable(shot, screen.texts);
    if (screen.expectPicture) screen.expectPicture(shot.image);
}

std::string ShotName(const ::testing::TestParamInfo<SheetShot>& info) {
    const auto& [screen, resolution] = info.param;
    return std::string(screen.name) + "_" + std::to_string(resolution.height);
}

// The inventory at the smallest resolution is the taps' run below.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenSheetTextRunTest,
                         ::testing::Combine(::testing::Values(kSheetProfileList, kSheetLoadingScreen,
                                                              kSheetCredits, kSheetShrinePage,
                                                              kSheetDialogueBox, kSheetShorePickups,
                                                              kSheetShoreExit, kSheetStoneNotice,
                                                              kSheetMainMenu, kSheetBlessingCards),
                                            ::testing::Values(kSmallestResolution)),
                         ShotName);
// At the default resolution, a run draws nine times the pixels: the screens of most text, and
// the main menu, Shore's start, exit and a notice, which a new player meets at either size.
INSTANTIATE_TEST_SUITE_P(DefaultResolution, ScreenSheetTextRunTest,
                         ::testing::Combine(::testing::Values(kSheetLoadingScreen, kSheetDialogueBox,
                                                              kSheetInventory, kSheetShorePickups,
                                                              kSheetShoreExit, kSheetStoneNotice,
                                                              kSheetMainMenu),
                                            ::testing::Values(kDefaultResolution)),
                         ShotName);

// The cursor names the first cell when the window opens; each of the four taps, pressed and
// released between two steps, moves it on to a slot of its own.
class InventoryTapsRunTest : public ScreenSheetRunTest {};

TEST_F(InventoryTapsRunTest, EachTapMovesTheCursorOneSlotAndTheNumbersStandOut) {
    WriteSaveFile("profile0.vsav", kSheetInventory.profile);
    const Shot shot = EnterLevelTo(kSheetInventory.name, kSheetInventory.frames, kSheetInventory.script,
                                   "--watch obj_inventory_window.current_UI_slot");
    ExpectReadable(shot, kSheetInventory.texts);
    kSheetInventory.expectPicture(shot.image);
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
