#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program entering Shore with the sentinel's sidearm at hand and firing it to the
/// right; the frame kept is the first one drawn while a bullet flies.
class PistolTracerRunTest : public VornakRunTest {
  protected:
    struct Point {
        int x, y;
    };
    /// A pixel in the tracer's colours as Shore's light shows them: full red and green, less blue.
    static bool Yellow(const RgbaImage& image, int x, int y) {
        if (x < 0 || y < 0 || x >= static_cast<int>(image.width) || y >= static_cast<int>(image.height))
            return false;
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
        return p[0] >= kFull && p[1] >= kFull && p[2] < kLessBlue;
    }
    /// The yellow pixels one pixel thin across or down: those of a line, not of a filled shape
    /// such as Shore's yellow crosses and swords.
    static std::vector<Point> ThinYellowPixels(const RgbaImage& image) {
        std::vector<Point> thin;
        for (int y = 0; y < static_cast<int>(image.height); ++y)
            for (int x = 0; x < static_cast<int>(image.width); ++x)
                if (Yellow(image, x, y) && ((!Yellow(image, x - 1, y) && !Yellow(image, x + 1, y)) ||
                                            (!Yellow(image, x, y - 1) && !Yellow(image, x, y + 1))))
                    thin.push_back({x, y});
        return thin;
    }
    static bool Near(const Point& a, const Point& b, const Point& p) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        return std::abs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy) <= kBand;
    }
    /// How many of `pixels` lie on the straight line, at least kShortest long, that most of them
    /// lie on.
    static size_t OnTheLongestLine(const std::vector<Point>& pixels) {
        size_t best = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            for (size_t j = i + 1; j < pixels.size(); ++j) {
                const Point a = pixels[i], b = pixels[j];
                if (std::hypot(b.x - a.x, b.y - a.y) < kShortest) continue;
                best = std::max<size_t>(best, std::count_if(pixels.begin(), pixels.end(),
                                                            [&](const Point& p) { return Near(a, b, p); }));
            }
        return best;
    }

    static constexpr int kFull = 250;
    static constexpr int kLessBlue = 200;
    static constexpr double kBand = 1.5;
    static constexpr double kShortest = 50;
};

// The bullet is queued for drawing by its own step and drawn once, on the camera-aligned
// surfaces; the engine's pass leaves it alone, so no second tracer shows beside the first.
TEST_F(PistolTracerRunTest, APistolShotInShoreDrawsItsTracerOnce) {
    WriteSaveFile(
        "profile0.vsav",
        R"({"intro|player":1.0,"inventory|equipment":"[-1,-1,-1,{\"8\":37.0,\"3\":1.0,\"2\":[]}]"})");
    const std::string png = (SaveRoot() / "shot.png").string();
    const RunResult run = EnterLevel(954, "pistol_tracer_in_shore.txt",
                                     "--screenshot '" + png +
                                         "' --screenshot-on obj_bullet"
                                         " --watch obj_bullet.visible",
                                     Draws::Pixels);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("ERROR"))) << "no runtime error\n"
                                                                           << run.output;
    EXPECT_TRUE(WatchedHolds(Watched(run.output, "obj_bullet.visible"), "0"))
        << "a bullet flew, drawn by the draw queue alone\n"
        << run.output;
    std::string error;
    const RgbaImage image = ReadScreenshot(png, &error);
    ASSERT_EQ(error, "") << run.output;
    const std::vector<Point> thin = ThinYellowPixels(image);
    const size_t tracer = OnTheLongestLine(thin);
    EXPECT_GE(tracer, 80u) << "the tracer along the shot";
    EXPECT_LT(thin.size() - tracer, tracer / 2) << "no second tracer beside it";
}

} // namespace
} // namespace vornak::game::testing
