#include <atomic>
#include <vector>

#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/graphics_display.h"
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

    /// A deferred side x side texture whose decodes are counted.
    int32_t CountedTexture(int side) {
        decodes = std::make_shared<std::atomic<int>>(0);
        const int32_t id = Texture_CreateDeferred(side, side, [count = decodes] {
            ++*count;
            return std::vector<uint8_t>(); // cleared to zero
        });
        made.push_back(id);
        return id;
    }

    /// A 16-pixel quad of `texture` at x, its left edge, on the back buffer's top row.
    void DrawAt(int32_t texture, float x) {
        GR_SetViewProjection(0, 0, static_cast<float>(device->BackBufferWidth()),
                             static_cast<float>(device->BackBufferHeight()), 0);
        (void)VertexBatch_AddQuad(texture, {0, 0, 0xFFFFFFFF, x, 0, 0}, {1, 0, 0xFFFFFFFF, x + 16, 0, 0},
                                  {1, 1, 0xFFFFFFFF, x + 16, 16, 0}, {0, 1, 0xFFFFFFFF, x, 16, 0});
        VertexBatch_Flush();
    }
    float Right() const { return static_cast<float>(device->BackBufferWidth()); }

    static bool Made(int32_t texture) { return static_cast<bool>(Texture_Get(texture)->handle); }

    void TearDown() override {
        for (int32_t id : made)
            Texture_Free(id);
        GameTest::TearDown();
    }

    gpu::GpuDevice* device = nullptr;
    std::shared_ptr<std::atomic<int>> decodes;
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

TEST_F(TextureResidencyTest, OnlyALargeTextureUnusedForLongGivesItsPixelsBackAndIsMadeAgainWhenDrawn) {
    const struct {
        int side;
        bool givenBack;
    } cases[] = {{2048, true}, {1024, false}};
    for (const auto& c : cases) {
        const int32_t texture = CountedTexture(c.side);
        DrawAt(texture, 8);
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
