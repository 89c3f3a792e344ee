#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

/// Room the callers give a resolved path, terminator included.
inline constexpr size_t kLoadSavePathCapacity = 2048;
/// Room of the group folder path of asynchronous buffer saves.
inline constexpr size_t kLoadSaveGroupPathCapacity = 1024;

/// The save rule and the bundle rule of the process-wide save area; "" when refused.
std::string LoadSave_MakeSavePath(std::string_view name, size_t capacity = kLoadSavePathCapacity);
std::string LoadSave_MakeBundlePath(std::string_view name, size_t capacity = kLoadSavePathCapacity);

/// True when `path` is a regular file that opens for reading (a folder does not).
bool LoadSave_FileExists(const std::string& path);
bool LoadSave_SaveFileExists(std::string_view name);
bool LoadSave_BundleFileExists(std::string_view name);

/// Where a file game code reads is: its save-area path when it exists there, else its game-folder
/// path when it exists there; "" when in neither.
std::string LoadSave_FindReadPath(std::string_view name);

/// The whole file, or nothing when it does not open or cannot be read to its end.
std::optional<std::vector<uint8_t>> LoadSave_ReadWholeFile(const std::string& path);
std::optional<std::vector<uint8_t>> LoadSave_ReadSaveFile(std::string_view name);
std::optional<std::vector<uint8_t>> LoadSave_ReadBundleFile(std::string_view name);

/// Writes `size` bytes as the whole file `name` of the save area, creating missing folders,
/// through AtomicWrite_File: a failed or interrupted write leaves any old file intact. False on
/// any failure.
bool LoadSave_WriteFile(std::string_view name, const uint8_t* bytes, size_t size);

/// Deletes the save-area file `name`; true when it was deleted.
bool LoadSave_DeleteFile(std::string_view name);

/// Creates the folder part of `path` (up to its last slash) with all missing parents.
void LoadSave_CreateFoldersFor(const std::string& path);

} // namespace vornak
