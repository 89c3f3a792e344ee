#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What game code asks of files and folders beyond their contents. Every name passes through
/// the save-area rules; a refused name behaves as a missing file. Failures are reported in
/// results and debug lines, never as runtime errors. Game thread only.
namespace vornak {

/// Attribute bits as game code sees them.
enum FileAttribute : int32_t {
    fa_readonly = 1,
    fa_hidden = 2,
    fa_sysfile = 4,
    fa_volumeid = 8,
    fa_directory = 16,
    fa_archive = 32,
};

/// True when the file is in the save area or the game folder.
bool File_Exists(std::string_view name);
/// Attributes of the file (save area first, else game folder), 0 when in neither: fa_directory
/// for folders, fa_readonly without the owner's write permission, fa_hidden for names starting
/// with '.'.
int32_t File_Attributes(std::string_view name);
/// Copies a file (save area first, else game folder) into the save area; 0, or -1 on failure.
int32_t File_Copy(std::string_view source, std::string_view destination);
/// Renames a file of the save area; nothing when the old file is not there.
std::optional<bool> File_Rename(std::string_view oldName, std::string_view newName);

/// Lists the names matching `pattern` (wildcards * and ? in its last part) in the save area,
/// then in the game folder, each name once; answers the first or "". The mask selects folders
/// (fa_directory) and, when it has other bits, only files sharing one of them.
std::string FileFind_First(std::string_view pattern, int32_t mask);
std::string FileFind_Next();
void FileFind_Close();

bool Directory_Exists(std::string_view name);
bool Directory_Create(std::string_view name);
void Directory_Destroy(std::string_view name);

/// The folder part of a name with one trailing separator removed; a bare name that exists is
/// resolved first, so it gives the folder holding it.
std::string Filename_Dir(std::string_view name);
/// As Filename_Dir with a separator added; "" when the folder part already ends in one.
std::string Filename_Path(std::string_view name);
std::string Filename_ChangeExt(std::string_view path, std::string_view extension);

/// The program's command-line parameters, filled by the shell at start-up.
void CommandLine_SetParameters(std::vector<std::string> parameters);
int32_t CommandLine_Count();
std::string CommandLine_Parameter(int32_t index);

/// The file dialogs of the process-wide dialog provider: the chosen path, or nothing when
/// cancelled (the provider's default answer).
std::optional<std::string> File_OpenDialog(std::string_view filter, std::string_view defaultName,
                                           std::string_view folder, std::string_view title);
std::optional<std::string> File_SaveDialog(std::string_view filter, std::string_view defaultName,
                                           std::string_view folder, std::string_view title);

/// Registers the file-system built-ins.
void Builtins_RegisterFileSystem();
/// Registers every file built-in: text and binary files, the file system, ini files and zip_unzip.
void Builtins_RegisterFiles();
/// At shutdown: writes back and closes the open files and the current ini.
void File_CloseAllAtExit();

} // namespace vornak
