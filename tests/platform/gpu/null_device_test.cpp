/*
 * Runs the device interface against the null backend, which keeps a colour for each target but
 * draws no pixels. A fixture makes a new device for each test, and the tests then go through
 * device() and judge calls by the Ok() of their results and by pixels read back. One test follows
 * the clear colours as the render target changes, one covers calls that the backend accepts
 * without doing graphics work, and two cover refusals: handles whose object was destroyed, and
 * sizes, rectangles, indices and enum values out of range. State set in one call, such as the
 * current target, carries over to the next, so the order within a test matters.
 */
#include "gpu_test_support.h"

#include "platform/gpu/gpu.h"

#include <memory>

namespace vornak::gpu::testing {
namespace {

class NullDeviceTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test's body, so device() is not reached with
    // an empty pointer.
    void SetUp() override {
        // The tests rely on this 32 by 16 back buffer: (31, 15) is its last pixel, and x = 32 is
        // the first column outside it.
        PlatformResult<std::unique_ptr<GpuDevice>> made = GpuDevice_Make({GpuBackend::Null, {}, 32, 16});
        ASSERT_TRUE(made.Ok()) << made.Message();
        m_device = std::move(made).Value();
    }
    GpuDevice& device() { return *m_device; }
    std::unique_ptr<GpuDevice> m_device;
};

TEST_F(NullDeviceTest, ReadBackGivesEachTargetsLastClearColour) {
    EXPECT_EQ(device().Backend(), GpuBackend::Null);
    EXPECT_EQ(ReadPixel(device(), 31, 15), (Rgba{0, 0, 0, 0})) << "nothing cleared yet";
    device().Clear({Pack(1, 2, 3, 4)});
    PlatformResult<TextureHandle> target =
        device().CreateTexture({4, 4, TextureFormat::Rgba8, true}, nullptr);
    ASSERT_TRUE(target.Ok());
    ASSERT_TRUE(device().SetRenderTarget(target.Value()).Ok());
    // The new target has a colour of its own: it reads zero, not the 1, 2, 3, 4 that the back
    // buffer was cleared to.
    EXPECT_EQ(ReadPixel(device(), 3, 3), (Rgba{0, 0, 0, 0}));
    device().Clear({Pack(9, 8, 7, 6)});
    device().Clear({Pack(50, 50, 50, 50), 1.0f, 0, kClearDepth}); // no colour plane: colour stays
    // The draw must succeed yet leave no trace: white covers the whole 4 by 4 target, but all 16
    // pixels still read as the clear colour.
    ASSERT_TRUE(device().Draw(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 4, 4, 0xFFFFFFFF)).Ok());
    EXPECT_EQ(CountPixels(ReadTarget(device(), 4, 4), {9, 8, 7, 6}), 16);
    // A default handle selects the back buffer again, whose colour must have survived the clears
    // made while the other target was current.
    ASSERT_TRUE(device().SetRenderTarget({}).Ok());
    EXPECT_EQ(CountPixels(ReadTarget(device(), 32, 16), {1, 2, 3, 4}), 32 * 16);
    std::array<uint8_t, 4> pixel{};
    ASSERT_TRUE(device().ReadTexturePixels(target.Value(), {3, 3, 1, 1}, pixel).Ok());
    EXPECT_EQ(pixel, (Rgba{9, 8, 7, 6})) << "a target that is not current, read as a texture";
}

TEST_F(NullDeviceTest, AcceptsEveryValidCallAndAnyShaderTextButWaitsForNoVerticalBlank) {
    EXPECT_TRUE(device().SetSwapInterval(0).Ok());
    EXPECT_FALSE(device().SetSwapInterval(1).Ok()) << "frames are paced by the caller";
    EXPECT_TRUE(device().Present().Ok());
    PlatformResult<ShaderHandle> shader = device().CreateShader({"anything", "at all"});
    ASSERT_TRUE(shader.Ok());
    EXPECT_TRUE(device().SetShader(shader.Value()).Ok());
    EXPECT_TRUE(device().ResizeBackBuffer(8, 8).Ok());
    EXPECT_EQ(device().BackBufferWidth(), 8);
}

// The shared front checks handles and sizes the same way for every backend; the null device
// shows it without a GPU.
TEST_F(NullDeviceTest, DestroyedHandlesAreRefusedEvenAfterTheirSlotIsReused) {
    PlatformResult<TextureHandle> first = device().CreateTexture({4, 4}, nullptr);
    ASSERT_TRUE(first.Ok());
    const TextureHandle stale = first.Value();
    ASSERT_TRUE(device().DestroyTexture(stale).Ok());
    // Created straight after the destroy, so that the freed slot can be taken again. The new
    // handle must still differ from the stale one, which a bare slot number could not ensure.
    PlatformResult<TextureHandle> second = device().CreateTexture({8, 8}, nullptr);
    ASSERT_TRUE(second.Ok());
    EXPECT_NE(second.Value(), stale);
    EXPECT_FALSE(device().DestroyTexture(stale).Ok());
    // The pixel data and the rectangle are valid in themselves, which leaves the stale handle as
    // the reason for the refusal.
    const uint8_t pixel[4] = {};
    EXPECT_FALSE(device().UpdateTexture(stale, {0, 0, 1, 1}, pixel).Ok());
    EXPECT_FALSE(device().SetRenderTarget(stale).Ok());
    std::array<uint8_t, 4> read{};
    EXPECT_FALSE(device().ReadTexturePixels(stale, {0, 0, 1, 1}, read).Ok());
    EXPECT_FALSE(device().Draw(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 1, 1), stale).Ok());
    // A stale handle gives a width of 0, not the 8 of the texture that came after it.
    EXPECT_EQ(device().TextureSize(stale).width, 0);
    EXPECT_EQ(device().TextureSize(second.Value()).width, 8);

    PlatformResult<ShaderHandle> shader = device().CreateShader({"v", "f"});
    ASSERT_TRUE(shader.Ok());
    ASSERT_TRUE(device().DestroyShader(shader.Value()).Ok());
    EXPECT_FALSE(device().SetShader(shader.Value()).Ok());
}

TEST_F(NullDeviceTest, BadSizesRectanglesAndKindsAreRefused) {
    struct TextureCase {
        TextureDesc desc;
        const char* why;
    };
    for (const TextureCase& c :
         {TextureCase{{0, 4}, "zero width"}, TextureCase{{4, -1}, "negative height"},
          TextureCase{{16385, 1}, "over the maximum"},
          TextureCase{{4, 4, TextureFormat::Rgba8, false, true}, "depth without target"}})
        EXPECT_FALSE(device().CreateTexture(c.desc, nullptr).Ok()) << c.why;

    PlatformResult<TextureHandle> texture = device().CreateTexture({4, 4}, nullptr);
    ASSERT_TRUE(texture.Ok());
    // 64 bytes, enough for the full 4 by 4 texture at 4 bytes a pixel, so the refusals below come
    // from the rectangles and not from the data.
    const uint8_t pixels[4 * 4 * 4] = {};
    // Two of these cross the edge by one: 3 + 2 = 5 and 2 + 3 = 5, against a size of 4. In the
    // last, x + width does not fit in an int, so a bounds check that simply added them could
    // overflow and let the rectangle through.
    for (PixelRect rect : {PixelRect{-1, 0, 2, 2}, PixelRect{3, 3, 2, 1}, PixelRect{0, 0, 0, 1},
                           PixelRect{0, 2, 4, 3}, PixelRect{2147483647, 0, 2, 1}})
        EXPECT_FALSE(device().UpdateTexture(texture.Value(), rect, pixels).Ok())
            << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    EXPECT_TRUE(device().UpdateTexture(texture.Value(), {0, 0, 4, 4}, pixels).Ok());
    EXPECT_FALSE(device().UpdateTexture(texture.Value(), {0, 0, 4, 4}, nullptr).Ok());
    EXPECT_FALSE(device().SetRenderTarget(texture.Value()).Ok()) << "not made as a render target";

    std::array<uint8_t, 4> one{};
    // Two pixels need 8 bytes and the buffer has 4.
    EXPECT_FALSE(device().ReadPixels({0, 0, 2, 1}, one).Ok()) << "buffer too small";
    EXPECT_FALSE(device().ReadPixels({32, 0, 1, 1}, one).Ok()) << "outside the back buffer";
    EXPECT_FALSE(device().SetViewport({0, 0, -1, 4}).Ok());
    EXPECT_FALSE(device().SetScissor({0, 0, 4, -1}).Ok());
    // Stages count from 0, so the number of stages is itself the first index out of range.
    EXPECT_FALSE(device().SetSampler(kSamplerStages, {}).Ok());
    EXPECT_FALSE(device().ResizeBackBuffer(0, 4).Ok());
    EXPECT_EQ(device().BackBufferWidth(), 32) << "a refused resize changes nothing";

    const ColourVertex vertex{};
    EXPECT_FALSE(device().Draw(static_cast<PrimitiveKind>(7), std::span(&vertex, 1)).Ok());
    EXPECT_FALSE(device().Draw(static_cast<PrimitiveKind>(0), std::span(&vertex, 1)).Ok());
    // One vertex over the limit is refused, and after the pop_back exactly kMaxBatchVertices is
    // accepted, so the limit is inclusive. Points are used because any number of vertices makes
    // whole primitives.
    std::vector<ColourVertex> too_many(kMaxBatchVertices + 1);
    EXPECT_FALSE(device().Draw(PrimitiveKind::PointList, too_many).Ok());
    too_many.pop_back();
    EXPECT_TRUE(device().Draw(PrimitiveKind::PointList, too_many).Ok());
}

} // namespace
} // namespace vornak::gpu::testing
