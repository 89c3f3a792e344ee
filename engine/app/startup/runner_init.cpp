/*
 * Connects the engine's parts before the game file's header is processed. Runner_Init runs in each
 * pass and installs hooks, services and dispatchers through which errors, built-in variables,
 * timing and async events reach the runner. The built-in functions are registered separately by
 * Runner_RegisterBuiltins, which Runner_ReadHeader calls once the header has set the version and
 * the save area.
 */
#include "engine/app/startup/runner.h"

#include <memory>

#include "engine/app/frame/room_camera_link.h"
#include "engine/app/frame/room_view_source.h"
#include "engine/app/frame/runner_world.h"
#include "engine/app/frame/shell.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/builtin_families.h"
#include "engine/app/startup/debugger_break.h"
#include "engine/app/startup/runner_link.h"
#include "engine/app/startup/shell_variables.h"
#include "engine/app/window/main_window.h"
#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/builtins/random.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_context.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/strings/engine_globals.h"
#include "engine/core/timing/timing.h"
#include "engine/ds/ds_grid_builtins.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/input/input.h"
#include "engine/input/input_variables.h"
#include "engine/io/files/highscore.h"
#include "engine/net/async/async_request.h"
#include "engine/net/async/async_save_load.h"
#include "engine/net/extensions/extension_call.h"
#include "engine/net/sockets/network_log.h"
#include "engine/script/convert/js_convert.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/variables/builtin_variables_init.h"
#include "engine/world/variables/room_variable_services.h"
#include "engine/world/variables/variable_services.h"
#include "platform/dialog/dialog.h"

namespace vornak {
namespace {

/// Graphics' answers to the built-in variables: a view changed through the room variables
/// reaches the visible-region computation.
class RunnerGraphicsVariables final : public GraphicsVariableServices {
  public:
    // The qualified name reaches the free function; unqualified, the method would call itself
    // without end.
    void Views_MarkChanged() override { vornak::Views_MarkChanged(); }
    std::int32_t ApplicationSurface() override { return Surface_ApplicationId(); }
    // When the background does not exist it answers false and leaves both outputs untouched.
    bool Background_Size(std::int32_t index, std::int32_t* width, std::int32_t* height) override {
        if (!Background_Exists(index)) return false;
        *width = Background_GetWidth(index);
        *height = Background_GetHeight(index);
        return true;
    }
};

// Has static lifetime because Runner_Init hands out its address.
RunnerGraphicsVariables g_graphicsVariables;

// The room code marks the game as quitting, and the posted quit tells the shell.
void EndGameFromError() {
    Run_SetRoomCode(kRoomCodeQuit);
    Shell_PostQuit();
}

// Runs near the top of Runner_Init, so the steps after it already have the error routes in place.
void InstallErrorRoutes(const RunnerSettings& settings) {
    Code_InstallErrorRoutes();
    Arg_SetNumberConversion(JS_ToNumber);
    ErrorSettings& errors = Error_Settings();
    errors.headless = settings.headless;
    // Headless wins: error display is off there even when the settings did not ask for no errors.
    errors.displayErrors = !settings.noErrors && !settings.headless;
    // Starts out value-initialised, so a hook not assigned below does not hold an indeterminate
    // value.
    ErrorReportHooks hooks{};
    // The report's header names the object, room or time line the error happened in.
    hooks.objectName = Object_GetName;
    hooks.roomName = Room_GetName;
    hooks.timeLineName = TimeLine_GetName;
    hooks.clearInput = IO_Clear;
    hooks.endGame = EndGameFromError;
    hooks.dialog = Dialog_ShowErrorChoice;
    hooks.breakIntoDebugger = Debugger_BreakIfAttached;
    Error_SetHooks(hooks);
    // Without a display the SDL boxes cannot be made and the null provider answers every dialog.
    PlatformResult<std::unique_ptr<DialogProvider>> dialogs =
        DialogProvider_Make(settings.headless ? DialogBackend::Null : DialogBackend::Sdl2);
    // If the provider cannot be made, null is installed and start-up goes on.
    Dialog_SetProvider(dialogs ? std::move(dialogs).Value() : nullptr);
}

} // namespace

void Runner_SetFastFunctions(bool checking) {
    RegisterDataStructureFastFunctions(checking);
}

bool Runner_Init() {
    const RunnerSettings& settings = Runner_Settings();
    EngineGlobals_Init();
    InstallErrorRoutes(settings);
    CompiledGame_SetLinkFiller(Runner_LinkFiller());
    NativeCalls_Suppressed() = settings.suppressNativeCalls;
    Timing_Init();
    Timing_SetMessagePump(Shell_ProcessMessages);
    // An unset margin keeps the present value, and a negative one becomes 0: -5 gives 0, 3 stays
    // 3.
    if (settings.sleepMargin) SleepMargin = *settings.sleepMargin < 0 ? 0 : *settings.sleepMargin;
    Network_SetDebugDumps(settings.networkDebug);
    // A fixed seed, so each pass begins with the same random sequence until something reseeds it.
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
    // The world is looked up when an event arrives, not when the dispatcher is installed; the
    // second argument is not used.
    Async_SetEventDispatcher([](std::int32_t subtype, std::int32_t) { Runner_World().AsyncEvent(subtype); });
    HighScore_Clear();
    Shell_ProcessMessages();
    return true;
}

// Call it after the header's version flag is stored, because some families depend on it.
void Runner_RegisterBuiltins() {
    tagIConsole& log = DebugConsole();
    for (const BuiltinFamily& family : BuiltinFamilies()) {
        // Logged ahead of the registration, so if a family fails while registering, its label is
        // the last one on the console.
        log.Output("%s", family.label);
        // A family may have no function, in which case only its label is printed.
        if (family.registerFamily) family.registerFamily();
    }
    log.Output("Fini\n");
}

} // namespace vornak
