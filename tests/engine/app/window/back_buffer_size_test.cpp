#include "engine/app/window/back_buffer_size.h"

#include "engine/app/window/window_operations.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/draw/graphics_display.h"
#include "tests/engine/app/app_fixture.h"

namespace vornak {
namespace {

/// A null window on a desktop of the test's size over an offscreen OpenGL device made the way
/// start-up makes it: the display maximum from the desktop and the window, then the device.
class BackBufferSize : public AppTest {
  protected:
    void TearDown() override {
        GR_Shutdown();
        AppTest::TearDown();
    }

    void start(WindowRect desktop, int32_t width, int32_t height) {
        window->SetMonitors({desktop});
        createWindow(width, height);
        Display_SetMaximumFromWindow();
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Offscreen, {}, Window_GetClientWidth(), Window_GetClientHeight()};
        ASSERT_TRUE(GR_InitDisplay(config)) << "No offscreen OpenGL device (EGL surfaceless on Mesa)";
    }

    static WindowPoint backBuffer() {
        return {GR_Device()->BackBufferWidth(), GR_Device()->BackBufferHeight()};
    }
};

TEST_F(BackBufferSize, TheBackBufferIsMadeAtTheWindowsSizeAboveTheOldCap) {
    struct Case {
        WindowRect desktop;
        WindowPoint window;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {1280, 720}},
        {{0, 0, 2560, 1440}, {1920, 1080}},
        {{0, 0, 1920, 1080}, {320, 200}},
    };
    for (const Case& c : cases) {
        start(c.desktop, c.window.x, c.window.y);
        EXPECT_EQ(backBuffer().x, c.window.x);
        EXPECT_EQ(backBuffer().y, c.window.y);
        GR_Shutdown();
    }
}

TEST_F(BackBufferSize, AResizedWindowResizesTheBackBufferEvenPastAnOffscreenDesktop) {
    // The offscreen video driver reports a 1024 x 768 desktop that bounds no window.
    start({0, 0, 1024, 768}, 1024, 576);
    for (const WindowPoint size : {WindowPoint{800, 600}, WindowPoint{1920, 1080}, WindowPoint{640, 360}}) {
        window->SetClientSize(size.x, size.y);
        ASSERT_TRUE(Display_ResetToWindow());
        EXPECT_EQ(backBuffer().x, size.x);
        EXPECT_EQ(backBuffer().y, size.y);
    }
}

TEST_F(BackBufferSize, TheDisplayResetSwitchesTheModeAndAWindowGetsItsSizeBack) {
    start({0, 0, 1920, 1080}, 1280, 720);
    Window_SetFullscreen(true);
    EXPECT_FALSE(window->Fullscreen()) << "only the next display reset switches the mode";
    Window_ApplyFullscreen();
    EXPECT_TRUE(window->Fullscreen());
    window->SetClientSize(1920, 1080); // as the system sizes a fullscreen window
    ASSERT_TRUE(Display_ResetToWindow());
    EXPECT_EQ(backBuffer().x, 1920);

    Window_SetFullscreen(false);
    Window_ApplyFullscreen();
    EXPECT_FALSE(window->Fullscreen());
    EXPECT_EQ(Window_GetClientWidth(), 1280) << "the window's size before fullscreen";
    Window_SetFullscreen(true);
    Window_ApplyFullscreen();
    Window_SetSize(800, 600); // asked for while in fullscreen
    Window_SetFullscreen(false);
    Window_ApplyFullscreen();
    EXPECT_EQ(Window_GetClientWidth(), 800);
    ASSERT_TRUE(Display_ResetToWindow());
    EXPECT_EQ(backBuffer().x, 800);
    EXPECT_EQ(backBuffer().y, 600);
}

} // namespace
} // namespace vornak
