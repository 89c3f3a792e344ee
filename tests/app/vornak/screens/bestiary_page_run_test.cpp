#include "tests/app/vornak/screens/screen_sheet.h"

namespace vornak::game::testing {
namespace {

/// The bestiary's Gardens page on the grey guard, opened from Shore's shrine, at a resolution;
/// its picture is left in the sheet.
class BestiaryPageRunTest : public ScreenSheetRunTest, public ::testing::WithParamInterface<Resolution> {};

/// Where Shore's level, seen from its shrine, has props behind the page: the block at the top
/// right, the two weapon stands right of the ribbon and the props inside the text panel.
constexpr Region kBehindThePage[] = {{1500, 60, 1880, 400}, {1440, 470, 1880, 630}, {1100, 760, 1880, 1000}};

TEST_P(BestiaryPageRunTest, ThePageStandsOnItsBackdropOverTheLevelAndItsTextsStandOut) {
    const Resolution resolution = GetParam();
    WriteSettings(SaveRoot(), resolution.width, resolution.height);
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"bestiary|obj_enemy_greyguard":2.0})");
    const Shot shot =
        EnterLevelTo(SheetName("bestiary_page", resolution), 904, "read_the_bestiary_at_shore.txt",
                     "--watch obj_bestiary.current_entry_max");
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
    ASSERT_EQ(shot.image.width, static_cast<uint32_t>(resolution.width)) << shot.run.output;
    ASSERT_THAT(shot.run.output, ::testing::HasSubstr("watch obj_bestiary.current_entry_max = 7\n"));
    for (const Region& behind : kBehindThePage)
        EXPECT_LE(Spread(shot.image, behind), 4)
            << "the backdrop hides the level at " << behind.x0 << ", " << behind.y0;
    EXPECT_GE(TextContrast(shot.image, {830, 525, 1090, 580}), 3) << "the entry's name";
    EXPECT_GE(TextContrast(shot.image, {510, 660, 1410, 705}), 3) << "its description";
}

INSTANTIATE_TEST_SUITE_P(Sheet, BestiaryPageRunTest,
                         ::testing::Values(kSmallestResolution, kDefaultResolution), ResolutionName);

} // namespace
} // namespace vornak::game::testing
