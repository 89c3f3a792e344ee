/*
 * Draws virtual keys into an offscreen buffer and counts the coloured pixels read back inside and
 * outside an expected rectangle. The keys are written straight into IO_State(), so no touch input
 * takes part.
 */
#include "engine/input/virtual_keys_draw.h"

#include "engine/gfx/draw/gui_layer.h"
#include "engine/input/input.h"
#include "tests/engine/gfx/gfx_test_support.h"

namespace vornak::test {
namespace {

/// Shown virtual keys drawn on the 64 x 64 offscreen back buffer, which no application surface
/// covers: GUI pixels are back-buffer pixels unless game code gives the GUI a size.
class VirtualKeysDrawTest : public GfxTest {
  protected:
    // The key table and the GUI size are global and would carry over into the next test, so both
    // are reset here before the base fixture shuts down.
    void TearDown() override {
        for (VirtualKey& key : IO_State().virtualKeys)
            key = VirtualKey{};
        Gui_Reset();
        GfxTest::TearDown();
    }
    static VirtualKey& Key(int index, uint16_t flags, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        VirtualKey& key = IO_State().virtualKeys[static_cast<size_t>(index)];
        key.flags = flags;
        key.index = static_cast<uint16_t>(index);
        key.x1 = x1, key.y1 = y1, key.x2 = x2, key.y2 = y2;
        return key;
    }
    static constexpr Rgba kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
};

TEST_F(VirtualKeysDrawTest, ShownKeysAreWhiteRectanglesAndOthersAreNotDrawn) {
    Key(0, kVirtualKeyActive | kVirtualKeyShown, 8, 8, 24, 24);
    Key(1, kVirtualKeyActive, 40, 40, 60, 60);
    IO_DrawVirtualKeys();
    // Edges from 8 to 24 cover 16 pixels each way, as the far edge is not part of the rectangle.
    const Coverage shown = CountCoverage(ReadBack(), kWhite, 8, 8, 24, 24);
    EXPECT_EQ(shown.inside, 16 * 16);
    EXPECT_EQ(shown.outside, 0) << "the active key that is not shown stays undrawn";
}

TEST_F(VirtualKeysDrawTest, TheGuiSizeGameCodeGaveScalesTheKeysOntoTheBackBuffer) {
    // A GUI of 32 on a buffer of 64 doubles the coordinates: (4, 8)-(12, 16) lands on (8, 16)-(24,
    // 32).
    Gui_SetSize(32, 32);
    Key(3, kVirtualKeyActive | kVirtualKeyShown, 4, 8, 12, 16);
    IO_DrawVirtualKeys();
    const Coverage shown = CountCoverage(ReadBack(), kWhite, 8, 16, 24, 32);
    EXPECT_EQ(shown.inside, 16 * 16);
    EXPECT_EQ(shown.outside, 0);
}

TEST_F(VirtualKeysDrawTest, NothingIsDrawnWhileNoKeyIsShown) {
    Key(0, kVirtualKeyActive, 0, 0, 64, 64);
    IO_DrawVirtualKeys();
    EXPECT_EQ(CountCoverage(ReadBack(), kBlack, 0, 0, 64, 64).inside, 64 * 64);
}

} // namespace
} // namespace vornak::test
