#include "offscreen_fixture.h"

#include <vector>

// A view of a small world shown at 3 pixels a unit, as a game's view fills a larger application
// surface: the ground over all of it, then sprites, some in whole blocks of the view's pixels
// and some not, with the view sampled, read or cleared on the way.
namespace vornak::gpu::testing::block_composition {
namespace {

constexpr int kUnits = 32;
constexpr int kScale = 3;
constexpr int kView = kUnits * kScale;
constexpr int kSprite = 8;
constexpr int64_t kViewPixels = int64_t{kView} * kView;
constexpr int64_t kSmallPixels = int64_t{kUnits} * kUnits;
constexpr PackedColour kWhite = 0xFFFFFFFF;
constexpr PackedColour kGround = Pack(120, 90, 60, 255);
constexpr SamplerState kNearest{TextureFilter::Point, TextureFilter::Point};
constexpr SamplerState kFiltered{};
constexpr BlendState kNormal{};
constexpr BlendState kAdd{true, BlendFactor::SrcAlpha, BlendFactor::One, BlendFactor::SrcAlpha,
                          BlendFactor::One};

enum class Step : uint8_t {
    Ground,     ///< one colour over the view and a little past it, unblended, as shapes are drawn
    Sprite,     ///< the sprite texture at `x`, `y`, `scale` units a texel
    Patch,      ///< one colour over a square of `scale` units at `x`, `y`, blended
    SampleView, ///< the view copied into another target, then drawn into again
    ReadView,
    ClearView,
};

struct Action {
    Step step;
    float x = 0, y = 0;
    float scale = 1;
    PackedColour colour = kWhite;
    BlendState blend = kNormal;
    SamplerState sampler = kNearest;
    bool flipped = false;
    bool alpha_test = false;
    /// Texels the sprite's texture coordinates start in by.
    float texel_shift = 0;
};

/// The sprite's pixels on the view, drawn whole.
constexpr int64_t SpritePixels(float scale) {
    const auto side = static_cast<int64_t>(kSprite * scale * kScale);
    return side * side;
}

class OffscreenBlockComposition : public OffscreenGpuTest {
  protected:
    void SetUp() override {
        OffscreenGpuTest::SetUp();
        std::vector<uint8_t> texels;
        for (int y = 0; y < kSprite; ++y) {
            for (int x = 0; x < kSprite; ++x) {
                const uint8_t alpha = (x + y) % 3 == 0 ? 0 : ((x * y) % 2 == 0 ? 255 : 96);
                texels.insert(texels.end(), {static_cast<uint8_t>(30 * x), static_cast<uint8_t>(30 * y),
                                             static_cast<uint8_t>(200 - 20 * x), alpha});
            }
        }
        m_sprite = MakeTexture({kSprite, kSprite, TextureFormat::Rgba8, false}, texels.data());
        const uint8_t white[4] = {255, 255, 255, 255};
        m_white = MakeTexture({1, 1, TextureFormat::Rgba8, false}, white);
    }

    struct Drawn {
        DeviceCounters made;
        std::vector<Rgba> view, copy;
    };

    /// Draws `actions` into a new view of `units` x `units` units at `scale` pixels a unit, then
    /// reads it and the other target it may be copied into; gives the view and what the device
    /// made up to the read.
    Drawn DrawView(std::span<const Action> actions, TextureHandle& view, int units = kUnits,
                   int scale = kScale) {
        const int side = units * scale;
        view = MakeTexture({side, side, TextureFormat::Rgba8, true});
        const TextureHandle copy = MakeTexture({side, side, TextureFormat::Rgba8, true});
        EXPECT_TRUE(device().SetRenderTarget(view).Ok());
        device().Clear({Pack(0, 0, 0, 0), 1.0f, 0, kClearAll});
        device().CountCoverage(true);
        const DeviceCounters before = device().Counters();
        for (const Action& a : actions) {
            device().SetTransforms(PixelTransforms(units, units));
            switch (a.step) {
            case Step::Ground: {
                device().SetBlend({false});
                const float past = static_cast<float>(units) + 1.01f;
                DrawSprite(PrimitiveKind::TriangleFan, ClosedFan(-1, -1, past, past, kGround), m_white);
                break;
            }
            case Step::Sprite: {
                device().SetBlend(a.blend);
                EXPECT_TRUE(device().SetSampler(0, a.sampler).Ok());
                device().SetAlphaTest({a.alpha_test, 100});
                const float size = kSprite * a.scale;
                std::array<SpriteVertex, 6> quad =
                    TexturedRectangle(a.x, a.y, a.x + size, a.y + size, a.colour);
                for (SpriteVertex& v : quad) {
                    if (a.flipped) v.u = 1 - v.u;
                    v.u += a.texel_shift / kSprite;
                }
                DrawSprite(PrimitiveKind::TriangleList, quad, m_sprite);
                device().SetAlphaTest({});
                break;
            }
            case Step::Patch:
                device().SetBlend(a.blend);
                DrawSprite(PrimitiveKind::TriangleList,
                           TexturedRectangle(a.x, a.y, a.x + a.scale, a.y + a.scale, a.colour), m_white);
                break;
            case Step::SampleView:
                EXPECT_TRUE(device().SetRenderTarget(copy).Ok());
                device().SetTransforms(PixelTransforms(side, side));
                device().SetBlend({false});
                DrawSprite(PrimitiveKind::TriangleList,
                           TexturedRectangle(0, 0, static_cast<float>(side), static_cast<float>(side)), view);
                EXPECT_TRUE(device().SetRenderTarget(view).Ok());
                break;
            case Step::ReadView:
                ReadTexture(device(), view);
                break;
            case Step::ClearView:
                device().Clear({Pack(10, 200, 30, 255), 1.0f, 0, kClearAll});
                break;
            }
        }
        Drawn drawn;
        drawn.view = ReadTexture(device(), view);
        drawn.made = device().Counters() - before;
        drawn.copy = ReadTexture(device(), copy);
        device().CountCoverage(false);
        EXPECT_TRUE(device().SetSampler(0, {}).Ok());
        device().SetBlend(kNormal);
        return drawn;
    }

    TextureHandle m_sprite;
    TextureHandle m_white;
};

TEST_F(OffscreenBlockComposition, DrawsInWholeBlocksFillAtOnePixelABlockAndLeaveTheSamePixels) {
    constexpr Action kGroundAll{Step::Ground};
    constexpr Action kInBlocks{Step::Sprite, 4, 4};
    constexpr Action kScaledAdded{Step::Sprite, 10, 12, 2, Pack(255, 200, 100, 180), kAdd};
    constexpr Action kAlphaTested{Step::Sprite, 20, 3, 1, kWhite, kNormal, kNearest, false, true};
    constexpr Action kThirdOff{Step::Sprite, 10 + 1.0f / 3, 12};
    constexpr Action kFlipped{Step::Sprite, 4, 4, 1, kWhite, kNormal, kNearest, true};
    constexpr Action kFilteredSprite{Step::Sprite, 4, 4, 1, kWhite, kNormal, kFiltered};
    constexpr Action kSecond{Step::Sprite, 10, 12};
    constexpr Action kShiftedTexels{Step::Sprite, 4, 4, 1, kWhite, kNormal, kNearest, false, false, 1.0f / 3};
    constexpr Action kPatch{Step::Patch, 3, 5, 6, Pack(0, 0, 0, 90)};
    constexpr Action kPatchOff{Step::Patch, 3 + 1.0f / 3, 5, 6, Pack(0, 0, 0, 90)};
    const struct {
        const char* name;
        std::vector<Action> actions;
        int64_t covered;
        int64_t draws;
    } cases[] = {
        {"sprites in blocks, scaled, added and alpha tested",
         {kGroundAll, kInBlocks, kScaledAdded, kAlphaTested},
         kSmallPixels + 2 * SpritePixels(1) / 9 + SpritePixels(2) / 9 + kViewPixels,
         5},
        // The blocks are scaled up into the view before the draw that needs its pixels.
        {"a sprite a third of a unit off the blocks",
         {kGroundAll, kInBlocks, kThirdOff},
         kSmallPixels + SpritePixels(1) / 9 + kViewPixels + SpritePixels(1),
         4},
        {"one colour in blocks and one a third of a unit off them",
         {kGroundAll, kPatch, kPatchOff},
         kSmallPixels + 36 + kViewPixels + 18 * 18,
         4},
        {"a flipped sprite", {kGroundAll, kFlipped}, kSmallPixels + kViewPixels + SpritePixels(1), 3},
        {"a sprite on the blocks whose texels start a third in",
         {kGroundAll, kShiftedTexels},
         kSmallPixels + kViewPixels + SpritePixels(1),
         3},
        {"a sprite sampled filtered",
         {kGroundAll, kFilteredSprite},
         kSmallPixels + kViewPixels + SpritePixels(1),
         3},
        {"the view sampled, then drawn into",
         {kGroundAll, kInBlocks, {Step::SampleView}, kSecond},
         kSmallPixels + SpritePixels(1) / 9 + 2 * kViewPixels + SpritePixels(1),
         5},
        {"the view read, then drawn into",
         {kGroundAll, kInBlocks, {Step::ReadView}, kSecond},
         kSmallPixels + SpritePixels(1) / 9 + kViewPixels + SpritePixels(1),
         4},
        // What was composed is cleared away; the view, known to hold the clear, starts again.
        {"the view cleared, then drawn into",
         {kGroundAll, kInBlocks, {Step::ClearView}, kSecond},
         kSmallPixels + 2 * SpritePixels(1) / 9 + kViewPixels,
         4},
        {"the view composed, cleared, then drawn into",
         {kGroundAll, kInBlocks, {Step::ReadView}, {Step::ClearView}, kSecond},
         kSmallPixels + SpritePixels(1) / 9 + kViewPixels + SpritePixels(1) / 9 + kViewPixels,
         5},
    };
    for (const auto& c : cases) {
        TextureHandle view;
        const Drawn composed = DrawView(c.actions, view);
        EXPECT_EQ(composed.made.pixels_covered, c.covered) << c.name;
        EXPECT_EQ(composed.made.draws, c.draws) << c.name;
        device().SetElision(false);
        const Drawn drawn = DrawView(c.actions, view);
        device().SetElision(true);
        EXPECT_TRUE(composed.view == drawn.view) << c.name;
        EXPECT_TRUE(composed.copy == drawn.copy) << c.name;
    }
}

TEST_F(OffscreenBlockComposition, ViewsOfOtherSizesAndScalesInTurnLeaveTheSamePixels) {
    const std::vector<Action> frame = {
        {Step::Ground}, {Step::Sprite, 2, 3}, {Step::Sprite, 6, 1, 2, Pack(255, 255, 255, 120), kAdd}};
    // A view at one pixel a unit is drawn as it is asked for.
    TextureHandle view;
    EXPECT_EQ(DrawView(frame, view, kUnits, 1).made.draws, 3);
    // Views of two sizes in turn, the first destroyed while composed: the small target is made
    // again for each size, and a destroyed view's blocks are forgotten.
    const auto views = [&] {
        std::vector<std::vector<Rgba>> pixels;
        TextureHandle gone = MakeTexture({kView, kView, TextureFormat::Rgba8, true}), later;
        EXPECT_TRUE(device().SetRenderTarget(gone).Ok());
        device().SetTransforms(PixelTransforms(kUnits, kUnits));
        DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(2, 3, 10, 11), m_sprite);
        EXPECT_TRUE(device().DestroyTexture(gone).Ok());
        pixels.push_back(DrawView(frame, later, 40).view);
        pixels.push_back(DrawView(frame, later, 16).view);
        pixels.push_back(DrawView(frame, later, kUnits, 1).view);
        pixels.push_back(DrawView(frame, later).view);
        return pixels;
    };
    const std::vector<std::vector<Rgba>> composed = views();
    device().SetElision(false);
    const std::vector<std::vector<Rgba>> drawn = views();
    device().SetElision(true);
    for (size_t i = 0; i < composed.size(); ++i)
        EXPECT_TRUE(composed[i] == drawn[i]) << "view " << i;
}

} // namespace
} // namespace vornak::gpu::testing::block_composition
