#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The engine demo shows the debug overlay once F1 is pressed: its half-black backdrop behind the
/// frame bars darkens the room's corner where nothing else draws.
class DemoDebugOverlayRunTest : public VornakRunTest {
  protected:
    /// The demo's last frame after 30 steps, with F1 pressed at the tenth or not at all.
    RgbaImage DemoFrame(bool pressF1) const {
        return DemoFrameWith(pressF1 ? "overlay" : "plain", pressF1 ? "10 tap vk_f1\n" : "# no keys\n");
    }
    /// The same with the script `keys`.
    RgbaImage DemoFrameWith(const std::string& name, const std::string& keys) const {
        const std::filesystem::path script = SaveRoot() / (name + ".txt");
        std::ofstream(script) << keys;
        const std::string png = (SaveRoot() / (name + ".png")).string();
        const RunResult run =
            Run("--frames 30 --input-script '" + script.string() + "' --screenshot '" + png + "'",
                Draws::Pixels, "demo.win");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::string error;
        RgbaImage shot = ReadScreenshot(png, &error);
        EXPECT_EQ(error, "");
        return shot;
    }
};

TEST_F(DemoDebugOverlayRunTest, F1ShowsTheOverlaysBackdropBehindTheFrameBars) {
    const RgbaImage plain = DemoFrame(false);
    const RgbaImage overlay = DemoFrame(true);
    ASSERT_EQ(plain.width, 320u);
    ASSERT_EQ(overlay.width, 320u);
    // The backdrop spans 60 bars of 3 pixels from (8, 8), 32 high; past the demo's two text lines.
    int darkened = 0;
    for (unsigned y = 12; y < 38; y += 4) {
        for (unsigned x = 121; x < 187; x += 6) { // the gaps between bars
            const size_t at = (static_cast<size_t>(y) * plain.width + x) * 4;
            const int before = plain.pixels[at] + plain.pixels[at + 1] + plain.pixels[at + 2];
            const int after = overlay.pixels[at] + overlay.pixels[at + 1] + overlay.pixels[at + 2];
            if (after * 4 < before * 3) ++darkened;
        }
    }
    EXPECT_GT(darkened, 50) << "of the 77 points sampled on the backdrop";
    const size_t outside = (static_cast<size_t>(120) * plain.width + 300) * 4;
    EXPECT_EQ(overlay.pixels[outside], plain.pixels[outside]) << "the room beyond the overlay is as it was";
}

/// Red, green and blue of a pixel.
std::array<int, 3> Colour(const RgbaImage& shot, unsigned x, unsigned y) {
    const uint8_t* p = &shot.pixels[(static_cast<size_t>(y) * shot.width + x) * 4];
    return {p[0], p[1], p[2]};
}

TEST_F(DemoDebugOverlayRunTest, AClickOnTheShownVirtualKeyPressesF1AndTheOverlayShowsTheStepsSections) {
    // The demo's virtual F1 key covers (288, 8) to (312, 32) of the 320 x 240 room.
    const RgbaImage shot = DemoFrameWith("click", "10 mouse 300 20\n10 down mb_left\n11 up mb_left\n");
    ASSERT_EQ(shot.width, 320u);
    EXPECT_EQ(Colour(shot, 300, 20), (std::array<int, 3>{255, 255, 255})) << "the key, drawn over the room";
    EXPECT_EQ(Colour(shot, 287, 20), Colour(DemoFrame(false), 287, 20)) << "nothing beside it";
    // The overlay's timing bars under its frame bars (from y 42): the update in red, the draw in
    // yellow, the scroll in olive, each at least a pixel wide.
    bool update = false, draw = false, scroll = false;
    for (unsigned x = 8; x < 188; ++x) {
        const std::array<int, 3> c = Colour(shot, x, 44);
        update = update || c == std::array<int, 3>{255, 0, 0};
        draw = draw || c == std::array<int, 3>{255, 255, 0};
        scroll = scroll || c == std::array<int, 3>{128, 128, 0};
    }
    EXPECT_TRUE(update && draw && scroll) << update << draw << scroll;
}

TEST_F(DemoDebugOverlayRunTest, TheDemoGreetsWithItsExtensionsOptionAndCountsItsResources) {
    // Beside a copy of the demo, the options file of the build, with the demo's extension section.
    const std::filesystem::path folder = SaveRoot() / "demo";
    std::filesystem::create_directories(folder);
    const std::filesystem::path built = std::filesystem::path(VORNAK_GAME_DATA).parent_path();
    std::filesystem::copy_file(built / "demo.win", folder / "demo.win");
    std::filesystem::copy_file(built / "options.ini", folder / "options.ini");
    const std::filesystem::path script = SaveRoot() / "greet.txt";
    std::ofstream(script) << "5 tap E\n";
    const RunResult run = Run("--frames 61 --input-script '" + script.string() + "'", Draws::Nothing,
                              (folder / "demo.win").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("demo: hello from the options file\n"));
    EXPECT_TRUE(
        InOrder(run.output, {"demo: step 60: ", "Resource Counts\n", "DS Lists: 0\n", "Instances: 4\n",
                             "Sprites: 2\n", "Fonts: 1\n", "Rooms: 1\n", "Particle Emitters: 0\n"}))
        << run.output;
}

} // namespace
} // namespace vornak::game::testing
