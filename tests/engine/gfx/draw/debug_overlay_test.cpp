/*
 * Checks that the debug overlay runs a registered part when its flag bit is set, measures text in
 * the default font, and draws rectangles and outlined text in the right colours. Drawing results
 * are judged by reading the pixels back after a clear to black.
 */
#include <string>
#include <tuple>

#include "engine/core/report/debug_overlay_flags.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/draw/debug_overlay.h"
#include "tests/engine/gfx/text_fixture.h"

namespace vornak::test {
namespace {

// A global, so that the part can be a lambda without captures.
int g_partRuns = 0;

class DebugOverlayTest : public TextTest {
  protected:
    // The registered part and the flags outlive a test, so both are cleared before the base
    // fixture is taken down.
    void TearDown() override {
        DebugOverlay_SetPart(debug_overlay::kAudioSources, nullptr);
        DebugOverlayFlags() = 0;
        TextTest::TearDown();
    }
};

TEST_F(DebugOverlayTest, APartIsDrawnOnlyWhileItsBitIsSet) {
    g_partRuns = 0;
    DebugOverlay_SetPart(debug_overlay::kAudioSources, [] { ++g_partRuns; });
    DebugOverlayFlags() = debug_overlay::kShown;
    DebugOverlay_Draw();
    EXPECT_EQ(g_partRuns, 0);
    DebugOverlayFlags() = debug_overlay::kAudioSources;
    DebugOverlay_Draw();
    EXPECT_EQ(g_partRuns, 1);
}

TEST_F(DebugOverlayTest, TextIsMeasuredInTheDefaultFontWhateverTheGameSelected) {
    Draw_SetFont(AddDejaVu("DejaVuSans.ttf", 30));
    const int32_t selected = Draw_GetFont();
    // Font -1 is the default one; measuring with it gives the reference values, and the larger
    // font is then selected again before the debug functions run.
    Draw_SetFont(-1);
    const float twoM = Text_Width("MM", -1, -1);
    const float height = Text_Height("M", -1, -1);
    Draw_SetFont(selected);
    // The second argument limits the count, so two of the five letters are measured.
    EXPECT_FLOAT_EQ(Debug_TextWidth("MMMMM", 2), twoM);
    EXPECT_FLOAT_EQ(Debug_LineHeight(), height + 2.0f);
    EXPECT_EQ(Draw_GetFont(), selected) << "the game's font is given back";
}

TEST_F(DebugOverlayTest, ARectangleIsFilledInItsColourAndTextIsOutlined) {
    GR_Device()->Clear({0xFF000000, 1.0f, 0, gpu::kClearAll});
    Debug_DrawRect(4, 4, 10, 6, 0xFF0000FF);
    Debug_Print(20, 20, 0xFF00FF00, 0xFFFFFFFF, "M");
    const std::vector<Rgba> pixels = ReadBack();
    EXPECT_TRUE(NearRgba(PixelAt(8, 6), Rgba{255, 0, 0, 255}, 2)) << "red in the engine's colour format";
    // The rectangle covers x from 4 to 13 and y from 4 to 9, so x = 14 and y = 10 are the first
    // pixels outside.
    for (const auto& [x, y, inside] : {std::tuple{13, 9, true}, {14, 6, false}, {8, 10, false}, {4, 4, true}})
        EXPECT_TRUE(NearRgba(PixelAt(x, y), inside ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 255}, 2))
            << "10 x 6 pixels from (4, 4): " << x << ", " << y;
    int white = 0, green = 0;
    for (const Rgba& p : pixels) {
        // Each comparison adds 0 or 1. The wide limits leave out the blended pixels at glyph
        // edges.
        white += p[0] > 200 && p[1] > 200 && p[2] > 200;
        green += p[0] < 60 && p[1] > 200 && p[2] < 60;
    }
    EXPECT_GT(white, 10);
    EXPECT_GT(green, 10) << "the outline shows around the text";
}

} // namespace
} // namespace vornak::test
