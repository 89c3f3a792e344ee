#pragma once

#include <cstdint>

/// What the error report reads about where an error happened and how it is shown. The event
/// dispatch, the room system, the shader loader and the shell keep these up to date; all main
/// thread only.
namespace vornak {

/// Event types with a special report header.
constexpr int32_t kEventTypeRoomCreationCode = -2;
constexpr int32_t kEventTypeShaderCompilation = -1;
constexpr int32_t kEventTypeTimeLine = 100000;

/// The values of `event_type`, `event_number`, `event_object` and `event_action`, the room
/// being entered (room creation code) and the shader being compiled.
struct ErrorEventContext {
    int32_t eventType = 0;
    int32_t eventNumber = 0;
    int32_t eventObject = 0;
    int32_t actionNumber = 0;
    int32_t room = 0;
    const char* shaderName = "";
    bool fragmentStageFailed = false;
};
namespace detail {
/// The context's storage; read inline because every event dispatch publishes its event here.
extern ErrorEventContext g_errorEventContext;
} // namespace detail
inline ErrorEventContext& Error_EventContext() {
    return detail::g_errorEventContext;
}

/// How errors are shown. Display errors is on by default ("-noerrors" turns it off).
struct ErrorSettings {
    bool displayErrors = true;
    bool abortOnAllErrors = false;
    bool headless = false;
    bool breakOnError = false;
};
ErrorSettings& Error_Settings();

/// Shows the report modally; answers 1 for Abort and 0 for Ignore (also when no dialog could
/// be made). `allowIgnore` false: only Abort is offered.
using ErrorDialogFn = int (*)(const char* text, bool allowIgnore);

/// The services of other subsystems that the report calls on. A null member keeps its default:
/// names read "<undefined>", the hooks do nothing, and without a dialog every error is ignored.
struct ErrorReportHooks {
    const char* (*objectName)(int32_t index);
    const char* (*roomName)(int32_t index);
    const char* (*timeLineName)(int32_t index);
    void (*prepareModalDialog)();
    void (*clearInput)();
    /// Ends the game: the pending room change -400 and the quit message to the main loop.
    void (*endGame)();
    ErrorDialogFn dialog;
    /// Stops in an attached debugger before the error dialog runs, while break on error is set.
    void (*breakIntoDebugger)();
};
/// Installs `hooks` and returns the previous set.
ErrorReportHooks Error_SetHooks(const ErrorReportHooks& hooks);

} // namespace vornak
