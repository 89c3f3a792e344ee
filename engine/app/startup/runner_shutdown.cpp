#include "engine/app/startup/runner.h"

#include <cstdio>

#include "engine/app/frame/shell.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/runner_game_file.h"
#include "engine/app/window/main_window.h"
#include "engine/audio/audio_system.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_record.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/code/script_table.h"
#include "engine/data/game_collector.h"
#include "engine/data/game_data.h"
#include "engine/ds/ds_tables.h"
#include "engine/gfx/assets/game_resources_load.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/device/display_blit.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/vertices/vertex_buffer.h"
#include "engine/input/gesture_pass.h"
#include "engine/input/input.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/io/files/file_system.h"
#include "engine/io/files/highscore_file.h"
#include "engine/net/async/async_request.h"
#include "engine/net/extensions/extension_packages.h"
#include "engine/net/platform/language_table.h"
#include "engine/net/platform/platform_hooks.h"
#include "engine/net/sockets/socket_table.h"
#include "engine/net/steam/steam_layer.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/vm/debug/debug_link.h"
#include "engine/vm/debug/debug_messages.h"
#include "engine/vm/profiler/profiler.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/motion/motion_grid.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room_table.h"

namespace vornak {

void Run_AfterMainLoop() {
    IO_Shutdown();
}

void Runner_Shutdown() {
    Profiler_DumpIfEnabled();
    Profiler_Free();
    Debugger_StopServer();
    DebugMessage_Clear();
    Steam_Shutdown();
    Platform_Forward();
    HighScore_SaveIfChanged();
    // Before the game data goes: the sounds' buffers read their samples from it.
    Audio_Shutdown();
    Gesture_Shutdown();
    File_CloseAllAtExit();
    Network_FreeAll();
    Async_ClearQueue();
    GameData_StopCollector();
    DS_FreeAll();
    Buffer_FreeAll();
    VertexBuffer_FreeAll();
    VertexFormat_FreeAll();
    // The cameras' script instance belongs to an object of this game: it leaves before the
    // object table goes, so a second game in the same process starts from clean cameras.
    CameraManager_FreeAll();
    Function_FreeTable();
    // What a relaunched game would otherwise find of this one: its grids, rooms, instances,
    // objects, timelines and backgrounds.
    Grid_FreeAll();
    Room_FreeAll();
    Instance_FreeAll();
    Object_FreeAll();
    TimeLine_FreeAll();
    Background_FreeAll();
    Script_Free();
    // After the scripts, objects, rooms and timelines that point at them: a relaunched game
    // loads its code records afresh instead of finding this game's still in the table.
    CCode_FreeTable();
    CompiledGame_Unbind();
    // The sprites free their own textures while the device and texture table still hold them.
    Sprite_FreeAll();
    GameResources_Free();
    Particle_Shutdown();
    Language_Free();
    Extension_Free();
    Runner_LoadedGame().reset();
    GR_Shutdown();
    Window_Destroy();
    // A relaunch with another game file shows its new window again at its first frame.
    Display_SetWindow(0, nullptr);
    Display_MarkWindowHidden();
    Window_SetPlatform(nullptr);
    // The quit posted at the end of the pass went to the window just destroyed: a relaunched
    // pass must not see it.
    Window_State().quitPosted = false;
}

void Runner_ExitInOrder(int) {
    Audio_Shutdown();
    File_CloseAllAtExit();
    std::fflush(nullptr);
}

void Runner_PrepareRelaunch() {
    RunnerSettings& settings = Runner_Settings();
    if (settings.exitFile.empty()) return;
    ShellState& shell = Shell_State();
    shell.commandLine = {"-game", settings.exitFile}; // the whole command line of the next pass
    shell.restart = true;
    settings.exitFile.clear();
}

void Run_FreeGameState() {
    Shell_State().gameFile.clear();
    Shell_ForgetGameDirectory();
    Run_InitGameState();
}

} // namespace vornak
