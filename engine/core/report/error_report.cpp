/*
 * Turns an error message into a framed report and carries it through display, recording and, for
 * an aborting error, the end of the game. Error_ShowFatal joins the event context, the bytecode
 * position and the compiled call stack into one text, which Error_Show prints, offers in the
 * dialog and keeps as the last error. Both consult the aborting flag, so once an error has
 * aborted, later reports are built but not shown until Error_ResetState clears it. Names and the
 * dialog come from hooks whose gaps are filled at installation, so calls through them need no null
 * test.
 */
#include "engine/core/report/error_report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/report/console.h"
#include "engine/core/report/err_stream_console.h"
#include "engine/core/report/error_context.h"
#include "engine/core/report/error_dialog.h"
#include "engine/core/report/event_display_names.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/report/stack_trace.h"

namespace vornak {
namespace {

constexpr int kReportWidth = 92;
constexpr size_t kHeaderBufferSize = 32768;

struct ErrorState {
    bool aborting = false;
    bool occurred = false;
    // Owns one reference, which has to be released whenever the pointer is replaced.
    SharedString* last = nullptr;
};

ErrorState g_error;
ErrorSettings g_settings;

const char* UndefinedName(int32_t) {
    return "<undefined>";
}
void Nothing() {}
int IgnoreEveryError(const char*, bool) {
    return 0;
}

ErrorReportHooks WithDefaults(const ErrorReportHooks& hooks) {
    ErrorReportHooks filled = hooks;
    filled.objectName = hooks.objectName != nullptr ? hooks.objectName : UndefinedName;
    filled.roomName = hooks.roomName != nullptr ? hooks.roomName : UndefinedName;
    filled.timeLineName = hooks.timeLineName != nullptr ? hooks.timeLineName : UndefinedName;
    filled.prepareModalDialog = hooks.prepareModalDialog != nullptr ? hooks.prepareModalDialog : Nothing;
    filled.clearInput = hooks.clearInput != nullptr ? hooks.clearInput : Nothing;
    filled.endGame = hooks.endGame != nullptr ? hooks.endGame : Nothing;
    filled.dialog = hooks.dialog != nullptr ? hooks.dialog : IgnoreEveryError;
    filled.breakIntoDebugger = hooks.breakIntoDebugger != nullptr ? hooks.breakIntoDebugger : Nothing;
    return filled;
}

// Starts as an all-null set passed through WithDefaults, so the hooks can be called before
// Error_SetHooks has run.
ErrorReportHooks g_hooks = WithDefaults(ErrorReportHooks{});
ErrorBytecodeContextFn g_bytecodeContext = nullptr;

/// The line naming where running bytecode failed ("" when none runs). A script named by a
/// "#line" directive that belongs to an object's event gives the report its action number.
std::string BytecodeLine(int* action) {
    ErrorBytecodeContext at;
    if (g_bytecodeContext == nullptr || !g_bytecodeContext(&at)) return {};
    // Without a line table only the code name is known, and the caller's action number stays as it
    // was.
    if (!at.hasLineTable) return std::string("at ") + at.codeName + "\n";
    const std::string& name = at.directiveName;
    if (name.rfind("wzl_Object", 0) == 0) {
        // Finds where the trailing digits start: in "wzl_Object_a_12" the last non-digit is at
        // index 12, so digits is 13 and the action becomes 12. A name that ends in no digit gives
        // 0.
        const size_t digits = name.find_last_not_of("0123456789") + 1;
        *action = digits < name.size() ? std::atoi(name.c_str() + digits) : 0;
    }
    char text[1024];
    std::snprintf(text, sizeof text, " at %s (line %d) - %s\n", name.empty() ? at.codeName : name.c_str(),
                  at.line, at.sourceLine.c_str());
    return text;
}

void WriteCallStack(TErrStreamConsole& stack) {
    stack.Output("%s\n", std::string(kReportWidth, '-').c_str());
    for (const StackTraceFrame* frame = StackTrace_Head(); frame != nullptr; frame = frame->previous) {
        if (frame->line < 0) {
            stack.Output("called from - %s\n", frame->name);
        } else {
            stack.Output("called from - %s (line %d)\n", frame->name, frame->line);
        }
    }
}

// The header names where the error happened; `header` starts as "FATAL " or empty.
void WriteHeader(char (&header)[kHeaderBufferSize], const char* message, int action) {
    // Copied first, because snprintf writes into header below and must not read its arguments from
    // the buffer it is filling.
    const std::string prefix = header;
    const ErrorEventContext& at = Error_EventContext();
    switch (at.eventType) {
    case kEventTypeRoomCreationCode:
        std::snprintf(header, sizeof header, "%sFATAL ERROR in Room Creation Code for room %s\n\n\n%s\n",
                      prefix.c_str(), g_hooks.roomName(at.room), message);
        break;
    case kEventTypeShaderCompilation: {
        // These texts already begin with "FATAL", so the prefix is not used for shaders.
        const char* stage = at.fragmentStageFailed
                                ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ";
        std::snprintf(header, sizeof header, "%s%s\n\n\n%s\n", stage, at.shaderName, message);
        break;
    }
    case kEventTypeTimeLine:
        std::snprintf(header, sizeof header,
                      "%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s",
                      prefix.c_str(), action, at.eventNumber, g_hooks.timeLineName(at.eventObject), message);
        break;
    // Types without a header of their own are named by Event_DisplayName. With an untouched
    // context and no hooks, a fatal error reads "FATAL ERROR in", "action number 1", "of Create
    // Event", "for object <undefined>:".
    default:
        std::snprintf(header, sizeof header, "%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s",
                      prefix.c_str(), action,
                      Event_DisplayName(at.eventType, at.eventNumber, g_hooks.objectName),
                      g_hooks.objectName(at.eventObject), message);
        break;
    }
}

} // namespace

void Error_ShowFatal(const char* text, bool fatal) {
    // Static storage keeps these 32768 bytes off the stack, but the last report's text survives in
    // it and has to be cleared.
    static char header[kHeaderBufferSize];
    std::memset(header, 0, sizeof header);
    // Set for non-fatal reports too, and even when an earlier abort keeps this report from being
    // shown.
    Runner_SetExitCode(1);
    if (fatal) {
        std::snprintf(header, sizeof header, "FATAL ");
    }
    // The context counts actions from 0 and the report from 1. BytecodeLine may replace the
    // number, so it has to run before WriteHeader uses it.
    int action = Error_EventContext().actionNumber + 1;
    const std::string bytecodeLine = BytecodeLine(&action);
    TErrStreamConsole stack;
    WriteCallStack(stack);
    WriteHeader(header, text != nullptr ? text : "", action);

    TErrStreamConsole report;
    const std::string rule(kReportWidth, '#');
    report.Output("%s\n", rule.c_str());
    // The header goes through "%s" because it contains the caller's message, in which a percent
    // sign must not act as a conversion.
    report.Output("%s\n", header);
    report.Output("%s", bytecodeLine.c_str());
    report.Output("%s\n", rule.c_str());
    report.Output("%s", stack.Text());
    if (!g_error.aborting) {
        Error_Show(report.Text(), fatal);
    }
}

void Error_Show(const char* text, bool abort) {
    if (g_error.aborting) {
        return;
    }
    abort = abort || g_settings.abortOnAllErrors;
    if (!g_settings.headless) {
        // ErrorDialog_Show calls this hook again, so it can run twice for one error.
        g_hooks.prepareModalDialog();
    }
    if (g_settings.displayErrors) {
        // In place of the modal dialog: the report on standard error, and a message box only
        // where there is a display, so that nothing waits for input when headless.
        std::fprintf(stderr, "%s\n", text);
        if (!g_settings.headless) {
            // Ignore is offered only while nothing has demanded an abort; the answer can add an
            // abort but not cancel one.
            const bool choseAbort = ErrorDialog_Show(text, !abort);
            abort = abort || choseAbort;
        }
    }
    g_hooks.clearInput();
    SharedString_ReleaseIfAny(g_error.last);
    g_error.last = SharedString_CreateFromText(text);
    // Soft-error mode silences only this console line; the report is still recorded and the
    // occurred flag still set.
    if (!Code_SoftErrorMode()) {
        ReleaseConsole().Output("ERROR!!! :: %s\n", text);
    }
    g_error.occurred = true;
    if (abort) {
        // Set before the hook runs, so that an error raised while the game is ending is dropped by
        // the test at the top.
        g_error.aborting = true;
        g_hooks.endGame();
    }
}

bool ErrorDialog_Show(const char* text, bool allowIgnore) {
    g_hooks.prepareModalDialog();
    const std::string converted = ErrorDialog_ConvertText(text);
    if (g_settings.breakOnError) g_hooks.breakIntoDebugger();
    // Only an answer of exactly 1 aborts; other values count as Ignore.
    return g_hooks.dialog(converted.c_str(), allowIgnore) == 1;
}

ErrorEventContext detail::g_errorEventContext;

ErrorSettings& Error_Settings() {
    return g_settings;
}

void Error_SetBytecodeContext(ErrorBytecodeContextFn context) {
    g_bytecodeContext = context;
}

ErrorReportHooks Error_SetHooks(const ErrorReportHooks& hooks) {
    // This set already has its defaults filled in, so handing it back to Error_SetHooks later
    // restores it unchanged.
    const ErrorReportHooks previous = g_hooks;
    g_hooks = WithDefaults(hooks);
    return previous;
}

bool Error_Occurred() {
    return g_error.occurred;
}

void Error_SetOccurred(bool occurred) {
    g_error.occurred = occurred;
}

SharedString* Error_Last() {
    return g_error.last;
}

void Error_SetLast(SharedString* record) {
    // The new reference is taken before the old one is released; otherwise setting the record
    // already held could destroy it.
    if (record != nullptr) {
        SharedString_AddRef(record);
    }
    SharedString_ReleaseIfAny(g_error.last);
    g_error.last = record;
}

bool Error_Aborting() {
    return g_error.aborting;
}

void Error_ResetState() {
    // Released before the assignment below nulls the pointer. Settings, hooks and the bytecode
    // callback live outside ErrorState and survive the reset.
    SharedString_ReleaseIfAny(g_error.last);
    g_error = ErrorState{};
}

} // namespace vornak
