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

} // namespace
} // namespace vornak::game::testing
