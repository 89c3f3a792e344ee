#include "engine/app/runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/builtin_families.h"
#include "engine/app/bytecode_game.h"
#include "engine/app/debug_link_hooks.h"
#include "engine/app/debug_overlay_start.h"
#include "engine/app/frame_timer.h"
#include "engine/app/main_window.h"
#include "engine/app/resource_families.h"
#include "engine/app/room_camera_link.h"
#include "engine/app/room_view_source.h"
#include "engine/app/run_state.h"
#include "engine/app/runner_room_services.h"
#include "engine/app/runner_settings.h"
#include "engine/app/runner_world.h"
#include "engine/app/shell.h"
#include "engine/app/shell_variables.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/arg_accessors.h"
#include "engine/core/compiled_game_link.h"
#include "engine/core/compiled_game_variables.h"
#include "engine/core/console.h"
#include "engine/core/engine_globals.h"
#include "engine/core/error_context.h"
#include "engine/core/exit_code.h"
#include "engine/core/function_table.h"
#include "engine/core/memory_manager.h"
#include "engine/core/process_exit.h"
#include "engine/core/random.h"
#include "engine/core/runtime_error.h"
#include "engine/core/script_table.h"
#include "engine/core/timing.h"
#include "engine/data/game_collector.h"
#include "engine/data/game_data.h"
#include "engine/ds/ds_collector_roots.h"
#include "engine/ds/ds_grid_builtins.h"
#include "engine/gfx/assets/game_resources_load.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/cameras/camera_save_section.h"
#include "engine/gfx/device/display_blit.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/draw/layer_element_draw.h"
#include "engine/gfx/draw/splash.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/gfx/text/font_table.h"
#include "engine/input/gamepad.h"
#include "engine/input/gamepad_mapping.h"
#include "engine/input/gamepad_system_events.h"
#include "engine/input/gesture_events.h"
#include "engine/input/gesture_pass.h"
#include "engine/input/input.h"
#include "engine/input/input_variables.h"
#include "engine/input/virtual_keys_stream.h"
#include "engine/io/atomic_write.h"
#include "engine/io/file_system.h"
#include "engine/io/highscore.h"
#include "engine/io/highscore_file.h"
#include "engine/io/save_area.h"
#include "engine/net/async/async_request.h"
#include "engine/net/async/async_save_load.h"
#include "engine/net/extensions/extension_call.h"
#include "engine/net/extensions/extension_packages.h"
#include "engine/net/platform/language_table.h"
#include "engine/net/platform/platform_hooks.h"
#include "engine/net/sockets/network_log.h"
#include "engine/net/sockets/socket_table.h"
#include "engine/net/steam/steam_layer.h"
#include "engine/physics/particles/particle_draw.h"
#include "engine/physics/particles/particle_shapes.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/physics/skeleton/skeleton_install.h"
#include "engine/script/js_convert.h"
#include "engine/script/js_runtime.h"
#include "engine/vm/debug/debug_link.h"
#include "engine/vm/debug/debug_messages.h"
#include "engine/vm/profiler/profiler.h"
#include "engine/vm/vm_execute.h"
#include "engine/world/instances/instance_collector_roots.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_reference.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/rooms/room_world_services.h"
#include "engine/world/saved/saved_game.h"
#include "engine/world/variables/builtin_variables_init.h"
#include "engine/world/variables/room_variable_services.h"
#include "engine/world/variables/variable_services.h"
#include "platform/dialog/dialog.h"

namespace vornak {
namespace {

std::unique_ptr<GameData> g_game;
CompiledGameLink g_link{};

CompiledGameLinkFiller g_linkFiller = nullptr;

/// The compiled functions of the installed link as the loader's lookup, by name.
class LinkLookup final : public CompiledFunctionLookup {
  public:
    LinkLookup() {
        if (g_linkFiller == nullptr) return;
        CompiledGameLink link{};
        g_linkFiller(&link);
        for (int32_t i = 0; i < link.compiledFunctionCount; ++i)
            m_byName.emplace(link.compiledFunctions[i].name, &link.compiledFunctions[i]);
    }
    const CompiledFunction* Find(std::string_view name, size_t) const override {
        const auto found = m_byName.find(name);
        return found != m_byName.end() ? found->second : nullptr;
    }

  private:
    std::unordered_map<std::string_view, const CompiledFunction*> m_byName;
};

/// Graphics' answers to the built-in variables: a view changed through the room variables
/// reaches the visible-region computation.
class RunnerGraphicsVariables final : public GraphicsVariableServices {
  public:
    void Views_MarkChanged() override { vornak::Views_MarkChanged(); }
    std::int32_t ApplicationSurface() override { return Surface_ApplicationId(); }
    bool Background_Size(std::int32_t index, std::int32_t* width, std::int32_t* height) override {
        if (!Background_Exists(index)) return false;
        *width = Background_GetWidth(index);
        *height = Background_GetHeight(index);
        return true;
    }
};

/// The shell's part of a saved game: the game id, the draw-event switch, the cameras and the
/// virtual keys.
class RunnerSavedGame final : public SavedGameServices {
  public:
    std::int32_t GameId() override { return g_game ? g_game->header.gameId : 0; }
    bool DrawEventsEnabled() override { return Run_State().drawEnableDrawEvent; }
    void SetDrawEventsEnabled(bool on) override { Run_State().drawEnableDrawEvent = on; }
    SavedGameSection* Cameras() override { return &m_cameras; }
    SavedGameSection* VirtualKeys() override { return &m_virtualKeys; }

  private:
    CamerasSection m_cameras;
    VirtualKeysSection m_virtualKeys;
};

RunnerGraphicsVariables g_graphicsVariables;

void EndGameFromError() {
    Run_SetRoomCode(kRoomCodeQuit);
    Shell_PostQuit();
}

void InstallErrorRoutes(const RunnerSettings& settings) {
    Code_InstallErrorRoutes();
    Arg_SetNumberConversion(JS_ToNumber);
    ErrorSettings& errors = Error_Settings();
    errors.headless = settings.headless;
    errors.displayErrors = !settings.noErrors && !settings.headless;
    ErrorReportHooks hooks{};
    hooks.clearInput = IO_Clear;
    hooks.endGame = EndGameFromError;
    hooks.dialog = Dialog_ShowErrorChoice;
    Error_SetHooks(hooks);
    // Without a display the SDL boxes cannot be made and the null provider answers every dialog.
    PlatformResult<std::unique_ptr<DialogProvider>> dialogs =
        DialogProvider_Make(settings.headless ? DialogBackend::Null : DialogBackend::Sdl2);
    Dialog_SetProvider(dialogs ? std::move(dialogs).Value() : nullptr);
}

void ConfigureSaveArea(const GameHeader& header) {
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    SaveAreaRoots roots;
    roots.saveRoot = SaveArea_DefaultSaveRoot(header.projectName);
    roots.gameFolder = Shell_GetGameDirectory();
    roots.workingDirectory = roots.gameFolder;
    roots.currentDirectory = current;
    SaveArea_Global().Configure(roots);
    // Writes killed mid-way (a crash, a power cut) leave their temporaries; nothing else reads them.
    AtomicWrite_RemoveStaleTemporaries(roots.saveRoot);
}

/// The game file read and checked; a failure leaves no game and is reported by PrepareGame.
void ReadGameFile() {
    g_game.reset();
    const std::string& path = Shell_State().gameFile;
    if (path.empty()) return;
    std::vector<uint8_t> bytes;
    LoadStatus status = GameData_ReadFile(path, bytes);
    std::unique_ptr<GameData> game;
    if (status.ok()) status = GameData_Open(std::move(bytes), game);
    if (!status.ok()) {
        ReleaseConsole().Output("%s\n", status.error.c_str());
        return;
    }
    g_game = std::move(game);
}

/// Objects (with their per-event lists), timelines, backgrounds, fonts, paths, texture groups, rooms and the
/// room order from the game data; the room services answer for the current room, to instances and to event
/// dispatch alike.
bool LoadWorld(std::span<const int32_t> pageTextures) {
    const bool hasEventCode = !g_game->code.empty();
    if (!Object_LoadAll(g_game->objects, hasEventCode)) return false;
    ObjectLists_Rebuild(false);
    if (!TimeLine_LoadAll(g_game->timelines, hasEventCode)) return false;
    Backgrounds_Load(g_game->resources, pageTextures);
    Fonts_LoadFromGameData(*g_game, pageTextures);
    GameResources_Load(*g_game, pageTextures);
    Room_LoadAll(g_game->rooms);
    Room_LoadOrder(g_game->header.roomOrder);
    Room_SetLastTileId(g_game->header.lastTileId);
    // The global-variables object is no instance: the game-end code runs with no self.
    Game_SetEndCode(g_game->gameEndCode, nullptr);
    static RunnerRoomServices roomServices;
    Room_SetServices(&roomServices);
    static RunnerSavedGame savedGame;
    SavedGame_SetServices(&savedGame);
    Event_SetRoom(&roomServices);
    return true;
}

/// The texture pages go to the device and the sprite table is filled from the game data, before
/// the rooms: instances take their boxes from their sprites as they are made. Answers the
/// engine texture of each page, for the tile sets and fonts.
std::vector<int32_t> LoadSprites() {
    std::vector<int32_t> pageTextures = TexturePages_Upload(*g_game);
    Skeleton_InstallHooks();
    Sprites_LoadFromGameData(*g_game, pageTextures);
    const GameResources& resources = g_game->resources;
    Particle_LoadShapeTextures(resources.embeddedImages, resources.pageEntries.entries, pageTextures);
    return pageTextures;
}

/// Always false, for PrepareGame to answer.
bool ReportLoadFailure() {
    ReleaseConsole().Output("Failed to load the game\n");
    Runner_SetExitCode(1);
    return false;
}

/// The header pass: the built-ins are registered and the window size and flags are read.
void ReadHeader() {
    if (!g_game) return;
    const LoadStatus status = GameData_ReadEarlyChunks(*g_game);
    if (!status.ok()) {
        ReleaseConsole().Output("%s\n", status.error.c_str());
        g_game.reset();
        return;
    }
    DebugConsole().Output("InitWZLFunctions\n");
    // Some families (the gestures) exist only for version-2 games.
    Run_State().version2 = g_game->header.Version2();
    Run_State().gameSpeed = g_game->header.gameSpeed.value_or(0.0f);
    Run_State().interpolatePixels = g_game->header.InterpolatePixels();
    Layer_SetVersion2(g_game->header.Version2());
    // Version-2 games give the instances of a room that is left Clean Up, so what they own
    // (maps, lists, surfaces) goes with them.
    Room_SetCleanUpOnFree(g_game->header.Version2());
    Instance_SetLastId(g_game->header.lastInstanceId);
    // The header carries the id as unsigned bits; the layer reads them signed.
    Steam_Configure(static_cast<int32_t>(g_game->header.steamAppId), Shell_GetExePath());
    // Before the registration: the platform built-ins read their cache from the save area.
    ConfigureSaveArea(g_game->header);
    Runner_RegisterBuiltins();
}

/// The present path's show step for the main window: show it and let its first messages through.
void ShowMainWindow() {
    Window_BringToFront();
    Shell_ProcessMessages();
}

/// The profiler and the debug message queue exist only for games that leave the debugger
/// enabled; "-profiledump" makes the profiler write its dump, "-debuglink" lets a debugger in.
void StartDebugTools() {
    const bool enabled = g_game && g_game->header.debuggerDisabled == 0;
    DebugMessage_SetQueueing(enabled && Run_State().version2);
    if (!enabled) return;
    const RunnerSettings& settings = Runner_Settings();
    Profiler_Init(settings.profileDumpFile.empty() ? nullptr : settings.profileDumpFile.c_str(),
                  settings.profileDumpInterval, Shell_State().gameFile);
    Debugger_Install();
    Debugger_SetFrameWaitSwitch([](bool on) { Run_Clocks().timingWait = on; });
    Debugger_SetWindowRaise(Window_BringToFront);
    DebugLinkHooks_Install();
    if (settings.debugLinkPort > 0 && Debugger_StartServer(settings.debugLinkPort) < 0)
        ReleaseConsole().Output("Debugger link: cannot listen on 127.0.0.1:%d\n", settings.debugLinkPort);
}

void CreateMainWindow() {
    const bool headless = Runner_Settings().headless;
    PlatformResult<std::unique_ptr<PlatformWindow>> made =
        PlatformWindow_Make(headless ? WindowBackend::Null : WindowBackend::Sdl2);
    if (!made) {
        ReleaseConsole().Output("%s\n", made.Message().c_str());
        made = PlatformWindow_Make(WindowBackend::Null);
    }
    Window_SetPlatform(std::move(made).Value());
    WindowCreateOptions options;
    if (g_game && g_game->header.HasWindowSettings() && g_game->header.windowWidth > 0 &&
        g_game->header.windowHeight > 0) {
        options.width = g_game->header.windowWidth;
        options.height = g_game->header.windowHeight;
        options.infoFlags = g_game->header.infoFlags;
    }
    if (Runner_Settings().inAWindow) options.infoFlags &= ~window_flag::kStartFullscreen;
    (void)Window_Create(options);
    Display_SetWindow(options.infoFlags, ShowMainWindow);
    Gamepad_SetEventSink(Gamepad_PostSystemEvent);
    Gamepad_Start(headless ? GamepadBackend::Null : GamepadBackend::Sdl2, Runner_Settings().noDirectInput);
    // After the save area is configured: the mapping files are looked up in it first.
    GamepadMapping_LoadStartupSources();
}

bool InitGraphics() {
    DisplayConfig config;
    // Frames show in the window when it was made for OpenGL; otherwise they are drawn
    // offscreen (EGL surfaceless), and headless runs draw nothing.
    const NativeWindow window =
        Window_Platform() != nullptr ? Window_Platform()->OpenGlWindow() : NativeWindow{};
    config.device.backend = Runner_Settings().headless ? gpu::GpuBackend::Null
                            : window                   ? gpu::GpuBackend::Window
                                                       : gpu::GpuBackend::Offscreen;
    config.device.window = window;
    config.interpolate = Run_State().interpolatePixels;
    config.device.width = Window_State().clientWidth;
    config.device.height = Window_State().clientHeight;
    bool made = GR_InitDisplay(config);
    if (!made && config.device.backend == gpu::GpuBackend::Window) {
        config.device.backend = gpu::GpuBackend::Offscreen;
        made = GR_InitDisplay(config);
    }
    // No present waits for a vertical blank (the pacing's vertical-sync interval does not reach
    // the device yet), so frames are paced by sleeping, also in a window.
    if (made && GR_Device() != nullptr) (void)GR_Device()->SetVsync(false);
    if (made) LayerElementDraw_InstallServices();
    Run_Clocks().vsyncUnavailable = true;
    return made;
}

/// The link's counts and variable names, before the collector makes the global variables'
/// object: instances get their slots, built-in variable references their ids. Answers the
/// number of global slots the link asks for.
int32_t NameLinkVariables(LinkReport& report) {
    g_link = CompiledGameLink{};
    CompiledGame_InitLink(&g_link);
    g_instanceVariableCount = std::max(g_link.instanceVariableCount, 0);
    return CompiledGame_NameVariables(g_link, report);
}

/// Binds the code entries to compiled functions and resolves every name compiled code uses;
/// what resolves to nothing is listed in one report with what NameLinkVariables found, and
/// stops the load. Then loads and prepares the scripts.
bool LinkCompiledGame(LinkReport& report) {
    GameData& game = *g_game;
    std::vector<std::string_view> codeNames;
    codeNames.reserve(game.code.size());
    for (const CodeEntry& entry : game.code)
        codeNames.push_back(entry.name);
    const bool bytecode = BytecodeGame_Is(game);
    if (!bytecode) CompiledGame_BindCode(g_link, codeNames, &report);
    CompiledGame_ResolveBuiltinReferences(g_link, &report);
    CompiledGame_ResolveVariableReferences(g_link);
    report.Show();
    if (report.Missing() != 0) return false;
    std::vector<ScriptChunkEntry> scripts;
    scripts.reserve(game.scripts.size());
    for (const std::optional<ScriptRecord>& script : game.scripts)
        scripts.push_back(script ? ScriptChunkEntry{true, script->name, script->codeId}
                                 : ScriptChunkEntry{false, {}, -1});
    Script_Load(scripts);
    // Function names in bytecode resolve to scripts too, so the scripts are known first.
    if (bytecode && !BytecodeGame_Link(game)) return false;
    // After the binding, which starts the variable-name tables afresh for bytecode: the
    // runtime's prototypes name their properties in those tables.
    if (game.header.GarbageCollection()) JS_InstallRuntime();
    // The global-variables object is no instance: global initialisation code runs with no self
    // and reaches the globals through the variables by id.
    return Script_Prepare(game.globalInitCode, nullptr);
}

/// The sound records and the main file's sound data, as the chunk dispatcher hands them to the
/// audio engine; the audio groups only when the options switch audio on.
void LoadSounds() {
    const RunnerSettings& settings = Runner_Settings();
    const bool audioOn = g_game->options.AudioOn();
    Audio_Configure(settings.noAudio, audioOn, settings.headless);
    AudioGroupManager::SetFolder(Shell_GetGameDirectory());
    const GameResources& resources = g_game->resources;
    Audio_Load(resources.sounds);
    if (audioOn) AudioGroup_Load(resources.audioGroups);
    Audio_WAVs(resources.audioData, 0);
}

void ExitIfHeadless() {
    if (!Runner_Settings().headless) return;
    Process_Exit(Runner_ExitCode());
}

} // namespace

GameData* Runner_GameData() {
    return g_game.get();
}

void Runner_SetLinkFiller(CompiledGameLinkFiller filler) {
    g_linkFiller = filler;
}

const char* Runner_BannerTitle() {
    return "Wuzo Games Runner v1.0(999)[r32908]";
}

void Runner_SetFastFunctions(bool checking) {
    RegisterDataStructureFastFunctions(checking);
}

bool Runner_Init() {
    const RunnerSettings& settings = Runner_Settings();
    EngineGlobals_Init();
    InstallErrorRoutes(settings);
    CompiledGame_SetLinkFiller(g_linkFiller);
    NativeCalls_Suppressed() = settings.suppressNativeCalls;
    Timing_Init();
    Timing_SetMessagePump(Shell_ProcessMessages);
    if (settings.sleepMargin) SleepMargin = *settings.sleepMargin < 0 ? 0 : *settings.sleepMargin;
    Network_SetDebugDumps(settings.networkDebug);
    Random_SetSeed(0);
    Run_InitGameState();
    BuiltinVariables_Init();
    ShellVariables_Install();
    Input_InstallVariableServices();
    Variable_SetGraphicsServices(&g_graphicsVariables);
    RoomTableVariables_Install();
    RoomCameraLink_Install();
    RoomViewSource_Install();
    AsyncSaveLoad_Install();
    Async_SetEventDispatcher([](std::int32_t subtype, std::int32_t) { Runner_World().AsyncEvent(subtype); });
    HighScore_Clear();
    Shell_ProcessMessages();
    return true;
}

void Runner_StartUp() {
    tagIConsole& log = DebugConsole();
    log.Output("Create Error Form\n");
    MemoryManager_Enable();
    log.Output("\n***************************************\n*     %s    "
               "*\n***************************************\t \n",
               Runner_BannerTitle());
    MemoryManager_InitMutex();
    ReadGameFile();
    log.Output("Get Resolution\n");
    ReadHeader();
    log.Output("Create Window\n");
    CreateMainWindow();
    log.Output("Init Graphics\n");
    if (!InitGraphics()) return;
    // The application surface (and the GUI, which follows it) starts at the game's window size.
    if (g_game && g_game->header.HasWindowSettings() && g_game->header.windowWidth > 0 &&
        g_game->header.windowHeight > 0)
        Surface_SetApplicationPendingSize(g_game->header.windowWidth, g_game->header.windowHeight);
    log.Output("IO Init\n");
    IO_Init({Runner_Settings().recordFile, Runner_Settings().playbackFile});
    log.Output("Process Messages\n");
    Shell_ProcessMessages();
    log.Output("Splash!\n");
    if (!Runner_Settings().headless)
        Splash_Show(g_game ? g_game->header.infoFlags : 0, Shell_GetGameDirectory(), Shell_ProcessMessages);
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
    VM_SetTrace(Runner_Settings().trace);
    log.Output("Create Load Form\n");
    log.Output("Do The Work\n");
    (void)PrepareGame();
}

void Runner_RegisterBuiltins() {
    tagIConsole& log = DebugConsole();
    for (const BuiltinFamily& family : BuiltinFamilies()) {
        log.Output("%s", family.label);
        if (family.registerFamily) family.registerFamily();
    }
    log.Output("Fini\n");
}

bool PrepareGame() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    LinkLookup lookup;
    if (!g_game) return ReportLoadFailure();
    const LoadStatus status = GameData_ProcessChunks(*g_game, &lookup);
    if (!status.ok()) {
        ReleaseConsole().Output("%s\n", status.error.c_str());
        g_game.reset();
        return ReportLoadFailure();
    }
    LoadSounds();
    Language_LoadAll(g_game->resources.languages);
    Extension_AllocTables(g_game->resources.extensions);
    DebugConsole().Output("Extension_Prepare() \n");
    if (!Extension_LoadAll()) ReleaseConsole().Output("Failed to prepare extension packages.\n");
    LinkReport linkReport;
    const int32_t globalSlots = NameLinkVariables(linkReport);
    GameData_StartCollector(g_game->header, std::max(globalSlots, g_game->variables.globalCount));
    DS_RegisterCollectorRoots();
    Instance_RegisterCollectorRoots();
    Instance_SetReferenceResults(g_game->header.GarbageCollection());
    Run_State().freezeWhenInactive = g_game->options.Bit(15);
    if (g_game->options.sleepMargin) SleepMargin = *g_game->options.sleepMargin;
    DebugConsole().Output("PrepareGame()\n");
    Audio_Init();
    DebugOverlay_Start(Runner_Settings().debugOverlayFlags);
    Audio_PrepareSounds();
    if (!LinkCompiledGame(linkReport)) return ReportLoadFailure();
    const std::vector<int32_t> pageTextures = LoadSprites();
    if (!LoadWorld(pageTextures)) return ReportLoadFailure();
    if (g_game->header.GarbageCollection()) JS_CreateResourceObject(ResourceFamilies());
    DebugConsole().Output("Run_Start\n");
    Run_Start();
    return true;
}

void Runner_EnterFirstRoom() {
    Runner_World().StartFirstRoom();
    ExitIfHeadless();
}

void Runner_EnterRoom(int32_t index) {
    Runner_World().GotoRoom(index);
    ExitIfHeadless();
}

void Run_Start() {
    ShellState& shell = Shell_State();
    if (!shell.running) {
        shell.running = true;
        if (!Extension_CallInits()) return;
        Runner_EnterFirstRoom();
        Audio_PostSystemStatus();
    }
    shell.running = true;
    Run_State().debuggerPaused = false;
    Run_EnterMainLoop();
}

void Run_EnterMainLoop() {
    FrameClocks& clocks = Run_Clocks();
    const int64_t now = Timing_Time();
    clocks.previousFrameTime = now;
    clocks.secondStart = now;
    clocks.fps = 0;
    clocks.fpsReal = 0.0f;
    clocks.frameCount = 0;
    clocks.framesRun = 0;
    Shell_ProcessMessages();
    ReleaseConsole().Output("**********************************.\nEntering main loop.\n"
                            "**********************************.\n");
    clocks.previousStepTime = Timing_Time();
}

void Run_EndGame() {
    if (!Extension_CallFinals()) return;
    RunnerWorld& world = Runner_World();
    world.LeaveRoomForGameEnd();
    world.FreeRooms();
    Audio_StopAll(true);
}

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
    // The cameras' script instance belongs to an object of this game: it leaves before the
    // object table goes, so a second game in the same process starts from clean cameras.
    CameraManager_FreeAll();
    Function_FreeTable();
    Script_Free();
    CompiledGame_Unbind();
    // The sprites free their own textures while the device and texture table still hold them.
    Sprite_FreeAll();
    GameResources_Free();
    Particle_Shutdown();
    Language_Free();
    Extension_Free();
    g_game.reset();
    Font_Init(); // fonts from files own textures: freed while the device still holds them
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
