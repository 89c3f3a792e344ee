/*
 * Forwards the built-in variables about the running program to whatever holds each answer: clocks,
 * window, save area or the loaded game's header. The one object handed over by
 * ShellVariables_Install has no state, and each answer is read at the call, so it follows a game
 * being loaded or released.
 */
#include "engine/app/startup/shell_variables.h"
#include "engine/physics/skeleton/skeleton_of_instance.h"

#include <string>
#include <string_view>

#include "engine/app/frame/frame_timer.h"
#include "engine/app/frame/shell.h"
#include "engine/app/run/run_state.h"
#include "engine/app/startup/runner.h"
#include "engine/app/window/main_window.h"
#include "engine/data/game_data.h"
#include "engine/input/gesture_events.h"
#include "engine/io/files/path_routines.h"
#include "engine/io/files/save_area.h"
#include "engine/net/async/async_request.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

const GameHeader* Header() {
    const GameData* game = Runner_GameData();
    return game != nullptr ? &game->header : nullptr;
}

// The member pointer lets one null check serve several text fields. The copy keeps the answer
// valid after the header is gone.
std::string HeaderText(std::string_view GameHeader::*field) {
    const GameHeader* header = Header();
    return header != nullptr ? std::string(header->*field) : std::string();
}

/// Folders end with this platform's separator, so the variables never add the original's.
std::string Folder(std::string path) {
    // An empty path stays empty, since "/" alone would name the root. "/home/a" becomes
    // "/home/a/", and "/home/a/" is unchanged.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

class RunnerShellVariables final : public ShellVariableServices {
  public:
    std::int32_t AsyncLoadMap() override { return Async_Load(); }
    std::int32_t EventDataMap() override {
        const std::int32_t skeleton = Skeleton_EventDataMap();
        // The skeleton's map wins over the gesture's; id 0 counts as a map, only a negative id
        // falls through.
        return skeleton >= 0 ? skeleton : Gesture_EventDataMap();
    }
    bool HeaderVersion2() override { return Run_State().version2; }
    // Without the namespace qualifier the name would find this method itself and recurse without
    // end.
    double FrameTimer_GetFPS() override { return vornak::FrameTimer_GetFPS(); }
    void FrameTimer_SetFPS(double rate) override { vornak::FrameTimer_SetFPS(rate); }
    std::int32_t Fps() override { return Run_Clocks().fps; }
    float FpsReal() override { return Run_Clocks().fpsReal; }
    std::int64_t DeltaTime() override { return Run_Clocks().deltaTime; }
    // With no game loaded the answer is 1, the value that stands for a disabled debugger.
    std::uint8_t HeaderDebugByte() override { return Header() != nullptr ? Header()->debuggerDisabled : 1; }
    std::int32_t GameId() override { return Header() != nullptr ? Header()->gameId : 0; }
    std::string GameDisplayName() override { return HeaderText(&GameHeader::displayName); }
    std::string GameProjectName() override { return HeaderText(&GameHeader::projectName); }
    std::string SaveDirectory() override { return Folder(SaveArea_Global().Roots().saveRoot); }
    std::string WorkingDirectory() override { return Folder(SaveArea_Global().Roots().workingDirectory); }
    std::string ProgramDirectory() override { return Folder(Path_Folder(Shell_GetExePath())); }
    std::string TempDirectory() override { return Folder(TempDir_Get()); }
    std::int32_t BrowserWidth() override { return Window_GetClientWidth(); }
    std::int32_t BrowserHeight() override { return Window_GetClientHeight(); }
};

} // namespace

void ShellVariables_Install() {
    // Static, so the address handed over stays valid after this function returns.
    static RunnerShellVariables variables;
    Variable_SetShellServices(&variables);
}

} // namespace vornak
