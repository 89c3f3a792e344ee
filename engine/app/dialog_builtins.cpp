/*
 * Backs the script functions that open message, question, text, login and file dialogs, all but
 * the file ones under one shared caption. Registration takes the caption from the game's display
 * name and then adds the table, whose entries turn script arguments into texts and hand them to
 * the dialog layer. The modal forms set their result from the answer once the dialog has closed,
 * while the asynchronous ones return a request id. Most bodies finish with IO_Clear, so input from
 * around the dialog does not reach the game.
 */
#include "engine/app/dialog_builtins.h"

#include "engine/app/dialogs.h"
#include "engine/input/input.h"
#include "engine/builtins/builtin_call.h"
#include "engine/builtins/string_functions.h"
#include "engine/core/value_text.h"
#include "engine/io/file_system.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

// Returned by reference because Dialog_SetCaption assigns through it; the default text holds until
// then.
std::string& Caption() {
    static std::string caption = "Made with Tarvex: Korvel";
    return caption;
}

/// The text of any value; before version 2 every "#" is a line break ("\#" keeps a "#").
std::string DialogText(const RValue* value) {
    std::string text = RValue_ToStdString(value);
    return ShellVariables().HeaderVersion2() ? text : String_HashToNewline(text.c_str());
}

/// A built-in whose arguments are texts made from any value; `Body` gets them and sets the result.
using TextBody = void (*)(RValue& result, const RValue* args);
// Body indexes args without seeing argc, so N must cover the highest index it reads: GetString
// reads args[1] and needs 2.
template <int32_t N, TextBody Body> void WithArgs(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    PaddedArgs<N> padded(argc, args);
    Body(result, padded.get());
}

void ShowMessage(RValue&, const RValue* args) {
    Dialog_Message(Caption(), DialogText(&args[0]));
    IO_Clear();
}

void ShowQuestion(RValue& result, const RValue* args) {
    result = RValue_MakeReal(Dialog_Question(Caption(), DialogText(&args[0])) ? 1 : 0);
    IO_Clear();
}

void ShowMessageAsync(RValue& result, const RValue* args) {
    result = RValue_MakeReal(Dialog_StartMessage(Caption(), DialogText(&args[0])));
    IO_Clear();
}

void ShowQuestionAsync(RValue& result, const RValue* args) {
    result = RValue_MakeReal(Dialog_StartQuestion(Caption(), DialogText(&args[0])));
    IO_Clear();
}

// Only the default text goes through DialogText; a "#" in the prompt is passed on as it is.
std::optional<std::string> AskText(const RValue* args) {
    const std::string prompt = Arg_GetString(args, 0);
    return Dialog_Input(Caption(), prompt, DialogText(&args[1]));
}

void GetString(RValue& result, const RValue* args) {
    Builtin_SetResult(result, AskText(args).value_or(std::string()));
    IO_Clear();
}

/// After "Cancel" the result stays undefined.
void GetInteger(RValue& result, const RValue* args) {
    if (std::optional<std::string> entered = AskText(args)) result = RValue_MakeReal(Dialog_TextToNumber(*entered));
    IO_Clear();
}

// Also serves get_integer_async: the answer arrives later, in an event map that carries both the
// text and its number.
void GetStringAsync(RValue& result, const RValue* args) {
    const std::string prompt = Arg_GetString(args, 0);
    result = RValue_MakeReal(Dialog_StartInput(Caption(), prompt, DialogText(&args[1])));
}

double GetLoginAsync(const char* userName, const char* password) {
    return Dialog_StartLogin(Caption(), userName, password);
}

// The dialog call is this function's argument, so it has already closed when the input is cleared.
// A cancelled dialog gives "".
std::string FileName(const std::optional<std::string>& chosen) {
    IO_Clear();
    return chosen.value_or(std::string());
}

std::string GetOpenFilename(const char* filter, const char* name) {
    return FileName(File_OpenDialog(filter, name, {}, {}));
}
std::string GetOpenFilenameExt(const char* filter, const char* name, const char* folder, const char* title) {
    return FileName(File_OpenDialog(filter, name, folder, title));
}
std::string GetSaveFilename(const char* filter, const char* name) {
    return FileName(File_SaveDialog(filter, name, {}, {}));
}
std::string GetSaveFilenameExt(const char* filter, const char* name, const char* folder, const char* title) {
    return FileName(File_SaveDialog(filter, name, folder, title));
}

// In each WithArgs row the template count and the last field are the same number; change them
// together.
const BuiltinEntry kDialogBuiltins[] = {
    {"show_message", WithArgs<1, ShowMessage>, 1},
    {"show_question", WithArgs<1, ShowQuestion>, 1},
    {"show_message_async", WithArgs<1, ShowMessageAsync>, 1},
    {"show_question_async", WithArgs<1, ShowQuestionAsync>, 1},
    {"get_string", WithArgs<2, GetString>, 2},
    {"get_integer", WithArgs<2, GetInteger>, 2},
    {"get_string_async", WithArgs<2, GetStringAsync>, 2},
    {"get_integer_async", WithArgs<2, GetStringAsync>, 2},
    {"get_login_async", Builtin_Call<GetLoginAsync>, 2},
    {"get_open_filename", Builtin_Call<GetOpenFilename>, 2},
    {"get_open_filename_ext", Builtin_Call<GetOpenFilenameExt>, 4},
    {"get_save_filename", Builtin_Call<GetSaveFilename>, 2},
    {"get_save_filename_ext", Builtin_Call<GetSaveFilenameExt>, 4},
};

} // namespace

// An empty name brings back the default, so the caption is never blank.
void Dialog_SetCaption(const std::string& displayName) {
    Caption() = displayName.empty() ? "Made with Tarvex: Korvel" : displayName;
}

void Builtins_RegisterDialogs() {
    Dialog_SetCaption(ShellVariables().GameDisplayName());
    Builtins_AddAll(kDialogBuiltins);
}

} // namespace vornak
