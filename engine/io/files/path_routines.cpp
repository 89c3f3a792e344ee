/*
 * Cuts path texts at their separators and wraps the folder, temporary-folder and environment
 * calls. The splitters work on the text alone; the folder functions ask the disk through the
 * error-code overloads, so a file system failure comes back as false or "" and not as an
 * exception.
 */
#include "engine/io/files/path_routines.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace vornak {
namespace {

size_t LastSeparator(std::string_view path) {
    return path.find_last_of("/\\");
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

std::string Path_Folder(std::string_view path) {
    size_t cut = LastSeparator(path);
    // "a/b.txt" gives "a"; "/b.txt" and "b.txt" both give "".
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}

std::string Path_FileName(std::string_view path) {
    size_t cut = LastSeparator(path);
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string Path_Extension(std::string_view path) {
    size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string Path_Drive(std::string_view path) {
    // The cast keeps isalpha defined for bytes above 0x7F.
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        return std::string(path.substr(0, 2));
    return std::string();
}

void Path_StripTrailingSeparator(std::string& path) {
    if (!path.empty() && IsSeparator(path.back())) path.pop_back();
}

bool Dir_Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

bool File_IsPlainFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool Directory_CreateRecursive(std::string path) {
    if (path.empty()) return false;
    Path_StripTrailingSeparator(path);
    if (path.size() <= 2 || Dir_Exists(path)) return true;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Asked of the disk because create_directories also answers false when it had nothing to
    // create.
    return Dir_Exists(path);
}

bool Directory_DeleteRecursive(const std::string& path) {
    std::error_code error;
    // is_symlink comes first because Dir_Exists follows links and would accept a link to a folder.
    if (path.empty() || std::filesystem::is_symlink(path, error) || !Dir_Exists(path)) return false;
    // remove_all removes symbolic links themselves, never what they point to.
    std::filesystem::remove_all(path, error);
    // `error` is read before exists overwrites it.
    return !error && !std::filesystem::exists(path, error);
}

std::string Dir_GetCurrentUtf8() {
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
}

std::string TempDir_Get() {
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so `text` is never empty and back() is valid.
    std::string text = folder && folder[0] ? folder : "/tmp";
    if (text.back() != '/') text += '/';
    return text;
}

std::string Env_GetUtf8(const char* name, bool* found) {
    const char* value = name ? std::getenv(name) : nullptr;
    // A set but empty variable gives "" with `found` true.
    if (found) *found = value != nullptr;
    return value ? value : "";
}

} // namespace vornak
