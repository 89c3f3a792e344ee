#include "engine/data/game_data.h"
#include "engine/data/png_codec.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/textures/graphics_switches.h"
#include "engine/physics/skeleton/skeleton_instance.h"
#include "engine/physics/skeleton/skeleton_sprite.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"
#include "tests/engine/physics/skeleton/skeleton_shader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

// A skeleton of two bones, each with a region, posed by an animation and drawn on the offscreen
// device; the read-back screen is compared pixel by pixel with a picture painted here from the
// pose worked out by hand.
namespace vornak::test {
namespace {

/// The hand as a region, and as a mesh over the same quad of the arm's space (y up) with the
/// image's corners at its corners.
constexpr const char* kHandRegion = R"({"x": 2, "width": 8, "height": 4})";
constexpr const char* kHandMesh = R"({"type": "mesh", "uvs": [0, 1, 0, 0, 1, 0, 1, 1],
    "vertices": [-2, -2, -2, 2, 6, 2, 6, -2], "triangles": [0, 1, 2, 2, 3, 0], "hull": 4})";

/// A clipping slot drawn first: a square 8 pixels wide about the root.
constexpr const char* kClipSlot = R"({"name": "clip", "bone": "root", "attachment": "clip"},)";
constexpr const char* kClipSkin = R"("clip": {"clip": {"type": "clipping", "vertexCount": 4,
    "vertices": [-4, -4, 4, -4, 4, 4, -4, 4]}},)";

/// The body on the root; the arm 4 pixels right of the root with the hand (dark colour 4080c0)
/// centred 2 pixels along it, both after the clipping slot when `clipped`. "raise" turns the arm
/// from 0 to 120 degrees over one second.
std::string SkeletonJson(const std::string& handBlend, const std::string& hand = kHandRegion,
                         bool clipped = false) {
    return R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 4, "length": 8}],
      "slots": [)" +
           std::string(clipped ? kClipSlot : "") + R"({"name": "body", "bone": "root", "attachment": "body"},
                {"name": "hand", "bone": "arm", "attachment": "hand", "dark": "4080c0", "blend": ")" +
           handBlend + R"("}],
      "skins": {"default": {)" +
           std::string(clipped ? kClipSkin : "") +
           R"("body": {"body": {"width": 16, "height": 8}}, "hand": {"hand": )" + hand + R"(}}},
      "animations": {"raise": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0},
                                                            {"time": 1, "angle": 120}]}}}}
    })";
}

using Rgb = std::array<uint8_t, 3>;

/// The two images, each in four quarters of distinct colours (top-left, top-right,
/// bottom-left, bottom-right), so that a turn or a mirror shows.
Rgb BodyTexel(int x, int y) {
    static constexpr Rgb kQuarters[] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}};
    return kQuarters[(y >= 4 ? 2 : 0) + (x >= 8 ? 1 : 0)];
}
Rgb HandTexel(int x, int y) {
    static constexpr Rgb kQuarters[] = {{0, 180, 180}, {180, 0, 180}, {255, 255, 255}, {255, 128, 0}};
    return kQuarters[(y >= 2 ? 2 : 0) + (x >= 4 ? 1 : 0)];
}

/// The small atlas's page as a PNG: "body" upright at (0, 0); "hand" stored a quarter turn
/// counter-clockwise at (32, 0), so its pixel (x, y) is at (32 + y, 7 - x).
std::vector<uint8_t> PagePng() {
    RgbaImage page{64, 32, std::vector<uint8_t>(64 * 32 * 4, 0)};
    const auto put = [&](int x, int y, Rgb c) {
        uint8_t* p = &page.pixels[static_cast<size_t>((y * 64 + x) * 4)];
        std::copy(c.begin(), c.end(), p);
        p[3] = 255;
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            put(x, y, BodyTexel(x, y));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            put(32 + y, 7 - x, HandTexel(x, y));
    std::vector<uint8_t> png;
    EXPECT_EQ(Png_Encode(page, png), "");
    return png;
}

/// How a texel lands on what is under it, per channel.
enum class Laid { Normal, Added, Multiplied, Screened };

/// The drawing colour (red in the low byte) and alpha the skeleton is rendered with.
struct Tint {
    uint32_t colour = 0xFFFFFF;
    float alpha = 1;
};

/// A channel of `texel` drawn with `tint` over `dest`: the vertex colour's bytes are truncated,
/// the device blends exactly.
uint8_t Lay(Laid how, Tint tint, size_t channel, uint8_t texel, uint8_t dest) {
    const auto colour =
        static_cast<uint8_t>(static_cast<float>((tint.colour >> (8 * channel)) & 0xFF) / 255.0f * 255.0f);
    const double src = texel * colour / 255.0, a = static_cast<uint8_t>(tint.alpha * 255.0f) / 255.0;
    double out = src;
    switch (how) {
    case Laid::Normal:
        out = src * a + dest * (1 - a);
        break;
    case Laid::Added:
        out = dest + src * a;
        break;
    case Laid::Multiplied:
        out = src * dest / 255.0 + dest * (1 - a);
        break;
    case Laid::Screened:
        out = src + dest * (255 - src) / 255.0;
        break;
    }
    return static_cast<uint8_t>(std::min(255.0, out) + 0.5);
}

using Picture = std::vector<Rgba>;

/// The pose at 0.75 s with the root at (32, 32): the body's pixel (x, y) at (24 + x, 28 + y);
/// the arm turned to 90 degrees points up from (36, 32), so the hand's right runs up the screen
/// and its top to the left: its pixel (x, y) at (34 + y, 33 - x), laid over the body.
Picture Expected(Laid hand, Tint tint = {}) {
    Picture picture(GfxTest::kSize * GfxTest::kSize, Rgba{0, 0, 0, 255});
    const auto lay = [&](int x, int y, Laid how, Rgb texel) {
        Rgba& p = picture[static_cast<size_t>(y * GfxTest::kSize + x)];
        for (size_t channel = 0; channel < 3; ++channel)
            p[channel] = Lay(how, tint, channel, texel[channel], p[channel]);
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            lay(24 + x, 28 + y, Laid::Normal, BodyTexel(x, y));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            lay(34 + y, 33 - x, hand, HandTexel(x, y));
    return picture;
}

Picture Mirrored(const Picture& picture) {
    Picture out(picture.size());
    for (int y = 0; y < GfxTest::kSize; ++y)
        for (int x = 0; x < GfxTest::kSize; ++x)
            out[static_cast<size_t>(y * GfxTest::kSize + x)] =
                picture[static_cast<size_t>(y * GfxTest::kSize + GfxTest::kSize - 1 - x)];
    return out;
}

class SkeletonPixelTest : public GfxTest {
  protected:
    /// Loads the skeleton with the hand's blend mode and poses it at 0.75 s of "raise" with the
    /// root at (32, 32), scaled by `xscale`.
    void Load(const std::string& json, float xscale = 1) {
        instance.reset();
        ASSERT_TRUE(sprite.LoadFromMemory(Scrambled(json), Scrambled(kSmallAtlas), {{64, 32, PagePng()}}))
            << sprite.Error();
        instance.emplace(sprite);
        instance->SetAnimation("raise");
        ASSERT_EQ(instance->GetAnimationName(0), "raise");
        instance->Pose(30, 32, 32, xscale, 1, 0, 40);
    }
    static void ClearToBlack() { ClearTo(0xFF000000); }
    static void ClearToGrey() { ClearTo(0xFF404040); }
    static void ClearTo(uint32_t colour) {
        VertexBatch_Flush();
        GR_Device()->Clear({colour, 1.0f, 0, gpu::kClearAll});
    }
    void Render(uint32_t colour = 0xFFFFFF, float alpha = 1) {
        sprite.Render(instance->PoseState(), colour, alpha);
    }

    /// Every pixel of the screen within `tolerance` of `expected`; the first few that are not.
    void ExpectScreen(const Picture& expected, int tolerance, const std::string& what) {
        const std::vector<Rgba> pixels = ReadBack();
        int wrong = 0;
        std::string listed;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Rgba& got = pixels[static_cast<size_t>(y * kSize + x)];
                const Rgba& want = expected[static_cast<size_t>(y * kSize + x)];
                bool near = true;
                for (size_t channel = 0; channel < 3; ++channel)
                    near = near && std::abs(got[channel] - want[channel]) <= tolerance;
                if (near || ++wrong > 4) continue;
                listed += " (" + std::to_string(x) + ", " + std::to_string(y) + ") " + Show(got) + " not " +
                          Show(want) + ";";
            }
        EXPECT_EQ(wrong, 0) << what << ":" << listed;
    }
    static std::string Show(const Rgba& p) {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }

    CSkeletonSprite sprite;
    std::optional<SkeletonInstance> instance;
};

TEST_F(SkeletonPixelTest, EachBoneDrawsItsRegionUprightOrTurnedAtThePose) {
    Load(SkeletonJson("normal"));
    Render();
    ExpectScreen(Expected(Laid::Normal), 1, "posed");
}

TEST_F(SkeletonPixelTest, AMeshOnATurnedRegionDrawsAsTheRegionDoes) {
    Load(SkeletonJson("normal", kHandMesh));
    Render();
    ExpectScreen(Expected(Laid::Normal), 1, "mesh");
}

TEST_F(SkeletonPixelTest, AClippingSlotKeepsOnlyWhatLiesInsideItOfTheSlotsAfterIt) {
    Load(SkeletonJson("normal", kHandRegion, true));
    Render();
    Picture expected = Expected(Laid::Normal);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (x < 28 || x >= 36 || y < 28 || y >= 36)
                expected[static_cast<size_t>(y * kSize + x)] = {0, 0, 0, 255};
    ExpectScreen(expected, 1, "clipped to 28..36");
}

TEST_F(SkeletonPixelTest, ANegativeXScaleDrawsTheMirrorImage) {
    Load(SkeletonJson("normal"), -1);
    Render();
    ExpectScreen(Mirrored(Expected(Laid::Normal)), 1, "mirrored");
}

TEST_F(SkeletonPixelTest, TheDrawingColourAndAlphaScaleEveryTexel) {
    Load(SkeletonJson("normal"));
    const Tint tint{0x40FF80, 0.5f}; // red 0x80, green 0xFF, blue 0x40
    Render(tint.colour, tint.alpha);
    const Picture expected = Expected(Laid::Normal, tint);
    ExpectScreen(expected, 2, "tinted");
}

TEST_F(SkeletonPixelTest, TheHandsBlendModeLaysItOverTheBodyByItsEquation) {
    struct Case {
        const char* blend;
        Laid laid;
    };
    for (const Case& c : {Case{"additive", Laid::Added}, Case{"multiply", Laid::Multiplied},
                          Case{"screen", Laid::Screened}, Case{"normal", Laid::Normal}}) {
        ClearToBlack();
        Load(SkeletonJson(c.blend));
        Render();
        ExpectScreen(Expected(c.laid), 2, c.blend);
    }
    // With the switch off every slot draws with the blending in force.
    Graphics_Switches().skeletonBlendModes = false;
    ClearToBlack();
    Load(SkeletonJson("additive"));
    Render();
    Graphics_Switches().skeletonBlendModes = true;
    ExpectScreen(Expected(Laid::Normal), 1, "switched off");
}

TEST_F(SkeletonPixelTest, AShaderWithTheTintBlackUniformGetsEachSlotsDarkColourTimesTheDrawingColour) {
    const std::unique_ptr<GameData> game = TintBlackShaderGame();
    ASSERT_NE(game, nullptr);
    Shader_CompileAll(*game);
    ASSERT_TRUE(Shader_Set(0));
    Load(SkeletonJson("normal"));
    struct Case {
        uint32_t colour;
        Rgb hand;
    };
    // The body has no dark colour: black. The hand's 4080c0 scaled by the drawing colour.
    for (const Case& c : {Case{0xFFFFFF, {0x40, 0x80, 0xC0}}, Case{0x00FF80, {0x20, 0x80, 0}}}) {
        ClearToGrey();
        Render(c.colour, 1);
        Picture expected(kSize * kSize, Rgba{64, 64, 64, 255});
        for (int y = 28; y < 36; ++y)
            for (int x = 24; x < 40; ++x)
                expected[static_cast<size_t>(y * kSize + x)] = {0, 0, 0, 255};
        for (int y = 26; y < 34; ++y)
            for (int x = 34; x < 38; ++x)
                expected[static_cast<size_t>(y * kSize + x)] = {c.hand[0], c.hand[1], c.hand[2], 255};
        ExpectScreen(expected, 1, "drawing colour " + std::to_string(c.colour));
    }
    Shader_Reset();
    Shader_FreeAll();
}

} // namespace
} // namespace vornak::test
