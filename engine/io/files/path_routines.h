#pragma once

#include <string>
#include <string_view>

/// Splitting paths and making and removing folders. Both '/' and '\' count as separators in
/// names that game code passes.
namespace vornak {

/// The part before the last separator; "" when there is none.
std::string Path_Folder(std::string_view path);
/// The part after the last separator, or the whole path.
std::string Path_FileName(std::string_view path);
/// From the last '.' to the end, dot included; "" when there is no dot.
std::string Path_Extension(std::string_view path);
/// A leading drive ("C:") as a path splitter gives it; "" for paths without one.
std::string Path_Drive(std::string_view path);
/// Removes one trailing separator.
void Path_StripTrailingSeparator(std::string& path);

bool Dir_Exists(const std::string& path);
/// True when the path names an existing regular file.
bool File_IsPlainFile(const std::string& path);
/// True when the folder exists afterwards (made with its missing parents); false for "".
bool Directory_CreateRecursive(std::string path);
/// Removes the folder and everything below it, never following a symbolic link out of it.
/// True when it is gone.
bool Directory_DeleteRecursive(const std::string& path);
std::string Dir_GetCurrentUtf8();

/// The temporary folder: $TMPDIR, else "/tmp", with a trailing '/'.
std::string TempDir_Get();
/// A copy of an environment variable; "" when unset (`found` tells the difference).
std::string Env_GetUtf8(const char* name, bool* found = nullptr);

} // namespace vornak
