#include "engine/app/startup/runner.h"

#include "engine/app/frame/shell.h"
#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/debug_link_hooks.h"
#include "engine/app/startup/options_ini_load.h"
#include "engine/app/startup/runner_game_file.h"
#include "engine/app/startup/runner_window.h"
#include "engine/app/window/main_window.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/report/console.h"
#include "engine/data/game_data.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/draw/splash.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/input/input.h"
#include "engine/input/virtual_buttons_ini.h"
#include "engine/physics/particles/particle_draw.h"
#include "engine/physics/particles/particle_shapes.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/vm/debug/debug_link.h"
#include "engine/vm/debug/debug_messages.h"
#include "engine/vm/debug/debug_start_wait.h"
#include "engine/vm/profiler/profiler.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

/// The profiler and the debug message queue exist only for games that leave the debugger
/// enabled; "-profiledump" makes the profiler write its dump, "-debuglink" lets a debugger in.
void StartDebugTools() {
    const GameData* game = Runner_GameData();
    const bool enabled = game && game->header.debuggerDisabled == 0;
    DebugMessage_SetQueueing(enabled && Run_State().version2);
    if (!enabled) return;
    const RunnerSettings& settings = Runner_Settings();
    Profiler_Init(settings.profileDumpFile.empty() ? nullptr : settings.profileDumpFile.c_str(),
                  settings.profileDumpInterval, Shell_State().gameFile);
    Debugger_Install();
    Debugger_SetFrameWaitSwitch([](bool on) { Run_Clocks().timingWait = on; });
    Debugger_SetWindowRaise(Window_BringToFront);
    DebugLinkHooks_Install();
    if (settings.debugLinkPort <= 0) return;
    if (Debugger_StartServer(settings.debugLinkPort) < 0)
        ReleaseConsole().Output("Debugger link: cannot listen on 127.0.0.1:%d\n", settings.debugLinkPort);
    else if (settings.debugLinkWait)
        Debugger_HoldStart();
}

} // namespace

const char* Runner_BannerTitle() {
    return "Wuzo Games Runner v1.0(999)[r32908]";
}

void Runner_StartUp() {
    tagIConsole& log = DebugConsole();
    log.Output("Create Error Form\n");
    MemoryManager_Enable();
    log.Output("\n***************************************\n*     %s    "
               "*\n***************************************\t \n",
               Runner_BannerTitle());
    MemoryManager_InitMutex();
    Runner_ReadGameFile();
    log.Output("Get Resolution\n");
    Runner_ReadHeader();
    // A game file that could not be read or whose header was refused has nothing to open a
    // window, graphics or gamepads for: the failure is reported and the pass ends.
    if (!Runner_LoadedGame()) {
        (void)PrepareGame();
        return;
    }
    log.Output("Create Window\n");
    Runner_CreateMainWindow();
    log.Output("Init Graphics\n");
    if (!Runner_InitGraphics()) return;
    // The application surface (and the GUI, which follows it) starts at the game's window size.
    if (const GameHeader* header = Runner_HeaderWithWindowSize())
        Surface_SetApplicationPendingSize(header->windowWidth, header->windowHeight);
    log.Output("IO Init\n");
    IO_Init({Runner_Settings().recordFile, Runner_Settings().playbackFile});
    // The options file was read with the game file; its buttons need the input state made here.
    if (const IniFile* options = Runner_OptionsIni()) IO_ReadVirtualButtonsIni(*options);
    log.Output("Process Messages\n");
    Shell_ProcessMessages();
    log.Output("Splash!\n");
    if (!Runner_Settings().headless) {
        const GameData* game = Runner_GameData();
        Splash_Show(game ? game->header.infoFlags : 0, Shell_GetGameDirectory(), Shell_ProcessMessages);
    }
    log.Output("Start Frame\n");
    (void)GR_StartFrame();
    log.Output("Part Create Textures\n");
    Particle_ClearAll();
    Particle_InstallDrawServices();
    Particle_CreateShapeTextures();
    log.Output("Debug Init Remote Interface\n");
    Debug_InitRemoteInterface();
    log.Output("VM Init\n");
    VM_Init();
    StartDebugTools();
    // "-trace" and "-vmtrace" set the one trace switch that debug_event turns on and off.
    VM_SetTrace(Runner_Settings().trace || Runner_Settings().vmTrace);
    log.Output("Create Load Form\n");
    log.Output("Do The Work\n");
    (void)PrepareGame();
}

} // namespace vornak
