#include <algorithm>

#include "tests/app/vornak/screens/screen_sheet.h"

namespace vornak::game::testing {
namespace {

/// The bestiary's Gardens page on the grey guard, opened from Shore's shrine, at a resolution;
/// its picture is left in the sheet.
class BestiaryPageRunTest : public ScreenSheetRunTest, public ::testing::WithParamInterface<Resolution> {};

/// Where Shore's level, seen from its shrine, has props behind the page: the block at the top
/// right, the two weapon stands right of the ribbon and the props inside the text panel.
constexpr Region kBehindThePage[] = {{1500, 60, 1880, 400}, {1440, 470, 1880, 630}, {1100, 760, 1880, 1000}};

/// The page's texts: the entry's name and its description.
constexpr Region kName{830, 525, 1090, 580}, kDescription{510, 660, 1410, 705};

// The backdrop, drawn over the whole page at three quarters, lets a quarter of the level show
// through: no prop behind the page shows brighter than a quarter of white over the backdrop's
// dark. The name and the description stand out from the brightest of what shows through.
TEST_P(BestiaryPageRunTest, ThePageDimsTheLevelBehindItsBackdropAndItsTextsStandOutOverIt) {
    const Resolution resolution = GetParam();
    WriteSettings(SaveRoot(), resolution.width, resolution.height);
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"bestiary|obj_enemy_greyguard":2.0})");
    const Shot shot =
        EnterLevelTo(SheetName("bestiary_page", resolution), 904, "read_the_bestiary_at_shore.txt",
                     "--watch obj_bestiary.current_entry_max");
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
    ASSERT_EQ(shot.image.width, static_cast<uint32_t>(resolution.width)) << shot.run.output;
    ASSERT_THAT(shot.run.output, ::testing::HasSubstr("watch obj_bestiary.current_entry_max = 7\n"));
    Rgb throughThePage;
    for (const Region& behind : kBehindThePage) {
        const Rgb lightest = Lightest(shot.image, behind);
        EXPECT_LE(std::max({lightest.r, lightest.g, lightest.b}), 80)
            << "the backdrop dims the level at " << behind.x0 << ", " << behind.y0;
        if (Luminance(lightest) > Luminance(throughThePage)) throughThePage = lightest;
    }
    EXPECT_GE(TextContrast(shot.image, kName), 3) << "the entry's name";
    EXPECT_GE(TextContrast(shot.image, kDescription), 3) << "its description";
    EXPECT_GE(Contrast(Lightest(shot.image, kName), throughThePage), 4.5) << "the name over the level";
    EXPECT_GE(Contrast(Lightest(shot.image, kDescription), throughThePage), 4.5)
        << "the description over the level";
}

INSTANTIATE_TEST_SUITE_P(Sheet, BestiaryPageRunTest,
                         ::testing::Values(kSmallestResolution, kDefaultResolution), ResolutionName);

} // namespace
} // namespace vornak::game::testing
