#include "offscreen_fixture.h"

#include <cstring>
#include <functional>
#include <vector>

// A view's picture brought to a larger target by an unblended copy that scales each texel up,
// then drawn over it once more, blended and tinted, or darkened by one colour, as a brightness
// setting does.
namespace vornak::gpu::testing::redraw_fold {
namespace {

constexpr int kSource = 64;
constexpr PackedColour kWhite = 0xFFFFFFFF;
constexpr PackedColour kBrighten = Pack(255, 255, 255, 51), kDarken = Pack(0, 0, 0, 90);
constexpr BlendState kAddBlend{true, BlendFactor::SrcAlpha, BlendFactor::One, BlendFactor::SrcAlpha,
                               BlendFactor::One};
constexpr BlendState kNormalBlend{};
constexpr BlendState kByDestinationAlpha{true, BlendFactor::DestAlpha, BlendFactor::One, BlendFactor::One,
                                         BlendFactor::One};
constexpr SamplerState kNearest{TextureFilter::Point, TextureFilter::Point};

/// The two triangles of a quad as a strip of four, as the engine brings its view to the screen.
std::array<SpriteVertex, 4> TexturedStrip(float left, float top, float right, float bottom) {
    return {{{0, 0, kWhite, left, top, 0},
             {1, 0, kWhite, right, top, 0},
             {0, 1, kWhite, left, bottom, 0},
             {1, 1, kWhite, right, bottom, 0}}};
}

struct Redraw {
    const char* name;
    int scale = 3;
    bool strip = false;
    PackedColour copy_colour = kWhite;
    PackedColour colour = kBrighten;
    BlendState blend = kAddBlend;
    SamplerState sampler = kNearest;
    float offset = 0; ///< of the redraw, in pixels
    int source = kSource;
    /// Above 0: the redraw is one colour, a closed fan of the view's corners over a white texture
    /// of this side, as shapes are drawn.
    int shape_side = 0;
};

class OffscreenRedrawFold : public OffscreenGpuTest {
  protected:
    /// A source of `side` x `side` cleared half-transparent blue with rectangles of other colours
    /// and alphas, a transparent one among them, drawn into it.
    TextureHandle MakeSource(int side) {
        TextureHandle source = MakeTexture({side, side, TextureFormat::Rgba8, true});
        EXPECT_TRUE(device().SetRenderTarget(source).Ok());
        device().Clear({Pack(10, 40, 200, 128), 1.0f, 0, kClearAll});
        device().SetTransforms(PixelTransforms(side, side));
        device().SetBlend({false});
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(3, 5, 40, 30, Pack(250, 120, 7, 255)));
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(20, 20, 60, 62, Pack(90, 255, 30, 77)));
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 50, 12, 64, Pack(200, 200, 200, 0)));
        device().SetBlend(kNormalBlend);
        return source;
    }

    /// Copies a new source to a new view `scale` times its size, then redraws it as `redraw`
    /// says; gives the view and what the redraw made.
    DeviceCounters CopyAndRedraw(const Redraw& redraw, TextureHandle& view) {
        const TextureHandle source = MakeSource(redraw.source);
        const int side = redraw.source * redraw.scale;
        view = MakeTexture({side, side, TextureFormat::Rgba8, true});
        EXPECT_TRUE(device().SetRenderTarget(view).Ok());
        device().Clear({Pack(0, 0, 0, 255), 1.0f, 0, kClearAll});
        device().SetTransforms(PixelTransforms(side, side));
        EXPECT_TRUE(device().SetSampler(0, kNearest).Ok());
        device().SetBlend({false});
        const auto s = static_cast<float>(side);
        if (redraw.strip)
            DrawSprite(PrimitiveKind::TriangleStrip, TexturedStrip(0, 0, s, s), source);
        else
            DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, s, s, redraw.copy_colour),
                       source);
        EXPECT_TRUE(device().SetSampler(0, redraw.sampler).Ok());
        device().SetBlend(redraw.blend);
        device().CountCoverage(true);
        const DeviceCounters before = device().Counters();
        if (redraw.shape_side > 0) {
            const std::vector<uint8_t> white(static_cast<size_t>(redraw.shape_side * redraw.shape_side * 4),
                                             255);
            const TextureHandle shape = MakeTexture(
                {redraw.shape_side, redraw.shape_side, TextureFormat::Rgba8, false}, white.data());
            DrawSprite(PrimitiveKind::TriangleFan,
                       ClosedFan(redraw.offset, 0, s + redraw.offset, s, redraw.colour), shape);
        } else {
            DrawSprite(PrimitiveKind::TriangleList,
                       TexturedRectangle(redraw.offset, 0, s + redraw.offset, s, redraw.colour), source);
        }
        const DeviceCounters made = device().Counters() - before;
        device().CountCoverage(false);
        device().SetBlend(kNormalBlend);
        EXPECT_TRUE(device().SetSampler(0, {}).Ok());
        return made;
    }
};

TEST_F(OffscreenRedrawFold, ARedrawOfAScaledCopyFillsTwiceItsSourceAndLeavesTheSamePixels) {
    constexpr int64_t kSourcePixels = kSource * kSource;
    const struct {
        Redraw redraw;
        int64_t covered;
        int64_t draws;
    } cases[] = {
        {{"added over a copy scaled by 3"}, 2 * kSourcePixels, 2},
        {{"added over a copy drawn as a strip", 3, true}, 2 * kSourcePixels, 2},
        {{"blended normally, half faded", 3, false, kWhite, Pack(255, 90, 0, 128), kNormalBlend},
         2 * kSourcePixels,
         2},
        {{"a larger source scaled by 3", 3, false, kWhite, kBrighten, kAddBlend, kNearest, 0, 96},
         2 * 96 * 96,
         2},
        {{"darkened by one colour, a shape's", 3, false, kWhite, kDarken, kNormalBlend, {}, 0, kSource, 1},
         2 * kSourcePixels,
         2},
        // Left as they are: the fold would fill no less, or give other pixels.
        {{"one colour over a 2 x 2 texture", 3, false, kWhite, kDarken, kNormalBlend, {}, 0, kSource, 2},
         9 * kSourcePixels,
         1},
        {{"one colour a pixel to the right", 3, false, kWhite, kDarken, kNormalBlend, {}, 1, kSource, 1},
         (3 * kSource - 1) * 3 * kSource,
         1},
        {{"scaled by 2", 2}, 4 * kSourcePixels, 1},
        {{"over a tinted copy", 3, false, Pack(255, 255, 255, 200)}, 9 * kSourcePixels, 1},
        {{"sampled filtered", 3, false, kWhite, kBrighten, kAddBlend, {}}, 9 * kSourcePixels, 1},
        {{"a pixel to the right", 3, false, kWhite, kBrighten, kAddBlend, kNearest, 1},
         (3 * kSource - 1) * 3 * kSource,
         1},
        {{"blended by the destination's alpha", 3, false, kWhite, kBrighten, kByDestinationAlpha},
         9 * kSourcePixels,
         1},
    };
    for (const auto& c : cases) {
        TextureHandle view;
        const DeviceCounters made = CopyAndRedraw(c.redraw, view);
        EXPECT_EQ(made.pixels_covered, c.covered) << c.redraw.name;
        EXPECT_EQ(made.draws, c.draws) << c.redraw.name;
        const std::vector<Rgba> folded = ReadTexture(device(), view);
        device().SetElision(false);
        const DeviceCounters whole = CopyAndRedraw(c.redraw, view);
        EXPECT_EQ(whole.draws, 1) << c.redraw.name;
        const std::vector<Rgba> drawn = ReadTexture(device(), view);
        device().SetElision(true);
        EXPECT_TRUE(folded == drawn) << c.redraw.name;
    }
}

TEST_F(OffscreenRedrawFold, FoldsIntoViewsInTurnAndSourcesOfOtherSizesLeaveTheSamePixels) {
    // Two views, each folded into while the other waits on the scratch target, one from a source
    // of another size, then the first again from its own: each fold issues what still samples
    // the scratch before drawing into it.
    const auto frame = [&](std::vector<TextureHandle>& views) {
        const Redraw small{"small"},
            large{"large", 3, false, kWhite, Pack(255, 255, 255, 150), kAddBlend, kNearest, 0, 96};
        TextureHandle first, second, third;
        CopyAndRedraw(small, first);
        CopyAndRedraw(large, second);
        CopyAndRedraw(small, third);
        views = {first, second, third};
    };
    std::vector<TextureHandle> views;
    frame(views);
    std::vector<std::vector<Rgba>> folded;
    for (TextureHandle view : views)
        folded.push_back(ReadTexture(device(), view));
    device().SetElision(false);
    frame(views);
    for (size_t i = 0; i < views.size(); ++i)
        EXPECT_TRUE(ReadTexture(device(), views[i]) == folded[i]) << "view " << i;
    device().SetElision(true);
}

} // namespace
} // namespace vornak::gpu::testing::redraw_fold
