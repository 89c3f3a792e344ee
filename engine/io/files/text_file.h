#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Text files that game code reads line by line and value by value, through handles 1 to 31.
/// Each file lives in memory while it is open; a file opened for writing or appending is written
/// back whole when it is closed. Failures to find or open a file log a debug line and answer -1;
/// using a handle in the wrong state is a fatal error. Game thread only.
namespace vornak {

int32_t TextFile_OpenRead(std::string_view name);
int32_t TextFile_OpenWrite(std::string_view name);
int32_t TextFile_OpenAppend(std::string_view name);
/// A read-only file over a copy of `text`.
int32_t TextFile_OpenFromString(std::string_view text);
void TextFile_Close(int32_t handle);

/// Up to the next carriage return or line feed (left unread); bytes 0xFF are skipped.
std::string TextFile_ReadString(int32_t handle);
/// Up to and including the next line feed; at the end the one-byte text 0xFF.
std::string TextFile_ReadLine(int32_t handle);
double TextFile_ReadReal(int32_t handle);
bool TextFile_Eof(int32_t handle);
bool TextFile_Eoln(int32_t handle);

void TextFile_WriteString(int32_t handle, std::string_view text);
void TextFile_WriteReal(int32_t handle, double number);
void TextFile_WriteLine(int32_t handle);

/// Closes every text file, writing back those opened for writing.
void TextFile_CloseAll();

/// Registers the file_text_* built-ins and clears the table.
void Builtins_RegisterTextFiles();

} // namespace vornak
