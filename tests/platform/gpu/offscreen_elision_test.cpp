#include "offscreen_fixture.h"

#include <cstring>
#include <functional>

namespace vornak::gpu::testing {
namespace {

constexpr PackedColour kPackedRed = Pack(255, 0, 0, 255), kPackedGreen = Pack(0, 255, 0, 255),
                       kPackedHalfBlue = Pack(0, 0, 255, 128), kPackedClear = Pack(0, 0, 0, 0);
constexpr int kTarget = 32;

/// The frames below drive the device through these from outside the fixture.
class OffscreenElision : public OffscreenGpuTest {
  public:
    using OffscreenGpuTest::device;
    using OffscreenGpuTest::DrawColour;
    using OffscreenGpuTest::DrawSprite;
    using OffscreenGpuTest::kSize;
    using OffscreenGpuTest::MakeTexture;

    void TearDown() override {
        device().SetElision(true);
        OffscreenGpuTest::TearDown();
    }

    TextureHandle MakeTarget() { return MakeTexture({kTarget, kTarget, TextureFormat::Rgba8, true, true}); }

    void DrawInto(TextureHandle target, const PixelRect& scissor, PackedColour colour) {
        ASSERT_TRUE(device().SetRenderTarget(target).Ok());
        ASSERT_TRUE(device().SetScissor(scissor).Ok());
        device().SetTransforms(PixelTransforms(kTarget, kTarget));
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, kTarget, kTarget, colour));
    }

    void ClearTo(TextureHandle target, PackedColour colour) {
        ASSERT_TRUE(device().SetRenderTarget(target).Ok());
        device().Clear({colour, 1.0f, 0, kClearAll});
    }

    /// What the device has sent on since `before`.
    DeviceCounters Since(const DeviceCounters& before) { return device().Counters() - before; }
};

TEST_F(OffscreenElision, ASurfaceClearedTwiceWithNoDrawBetweenIsFilledOnce) {
    TextureHandle target = MakeTarget();
    DeviceCounters before = device().Counters();
    ClearTo(target, kPackedRed);
    ClearTo(target, kPackedGreen);
    EXPECT_EQ(ReadPixel(device(), 5, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Since(before).clears, 1);
    EXPECT_EQ(Since(before).pixels_cleared, int64_t{kTarget * kTarget});

    before = device().Counters();
    ClearTo(target, kPackedGreen);
    EXPECT_EQ(ReadPixel(device(), 5, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Since(before).clears, 0) << "cleared again to the colour it holds, nothing drawn since";
}

TEST_F(OffscreenElision, AClearFillsOnlyWhatWasDrawnSinceTheLastClearToTheSameValues) {
    TextureHandle target = MakeTarget();
    ClearTo(target, kPackedRed);
    DrawInto(target, {4, 6, 8, 5}, kPackedGreen);
    DrawInto(target, {20, 20, 2, 2}, kPackedGreen);
    const DeviceCounters before = device().Counters();
    ClearTo(target, kPackedRed);
    const std::vector<Rgba> pixels = ReadTarget(device(), kTarget, kTarget);
    EXPECT_EQ(CountPixels(pixels, Rgba{255, 0, 0, 255}), kTarget * kTarget);
    EXPECT_EQ(Since(before).pixels_cleared, uint64_t{18 * 16}) << "the bounds of both draws";
}

TEST_F(OffscreenElision, ASwitchAwayAndBackWithNoDrawIsNoSwitch) {
    TextureHandle target = MakeTarget();
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, kPackedRed));
    const DeviceCounters before = device().Counters();
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    ASSERT_TRUE(device().SetRenderTarget({}).Ok());
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(8, 0, 16, 8, kPackedGreen));
    EXPECT_EQ(Since(before).target_switches, 0);
    EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(device(), 12, 4), (Rgba{0, 255, 0, 255}));
}

TEST_F(OffscreenElision, AnUntouchedClearedSurfaceIsSampledAsItsClearColourWithoutFillingItAgain) {
    TextureHandle target = MakeTarget();
    ASSERT_TRUE(device().SetSampler(0, {TextureFilter::Point, TextureFilter::Point}).Ok());
    DeviceCounters before{};
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 1) before = device().Counters();
        ClearTo(target, kPackedHalfBlue);
        ASSERT_TRUE(device().SetRenderTarget({}).Ok());
        device().Clear({kPackedClear, 1.0f, 0, kClearAll});
        ASSERT_TRUE(device().SetScissor({0, 0, 16, 16}).Ok());
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 16, 16), target);
        EXPECT_EQ(ReadPixel(device(), 3, 3), (Rgba{0, 0, 128, 64})) << "frame " << frame;
    }
    EXPECT_EQ(Since(before).pixels_cleared, uint64_t{2 * 16 * 16})
        << "only what each frame drew into the back buffer";
}

/// A frame of device calls; it makes its textures through `make`.
using Frame = std::function<void(OffscreenElision&, std::vector<TextureHandle>&)>;

struct FrameCase {
    const char* name;
    Frame frame;
};

/// Runs `frame` and reads back the back buffer and every texture it made.
std::vector<std::vector<Rgba>> RunAndRead(OffscreenElision& test, GpuDevice& device, const Frame& frame) {
    ResetDevice(device, Pack(0, 0, 0, 255));
    std::vector<TextureHandle> textures;
    frame(test, textures);
    EXPECT_TRUE(device.SetRenderTarget({}).Ok());
    std::vector<std::vector<Rgba>> read;
    read.push_back(ReadTarget(device, OffscreenElision::kSize, OffscreenElision::kSize));
    for (TextureHandle texture : textures) {
        const PixelRect size = device.TextureSize(texture);
        std::vector<uint8_t> bytes(static_cast<size_t>(size.width * size.height * 4));
        EXPECT_TRUE(device.ReadTexturePixels(texture, size, bytes).Ok());
        std::vector<Rgba>& pixels = read.emplace_back(static_cast<size_t>(size.width * size.height));
        std::memcpy(pixels.data(), bytes.data(), bytes.size());
    }
    return read;
}

TEST_F(OffscreenElision, PixelsReadBackAreTheSameWithElisionOff) {
    const auto target = [](OffscreenElision& t, std::vector<TextureHandle>& made) {
        made.push_back(t.MakeTarget());
        return made.back();
    };
    const FrameCase cases[] = {
        {"clears and scissored draws to the same colour, blended",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             t.ClearTo(s, kPackedRed);
             t.DrawInto(s, {2, 2, 10, 10}, kPackedHalfBlue);
             t.ClearTo(s, kPackedRed);
             t.device().SetBlend(
                 {true, BlendFactor::One, BlendFactor::One, BlendFactor::One, BlendFactor::One});
             t.DrawInto(s, {8, 8, 20, 4}, kPackedHalfBlue);
             t.ClearTo(s, kPackedRed);
             t.DrawInto(s, {0, 0, 4, 4}, kPackedGreen);
         }},
        {"a clear to another colour after a partial draw",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             t.DrawInto(s, {3, 3, 5, 5}, kPackedGreen);
             t.ClearTo(s, kPackedRed);
             t.DrawInto(s, {10, 1, 5, 20}, kPackedHalfBlue);
             t.ClearTo(s, kPackedHalfBlue);
         }},
        {"cleared surfaces sampled, one drawn into and one untouched",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle a = target(t, made), b = target(t, made);
             for (int frame = 0; frame < 2; ++frame) {
                 t.ClearTo(a, kPackedHalfBlue);
                 t.ClearTo(b, kPackedGreen);
                 t.DrawInto(b, {0, 0, 16, 16}, kPackedRed);
                 ASSERT_TRUE(t.device().SetRenderTarget({}).Ok());
                 t.device().SetTransforms(PixelTransforms(OffscreenElision::kSize, OffscreenElision::kSize));
                 t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 40, 40), a);
                 t.DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(20, 20, 64, 64), b);
             }
         }},
        {"a colour-only clear keeps the depth of the clear before",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             t.ClearTo(s, kPackedRed);
             t.device().Clear({kPackedGreen, 0.5f, 0, kClearColour});
             DepthStencilState depth;
             depth.depth_test = true;
             depth.depth_func = CompareFunc::Less;
             t.device().SetDepthStencil(depth);
             ASSERT_TRUE(t.device().SetRenderTarget(s).Ok());
             t.device().SetTransforms(PixelTransforms(kTarget, kTarget));
             t.DrawColour(PrimitiveKind::TriangleList,
                          RectangleVertices(0, 0, 16, 16, kPackedHalfBlue, 0.3f));
             t.ClearTo(s, kPackedRed);
         }},
        {"pixels written into a cleared surface, then cleared again",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             t.ClearTo(s, kPackedGreen);
             const uint8_t white[4 * 4 * 4] = {
                 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
             ASSERT_TRUE(t.device().UpdateTexture(s, {28, 28, 4, 4}, white).Ok());
             t.ClearTo(s, kPackedGreen);
             ASSERT_TRUE(t.device().UpdateTexture(s, {0, 0, 4, 4}, white).Ok());
         }},
        {"points and lines on the edges of a viewport off the target",
         [&](OffscreenElision& t, std::vector<TextureHandle>& made) {
             TextureHandle s = target(t, made);
             t.ClearTo(s, kPackedRed);
             ASSERT_TRUE(t.device().SetViewport({-8, 4, 24, 20}).Ok());
             t.device().SetTransforms(PixelTransforms(24, 20));
             const ColourVertex edges[] = {{0, 0, 0, kPackedGreen},         {23.5f, 0, 0, kPackedGreen},
                                           {23.5f, 19.5f, 0, kPackedGreen}, {0, 19.5f, 0, kPackedGreen},
                                           {0, 0, 0, kPackedGreen},         {12, 19.9f, 0, kPackedGreen}};
             t.DrawColour(PrimitiveKind::LineStrip, edges);
             t.DrawColour(PrimitiveKind::PointList, edges);
             t.ClearTo(s, kPackedRed);
             ASSERT_TRUE(t.device().SetViewport({-8, 4, 24, 20}).Ok());
             t.device().SetTransforms(PixelTransforms(24, 20));
             t.DrawColour(PrimitiveKind::PointList, edges);
         }},
        {"a target destroyed with its clear waiting, the back buffer cleared and left",
         [&](OffscreenElision& t, std::vector<TextureHandle>&) {
             TextureHandle s = t.MakeTarget();
             t.ClearTo(s, kPackedRed);
             ASSERT_TRUE(t.device().DestroyTexture(s).Ok());
             t.ClearTo({}, kPackedHalfBlue);
             ASSERT_TRUE(t.device().SetRenderTarget(t.MakeTarget()).Ok());
         }},
    };
    for (const FrameCase& c : cases) {
        device().SetElision(false);
        const std::vector<std::vector<Rgba>> eager = RunAndRead(*this, device(), c.frame);
        device().SetElision(true);
        const std::vector<std::vector<Rgba>> elided = RunAndRead(*this, device(), c.frame);
        ASSERT_EQ(eager.size(), elided.size()) << c.name;
        for (size_t i = 0; i < eager.size(); ++i)
            EXPECT_TRUE(eager[i] == elided[i]) << c.name << ", image " << i;
    }
}

} // namespace
} // namespace vornak::gpu::testing
