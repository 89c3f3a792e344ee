/*
 * Runs LayerBackground_Draw through a table of tiling, stretching, missing sprite and visibility
 * settings. For each case the one element is changed in place and drawn on a cleared buffer, then
 * the green pixels are counted inside and outside the expected rectangle.
 */
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/draw/layer_background_draw.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <memory>
#include <vector>

namespace vornak::test {
namespace {

constexpr Rgba kGreen{0, 255, 0, 255};

/// A white 4 x 4 sprite, blended green, on a layer at (6, 10), drawn over the whole 64 x 64
/// back buffer as the view.
class LayerBackgroundDrawTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        auto sprite = std::make_unique<CSprite>();
        RgbaImage strip{4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)};
        ASSERT_TRUE(sprite->SetFromStrip(strip, 1, false, true, false, false, 0, 0));
        sprite->originX = sprite->originY = 2; // drawing takes the origin as (0, 0)
        // Empties the table before the sprite goes in, so that it is the only entry and the index
        // after it names no sprite. The new sprite is still held by its unique_ptr and is not
        // touched.
        Sprite_FreeAll();
        element.data.emplace();
        element.data->sprite = Sprite_Add(std::move(sprite));
        element.data->blend = 0xFF00FF00;
        layer.x = 6;
        layer.y = 10;
        GR_SetViewProjection(0, 0, kSize, kSize, 0);
    }
    void TearDown() override {
        Sprite_FreeAll();
        GfxTest::TearDown();
    }

    CLayer layer;
    CLayerBackgroundElement element;
};

TEST_F(LayerBackgroundDrawTest, TilingStretchingAndPlainColourCoverTheirAreas) {
    struct Case {
        const char* what;
        bool htiled, vtiled, stretch, sprite, visible;
        // Right and bottom are exclusive: one copy of the 4 x 4 sprite at (6, 10) ends at (10,
        // 14).
        int left, top, right, bottom;
    } cases[] = {
        {"one copy", false, false, false, true, true, 6, 10, 10, 14},
        {"tiled across", true, false, false, true, true, 0, 10, kSize, 14},
        {"tiled down", false, true, false, true, true, 6, 0, 10, kSize},
        {"tiled both ways", true, true, false, true, true, 0, 0, kSize, kSize},
        {"stretched to the 32 x 16 room", false, false, true, true, true, 6, 10, 38, 26},
        {"no sprite: the view filled", false, false, false, false, true, 0, 0, kSize, kSize},
        {"invisible", true, true, false, true, false, 0, 0, 0, 0},
    };
    const int32_t sprite = element.data->sprite;
    for (const Case& c : cases) {
        // Wipes the green of the case before, which would otherwise be counted again.
        Draw_Clear(0xFF000000);
        element.data->htiled = c.htiled;
        element.data->vtiled = c.vtiled;
        element.data->stretch = c.stretch;
        // An index with no sprite behind it selects the plain colour fill.
        element.data->sprite = c.sprite ? sprite : sprite + 1;
        element.data->visible = c.visible;
        // 32 x 16 is the room size, which the stretched case uses: from (6, 10) it reaches 6 + 32
        // = 38 and 10 + 16 = 26.
        LayerBackground_Draw(element, layer, 32, 16);
        const Coverage coverage = CountCoverage(ReadBack(), kGreen, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(coverage.inside, (c.right - c.left) * (c.bottom - c.top)) << c.what;
        EXPECT_EQ(coverage.outside, 0) << c.what;
    }
}

} // namespace
} // namespace vornak::test
