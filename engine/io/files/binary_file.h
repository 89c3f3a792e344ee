#pragma once

#include <cstdint>
#include <string_view>

/// Binary files that game code reads and writes byte by byte, through handles 1 to 31. Each
/// file lives in memory while it is open and is written back whole when it is closed (or
/// rewritten, or still open at shutdown) in a mode that writes. Using a closed handle is a
/// fatal error. Game thread only.
namespace vornak {

/// Mode 0 reads, 1 writes (starting empty), any other reads and writes. -1 when it fails.
int32_t BinaryFile_Open(std::string_view name, int32_t mode);
void BinaryFile_Rewrite(int32_t handle);
void BinaryFile_Close(int32_t handle);
int32_t BinaryFile_Position(int32_t handle);
int32_t BinaryFile_Size(int32_t handle);
void BinaryFile_Seek(int32_t handle, int32_t position);
/// The next byte; reading at the end or in write mode is a fatal error answering 0.
int32_t BinaryFile_ReadByte(int32_t handle);
void BinaryFile_WriteByte(int32_t handle, int32_t byte);

/// Closes every binary file, writing back those whose mode writes.
void BinaryFile_CloseAll();

/// Registers the file_bin_* built-ins and clears the table.
void Builtins_RegisterBinaryFiles();

} // namespace vornak
