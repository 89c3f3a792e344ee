#include "engine/app/dialogs/dialog_builtins.h"

#include "engine/app/dialogs/dialogs.h"
#include "engine/builtins/string_functions.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/report/error_report.h"
#include "engine/core/values/value_text.h"
#include "engine/input/input.h"
#include "engine/io/files/file_system.h"
#include "engine/vm/debug/debug_thread.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

std::string& Caption() {
    static std::string caption = "Made with Tarvex: Korvel";
    return caption;
}

/// The text of any value; before version 2 every "#" is a line break ("\#" keeps a "#").
std::string DialogText(const RValue* value) {
    std::string text = RValue_ToStdString(value);
    return ShellVariables().HeaderVersion2() ? text : String_HashToNewline(text.c_str());
}

// The message and question texts are made from any value (DialogText). While a modal dialog
// waits, an attached debugger is served from its own thread.
VORNAK_BUILTIN(ShowMessage) {
    const BuiltinArgs args(argc, argv);
    const DebuggerThreadScope serving;
    Dialog_Message(Caption(), DialogText(&args.Value(0)));
    IO_Clear();
}

VORNAK_BUILTIN(ShowQuestion) {
    const BuiltinArgs args(argc, argv);
    const DebuggerThreadScope serving;
    result = RValue_MakeReal(Dialog_Question(Caption(), DialogText(&args.Value(0))) ? 1 : 0);
    IO_Clear();
}

VORNAK_BUILTIN(ShowMessageAsync) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Dialog_StartMessage(Caption(), DialogText(&args.Value(0))));
    IO_Clear();
}

VORNAK_BUILTIN(ShowQuestionAsync) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Dialog_StartQuestion(Caption(), DialogText(&args.Value(0))));
    IO_Clear();
}

std::optional<std::string> AskText(BuiltinArgs args) {
    const std::string prompt = args.String(0);
    const DebuggerThreadScope serving;
    return Dialog_Input(Caption(), prompt, DialogText(&args.Value(1)));
}

VORNAK_BUILTIN(GetString) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, AskText(args).value_or(std::string()));
    IO_Clear();
}

/// After "Cancel" the result stays undefined.
VORNAK_BUILTIN(GetInteger) {
    const BuiltinArgs args(argc, argv);
    if (std::optional<std::string> entered = AskText(args))
        result = RValue_MakeReal(Dialog_TextToNumber(*entered));
    IO_Clear();
}

/// get_string_async and get_integer_async.
VORNAK_BUILTIN(GetStringAsync) {
    const BuiltinArgs args(argc, argv);
    const std::string prompt = args.String(0);
    result = RValue_MakeReal(Dialog_StartInput(Caption(), prompt, DialogText(&args.Value(1))));
}

VORNAK_BUILTIN(GetLoginAsync) {
    const BuiltinArgs args(argc, argv);
    const char* userName = args.String(0);
    const char* password = args.String(1);
    result = RValue_MakeReal(Dialog_StartLogin(Caption(), userName, password));
}

/// The chosen file's name, "" after "Cancel"; what a key or click did meanwhile is not seen.
void SetFileName(RValue& result, const std::optional<std::string>& chosen) {
    IO_Clear();
    Builtin_SetText(result, chosen.value_or(std::string()));
}

/// get_open_filename and get_save_filename: (filter, name), and with `Ext` (folder, title).
using FileDialog = std::optional<std::string> (*)(std::string_view, std::string_view, std::string_view,
                                                  std::string_view);
template <FileDialog Dialog, bool Ext> VORNAK_BUILTIN(GetFilename) {
    const BuiltinArgs args(argc, argv);
    const char* filter = args.String(0);
    const char* name = args.String(1);
    const DebuggerThreadScope serving;
    if constexpr (Ext) {
        const char* folder = args.String(2);
        const char* title = args.String(3);
        SetFileName(result, Dialog(filter, name, folder, title));
    } else {
        SetFileName(result, Dialog(filter, name, {}, {}));
    }
}

/// The text as it is, in the runtime error report with the script call stack; with the abort
/// flag the game ends.
VORNAK_BUILTIN(ShowError) {
    const BuiltinArgs args(argc, argv);
    const char* text = args.String(0);
    Error_ShowFatal(text, args.Bool(1));
}

constexpr BuiltinEntry kDialogBuiltins[] = {
    {"show_message", ShowMessage, 1},
    {"show_question", ShowQuestion, 1},
    {"show_message_async", ShowMessageAsync, 1},
    {"show_question_async", ShowQuestionAsync, 1},
    {"show_error", ShowError, 2},
    {"get_string", GetString, 2},
    {"get_integer", GetInteger, 2},
    {"get_string_async", GetStringAsync, 2},
    {"get_integer_async", GetStringAsync, 2},
    {"get_login_async", GetLoginAsync, 2},
    {"get_open_filename", GetFilename<File_OpenDialog, false>, 2},
    {"get_open_filename_ext", GetFilename<File_OpenDialog, true>, 4},
    {"get_save_filename", GetFilename<File_SaveDialog, false>, 2},
    {"get_save_filename_ext", GetFilename<File_SaveDialog, true>, 4},
};

} // namespace

void Dialog_SetCaption(const std::string& displayName) {
    Caption() = displayName.empty() ? "Made with Tarvex: Korvel" : displayName;
}

void Builtins_RegisterDialogs() {
    Dialog_SetCaption(ShellVariables().GameDisplayName());
    Builtins_AddAll(kDialogBuiltins);
}

} // namespace vornak
