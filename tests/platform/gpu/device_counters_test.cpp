/*
 * Checks the totals a GPU device keeps of its work by taking a snapshot, making some calls and
 * subtracting the snapshot from the totals afterwards. The snapshot lives in the fixture, so a
 * test places StartCounting exactly where its measured span begins, and Counted can be read
 * repeatedly against the same starting point. Coverage counting is switched on for the tests by
 * the fixture and off again afterwards. Where shapes are drawn, the expected pixel counts come
 * from plain rectangle areas.
 */
#include "offscreen_fixture.h"

namespace vornak::gpu::testing {
namespace {

/// The device's counters on the offscreen device, read as differences around the calls. Elision
/// is off, so every clear and switch asked for is made (the elision tests count what it saves).
class DeviceCountersTest : public OffscreenGpuTest {
  protected:
    void SetUp() override {
        // The base goes first because the two settings below are made on the device it looks
        // after.
        OffscreenGpuTest::SetUp();
        device().CountCoverage(true);
        device().SetElision(false);
    }
    void TearDown() override {
        // Undone before the base tears down, since SharedOffscreenDevice can hand the same device
        // to later tests, which would otherwise run with elision off.
        device().SetElision(true);
        device().CountCoverage(false);
        OffscreenGpuTest::TearDown();
    }
    void StartCounting() { m_before = device().Counters(); }
    DeviceCounters Counted() { return device().Counters() - m_before; }

  private:
    DeviceCounters m_before;
};

TEST_F(DeviceCountersTest, AClearCountsEveryPixelOfItsTargetWhateverTheScissor) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{64, 64}, Case{17, 5}, Case{1, 40}}) {
        const TextureHandle target = MakeTexture({c.width, c.height, TextureFormat::Rgba8, true});
        ASSERT_TRUE(device().SetRenderTarget(target).Ok());
        // A clear that obeyed this one-pixel scissor would count 1 instead of, say, 17 * 5 = 85.
        ASSERT_TRUE(device().SetScissor({0, 0, 1, 1}).Ok());
        StartCounting();
        device().Clear({kClear});
        const DeviceCounters counted = Counted();
        EXPECT_EQ(counted.clears, 1) << c.width << " x " << c.height;
        EXPECT_EQ(counted.pixels_cleared, int64_t{c.width} * c.height) << c.width << " x " << c.height;
    }
}

TEST_F(DeviceCountersTest, SwitchesAndRenderTargetsMadeAndFreedAreCounted) {
    // Counting starts before the textures are made here, because their making is part of what is
    // counted.
    StartCounting();
    const TextureHandle target = MakeTexture({8, 8, TextureFormat::Rgba8, true});
    (void)MakeTexture({8, 8}); // a plain texture is no surface
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    ASSERT_TRUE(device().SetRenderTarget({}).Ok());
    ASSERT_TRUE(device().SetRenderTarget({}).Ok());
    // Made directly on the device so the test can destroy it inside the counted span. With the 8 x
    // 8 target that gives two surfaces made and one freed.
    PlatformResult<TextureHandle> freed = device().CreateTexture({4, 4, TextureFormat::Rgba8, true}, nullptr);
    ASSERT_TRUE(freed.Ok());
    ASSERT_TRUE(device().DestroyTexture(freed.Value()).Ok());
    const DeviceCounters counted = Counted();
    EXPECT_EQ(counted.target_switches, 2) << "setting the back buffer again binds nothing";
    EXPECT_EQ(counted.surfaces_made, 2);
    EXPECT_EQ(counted.surfaces_freed, 1);
    EXPECT_EQ(counted.clears, 0);
    EXPECT_EQ(counted.draws, 0);
}

// Rectangles are counted exactly: the count equals the pixels the rasterizer lit.
TEST_F(DeviceCountersTest, ADrawCountsThePixelsItCoversInsideTheScissor) {
    struct Case {
        const char* what;
        float left, top, right, bottom;
        PixelRect scissor;
        int64_t covered;
    };
    const PixelRect whole{0, 0, kSize, kSize};
    // The covered count is the overlap of rectangle, scissor and target. Half off the left leaves
    // x 0 to 10 by 20 rows, 200 pixels. The scissor starting at 16, 16 leaves 16 to 32 both ways
    // of the 32 x 32 square, 16 * 16 = 256.
    for (const Case& c :
         {Case{"inside", 10, 20, 30, 40, whole, 400}, Case{"half off the left", -10, 0, 10, 20, whole, 200},
          Case{"off the target", 70, 0, 90, 10, whole, 0},
          Case{"cut by the scissor", 0, 0, 32, 32, {16, 16, 40, 40}, 256},
          Case{"outside the scissor", 0, 0, 8, 8, {16, 16, 8, 8}, 0}}) {
        // Wipes the red of the case before, which CountPixels would otherwise add to this one.
        ResetDevice(device(), kClear);
        ASSERT_TRUE(device().SetScissor(c.scissor).Ok());
        StartCounting();
        const PackedColour red = Pack(255, 0, 0, 255);
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(c.left, c.top, c.right, c.bottom, red));
        const DeviceCounters counted = Counted();
        EXPECT_EQ(counted.draws, 1) << c.what;
        // Vertices count as submitted: six for two triangles, even where no pixel is covered.
        EXPECT_EQ(counted.vertices, 6) << c.what;
        EXPECT_EQ(counted.pixels_covered, c.covered) << c.what;
        EXPECT_EQ(CountPixels(ReadTarget(device(), kSize, kSize), {255, 0, 0, 255}), c.covered) << c.what;
    }
}

TEST_F(DeviceCountersTest, StripsFansAndSpritesCountTheirArea) {
    const PackedColour green = Pack(0, 255, 0, 255);
    // A strip takes its corners in a zigzag, top pair then bottom pair, while the fan below goes
    // round the edge. Both make an 8 x 8 square of 64 pixels, and the sprite adds 16 * 16 = 256.
    const ColourVertex strip[] = {{4, 4, 0, green}, {12, 4, 0, green}, {4, 12, 0, green}, {12, 12, 0, green}};
    const ColourVertex fan[] = {{20, 4, 0, green}, {28, 4, 0, green}, {28, 12, 0, green}, {20, 12, 0, green}};
    StartCounting();
    DrawColour(PrimitiveKind::TriangleStrip, strip);
    DrawColour(PrimitiveKind::TriangleFan, fan);
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 32, 16, 48), {});
    EXPECT_EQ(Counted().pixels_covered, 64 + 64 + 256);
    EXPECT_EQ(Counted().draws, 3);
}

TEST_F(DeviceCountersTest, CoverageIsCountedOnlyWhileAsked) {
    // Undoes what SetUp switched on. TearDown switches it off anyway, so nothing has to be put
    // back here.
    device().CountCoverage(false);
    StartCounting();
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(1, 2, 3, 255)));
    EXPECT_EQ(Counted().pixels_covered, 0);
    EXPECT_EQ(Counted().draws, 1) << "draws are always counted";
}

} // namespace
} // namespace vornak::gpu::testing
