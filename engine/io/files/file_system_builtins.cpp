#include "engine/io/files/file_system.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/io/files/load_save.h"
#include "engine/io/files/path_routines.h"
#include "engine/io/files/process_spawn.h"

namespace vornak {
namespace {

void SetFlag(RValue& result, bool flag) {
    result = RValue_MakeReal(flag ? 1 : 0);
}

VORNAK_BUILTIN(F_FileExists) {
    const BuiltinArgs args(argc, argv);
    SetFlag(result, File_Exists(args.String(0)));
}

VORNAK_BUILTIN(F_FileDelete) {
    const BuiltinArgs args(argc, argv);
    SetFlag(result, LoadSave_DeleteFile(args.String(0)));
}

VORNAK_BUILTIN(F_FileRename) {
    const BuiltinArgs args(argc, argv);
    const auto [from, to] = args.Read<const char*, const char*>();
    if (std::optional<bool> renamed = File_Rename(from, to)) SetFlag(result, *renamed);
}

VORNAK_BUILTIN(F_FileCopy) {
    const BuiltinArgs args(argc, argv);
    const auto [from, to] = args.Read<const char*, const char*>();
    result = RValue_MakeReal(File_Copy(from, to));
}

VORNAK_BUILTIN(F_FileAttributes) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(File_Attributes(args.String(0)));
}

VORNAK_BUILTIN(F_FindFirst) {
    const BuiltinArgs args(argc, argv);
    std::string_view pattern = args.String(0);
    Builtin_SetText(result, FileFind_First(pattern, args.Int32(1)));
}

VORNAK_BUILTIN(F_FindNext) {
    Builtin_SetText(result, FileFind_Next());
}

VORNAK_BUILTIN(F_FindClose) {
    FileFind_Close();
}

VORNAK_BUILTIN(F_DirectoryExists) {
    const BuiltinArgs args(argc, argv);
    SetFlag(result, Directory_Exists(args.String(0)));
}

VORNAK_BUILTIN(F_DirectoryCreate) {
    const BuiltinArgs args(argc, argv);
    SetFlag(result, Directory_Create(args.String(0)));
}

VORNAK_BUILTIN(F_DirectoryDestroy) {
    const BuiltinArgs args(argc, argv);
    Directory_Destroy(args.String(0));
}

VORNAK_BUILTIN(F_FilenameName) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, Path_FileName(args.String(0)));
}

VORNAK_BUILTIN(F_FilenameExt) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, Path_Extension(args.String(0)));
}

VORNAK_BUILTIN(F_FilenameDrive) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, Path_Drive(args.String(0)));
}

/// The folder built-ins: a missing text is fatal.
template <std::string (*Folder)(std::string_view), const char* Message> VORNAK_BUILTIN(F_FilenameFolder) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    if (!name) {
        Error_ShowFatal(Message, true);
        return;
    }
    Builtin_SetText(result, Folder(name));
}
constexpr char kNullDir[] = "null string passed to filename_dir";
constexpr char kNullPath[] = "null string passed to filename_path";

VORNAK_BUILTIN(F_FilenameChangeExt) {
    const BuiltinArgs args(argc, argv);
    std::string_view path = args.String(0);
    Builtin_SetText(result, Filename_ChangeExt(path, args.String(1)));
}

/// The result of a launch: 0, or -1 with the debug line naming the program.
void SetLaunchResult(RValue& result, bool started, std::string_view program) {
    if (!started) {
        std::string text(program);
        DebugConsole().Output("Cannot execute %s\n", text.c_str());
    }
    result = RValue_MakeReal(started ? 0 : -1);
}

VORNAK_BUILTIN(F_ExecuteProgram) {
    const BuiltinArgs args(argc, argv);
    std::string program(args.String(0));
    std::string arguments(args.String(1));
    bool wait = args.Bool(2);
    SetLaunchResult(result, Shell_ExecuteProgram(program, arguments, Dir_GetCurrentUtf8(), wait), program);
}

VORNAK_BUILTIN(F_ExecuteShell) {
    const BuiltinArgs args(argc, argv);
    const char* target = args.String(0);
    if (!target) {
        result = RValue_MakeReal(0);
        return;
    }
    std::string program(target);
    std::string parameters(args.String(1));
    SetLaunchResult(result, Shell_ExecuteShell(program, parameters, Dir_GetCurrentUtf8()), program);
}

VORNAK_BUILTIN(F_EnvironmentGetVariable) {
    const BuiltinArgs args(argc, argv);
    std::string name(args.String(0));
    Builtin_SetText(result, Env_GetUtf8(name.c_str()));
}

VORNAK_BUILTIN(F_ParameterCount) {
    result = RValue_MakeReal(CommandLine_Count());
}

VORNAK_BUILTIN(F_ParameterString) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, CommandLine_Parameter(args.Int32(0)));
}

constexpr BuiltinEntry kFileSystemBuiltins[] = {
    {"file_exists", F_FileExists, 1},
    {"file_delete", F_FileDelete, 1},
    {"file_rename", F_FileRename, 2},
    {"file_copy", F_FileCopy, 2},
    {"file_attributes", F_FileAttributes, 2},
    {"file_find_first", F_FindFirst, 2},
    {"file_find_next", F_FindNext, 0},
    {"file_find_close", F_FindClose, 0},
    {"directory_exists", F_DirectoryExists, 1},
    {"directory_create", F_DirectoryCreate, 1},
    {"directory_destroy", F_DirectoryDestroy, 1},
    {"filename_name", F_FilenameName, 1},
    {"filename_path", F_FilenameFolder<Filename_Path, kNullPath>, 1},
    {"filename_dir", F_FilenameFolder<Filename_Dir, kNullDir>, 1},
    {"filename_drive", F_FilenameDrive, 1},
    {"filename_ext", F_FilenameExt, 1},
    {"filename_change_ext", F_FilenameChangeExt, 2},
    {"execute_program", F_ExecuteProgram, 3},
    {"execute_shell", F_ExecuteShell, 2},
    {"environment_get_variable", F_EnvironmentGetVariable, 1},
    {"parameter_count", F_ParameterCount, 0},
    {"parameter_string", F_ParameterString, 1},
};

} // namespace

void Builtins_RegisterFileSystem() {
    FileFind_Close();
    Builtins_AddAll(kFileSystemBuiltins);
}

} // namespace vornak
