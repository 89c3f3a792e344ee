/*
 * Checks the section timing behind the on-screen bars: markers open and close nested sections,
 * NextFrame ends the frame and publishes its sections, and Draw paints them as coloured bars
 * scaled to a period. All times come from g_now, which the tests set by hand.
 */
#include "engine/gfx/draw/timing_bars.h"

#include <string>
#include <vector>

#include "tests/engine/gfx/gfx_test_support.h"

namespace vornak::test {
namespace {

int64_t g_now = 0;

/// The bars timed by a clock the test moves, on the 64 x 64 offscreen back buffer.
class TimingBarsTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        g_now = 0;
        TimingBars_SetClock([] { return g_now; });
        // The first call ends whatever frame an earlier test left open and publishes it; the
        // second replaces that with an empty one and starts a new frame at 0.
        TimingBars_NextFrame();
        TimingBars_NextFrame();
    }
    void TearDown() override {
        TimingBars_SetClock(nullptr);
        GfxTest::TearDown();
    }
    /// A section from `start` to `end` microseconds after the frame started.
    static void Section(uint32_t colour, const char* label, int64_t start, int64_t end) {
        g_now = start;
        Profiler_PushMarker(colour, label);
        g_now = end;
        Profiler_PopMarker();
    }
};

TEST_F(TimingBarsTest, TheLastWholeFramesSectionsAreKeptWithTheirTimesAndNesting) {
    g_now = 1000;
    TimingBars_NextFrame();
    g_now = 1100;
    Profiler_PushMarker(0xff0000ff, "Update");
    Section(0xff00ff00, "Inner", 1200, 1300);
    g_now = 1500;
    Profiler_PopMarker();
    EXPECT_TRUE(TimingBars_LastFrame().empty()) << "the frame is not over yet";
    Profiler_PopMarker(); // none open: nothing
    TimingBars_NextFrame();

    const std::span<const TimingBar> bars = TimingBars_LastFrame();
    ASSERT_EQ(bars.size(), 2u);
    // Sections are stored as they close, so the inner one comes first. Times count from the
    // frame's start: 1200 - 1000 = 200.
    EXPECT_EQ(std::string(bars[0].label), "Inner");
    EXPECT_EQ(bars[0].start, 200);
    EXPECT_EQ(bars[0].end, 300);
    EXPECT_EQ(bars[0].depth, 1);
    EXPECT_EQ(std::string(bars[1].label), "Update");
    EXPECT_EQ(bars[1].start, 100);
    EXPECT_EQ(bars[1].end, 500);
    EXPECT_EQ(bars[1].depth, 0);
    TimingBars_NextFrame();
    EXPECT_TRUE(TimingBars_LastFrame().empty()) << "a frame with no sections";
}

TEST_F(TimingBarsTest, SectionsDeeperThanTheDeepestKeptStillCloseInTurn) {
    for (int i = 0; i < kTimingBarDepth + 3; ++i)
        Profiler_PushMarker(0xffffffff, "deep");
    // The three sections past the limit are not kept, but their pops still have to be matched to
    // them; otherwise they would close kept sections early and the later pops would find none
    // open.
    for (int i = 0; i < kTimingBarDepth + 3; ++i)
        Profiler_PopMarker();
    Section(0xff00ff00, "after", 10, 20);
    TimingBars_NextFrame();
    const std::span<const TimingBar> bars = TimingBars_LastFrame();
    ASSERT_EQ(bars.size(), static_cast<size_t>(kTimingBarDepth) + 1);
    EXPECT_EQ(bars[0].depth, kTimingBarDepth - 1);
    EXPECT_EQ(std::string(bars.back().label), "after");
    EXPECT_EQ(bars.back().depth, 0) << "nothing is left open";
}

TEST_F(TimingBarsTest, EachSectionIsABarOfItsColourAsLongAsItsShareOfThePeriod) {
    Section(0xff0000ff, "Update", 0, 5000);     // the first quarter of 20 ms
    Section(0xff00ff00, "IO&Wuzo", 5000, 5010); // shorter than a pixel
    Section(0xffff0000, "Draw", 10000, 30000);  // past the period's end
    TimingBars_NextFrame();
    // 20000 microseconds over 40 pixels is 500 a pixel: Update fills pixels 0 to 9, the 10
    // microsecond section is widened to the whole of pixel 10, and Draw would run from 20 to 60
    // but stops at 40. The result equals the height of one row.
    EXPECT_EQ(TimingBars_Draw(0, 10, 40, 4, 20000), 4);
    for (int x : {0, 9})
        EXPECT_TRUE(NearRgba(PixelAt(x, 12), Rgba{255, 0, 0, 255}, 2)) << x;
    EXPECT_TRUE(NearRgba(PixelAt(10, 12), Rgba{0, 255, 0, 255}, 2)) << "at least a pixel";
    EXPECT_TRUE(NearRgba(PixelAt(15, 12), Rgba{0, 0, 0, 255}, 2)) << "no section there";
    for (int x : {20, 39})
        EXPECT_TRUE(NearRgba(PixelAt(x, 12), Rgba{0, 0, 255, 255}, 2)) << x;
    EXPECT_TRUE(NearRgba(PixelAt(41, 12), Rgba{0, 0, 0, 255}, 2)) << "cut at the width";
    EXPECT_TRUE(NearRgba(PixelAt(5, 15), Rgba{0, 0, 0, 255}, 2)) << "one row";
}

} // namespace
} // namespace vornak::test
