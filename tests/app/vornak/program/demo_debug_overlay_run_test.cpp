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
        const std::string name = pressF1 ? "overlay" : "plain";
        const std::filesystem::path script = SaveRoot() / (name + ".txt");
        std::ofstream(script) << (pressF1 ? "10 tap vk_f1\n" : "# no keys\n");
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

} // namespace
} // namespace vornak::game::testing
