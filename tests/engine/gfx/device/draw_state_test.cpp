/*
 * Pins the arithmetic behind drawing without reading a pixel: circle tables, packed colour and
 * alpha, colour mixing and the four corner colours of a quad. Colours are packed with red in the
 * lowest byte and alpha in the highest. The tests share one drawing state, so those that change
 * precision, alpha or corner ids put it back at their end.
 */
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/draw_state.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <cmath>

namespace vornak::test {
namespace {

TEST(DrawStateTest, CirclePrecisionIsAMultipleOfFourFromFourToSixtyFour) {
    // Counts are cut down to a multiple of four and held within 4 to 64, so 30 gives 28.
    for (auto [asked, stored] : {std::pair{3, 4}, {65, 64}, {30, 28}, {24, 24}, {-5, 4}}) {
        Draw_SetCirclePrecision(asked);
        ASSERT_EQ(Draw_GetCirclePrecision(), stored) << asked;
        // The entry after the last step repeats entry 0, which closes the circle. Half and quarter
        // turns have whole indices because the count divides by four.
        EXPECT_NEAR(g_drawState.cos_table[stored], g_drawState.cos_table[0], 1e-6f) << asked;
        EXPECT_NEAR(g_drawState.sin_table[stored], g_drawState.sin_table[0], 1e-6f) << asked;
        EXPECT_NEAR(g_drawState.cos_table[stored / 2], -1.0f, 1e-6f) << asked;
        EXPECT_NEAR(g_drawState.sin_table[stored / 4], 1.0f, 1e-6f) << asked;
    }
    Draw_InitState();
}

TEST(DrawStateTest, AlphaIsStoredAsATruncatedByte) {
    Draw_InitState();
    Draw_SetColour(0x123456);
    Draw_SetAlpha(2.0f);
    EXPECT_EQ(Draw_GetColour(), 0xFF123456u);
    // 0.5 x 255 is 127.5, cut to 127 (0x7F), so the alpha reads back as 127/255 and not 0.5.
    Draw_SetAlpha(0.5f);
    EXPECT_EQ(Draw_GetColour(), 0x7F123456u);
    EXPECT_FLOAT_EQ(Draw_GetAlpha(), 127.0f / 255.0f);
    Draw_SetAlpha(-1.0f);
    EXPECT_EQ(Draw_GetColour(), 0x00123456u);
    Draw_SetColour(0xFF654321);
    EXPECT_EQ(Draw_GetColour(), 0x00654321u) << "the colour's own top byte is dropped";
    Draw_InitState();
    EXPECT_EQ(Draw_GetColour(), 0xFF000000u);
}

TEST(DrawStateTest, ColourLerpRoundsHalvesToEvenAndKeepsLowBits) {
    EXPECT_EQ(Colour_Lerp(0x000000, 0x010101, 0.5f), 0x000000u);
    // 1.5 goes up to 2 while the 0.5 above goes down to 0: a tie takes the even neighbour.
    EXPECT_EQ(Colour_Lerp(0x000000, 0x030303, 0.5f), 0x020202u);
    EXPECT_EQ(Colour_Lerp(0x0000FF, 0x00FF00, 0.5f), 0x008080u);
    EXPECT_EQ(Colour_Lerp(0x000000, 0x0000C8, 2.0f), 0x000090u) << "t is not clamped: 400 keeps 144";
    EXPECT_EQ(Colour_Lerp(0xFF112233, 0xFF112233, 0.0f), 0x112233u) << "no alpha byte";
}

TEST(DrawStateTest, ColourPackingHelpers) {
    EXPECT_EQ(Colour_FromBytes(0x112, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(Colour_WithAlphaFloat(0xAB123456, 0.5f), 0x7F123456u);
    EXPECT_EQ(Colour_WithAlphaFloat(0x123456, 7.0f), 0xFF123456u);
    EXPECT_EQ(Colour_WithAlphaFloat(0x123456, -7.0f), 0x00123456u);
}

TEST(DrawStateTest, CornerColoursCarryCornerIdsWhenEnabled) {
    const std::array<uint32_t, 4> plain = Draw_CornerColours(0x102030, 1.0f);
    for (uint32_t c : plain)
        EXPECT_EQ(c, 0xFF102030u);
    Draw_SetCornerIds(true);
    const std::array<uint32_t, 4> ids = Draw_CornerColours(0x112131, 1.0f);
    // Bit 0 of the corner number replaces the lowest bit of red, bit 1 that of blue; green is
    // untouched.
    EXPECT_EQ(ids[0], 0xFF102130u);
    EXPECT_EQ(ids[1], 0xFF102131u);
    EXPECT_EQ(ids[2], 0xFF112130u);
    EXPECT_EQ(ids[3], 0xFF112131u);
    const std::array<uint32_t, 4> white = Draw_CornerColours(0xFFFFFF, 1.0f);
    EXPECT_EQ(white[0], 0xFFFEFFFEu) << "white quads get their ids too";
    Draw_SetCornerIds(false);
}

TEST(DrawStateTest, WhiteCornersAreRebuiltOnlyWhenTheAlphaMoves) {
    EXPECT_EQ(Draw_CornerColours(0xFFFFFF, 0.5f)[0], 0x7FFFFFFFu);
    EXPECT_EQ(Draw_CornerColours(0xFFFFFF, 0.50005f)[2], 0x7FFFFFFFu);
    EXPECT_EQ(Draw_CornerColours(0xFFFFFF, 1.0f)[3], 0xFFFFFFFFu);
}

} // namespace
} // namespace vornak::test
