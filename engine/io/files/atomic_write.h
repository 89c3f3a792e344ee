#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vornak {

/// Differs from the script: files are never written in place, and a short write is a failure.
/// Writes `size` bytes as the whole file at `path` (an absolute or working-directory path): they
/// go to `<path>.tmp.XXXXXX` (mode 0600), are flushed, renamed into place, and the folder is
/// synced, so a crash at any point leaves the old file or the new one whole. False on any
/// failure, with the temporary removed and errno telling why.
bool AtomicWrite_File(const std::string& path, const std::uint8_t* bytes, std::size_t size);

/// True for the names AtomicWrite_File gives its temporaries: "<name>.tmp." and six letters or
/// digits.
bool AtomicWrite_IsTemporaryName(const std::string& fileName);

/// Deletes, below `folder` (symbolic links not followed), the temporaries that writes killed
/// mid-way left behind. Answers how many were deleted.
int AtomicWrite_RemoveStaleTemporaries(const std::string& folder);

} // namespace vornak
