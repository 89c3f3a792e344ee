/*
 * Builds sprites from the pixels of a drawn surface and checks them through the shared sprite
 * table. Both tests paint the same small red and green surface, cut a rectangle out of it into a
 * new sprite or a further frame, and read the stored bitmap back pixel by pixel. The fixture
 * empties the sprite and surface tables before and after each test, so ids and counts start fresh.
 */
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/sprites/sprite_from_surface.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/surfaces/render_target_stack.h"
#include "engine/gfx/surfaces/surface.h"
#include "tests/engine/gfx/gfx_test_support.h"

namespace vornak::test {
namespace {

class SpriteSurfaceTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        Sprite_FreeAll();
        Surface_FreeAll();
    }
    void TearDown() override {
        Sprite_FreeAll();
        Surface_FreeAll();
        GfxTest::TearDown();
    }

    /// An 8 x 4 red surface whose bottom-left 2 x 2 corner is green.
    static int32_t RedWithGreenCorner() {
        const int32_t id = Surface_Create(8, 4, -1);
        EXPECT_TRUE(Surface_SetTarget(id));
        Draw_SetColour(0x0000FF);
        Draw_Rectangle(0, 0, 7, 3, false);
        Draw_SetColour(0x00FF00);
        // The corners are inclusive: (0, 2) to (1, 3) is 2 x 2 pixels. Colours passed here hold
        // red in the low byte.
        Draw_Rectangle(0, 2, 1, 3, false);
        EXPECT_TRUE(Surface_ResetTarget());
        return id;
    }

    static Rgba Pixel(const RgbaImage& image, uint32_t x, uint32_t y) {
        // Four bytes a pixel, row by row: (5, 0) in an 8-wide image starts at byte 20.
        const uint8_t* p = &image.pixels[(size_t{y} * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(SpriteSurfaceTest, CreateTakesTheRectangleAndRemovesTheBottomLeftColour) {
    const int32_t surface = RedWithGreenCorner();
    const int32_t index = Sprite_CreateFromSurface(surface, 0, 0, 8, 4, true, false, 3, 2);
    ASSERT_GE(index, 0);
    const CSprite* sprite = Sprite_Data(index);
    EXPECT_EQ(sprite->width, 8);
    EXPECT_EQ(sprite->height, 4);
    EXPECT_EQ(sprite->originX, 3);
    ASSERT_EQ(sprite->bitmaps.size(), 1u);
    EXPECT_EQ(Pixel(sprite->bitmaps[0], 0, 3)[3], 0) << "the background colour is transparent";
    EXPECT_EQ(Pixel(sprite->bitmaps[0], 5, 0), (Rgba{255, 0, 0, 255}));
    // Column 0 is still red in rows 0 and 1, and row 3 from column 2 on, so clearing the corner
    // shrinks no side.
    EXPECT_EQ(sprite->bbox, (BoundingBox{0, 0, 7, 3})) << "the red part still spans the frame";

    EXPECT_EQ(Sprite_CreateFromSurface(surface + 1, 0, 0, 8, 4, true, false, 0, 0), -1) << "no such surface";
    EXPECT_EQ(Sprite_CreateFromSurface(surface, 0, 0, 0, 4, true, false, 0, 0), -1) << "an empty rectangle";
    EXPECT_EQ(Sprite_Count(), 1);
}

TEST_F(SpriteSurfaceTest, AddAppendsAFrameAtTheSpritesSizeKeepingTheSurfaceAlpha) {
    const int32_t surface = RedWithGreenCorner();
    const int32_t index = Sprite_CreateFromSurface(surface, 0, 0, 8, 4, true, false, 0, 0);
    // The two columns taken are red above and green in rows 2 and 3, so the stretched frame's last
    // pixel, (7, 3), is green.
    ASSERT_TRUE(Sprite_AddFromSurface(index, surface, 0, 0, 2, 4, false));
    const CSprite* sprite = Sprite_Data(index);
    ASSERT_EQ(sprite->frameCount, 2);
    const RgbaImage& added = sprite->bitmaps[1];
    EXPECT_EQ(added.width, 8u) << "stretched to the sprite's size";
    EXPECT_EQ(Pixel(added, 7, 3), (Rgba{0, 255, 0, 255})) << "the green corner, opaque";
    EXPECT_FALSE(Sprite_AddFromSurface(index + 1, surface, 0, 0, 2, 4, false)) << "no such sprite";
}

} // namespace
} // namespace vornak::test
