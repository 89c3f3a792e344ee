/*
 * Checks the splash screen and the showing of the window on the first present. Each test gets its
 * own temporary directory, into which a generated PNG may be written, and a fake clock in place of
 * the real one, so that pauses can be measured exactly. Plain callback functions count pumps and
 * show steps in global counters, which are zeroed before they are measured.
 */
#include "engine/core/timing/fake_clock.h"
#include "engine/data/png_codec.h"
#include "engine/gfx/device/display_blit.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/draw/splash.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vornak::test {
namespace {

int g_pumps = 0;
void CountPump() {
    ++g_pumps;
}

int g_splashShowSteps = 0;
void CountSplashShowStep() {
    ++g_splashShowSteps;
}

/// A game directory of its own, with a clock that only waits move.
class SplashTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        m_directory = std::filesystem::temp_directory_path() / ("vornak_splash_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_directory);
        m_previousClock = Timing_SetClock(&m_clock);
        g_pumps = 0;
    }
    void TearDown() override {
        // The fake clock dies with the fixture, so the earlier clock is put back while the fake
        // one still exists.
        Timing_SetClock(m_previousClock);
        std::filesystem::remove_all(m_directory);
        GfxTest::TearDown();
    }

    std::string Directory() const { return m_directory.string() + "/"; }

    /// A width x height opaque red "splash.png" in the game directory.
    void WriteSplash(uint32_t width, uint32_t height) {
        std::vector<uint8_t> pixels(size_t{width} * height * 4, 0);
        for (size_t i = 0; i < pixels.size(); i += 4)
            pixels[i] = pixels[i + 3] = 255;
        std::vector<uint8_t> png;
        ASSERT_TRUE(Png_EncodePixels(pixels, width, height, png).empty());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a test loads it.
        std::ofstream(m_directory / "splash.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    std::filesystem::path m_directory;
    FakeClock m_clock;
    TimingClock* m_previousClock = nullptr;
};

TEST_F(SplashTest, ShowsFiveFramesFittedBetweenBarsForAboutTwoSeconds) {
    struct Case {
        uint32_t width, height;
        int barPixels; ///< pixels on each side outside the image
        bool sideBars;
    };
    // The 64 x 64 window: a wide image gets bars above and below, a tall one left and right.
    for (const Case c : {Case{32, 16, 16, false}, Case{16, 32, 16, true}}) {
        WriteSplash(c.width, c.height);
        ASSERT_TRUE(Splash_IsAvailable(0, Directory()));
        // White is in neither the image nor the bars, so a pixel the splash leaves unpainted makes
        // the counts below fall short.
        GR_Device()->Clear({0xFFFFFFFF, 1.0f, 0, gpu::kClearAll});
        g_pumps = 0;
        const int64_t before = m_clock.NowMicroseconds();
        Splash_Show(0, Directory(), CountPump);
        EXPECT_EQ(g_pumps, 5);
        EXPECT_EQ(m_clock.NowMicroseconds() - before, 4 * 500000) << "four pauses of half a second";
        const std::vector<Rgba> pixels = ReadBack();
        // 32 x 16 doubles to 64 x 32, which leaves (64 - 32) / 2 = 16 pixels on each side; inner
        // is 64 - 2 * 16 = 32, the image's extent between the bars.
        const int inner = kSize - 2 * c.barPixels;
        const Coverage image =
            c.sideBars ? CountCoverage(pixels, {255, 0, 0, 255}, c.barPixels, 0, c.barPixels + inner, kSize)
                       : CountCoverage(pixels, {255, 0, 0, 255}, 0, c.barPixels, kSize, c.barPixels + inner);
        EXPECT_EQ(image.inside, inner * kSize) << c.width << " x " << c.height;
        EXPECT_EQ(image.outside, 0);
        EXPECT_EQ(CountCoverage(pixels, {0, 0, 0, 255}, 0, 0, kSize, kSize).inside, 2 * c.barPixels * kSize)
            << "the bars are cleared to opaque black";
    }
}

TEST_F(SplashTest, WithoutASplashImageNothingIsPresented) {
    EXPECT_FALSE(Splash_IsAvailable(0, Directory()));
    // The flag alone is enough here, as the directory still holds no file.
    EXPECT_TRUE(Splash_IsAvailable(kInfoFlagEmbeddedSplash, Directory()));
    GR_Device()->Clear({0xFFFFFFFF, 1.0f, 0, gpu::kClearAll});
    Splash_Show(0, Directory(), CountPump);
    EXPECT_EQ(g_pumps, 0);
    EXPECT_EQ(PixelAt(1, 1), (Rgba{255, 255, 255, 255}));
}

TEST_F(SplashTest, TheFirstPresentShowsTheWindowOnce) {
    struct Case {
        uint32_t flags;
        int steps;
    };
    for (const Case c : {Case{0, 10}, Case{kWindowFlagBorderless, 1}}) {
        // Makes the next present show the window again, so each case starts from the hidden state.
        Display_MarkWindowHidden();
        Display_SetWindow(c.flags, CountSplashShowStep);
        g_splashShowSteps = 0;
        EXPECT_TRUE(GR_Present(false));
        // The second present must add no steps: with flags 0 the count stays at 10.
        EXPECT_TRUE(GR_Present(false));
        EXPECT_EQ(g_splashShowSteps, c.steps) << c.flags;
    }
    // Without a callback a present still succeeds, and the counting function is no longer
    // registered for later tests.
    Display_SetWindow(0, nullptr);
    Display_MarkWindowHidden();
    EXPECT_TRUE(GR_Present(false));
    EXPECT_FALSE(Display_ShowSetWindowOnce()) << "no window to show";
}

} // namespace
} // namespace vornak::test
