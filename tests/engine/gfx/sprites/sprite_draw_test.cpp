/*
 * Draws sprites through the engine and compares the pixels read back with positions worked out by
 * hand, or counts recorded batches where the question is whether a draw is rejected. Sprites are
 * filled from in-memory strips by SetFromStrip and then drawn with Sprite_DrawFrame,
 * Sprite_DrawPart or Draw_Self. One helper makes solid white frames, the other makes frames that
 * differ, so that the chosen frame shows in the pixels. The camera, the version-2 mode and the
 * sprite table are shared state, so the tests that change them reset them at their end.
 */
#include "engine/gfx/cameras/camera.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/sprites/sprite_builtins.h"
#include "engine/gfx/sprites/sprite_draw.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/world/instances/instance.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vornak::test {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

/// Four 4 x 4 frames; only frame 3 has an opaque (white) pixel column, at x = 0.
void FourFramesOnlyTheLastOpaque(CSprite* sprite) {
    RgbaImage strip{16, 4, std::vector<uint8_t>(16 * 4 * 4, 0)};
    // Frame 3 starts at strip column 3 * 4 = 12, so (y * 16 + 12) * 4 is the byte offset of its
    // first pixel in row y. The four bytes written make that one pixel opaque white.
    for (uint32_t y = 0; y < 4; ++y)
        std::fill_n(&strip.pixels[(y * 16 + 12) * 4], 4, uint8_t{255});
    ASSERT_TRUE(sprite->SetFromStrip(strip, 4, false, true, false, false, 0, 0));
}

using SpriteDrawTest = GfxTest;

/// An opaque white w x h frame; a sprite of `frames` of them.
void Fill(CSprite* sprite, uint32_t w, uint32_t h, int frames, int32_t ox, int32_t oy) {
    RgbaImage strip{w * static_cast<uint32_t>(frames), h,
                    std::vector<uint8_t>(static_cast<size_t>(w) * frames * h * 4, 255)};
    // ASSERT_TRUE returns from this helper only; after a failure the calling test still runs on.
    ASSERT_TRUE(sprite->SetFromStrip(strip, frames, false, true, false, false, ox, oy));
}

TEST_F(SpriteDrawTest, PositionOriginAndScale) {
    CSprite sprite;
    Fill(&sprite, 4, 2, 1, 1, 1);
    Sprite_DrawFrame(sprite, 0, 10, 10, 2, 3, 0, 0xFFFFFF, 1);
    // The origin is scaled too: left is 10 - 1 * 2 = 8 and top is 10 - 1 * 3 = 7. The 4 x 2 frame
    // grows to 8 x 6, so the exclusive ends are 16 and 13.
    const Coverage c = CountCoverage(ReadBack(), kWhite, 8, 7, 16, 13);
    EXPECT_EQ(c.inside, 8 * 6);
    EXPECT_EQ(c.outside, 0);
}

TEST_F(SpriteDrawTest, RotationTurnsCounterClockwise) {
    CSprite sprite;
    Fill(&sprite, 8, 2, 1, 0, 0);
    Sprite_DrawFrame(sprite, 0, 20, 30, 1, 1, 90, 0xFFFFFF, 1);
    // The strip right of the origin now runs up from it: x 20..21, y 22..29.
    const Coverage c = CountCoverage(ReadBack(), kWhite, 20, 22, 22, 30);
    EXPECT_EQ(c.inside, 16);
    EXPECT_EQ(c.outside, 0);
}

TEST_F(SpriteDrawTest, ColourBlendAndAlphaTint) {
    CSprite sprite;
    Fill(&sprite, 4, 4, 1, 0, 0);
    Sprite_DrawFrame(sprite, 0, 0, 0, 1, 1, 0, 0x0000FF, 1);
    Sprite_DrawFrame(sprite, 0, 10, 0, 1, 1, 0, 0xFFFFFF, 0.5f);
    // The low byte of a blend colour is red, so 0x0000FF tints white to red.
    EXPECT_TRUE(NearRgba(PixelAt(1, 1), {255, 0, 0, 255}));
    // Alpha is blended with the same factors as colour: 0.5 * 128 + 0.5 * 255 is about 191 over
    // the opaque black background.
    EXPECT_TRUE(NearRgba(PixelAt(11, 1), {128, 128, 128, 191}, 2));
}

TEST_F(SpriteDrawTest, SubimageWrapsAndCullingRejectsFarFrames) {
    CSprite sprite;
    FourFramesOnlyTheLastOpaque(&sprite);
    EXPECT_EQ(sprite.FrameIndex(-1), 3);
    EXPECT_EQ(sprite.FrameIndex(4.7f), 0);
    Sprite_DrawFrame(sprite, -1, 5, 5, 1, 1, 0, 0xFFFFFF, 1);
    Sprite_DrawFrame(sprite, 4.7f, 30, 5, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(PixelAt(5, 6), kWhite);
    EXPECT_EQ(PixelAt(30, 6), kBlack);
    BatchRecorder recorder;
    // A 4 x 4 frame with origin (0, 0) has radius 6, so x is -7 and the reach ends at -1, just
    // left of the view.
    Sprite_DrawFrame(sprite, 3, -sprite.boundingRadius - 1.0f, 5, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_TRUE(recorder.Batches().empty()) << "outside the visible region";
    // The reach grows with the size of the scale, whatever its sign: -7 + 2 * 6 = 5 lies in view.
    // The mirrored frame itself extends further left, so only the batch count can show that it was
    // accepted.
    Sprite_DrawFrame(sprite, 3, -sprite.boundingRadius - 1.0f, 5, -2, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(recorder.Batches().size(), 1u) << "the larger scale brings it in range";
}

TEST_F(SpriteDrawTest, ThroughACameraThatIsNotPlain2DFarFramesAreStillDrawn) {
    CSprite sprite;
    Fill(&sprite, 4, 4, 1, 0, 0);
    GR_SetVersion2Mode(true);
    CCamera* camera = CameraManager_CreateCamera();
    ASSERT_NE(camera, nullptr);
    camera->BuildPerspective(32, 32);
    ASSERT_FALSE(camera->is2D());
    // The recorder must exist before the draws it is to count.
    BatchRecorder recorder;
    CameraManager_SetActive(camera->id());
    Sprite_DrawFrame(sprite, 0, -1000, 5, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(recorder.Batches().size(), 1u);
    GR_SetVersion2Mode(false);
    Sprite_DrawFrame(sprite, 0, -1000, 5, 1, 1, 0, 0xFFFFFF, 1);
    // The count is still the 1 from the draw above, so this second draw added no batch.
    EXPECT_EQ(recorder.Batches().size(), 1u) << "before the version-2 format the rectangle decides";
    CameraManager_FreeAll();
}

TEST_F(SpriteDrawTest, DrawSelfFloorsTheImageIndexAndTakesTheInstanceBlend) {
    auto sprite = std::make_unique<CSprite>();
    FourFramesOnlyTheLastOpaque(sprite.get());
    const int32_t index = Sprite_Add(std::move(sprite));
    CInstance negative(5, 5, 100001, 0, false), fractional(20, 5, 100002, 0, false),
        blended(40, 5, 100003, 0, false);
    for (CInstance* instance : {&negative, &fractional, &blended})
        instance->SetSpriteIndex(index);
    // Truncation would turn -0.5 into frame 0, which is clear, so a white pixel proves the floor.
    // Rounding 2.9 would give the white frame 3, so there a black pixel proves it.
    negative.imageIndex = -0.5f;
    fractional.imageIndex = 2.9f;
    blended.imageIndex = 3.9f;
    blended.imageBlend = 0x0000FF;
    for (CInstance* instance : {&negative, &fractional, &blended})
        Draw_Self(instance);
    EXPECT_EQ(PixelAt(5, 6), kWhite) << "-0.5 floors to -1, the last frame";
    EXPECT_EQ(PixelAt(20, 6), kBlack) << "2.9 floors to frame 2";
    EXPECT_TRUE(NearRgba(PixelAt(40, 6), {255, 0, 0, 255})) << "3.9 floors to frame 3, tinted";
    Sprite_FreeAll();
}

TEST_F(SpriteDrawTest, PartDrawsTheRequestedRectangleAtItsPlace) {
    CSprite sprite;
    Fill(&sprite, 8, 8, 1, 4, 4);
    // The origin (4, 4) plays no part here: the 4 x 2 piece starts exactly at (40, 40), where a
    // whole frame would start at (36, 36).
    Sprite_DrawPart(sprite, 0, 2, 3, 4, 2, 40, 40, 1, 1, 0xFFFFFF, 1);
    const Coverage c = CountCoverage(ReadBack(), kWhite, 40, 40, 44, 42);
    EXPECT_EQ(c.inside, 8);
    EXPECT_EQ(c.outside, 0);
}

} // namespace
} // namespace vornak::test
