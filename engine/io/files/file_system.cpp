#include "engine/io/files/file_system.h"

#include "engine/core/report/console.h"
#include "engine/io/files/binary_file.h"
#include "engine/io/files/load_save.h"
#include "engine/io/files/path_routines.h"
#include "engine/io/files/text_file.h"
#include "engine/io/files/zip_extract.h"
#include "engine/io/ini/ini_builtins.h"
#include "platform/dialog/dialog.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace vornak {
namespace {

constexpr size_t kFindPathCapacity = 1024;
constexpr int32_t kReportedAttributes = 0x37;

struct FileFindList {
    std::vector<std::string> names;
    size_t next = 0;
    bool active = false;
};

FileFindList& FindList() {
    static FileFindList list;
    return list;
}

std::vector<std::string>& Parameters() {
    static std::vector<std::string> parameters;
    return parameters;
}

/// The save-area path when the file is there, else the game-folder path when it is there.
std::string ExistingPath(std::string_view name) {
    if (LoadSave_SaveFileExists(name)) return LoadSave_MakeSavePath(name);
    if (LoadSave_BundleFileExists(name)) return LoadSave_MakeBundlePath(name);
    return std::string();
}

int32_t AttributesOf(const std::filesystem::directory_entry& entry, std::string_view name) {
    std::error_code error;
    int32_t bits = 0;
    if (entry.is_directory(error)) bits |= fa_directory;
    std::filesystem::perms permissions = entry.status(error).permissions();
    if (!error && (permissions & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
        bits |= fa_readonly;
    if (!name.empty() && name[0] == '.') bits |= fa_hidden;
    return bits & kReportedAttributes;
}

bool Selected(bool isFolder, int32_t attributes, int32_t mask) {
    if (isFolder) return (mask & fa_directory) != 0;
    return (mask & ~fa_directory) == 0 || (attributes & mask) != 0;
}

/// Appends the matches of a resolved pattern: its folder listed, its last part a wildcard.
void ListMatches(const std::string& pattern, int32_t mask, std::vector<std::string>& names) {
    if (pattern.empty()) return;
    std::string folder = Path_Folder(pattern);
    std::string wildcard = Path_FileName(pattern);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
         !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name == "." || name == ".." || fnmatch(wildcard.c_str(), name.c_str(), FNM_PERIOD) != 0) continue;
        std::error_code kindError;
        if (!Selected(it->is_directory(kindError), AttributesOf(*it, name), mask)) continue;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
}

} // namespace

bool File_Exists(std::string_view name) {
    return LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name);
}

int32_t File_Attributes(std::string_view name) {
    std::string path = LoadSave_MakeSavePath(name);
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) path = LoadSave_MakeBundlePath(name);
    if (path.empty() || !std::filesystem::exists(path, error)) return 0;
    return AttributesOf(std::filesystem::directory_entry(path, error), Path_FileName(path));
}

int32_t File_Copy(std::string_view source, std::string_view destination) {
    std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadWholeFile(ExistingPath(source));
    if (!bytes) {
        std::string text(source);
        DebugConsole().Output("Unable to open source file %s\n", text.c_str());
        return -1;
    }
    if (!LoadSave_WriteFile(destination, bytes->data(), bytes->size())) {
        std::string text(destination);
        DebugConsole().Output("Unable to open destination file %s\n", text.c_str());
        return -1;
    }
    return 0;
}

std::optional<bool> File_Rename(std::string_view oldName, std::string_view newName) {
    if (!LoadSave_SaveFileExists(oldName)) return std::nullopt;
    std::string from = LoadSave_MakeSavePath(oldName);
    std::string to = LoadSave_MakeSavePath(newName);
    return !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

std::string FileFind_First(std::string_view pattern, int32_t mask) {
    FileFind_Close();
    FileFindList& list = FindList();
    ListMatches(LoadSave_MakeSavePath(pattern, kFindPathCapacity), mask, list.names);
    ListMatches(LoadSave_MakeBundlePath(pattern, kFindPathCapacity), mask, list.names);
    if (list.names.empty()) return std::string();
    list.active = true;
    list.next = 1;
    return list.names[0];
}

std::string FileFind_Next() {
    FileFindList& list = FindList();
    if (!list.active || list.next >= list.names.size()) return std::string();
    return list.names[list.next++];
}

void FileFind_Close() {
    FindList() = FileFindList{};
}

bool Directory_Exists(std::string_view name) {
    return Dir_Exists(LoadSave_MakeSavePath(name, kFindPathCapacity)) ||
           Dir_Exists(LoadSave_MakeBundlePath(name, kFindPathCapacity));
}

bool Directory_Create(std::string_view name) {
    return Directory_CreateRecursive(LoadSave_MakeSavePath(name, kFindPathCapacity));
}

void Directory_Destroy(std::string_view name) {
    std::string path = LoadSave_MakeSavePath(name, kFindPathCapacity);
    if (!path.empty()) Directory_DeleteRecursive(path);
}

std::string Filename_Dir(std::string_view name) {
    std::string folder = Path_Folder(name);
    if (folder.empty()) folder = Path_Folder(ExistingPath(name));
    Path_StripTrailingSeparator(folder);
    return folder;
}

std::string Filename_Path(std::string_view name) {
    std::string folder = Path_Folder(name);
    if (folder.empty()) folder = Path_Folder(ExistingPath(name));
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return std::string();
    return folder + '/';
}

std::string Filename_ChangeExt(std::string_view path, std::string_view extension) {
    size_t dot = path.rfind('.');
    if (dot != std::string_view::npos) return std::string(path.substr(0, dot)) + std::string(extension);
    if (!extension.empty() && extension[0] != '.') return std::string(path) + "." + std::string(extension);
    return std::string(path) + std::string(extension);
}

void CommandLine_SetParameters(std::vector<std::string> parameters) {
    Parameters() = std::move(parameters);
}

int32_t CommandLine_Count() {
    return static_cast<int32_t>(Parameters().size());
}

std::string CommandLine_Parameter(int32_t index) {
    return index >= 0 && index < CommandLine_Count() ? Parameters()[static_cast<size_t>(index)]
                                                     : std::string();
}

namespace {

FileDialogRequest MakeFileDialogRequest(std::string_view filter, std::string_view defaultName,
                                        std::string_view folder, std::string_view title) {
    return {std::string(filter), std::string(defaultName), std::string(folder), std::string(title)};
}

} // namespace

std::optional<std::string> File_OpenDialog(std::string_view filter, std::string_view defaultName,
                                           std::string_view folder, std::string_view title) {
    return Dialog_Provider().OpenFile(MakeFileDialogRequest(filter, defaultName, folder, title));
}

std::optional<std::string> File_SaveDialog(std::string_view filter, std::string_view defaultName,
                                           std::string_view folder, std::string_view title) {
    return Dialog_Provider().SaveFile(MakeFileDialogRequest(filter, defaultName, folder, title));
}

void Builtins_RegisterFiles() {
    Builtins_RegisterTextFiles();
    Builtins_RegisterBinaryFiles();
    Builtins_RegisterFileSystem();
    Builtins_RegisterIni();
    Builtins_RegisterZip();
}

void File_CloseAllAtExit() {
    TextFile_CloseAll();
    BinaryFile_CloseAll();
    Ini_CloseCurrent();
    FileFind_Close();
}

} // namespace vornak
