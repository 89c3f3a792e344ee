#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program entering Shore from the main menu and keeping the frame it shows.
class ShoreArtRunTest : public VornakRunTest {
  protected:
    /// A profile past the intro enters Shore and stays `frames` frames; answers the last one,
    /// the run's exit and output in `run`.
    RgbaImage ShoreFrame(int frames, RunResult* run) const {
        WriteProfileAfterTheIntro();
        const std::string png = (SaveRoot() / "shore.png").string();
        *run = EnterLevel(frames, "", "--screenshot '" + png + "'", Draws::Pixels);
        std::string error;
        RgbaImage image = ReadScreenshot(png, &error);
        if (!error.empty()) run->output += "\nscreenshot: " + error;
        return image;
    }
};

/// Shore's ground (176, 160, 112 as its level describes it) under the level's warm light, where
/// nothing lies over it (the vignette leaves the middle of the view clear); the light varies over
/// the view by less than `kTolerance` a channel.
constexpr int32_t kGround[3] = {227, 169, 133};
constexpr int32_t kTolerance = 40;

bool GroundColoured(const RgbaImage& image, uint32_t x, uint32_t y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    for (int32_t c = 0; c < 3; ++c)
        if (std::abs(p[c] - kGround[c]) > kTolerance) return false;
    return true;
}

// The player's sprites and what stands around it are drawn on clear backgrounds, so the ground
// shows between them instead of a pile of boxes and screen-sized overlays.
TEST_F(ShoreArtRunTest, TheGroundShowsAroundThePlayer) {
    RunResult run;
    const RgbaImage image = ShoreFrame(454, &run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(image.Empty()) << run.output;
    // The view follows the player: the middle third of the frame each way is around it.
    size_t ground = 0, all = 0;
    for (uint32_t y = image.height / 3; y < image.height * 2 / 3; ++y)
        for (uint32_t x = image.width / 3; x < image.width * 2 / 3; ++x, ++all)
            ground += GroundColoured(image, x, y) ? 1 : 0;
    EXPECT_GE(static_cast<double>(ground) / static_cast<double>(all), 0.3) << ground << " of " << all;
}

/// A channel this dark is black: the automatic shadows are, where the sprites' outlines are a
/// dark brown.
constexpr int32_t kBlackest = 8;

bool Black(const RgbaImage& image, uint32_t x, uint32_t y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return p[0] <= kBlackest && p[1] <= kBlackest && p[2] <= kBlackest;
}

/// The black pixels of the frame's scene: those in rows and columns that are not black from end
/// to end, as the bars around a scene of another shape are.
size_t SceneBlackPixels(const RgbaImage& image) {
    std::vector<bool> sceneRow(image.height, false), sceneColumn(image.width, false);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            if (!Black(image, x, y)) sceneRow[y] = sceneColumn[x] = true;
    size_t black = 0;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            black += sceneRow[y] && sceneColumn[x] && Black(image, x, y) ? 1 : 0;
    return black;
}

// A long stay in Shore: its props cast their automatic shadows on the ground, and the shadow
// atlas's reset keeps the page as it came back as a picture in the save area.
TEST_F(ShoreArtRunTest, ThreeThousandFramesInShoreShowThePropsShadowsAndKeepTheResetPage) {
    RunResult run;
    const RgbaImage image = ShoreFrame(2954, &run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(image.Empty()) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"=====Finished!=====\n"})) << run.output;
    // The prop beside the start alone casts some 700.
    EXPECT_GE(SceneBlackPixels(image), 300u);
    EXPECT_TRUE(ResetPictureSaved());
}

} // namespace
} // namespace vornak::game::testing
