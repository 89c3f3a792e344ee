/*
 * Draws text with the null-separated steps a game would use, state first and then the draw call,
 * and judges the result by the pixels read back. Most tests reduce the picture to the box round
 * its lit pixels and compare that with the font's known metrics, leaving some slack for soft glyph
 * edges. A test that draws more than once clears the target in between, since the box would
 * otherwise take in the earlier text too. The last test looks at the recorded batches instead of
 * pixels.
 */
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/graphics_device.h"
#include "tests/engine/gfx/text_fixture.h"

#include <algorithm>

namespace vornak::test {
namespace {

/// The box round the pixels whose brightest channel passes 128, on the black clear.
struct LitBox {
    // The start values lie outside any picture, so the first lit pixel sets all four edges. With
    // no lit pixel the width and height come out negative, which would pass an upper limit: check
    // `count` or a lower limit as well.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; ///< right and bottom inclusive
    int count = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class TextDrawTest : public TextTest {
  protected:
    void SetUp() override {
        // The base set-up empties the font table and resets the text state, so the font and colour
        // have to be set after it.
        TextTest::SetUp();
        Draw_SetFont(AddDejaVu("DejaVuSans.ttf", 12));
        Draw_SetColour(0xFFFFFF);
    }
    /// `threshold`: the level a channel must pass to count as ink.
    LitBox Lit(int threshold = 128) {
        LitBox box;
        const std::vector<Rgba> pixels = ReadBack();
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Rgba& p = pixels[static_cast<size_t>(y * kSize + x)];
                // The level must be passed, not just reached, and one bright channel is enough, so
                // pure red or blue text counts as ink.
                if (std::max({p[0], p[1], p[2]}) <= threshold) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
        return box;
    }
};

TEST_F(TextDrawTest, AlignmentPlacesTheTextAroundItsAnchor) {
    // "M" is 14 pixels wide (its ink from 1 to 13) and one line of 19 pixels high.
    struct Case {
        int32_t halign, valign;
        int left, right, top, bottom; ///< where the ink must lie (inclusive)
    };
    // The limits follow from the anchor at 30 and the 14 x 19 cell: centred text starts at 30 - 7
    // = 23, right-aligned at 30 - 14 = 16, bottom-aligned at 30 - 19 = 11, and the middle at 30 -
    // 9.5, widened to 20.
    const Case cases[] = {
        {kAlignLeft, kAlignTop, 30, 44, 30, 49},    {kAlignCentre, kAlignTop, 23, 37, 30, 49},
        {kAlignRight, kAlignTop, 16, 30, 30, 49},   {kAlignLeft, kAlignMiddle, 30, 44, 20, 40},
        {kAlignLeft, kAlignBottom, 30, 44, 11, 30},
    };
    for (const Case& c : cases) {
        GR_Device()->Clear({0xFF000000, 1.0f, 0, gpu::kClearAll});
        Draw_SetHAlign(c.halign);
        Draw_SetVAlign(c.valign);
        Text_Draw(30, 30, "M", -1, -1);
        const LitBox box = Lit();
        ASSERT_GT(box.count, 20) << c.halign << c.valign;
        EXPECT_GE(box.left, c.left) << c.halign << c.valign;
        EXPECT_LE(box.right, c.right) << c.halign << c.valign;
        EXPECT_GE(box.top, c.top) << c.halign << c.valign;
        EXPECT_LE(box.bottom, c.bottom) << c.halign << c.valign;
        EXPECT_GE(box.width(), 10) << "the whole M is drawn";
    }
}

TEST_F(TextDrawTest, LinesStackBySeparationAndWrap) {
    Text_Draw(2, 2, "l\nl", 30, -1);
    const LitBox two = Lit();
    EXPECT_GE(two.height(), 30 + 10) << "the second l starts 30 pixels lower";
    GR_Device()->Clear({0xFF000000, 1.0f, 0, gpu::kClearAll});
    // Each "ll" is 4 + 4 = 8 pixels wide and fits the wrap of 10, while the whole text at 8 + 5 +
    // 8 = 21 does not.
    Text_Draw(2, 2, "ll ll", -1, 10);
    const LitBox wrapped = Lit();
    EXPECT_LE(wrapped.width(), 8) << "each line holds one word";
    EXPECT_GE(wrapped.height(), 19 + 10);
}

TEST_F(TextDrawTest, DrawColourAndAlphaTintTheGlyphs) {
    Draw_SetColour(0x0000FF);
    Draw_SetAlpha(0.5f);
    Text_Draw(10, 10, "M", -1, -1);
    // At half alpha the red peaks near 128, which the usual threshold would throw away.
    const LitBox box = Lit(40);
    ASSERT_GT(box.count, 20);
    const std::vector<Rgba> pixels = ReadBack();
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            const Rgba& p = pixels[static_cast<size_t>(y * kSize + x)];
            // Half of 255 is 127.5; the limit leaves room for rounding.
            ASSERT_LE(p[0], 129) << "at most half of the red comes through";
            ASSERT_EQ(p[1], 0);
            ASSERT_EQ(p[2], 0);
        }
}

TEST_F(TextDrawTest, CornerColoursBlendFromTopToBottom) {
    Text_DrawColour(20, 10, "l", -1, -1, 0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 1.0f);
    const LitBox box = Lit();
    ASSERT_GT(box.height(), 8);
    const Rgba top = PixelAt(box.left, box.top), bottom = PixelAt(box.left, box.bottom);
    EXPECT_GT(top[0], top[2]) << "red at the top";
    EXPECT_GT(bottom[2], bottom[0]) << "blue at the bottom";

    GR_Device()->Clear({0xFF000000, 1.0f, 0, gpu::kClearAll});
    // The corner colours run clockwise from the top left, so the first and fourth are the left
    // side and the second and third the right.
    Text_DrawColour(2, 10, "MMMM", -1, -1, 0x00FF00, 0xFF0000, 0xFF0000, 0x00FF00, 1.0f);
    // Halfway along the blend each channel is only about 127, so the usual threshold would lose
    // the middle letters.
    const LitBox wide = Lit(60);
    ASSERT_GT(wide.width(), 40);
    const int row = (wide.top + wide.bottom) / 2;
    Rgba left{}, right{};
    // The outermost columns may have no ink on this row, so each search moves inwards until it
    // meets its colour.
    for (int x = wide.left; x <= wide.right && left[1] == 0; ++x)
        left = PixelAt(x, row);
    for (int x = wide.right; x >= wide.left && right[2] == 0; --x)
        right = PixelAt(x, row);
    EXPECT_GT(left[1], left[2]) << "green on the left";
    EXPECT_GT(right[2], right[1]) << "blue on the right";
}

TEST_F(TextDrawTest, TransformScalesAndTurnsAboutTheAnchor) {
    Text_DrawTransformed(10, 10, "l", -1, -1, 2, 2, 0);
    const LitBox big = Lit();
    EXPECT_GE(big.height(), 2 * 12) << "the l's stem is 12 pixels tall at scale 1";
    GR_Device()->Clear({0xFF000000, 1.0f, 0, gpu::kClearAll});
    Text_DrawTransformed(10, 40, "l", -1, -1, 1, 1, 90);
    const LitBox turned = Lit();
    ASSERT_GT(turned.count, 0);
    EXPECT_GT(turned.width(), 3 * turned.height()) << "the stem lies flat";
    EXPECT_LE(turned.bottom, 40) << "turned counter-clockwise, the glyph's width goes up";
    EXPECT_GE(turned.left, 10) << "and its height goes right";
}

TEST_F(TextDrawTest, TheDefaultFontDrawsWhenNoFontIsSet) {
    // Undoes the font chosen in the set-up.
    Draw_SetFont(-1);
    EXPECT_GT(Text_Width("Hello", -1, -1), 0);
    Text_Draw(5, 5, "Hi", -1, -1);
    EXPECT_GT(Lit().count, 5);
}

TEST_F(TextDrawTest, AGlyphIsOneQuadAndMissingCharactersDrawNothing) {
    BatchRecorder recorder;
    Text_Draw(5, 5, "Hi \xEE\x80\x80!", -1, -1); // the font has no U+E000
    const auto& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 1u) << "one batch for the whole text";
    // Five characters give four quads of six vertices: the space has a glyph and so a quad, though
    // it shows no ink, while U+E000 has no glyph and adds nothing.
    EXPECT_EQ(batches[0].count(), 4 * 6) << "H, i, the space and !";
    EXPECT_EQ(batches[0].texture, Font_Get(Draw_GetFont())->entry.texture);
}

} // namespace
} // namespace vornak::test
