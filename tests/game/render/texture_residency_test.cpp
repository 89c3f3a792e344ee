/*
 * Measures when a deferred texture's decode callback runs and when the device holds the result, by
 * drawing at chosen distances from the back buffer. A draw on the target makes the device texture,
 * one a little off it starts the decode early on another thread, and one far off does neither.
 * Ends of frames then age what goes unused, until early pixels or a large texture are given up and
 * must be decoded again. An early decode may still be running, so its count is read after a draw
 * on the target has taken the pixels.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_draw.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// Deferred textures of the booted game on the offscreen device, drawn into the back buffer far
/// from it, a little off it and on it: how often their pixels are decoded, and when the device
/// keeps them.
class TextureResidencyTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot(true);
        device = GR_Device();
        ASSERT_NE(device, nullptr);
        if (device->Backend() == gpu::GpuBackend::Null) GTEST_SKIP() << "no offscreen rasterizer";
    }

    /// A deferred side x side texture whose decodes are counted, and the thread of the last one
    /// noted.
    int32_t CountedTexture(int side) {
        // Each texture gets new counters, so decodes and decodedOn speak of the latest one alone.
        // The callback holds shared copies, which keeps them alive for a decode on another thread.
        decodes = std::make_shared<std::atomic<int>>(0);
        decodedOn = std::make_shared<std::thread::id>();
        const int32_t id = Texture_CreateDeferred(side, side, [count = decodes, on = decodedOn] {
            *on = std::this_thread::get_id();
            // The thread's id is stored before the atomic count goes up, so a test that reads the
            // new count also sees the id.
            ++*count;
            return std::vector<uint8_t>(); // cleared to zero
        });
        made.push_back(id);
        return id;
    }

    /// A 16-pixel quad of `texture` at x, its left edge, on the back buffer's top row.
    void DrawAt(int32_t texture, float x) {
        // One unit is one pixel across the back buffer, so an x of Right() + 600 starts 600 pixels
        // past its right edge.
        GR_SetViewProjection(0, 0, static_cast<float>(device->BackBufferWidth()),
                             static_cast<float>(device->BackBufferHeight()), 0);
        (void)VertexBatch_AddQuad(texture, {0, 0, 0xFFFFFFFF, x, 0, 0}, {1, 0, 0xFFFFFFFF, x + 16, 0, 0},
                                  {1, 1, 0xFFFFFFFF, x + 16, 16, 0}, {0, 1, 0xFFFFFFFF, x, 16, 0});
        // Without the flush the quad could still wait in the batch when the test looks at its
        // effects.
        VertexBatch_Flush();
    }
    float Right() const { return static_cast<float>(device->BackBufferWidth()); }

    // True once the device has the texture; pixels decoded ahead do not count until a draw on the
    // target takes them.
    static bool Made(int32_t texture) { return static_cast<bool>(Texture_Get(texture)->handle); }

    void TearDown() override {
        for (int32_t id : made)
            Texture_Free(id);
        GameTest::TearDown();
    }

    gpu::GpuDevice* device = nullptr;
    std::shared_ptr<std::atomic<int>> decodes;
    std::shared_ptr<std::thread::id> decodedOn;
    std::vector<int32_t> made;
};

TEST_F(TextureResidencyTest, ADrawFarOffTheTargetLeavesItsTextureUndecodedAndADrawOnItMakesIt) {
    const int32_t texture = CountedTexture(64);
    const uint64_t draws = device->Counters().draws;
    DrawAt(texture, Right() + 4000);
    EXPECT_EQ(*decodes, 0);
    EXPECT_FALSE(Made(texture));
    EXPECT_EQ(device->Counters().draws, draws) << "a draw that changes no pixel is left out";
    DrawAt(texture, 8);
    EXPECT_EQ(*decodes, 1);
    EXPECT_TRUE(Made(texture));
    DrawAt(texture, Right() + 4000);
    DrawAt(texture, 40);
    EXPECT_EQ(*decodes, 1) << "made once";
}

TEST_F(TextureResidencyTest, ADrawALittleOffTheTargetDecodesAheadWhatTheDrawOnItTakes) {
    const int32_t texture = CountedTexture(64);
    DrawAt(texture, Right() + 600);
    EXPECT_FALSE(Made(texture));
    DrawAt(texture, 8);
    EXPECT_TRUE(Made(texture));
    EXPECT_EQ(*decodes, 1) << "the decode begun ahead is the one the draw takes";
}

TEST_F(TextureResidencyTest, ASpriteCulledOutOfViewIsDecodedAheadOnlyWhenItsFrameComesNear) {
    // A 64-pixel frame with its origin at its corner: its bounding circle reaches 90 pixels out.
    const struct {
        float pastRight;
        bool ahead;
    } cases[] = {{600, true}, {1100, false}};
    // The circle's near side lies about 510 or 1010 pixels past the edge, so the sprite is out of
    // view both times and just the nearer one starts a decode.
    for (const auto& c : cases) {
        CSprite sprite;
        sprite.width = sprite.height = 64;
        sprite.frameCount = 1;
        const int32_t texture = CountedTexture(64);
        sprite.entries = {{0, 0, 64, 64, 0, 0, 64, 64, 64, 64, static_cast<int16_t>(texture)}};
        sprite.ComputeBounds();
        GR_SetViewProjection(0, 0, Right(), static_cast<float>(device->BackBufferHeight()), 0);
        Sprite_DrawFrame(sprite, 0, Right() + c.pastRight, 0, 1, 1, 0, 0xFFFFFF, 1);
        EXPECT_FALSE(Made(texture)) << c.pastRight;
        DrawAt(texture, 8);
        ASSERT_EQ(*decodes, 1) << c.pastRight;
        // The draw at 8 needs the pixels in both cases. A decode that ran on the test's own thread
        // was made for that draw, so nothing had been started ahead.
        EXPECT_EQ(*decodedOn != std::this_thread::get_id(), c.ahead) << c.pastRight;
    }
}

TEST_F(TextureResidencyTest, PixelsDecodedAheadAreDroppedOnlyWhenNoDrawComesNearForLong) {
    const struct {
        bool nearEachFrame;
        int decodes;
    } cases[] = {{false, 2}, {true, 1}};
    for (const auto& c : cases) {
        const int32_t texture = CountedTexture(64);
        DrawAt(texture, Right() + 600);
        // Ending frames directly lets kUnusedFrames go by without running the game. A near draw in
        // each frame renews the use, so the pixels outlast the wait.
        for (uint64_t frame = 0; frame < kUnusedFrames; ++frame) {
            if (c.nearEachFrame) DrawAt(texture, Right() + 600);
            Texture_EndFrame();
        }
        EXPECT_FALSE(Made(texture)) << c.nearEachFrame;
        DrawAt(texture, 8);
        EXPECT_TRUE(Made(texture)) << c.nearEachFrame;
        EXPECT_EQ(*decodes, c.decodes)
            << (c.nearEachFrame ? "kept while the view stays near"
                                : "dropped when it went, decoded again on the draw");
    }
}

TEST_F(TextureResidencyTest, OnlyALargeTextureUnusedForLongGivesItsPixelsBackAndIsMadeAgainWhenDrawn) {
    const struct {
        int side;
        bool givenBack;
    } cases[] = {{2048, true}, {1024, false}};
    for (const auto& c : cases) {
        const int32_t texture = CountedTexture(c.side);
        DrawAt(texture, 8);
        // Counting from 1 stops one frame short of the limit, so the single Texture_EndFrame after
        // the check is the one that may release the texture. The deciding size lies above 1024 and
        // no higher than 2048 a side.
        for (uint64_t frame = 1; frame < kUnusedFrames; ++frame)
            Texture_EndFrame();
        EXPECT_TRUE(Made(texture)) << c.side << ": kept while it may be drawn again soon";
        Texture_EndFrame();
        EXPECT_EQ(Made(texture), !c.givenBack) << c.side;
        DrawAt(texture, 8);
        EXPECT_TRUE(Made(texture)) << c.side;
        EXPECT_EQ(*decodes, c.givenBack ? 2 : 1) << c.side;
    }
}

} // namespace
} // namespace vornak::game::testing
