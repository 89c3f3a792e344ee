#include "engine/app/startup/runner_window.h"

#include <memory>

#include "engine/app/dialogs/dialogs.h"
#include "engine/app/frame/shell.h"
#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/options_ini_load.h"
#include "engine/app/startup/runner_game_file.h"
#include "engine/app/startup/software_render.h"
#include "engine/app/window/back_buffer_size.h"
#include "engine/app/window/main_window.h"
#include "engine/app/window/vsync.h"
#include "engine/app/window/window_adjust.h"
#include "engine/core/report/console.h"
#include "engine/core/report/exit_code.h"
#include "engine/data/game_header.h"
#include "engine/gfx/device/display_blit.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/draw/drawing_area.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/draw/layer_element_draw.h"
#include "engine/gfx/surfaces/surface_capture.h"
#include "engine/input/gamepad.h"
#include "engine/input/gamepad_mapping.h"
#include "engine/input/gamepad_system_events.h"
#include "platform/gpu/gpu.h"

namespace vornak {
namespace {

/// The present path's show step for the main window: show it and let its first messages through.
void ShowMainWindow() {
    Window_BringToFront();
    Shell_ProcessMessages();
}

} // namespace

void Runner_CreateMainWindow() {
    const bool headless = Runner_Settings().headless;
    // Before the window: making it may already load the platform's OpenGL driver.
    if (Runner_WantsSoftwareRender(Runner_Settings(), Runner_OptionsIni())) Runner_SelectSoftwareRasterizer();
    if (!headless && !Runner_Settings().nullGpu) gpu::GpuDevice_PrepareDriver();
    PlatformResult<std::unique_ptr<PlatformWindow>> made =
        PlatformWindow_Make(headless ? WindowBackend::Null : WindowBackend::Sdl2);
    if (!made) {
        ReleaseConsole().Output("%s\n", made.Message().c_str());
        made = PlatformWindow_Make(WindowBackend::Null);
    }
    Window_SetPlatform(std::move(made).Value());
    WindowCreateOptions options;
    if (const GameHeader* header = Runner_HeaderWithWindowSize()) {
        options.width = header->windowWidth;
        options.height = header->windowHeight;
        options.infoFlags = header->infoFlags;
    }
    if (Runner_Settings().inAWindow) options.infoFlags &= ~window_flag::kStartFullscreen;
    (void)Window_Create(options);
    Display_SetWindow(options.infoFlags, ShowMainWindow);
    DrawingArea_Reset();
    GR_SetWindowAdjustment(Window_AdjustToDrawingArea);
    Gamepad_SetEventSink(Gamepad_PostSystemEvent);
    Gamepad_Start(headless ? GamepadBackend::Null : GamepadBackend::Sdl2, Runner_Settings().noDirectInput);
    // After the save area is configured: the mapping files are looked up in it first.
    GamepadMapping_LoadStartupSources();
}

bool Runner_InitGraphics() {
    DisplayConfig config;
    const RunnerSettings& settings = Runner_Settings();
    // Frames show in the window when it was made for OpenGL; otherwise they are drawn
    // offscreen (EGL surfaceless), and headless runs draw nothing unless told to draw offscreen.
    // --null-gpu draws nothing either, with the window and everything else as usual.
    const NativeWindow window =
        Window_Platform() != nullptr ? Window_Platform()->OpenGlWindow() : NativeWindow{};
    const bool drawsNothing = settings.nullGpu || (settings.headless && !settings.headlessDrawsOffscreen);
    config.device.backend = drawsNothing ? gpu::GpuBackend::Null
                            : window     ? gpu::GpuBackend::Window
                                         : gpu::GpuBackend::Offscreen;
    config.device.window = window;
    config.interpolate = Run_State().interpolatePixels;
    config.device.width = Window_State().clientWidth;
    config.device.height = Window_State().clientHeight;
    Display_SetMaximumFromWindow();
    PlatformStatus made = GR_InitDisplay(config);
    if (!made && config.device.backend == gpu::GpuBackend::Window) {
        ReleaseConsole().Output("%s\n", made.Message().c_str());
        config.device.backend = gpu::GpuBackend::Offscreen;
        made = GR_InitDisplay(config);
    }
    if (made) {
        LayerElementDraw_InstallServices();
        SurfaceCapture_Install();
    } else {
        // Differs from the script: the script's start-up stops here and the process ends with
        // exit code 0, a failed start told as success; the player is shown why, as for a game
        // file that cannot be read, and the process ends with 1.
        Run_MessageBox(made.Message());
        Runner_SetExitCode(1);
    }
    Vsync_StartDisplay(Run_Clocks(), made.Ok());
    return made.Ok();
}

} // namespace vornak
