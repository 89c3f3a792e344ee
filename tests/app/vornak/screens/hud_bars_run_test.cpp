#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "tests/app/vornak/screens/screen_sheet.h"

namespace vornak::game::testing {
namespace {

/// Shore with the HUD, the player at full health or hurt from the console.
class HudBarsRunTest : public ScreenSheetRunTest {
  protected:
    Shot ShoreWithTheHud(const std::string& name, const std::string& script) const {
        WriteProfileAfterTheIntro();
        return EnterLevelTo(name, 454, script, "--watch obj_UI.player_hp --watch obj_UI.player_damage_taken");
    }
};

/// The last value the run's watch of `variable` showed, or NaN.
double LastWatched(const RunResult& run, const std::string& variable) {
    const std::regex line("watch obj_UI\\." + variable + " = ([-0-9.e]+)\n");
    double value = std::nan("");
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it)
        value = std::stod((*it)[1]);
    return value;
}

bool HealthRed(const Rgb& c) {
    return c.r >= 150 && c.g <= 110 && c.b <= 120;
}

/// The status panel is laid out on a 960 x 540 canvas; the health bar starts at its x 118 and its
/// cells' middles lie on row 35.
constexpr double kBarX = 118, kBarMiddle = 35;

/// The length, in canvas pixels, of the health bar's red fill in the picture.
double DrawnHealth(const RgbaImage& image) {
    const double scale = image.height / 540.0;
    const auto y = static_cast<uint32_t>(kBarMiddle * scale);
    auto x = static_cast<uint32_t>(kBarX * scale + 1);
    while (x < image.width && HealthRed(PixelAt(image, x, y)))
        ++x;
    return (x - kBarX * scale) / scale;
}

/// The bar is drawn twice its health long (and its fill the health plus the damage that still
/// drains), less the end cap's half over its end.
void ExpectTheBarFollowsTheHealth(const Shot& shot) {
    const double hp = LastWatched(shot.run, "player_hp");
    const double draining = LastWatched(shot.run, "player_damage_taken");
    ASSERT_FALSE(std::isnan(hp)) << shot.run.output;
    const double fill = 2 * (hp + (std::isnan(draining) ? 0 : draining));
    EXPECT_NEAR(DrawnHealth(shot.image), fill, 4) << "health " << hp << ", draining " << draining;
}

TEST_F(HudBarsRunTest, TheHealthBarsLengthFollowsTheHealthFullAndHurt) {
    const Shot full = ShoreWithTheHud("shore_full_health", "");
    ASSERT_EQ(full.run.exitCode, 0) << full.run.output;
    ASSERT_FALSE(full.image.Empty()) << full.run.output;
    ExpectTheBarFollowsTheHealth(full);
    const Shot hurt = ShoreWithTheHud("shore_hurt", "hurt_in_shore.txt");
    ASSERT_EQ(hurt.run.exitCode, 0) << hurt.run.output;
    ASSERT_FALSE(hurt.image.Empty()) << hurt.run.output;
    ExpectTheBarFollowsTheHealth(hurt);
    EXPECT_LE(DrawnHealth(hurt.image), DrawnHealth(full.image) - 40) << "40 health less is 80 pixels shorter";
}

/// Odius at his altar once his bar is full, at a resolution; the picture is left in the sheet.
class BossPlateRunTest : public ScreenSheetRunTest, public ::testing::WithParamInterface<Resolution> {};

bool NameGrey(const Rgb& c) {
    return std::min({c.r, c.g, c.b}) >= 150 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) <= 24;
}
bool ShadowBlack(const Rgb& c) {
    return std::max({c.r, c.g, c.b}) <= 24;
}

// The boss bar and its name lie on the plate behind them, laid out on 1920 x 1080 as the bars'
// canvas is: the bar's row ends at 1016, and the plate below it ends in its frame inside the
// screen and spans the bar with room to spare at both ends; the name, in grey, ends clear above
// the bar's red. The name's line stands at y 942, where the font's capitals begin a few pixels
// lower, and the whole name, its shadow included, ends clear above the first row of the bar's art.
TEST_P(BossPlateRunTest, TheNameAndTheBarLieOnThePlateInsideTheScreen) {
    const Resolution resolution = GetParam();
    WriteSettings(SaveRoot(), resolution.width, resolution.height);
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Cathedral",)"
                                   R"("level|spawn_x":1024.0,"level|spawn_y":800.0})");
    const Shot shot = EnterLevelTo(SheetName("boss_plate", resolution), 620, "odius_at_his_altar.txt",
                                   "--watch obj_boss_odius.health_alpha");
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
    ASSERT_EQ(shot.image.width, static_cast<uint32_t>(resolution.width)) << shot.run.output;
    ASSERT_EQ(WatchedLast(shot.run.output, "obj_boss_odius.health_alpha"), "1") << shot.run.output;
    const double scale = shot.image.height / 1080.0;
    const auto at = [&](double design) { return static_cast<uint32_t>(design * scale); };
    const uint32_t middle = at(960);

    const Rgb plate = PixelAt(shot.image, middle, at(1030));
    const auto onPlate = [&](uint32_t y) { return Contrast(PixelAt(shot.image, middle, y), plate) < 1.1; };
    uint32_t plateEnd = at(1030);
    while (plateEnd + 1 < shot.image.height && onPlate(plateEnd + 1))
        ++plateEnd;
    EXPECT_LT(plateEnd + at(8), shot.image.height - 1) << "the plate's lower frame lies inside the screen";

    uint32_t red = at(900);
    while (red < plateEnd && !HealthRed(PixelAt(shot.image, middle, red)))
        ++red;
    ASSERT_LT(red, plateEnd) << "the bar's red";

    // Along the bar's red and along the plate below it: the plate reaches past both ends of the
    // bar, caps and all, and is no more than a quarter wider than the bar.
    const uint32_t barRow = red + at(6);
    uint32_t barLeft = middle, barRight = middle;
    while (barLeft > 0 && HealthRed(PixelAt(shot.image, barLeft - 1, barRow)))
        --barLeft;
    while (barRight + 1 < shot.image.width && HealthRed(PixelAt(shot.image, barRight + 1, barRow)))
        ++barRight;
    const auto onPlateRow = [&](uint32_t x) {
        return Contrast(PixelAt(shot.image, x, at(1030)), plate) < 1.1;
    };
    uint32_t plateLeft = middle, plateRight = middle;
    while (plateLeft > 0 && onPlateRow(plateLeft - 1))
        --plateLeft;
    while (plateRight + 1 < shot.image.width && onPlateRow(plateRight + 1))
        ++plateRight;
    EXPECT_GE(barRight - barLeft, at(700)) << "the boss's bar, 768 pixels long";
    EXPECT_LE(plateLeft + at(16), barLeft) << "the plate reaches past the bar's left end";
    EXPECT_GE(plateRight, barRight + at(16)) << "the plate reaches past the bar's right end";
    EXPECT_LE(plateRight - plateLeft, (barRight - barLeft) * 5 / 4) << "the plate in proportion with the bar";
    uint32_t nameEnd = 0;
    for (uint32_t y = at(910); y < red; ++y)
        for (uint32_t x = at(760); x < at(1160); ++x)
            if (NameGrey(PixelAt(shot.image, x, y))) nameEnd = y;
    ASSERT_GT(nameEnd, 0u) << "the name";
    EXPECT_GE(red - nameEnd, at(12)) << "the name ends clear of the bar";

    // Left of the name, where the bar lies on the plate: the bar's first row.
    uint32_t barTop = at(942);
    while (barTop < red && ChannelDistance(PixelAt(shot.image, at(700), barTop), plate) <= 12)
        ++barTop;
    uint32_t nameTop = 0, inkEnd = 0;
    for (uint32_t y = at(900); y < barTop; ++y)
        for (uint32_t x = at(760); x < at(1160); ++x) {
            const Rgb c = PixelAt(shot.image, x, y);
            if (NameGrey(c) && nameTop == 0) nameTop = y;
            if (NameGrey(c) || ShadowBlack(c)) inkEnd = y;
        }
    EXPECT_GE(nameTop, at(942)) << "the name's line stands at 942";
    EXPECT_LE(nameTop, at(954)) << "the name's line stands at 942";
    EXPECT_GE(barTop - inkEnd, at(8)) << "the name and its shadow end clear of the bar's first row";
}

INSTANTIATE_TEST_SUITE_P(Sheet, BossPlateRunTest, ::testing::Values(kSmallestResolution, kDefaultResolution),
                         ResolutionName);

} // namespace
} // namespace vornak::game::testing
