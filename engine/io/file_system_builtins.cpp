/*
 * Offers file, folder, path, launch, environment and command-line functions to scripts by name.
 * Builtins_RegisterFileSystem ties each name to a handler, which reads its arguments by index,
 * hands them to an engine routine and turns the answer into the script's result: SetFlag for yes
 * or no, SetText for text, a plain number otherwise. The find handlers pass no search handle
 * between them, so scripts have one search at a time, begun by file_find_first and moved on by
 * file_find_next.
 */
#include "engine/io/file_system.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/io/load_save.h"
#include "engine/io/path_routines.h"
#include "engine/io/process_spawn.h"

namespace vornak {
namespace {

/// The argument's text (numbers printed); "" when it has none. Valid until the built-in returns.
std::string_view Text(const RValue* args, int32_t index) {
    // A missing text becomes an empty view, because building a string_view from a null pointer is
    // undefined.
    const char* text = Arg_GetString(args, index);
    return text ? std::string_view(text) : std::string_view();
}

void SetText(RValue& result, const std::string& text) {
    RValue_SetString(&result, text.c_str());
}

void SetFlag(RValue& result, bool flag) {
    result = RValue_MakeReal(flag ? 1 : 0);
}

void F_FileExists(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    SetFlag(result, File_Exists(Text(args, 0)));
}

void F_FileDelete(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    SetFlag(result, LoadSave_DeleteFile(Text(args, 0)));
}

void F_FileRename(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    // When File_Rename gives no answer the result stays as it came in; only a definite yes or no
    // is written as 1 or 0.
    if (std::optional<bool> renamed = File_Rename(Text(args, 0), Text(args, 1))) SetFlag(result, *renamed);
}

void F_FileCopy(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    // Hands on the number File_Copy returns instead of reducing it to 1 or 0 through SetFlag.
    result = RValue_MakeReal(File_Copy(Text(args, 0), Text(args, 1)));
}

void F_FileAttributes(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(File_Attributes(Text(args, 0)));
}

void F_FindFirst(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    // Read in its own statement so that the pattern is converted before the second argument; C++
    // does not fix the order in which the arguments of one call are evaluated.
    std::string_view pattern = Text(args, 0);
    SetText(result, FileFind_First(pattern, Arg_GetInt32(args, 1)));
}

void F_FindNext(RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
    SetText(result, FileFind_Next());
}

void F_FindClose(RValue&, CInstance*, CInstance*, int32_t, RValue*) {
    FileFind_Close();
}

void F_DirectoryExists(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    SetFlag(result, Directory_Exists(Text(args, 0)));
}

void F_DirectoryCreate(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    SetFlag(result, Directory_Create(Text(args, 0)));
}

void F_DirectoryDestroy(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    // The result is left untouched, so a script cannot learn from it whether the folder went.
    Directory_Destroy(Text(args, 0));
}

void F_FilenameName(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    SetText(result, Path_FileName(Text(args, 0)));
}

void F_FilenameExt(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    SetText(result, Path_Extension(Text(args, 0)));
}

void F_FilenameDrive(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    SetText(result, Path_Drive(Text(args, 0)));
}

/// The folder built-ins: a missing text is fatal.
template <std::string (*Folder)(std::string_view), const char* Message>
void F_FilenameFolder(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    const char* name = Arg_GetString(args, 0);
    if (!name) {
        Error_ShowFatal(Message, true);
        // Execution can go on after the error, and the null name must not reach Folder, whose
        // string_view cannot be built from it.
        return;
    }
    SetText(result, Folder(name));
}
// Named arrays, since a string literal cannot be a template argument; this is how each instance of
// F_FilenameFolder carries its own message.
constexpr char kNullDir[] = "null string passed to filename_dir";
constexpr char kNullPath[] = "null string passed to filename_path";

void F_FilenameChangeExt(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    std::string_view path = Text(args, 0);
    SetText(result, Filename_ChangeExt(path, Text(args, 1)));
}

/// The result of a launch: 0, or -1 with the debug line naming the program.
void SetLaunchResult(RValue& result, bool started, std::string_view program) {
    if (!started) {
        // The %s needs a terminated text, which a string_view does not promise.
        std::string text(program);
        DebugConsole().Output("Cannot execute %s\n", text.c_str());
    }
    result = RValue_MakeReal(started ? 0 : -1);
}

void F_ExecuteProgram(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    std::string program(Text(args, 0));
    std::string arguments(Text(args, 1));
    bool wait = Arg_GetBool(args, 2);
    SetLaunchResult(result, Shell_ExecuteProgram(program, arguments, Dir_GetCurrentUtf8(), wait), program);
}

void F_ExecuteShell(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    const char* target = Arg_GetString(args, 0);
    if (!target) {
        // No target means no launch: the answer is 0 without a debug line, the same number as for
        // a launch that started.
        result = RValue_MakeReal(0);
        return;
    }
    std::string program(target);
    std::string parameters(Text(args, 1));
    SetLaunchResult(result, Shell_ExecuteShell(program, parameters, Dir_GetCurrentUtf8()), program);
}

void F_EnvironmentGetVariable(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    std::string name(Text(args, 0));
    SetText(result, Env_GetUtf8(name.c_str()));
}

void F_ParameterCount(RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
    result = RValue_MakeReal(CommandLine_Count());
}

void F_ParameterString(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    SetText(result, CommandLine_Parameter(Arg_GetInt32(args, 0)));
}

} // namespace

void Builtins_RegisterFileSystem() {
    // The same call as file_find_close, made first so that a search begun before registration does
    // not carry over.
    FileFind_Close();
    // The handlers index args without looking at a count, so each number here must cover the
    // highest index its handler reads. F_ExecuteProgram reads 0, 1 and 2 and is added with 3.
    Function_Add("file_exists", F_FileExists, 1, true);
    Function_Add("file_delete", F_FileDelete, 1, true);
    Function_Add("file_rename", F_FileRename, 2, true);
    Function_Add("file_copy", F_FileCopy, 2, true);
    Function_Add("file_attributes", F_FileAttributes, 2, true);
    Function_Add("file_find_first", F_FindFirst, 2, true);
    Function_Add("file_find_next", F_FindNext, 0, true);
    Function_Add("file_find_close", F_FindClose, 0, true);
    Function_Add("directory_exists", F_DirectoryExists, 1, true);
    Function_Add("directory_create", F_DirectoryCreate, 1, true);
    Function_Add("directory_destroy", F_DirectoryDestroy, 1, true);
    Function_Add("filename_name", F_FilenameName, 1, true);
    Function_Add("filename_path", F_FilenameFolder<Filename_Path, kNullPath>, 1, true);
    Function_Add("filename_dir", F_FilenameFolder<Filename_Dir, kNullDir>, 1, true);
    Function_Add("filename_drive", F_FilenameDrive, 1, true);
    Function_Add("filename_ext", F_FilenameExt, 1, true);
    Function_Add("filename_change_ext", F_FilenameChangeExt, 2, true);
    Function_Add("execute_program", F_ExecuteProgram, 3, true);
    Function_Add("execute_shell", F_ExecuteShell, 2, true);
    Function_Add("environment_get_variable", F_EnvironmentGetVariable, 1, true);
    Function_Add("parameter_count", F_ParameterCount, 0, true);
    Function_Add("parameter_string", F_ParameterString, 1, true);
}

} // namespace vornak
