/*
 * Moves pixels between a surface and its two consumers, a byte buffer and a GIF, through the
 * access that SurfaceCapture_Install sets up. The buffer test goes through the named built-ins and
 * so needs the function table, while the GIF test calls the writer directly. Both start from the
 * same two-coloured surface, whose unequal halves reveal swapped channels or columns.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/images/gif_writer.h"
#include "engine/gfx/surfaces/render_target_stack.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/gfx/surfaces/surface_capture.h"
#include "engine/io/buffers/buffer_builtins.h"
#include "engine/io/buffers/buffer_graphics.h"
#include "engine/io/buffers/buffer_table.h"
#include "tests/engine/gfx/builtin_caller.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <vector>

namespace vornak::test {
namespace {

/// The surface built-ins' access as start-up installs it, on the offscreen device.
class SurfaceCaptureTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        Surface_FreeAll();
        // The table is emptied before the buffer built-ins are registered, so CallNumbers finds
        // the names of this set-up.
        Function_FreeTable();
        Builtins_RegisterBuffers();
        SurfaceCapture_Install();
    }
    // The buffer and GIF access is taken out before the surfaces go, so later tests in the process
    // don't inherit it.
    void TearDown() override {
        (void)BufferGraphics_Set({});
        (void)Gif_SetSurfaceSource(nullptr);
        Buffer_FreeAll();
        Surface_FreeAll();
        Function_FreeTable();
        GfxTest::TearDown();
    }

    /// A surface of 4 x 2 pixels, the left half red and the right half blue (opaque).
    static int32_t RedAndBlue() {
        const int32_t id = Surface_Create(4, 2, -1);
        EXPECT_GE(id, 0);
        EXPECT_TRUE(Surface_SetTarget(id));
        // Draw colours hold red in the low byte, so 0x0000FF is red and 0xFF0000 blue. Rectangle
        // corners are inclusive: 0 to 1 covers two columns.
        Draw_SetColour(0x0000FF);
        Draw_Rectangle(0, 0, 1, 1, 0);
        Draw_SetColour(0xFF0000);
        Draw_Rectangle(2, 0, 3, 1, 0);
        EXPECT_TRUE(Surface_ResetTarget());
        return id;
    }
    static void Call(const char* name, std::vector<double> numbers) {
        RValue result = CallNumbers(name, std::move(numbers));
        RValue_Free(&result);
    }
};

TEST_F(SurfaceCaptureTest, ASurfaceGoesIntoABufferAndBackAsRowsOfRedGreenBlueAlpha) {
    const int32_t surface = RedAndBlue();
    // 4 x 2 pixels of four bytes each fill exactly 32 bytes.
    const int32_t buffer = Buffer_Create(32, 0, 1);
    Call("buffer_get_surface", {double(buffer), double(surface), 0, 0, 0});
    const uint8_t* bytes = Buffer_Get(buffer)->Data();
    const std::vector<uint8_t> row{255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 16), row);
    EXPECT_EQ(std::vector<uint8_t>(bytes + 16, bytes + 32), row);

    // Green written into the buffer's second row comes back from the surface.
    uint8_t* writable = Buffer_Get(buffer)->Data();
    // Bytes 16 to 31 are the second row, and the first row stays as it was read, so the red and
    // blue checks below also prove that rows keep their order.
    for (int i = 16; i < 32; i += 4) {
        writable[i] = 0, writable[i + 1] = 255, writable[i + 2] = 0, writable[i + 3] = 255;
    }
    Call("buffer_set_surface", {double(buffer), double(surface), 0, 0, 0});
    const std::vector<uint32_t> pixels = Surface_ReadPixels(surface, 0, 0, 4, 2);
    ASSERT_EQ(pixels.size(), 8u);
    EXPECT_EQ(pixels[0], 0xFF0000FFu) << "red (red in the low byte)";
    EXPECT_EQ(pixels[3], 0xFFFF0000u) << "blue";
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(pixels[i], 0xFF00FF00u) << i;
}

TEST_F(SurfaceCaptureTest, AGifTakesASurfacesFrame) {
    const int32_t surface = RedAndBlue();
    const int32_t gif = Gif_Open(4, 2, false, 0);
    ASSERT_GE(gif, 0);
    EXPECT_EQ(Gif_AddSurface(gif, surface, 10, 0, 0, 0), 0) << "without the graphics' surfaces none exists";
    // Only one surface was made in this test, so the next id names nothing.
    EXPECT_EQ(Gif_AddSurface(gif, surface + 1, 10, 0, 0, 0), -1) << "no such surface";
    EXPECT_GE(Gif_SaveBuffer(gif), 0);
}

} // namespace
} // namespace vornak::test
