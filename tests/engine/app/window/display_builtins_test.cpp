/*
 * Calls the display builtins by their script names and checks their effect on a real offscreen
 * device, on saved PNG files and on the engine's timing and window state. The fixture makes the
 * window, then a device of the same size, then a private save area. The image tests paint a known
 * picture, save or read it through a builtin and compare pixels, decoding saved files with Saved.
 */
#include "engine/app/window/display_builtins.h"

#include "engine/app/run/run_state.h"
#include "engine/core/timing/timing.h"
#include "engine/data/png_codec.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/io/files/load_save.h"
#include "engine/io/files/save_area.h"
#include "tests/engine/app/app_builtin_fixture.h"
#include "tests/engine/app/window/console_lines.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace vornak {
namespace {

constexpr int32_t kWidth = 128, kHeight = 64;

/// A 128 x 64 window over an offscreen OpenGL device of the same size, and a temporary save area.
class DisplayBuiltins : public AppBuiltinTest {
  protected:
    DisplayBuiltins() : AppBuiltinTest(Builtins_RegisterDisplay) {}

    void SetUp() override {
        AppBuiltinTest::SetUp();
        // Sets the desktop size that display_get_width and display_get_height report in the last
        // test.
        window->SetMonitors({WindowRect{0, 0, 1366, 768}});
        createWindow(kWidth, kHeight, window_flag::kShowCursor);
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Offscreen, {}, kWidth, kHeight};
        ASSERT_TRUE(GR_InitDisplay(config)) << "No offscreen OpenGL device (EGL surfaceless on Mesa)";
        // The process id keeps test processes running at the same time from sharing, and deleting,
        // one folder.
        m_root = std::filesystem::temp_directory_path() / ("display_builtins_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_root);
        SaveAreaRoots roots;
        // Pointing the four roots at one folder means a file written by a builtin is found again
        // by LoadSave_ReadSaveFile, and TearDown removes it with the folder.
        roots.saveRoot = roots.gameFolder = roots.workingDirectory = roots.currentDirectory =
            m_root.string() + "/";
        SaveArea_Global().Configure(roots);
        Draw_InitState();
    }
    void TearDown() override {
        GR_Shutdown();
        std::filesystem::remove_all(m_root);
        AppBuiltinTest::TearDown();
    }

    /// The back buffer cleared to transparent black with an opaque red square at (0..9, 0..9).
    static void PaintRedCorner() {
        GR_Device()->Clear({0x00000000, 1.0f, 0, gpu::kClearAll});
        // Colours here carry red in the lowest byte, so 0x0000FF is pure red.
        Draw_SetColour(0x0000FF);
        Draw_Rectangle(0, 0, 9, 9, 0);
    }
    // A file that can't be read yields a default image, so callers check its size or pixels before
    // indexing. The decode check is an EXPECT because ASSERT macros can't be used in a function
    // that returns a value.
    static RgbaImage Saved(const char* name) {
        RgbaImage image;
        const auto bytes = LoadSave_ReadSaveFile(name);
        if (bytes) {
            EXPECT_EQ(Png_Decode(*bytes, image), "");
        }
        return image;
    }

    std::filesystem::path m_root;
};

TEST_F(DisplayBuiltins, ScreenSaveWritesTheShownAreaOpaque) {
    PaintRedCorner();
    Call("screen_save", {"whole.png"});
    const RgbaImage image = Saved("whole.png");
    ASSERT_EQ(image.width, static_cast<uint32_t>(kWidth));
    ASSERT_EQ(image.height, static_cast<uint32_t>(kHeight));
    EXPECT_EQ(image.pixels[0], 255);
    EXPECT_EQ(image.pixels[1], 0);
    // Byte offset of pixel (100, 40), well outside the red square: (40 * 128 + 100) * 4 = 20880,
    // with alpha three bytes further on.
    const size_t far = (static_cast<size_t>(40) * kWidth + 100) * 4;
    EXPECT_EQ(image.pixels[far], 0);
    EXPECT_EQ(image.pixels[far + 3], 255) << "the transparent clear is saved opaque";
}

TEST_F(DisplayBuiltins, ScreenSavePartClipsToTheClientArea) {
    PaintRedCorner();
    // The area runs from x -10 to 90, and the part left of 0 is cut off, leaving 90 columns.
    Call("screen_save_part", {"part.png", -10.0, 0.0, 100.0, 50.0});
    const RgbaImage part = Saved("part.png");
    EXPECT_EQ(part.width, 90u) << "a negative x shortens the width and becomes 0";
    EXPECT_EQ(part.height, 50u);
    ASSERT_FALSE(part.pixels.empty());
    EXPECT_EQ(part.pixels[0], 255) << "taken from x 0";

    // Clipped at the right and bottom edges of the 128 x 64 client area: 128 - 100 = 28 and 64 -
    // 60 = 4.
    Call("screen_save_part", {"edge.png", 100.0, 60.0, 100.0, 100.0});
    const RgbaImage edge = Saved("edge.png");
    EXPECT_EQ(edge.width, 28u);
    EXPECT_EQ(edge.height, 4u);

    // The first area starts beyond the right edge and the second ends at y -10, above the top.
    // Both use the same name, so one check covers them.
    Call("screen_save_part", {"none.png", 200.0, 0.0, 10.0, 10.0});
    Call("screen_save_part", {"none.png", 0.0, -20.0, 10.0, 10.0});
    EXPECT_FALSE(LoadSave_SaveFileExists("none.png")) << "nothing left after clipping";
}

TEST_F(DisplayBuiltins, PixelReadsKeepOrDropTheAlphaByte) {
    // Each byte differs from the others, so a lost alpha or swapped channels would show in the
    // value read back.
    GR_Device()->Clear({0x80FF8040, 1.0f, 0, gpu::kClearAll});
    EXPECT_EQ(Real("draw_getpixel_ext", {5.0, 5.0}), static_cast<double>(0x80FF8040u));
    EXPECT_EQ(Real("draw_getpixel", {5.0, 5.0}), static_cast<double>(0xFF8040));
    PaintRedCorner();
    EXPECT_EQ(Real("draw_getpixel", {4.4, 4.0}), static_cast<double>(0x0000FF));
    // Pixel (20, 4) lies outside the square, where the clear left black.
    EXPECT_EQ(Real("draw_getpixel", {20.0, 4.0}), 0);
}

TEST_F(DisplayBuiltins, TimingMethodAndSleepMargin) {
    Call("display_set_timing_method", {0.0});
    EXPECT_EQ(Real("display_get_timing_method"), 0);
    // Sent while the method is 0, so an accepted or clamped 2 would be visible in the next read.
    Call("display_set_timing_method", {2.0});
    EXPECT_EQ(Real("display_get_timing_method"), 0) << "2 changes nothing";
    Call("display_set_timing_method", {1.0});
    EXPECT_EQ(Real("display_get_timing_method"), 1);
    // SleepMargin is global, so the old value is kept and put back for later tests.
    const int32_t margin = SleepMargin.load();
    Call("display_set_sleep_margin", {3.0});
    EXPECT_EQ(Real("display_get_sleep_margin"), 3);
    SleepMargin.store(margin);
}

TEST_F(DisplayBuiltins, TheDisplayKeepsItsModeAndResetsWhenAsked) {
    EXPECT_EQ(Real("display_get_width"), 1366);
    EXPECT_EQ(Real("display_get_height"), 768);
    EXPECT_EQ(Real("display_get_colordepth"), 32);
    // Asking for the current desktop size succeeds because nothing has to change.
    EXPECT_EQ(Real("display_set_size", {1366.0, 768.0}), 1);
    EXPECT_EQ(Real("display_set_size", {800.0, 600.0}), 0) << "the desktop mode is never switched";
    // The -1 arguments place no demand on the mode, so the result turns on the last one: 32
    // matches the reported colour depth and 16 does not.
    EXPECT_EQ(Real("display_test_all", {-1.0, -1.0, -1.0, 32.0}), 1);
    EXPECT_EQ(Real("display_test_all", {-1.0, -1.0, -1.0, 16.0}), 0);
    // Set to true first, so that finding it false afterwards proves that display_reset applied its
    // second argument.
    Run_Clocks().vsyncSwitch = true;
    {
        // Captures messages only while it lives, so the block limits the capture to the two
        // resets. The count is a running total: 0 after the first reset, 1 after the second.
        const test::ConsoleLines said;
        Call("display_reset", {0.0, true});
        EXPECT_EQ(test::ConsoleLines::Count("anti-aliasing"), 0) << "none asked for";
        Call("display_reset", {4.0, false});
        EXPECT_EQ(test::ConsoleLines::Count("anti-aliasing level 4 is not available"), 1)
            << "the device draws with one sample per pixel";
    }
    EXPECT_FALSE(Run_Clocks().vsyncSwitch) << "the rest of the reset takes effect";
    // The reset is not finished inside the call; it leaves a countdown running in the window
    // state.
    EXPECT_GE(Window_State().displayResetCountdown, 1);
    Run_Clocks().vsyncSwitch = true;
    Call("draw_enable_drawevent", {false});
    EXPECT_FALSE(Run_State().drawEnableDrawEvent);
    Call("draw_enable_drawevent", {true});
    EXPECT_EQ(Real("display_set_ui_visibility", {1.0}), 0);
}

} // namespace
} // namespace vornak
