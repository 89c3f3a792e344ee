/*
 * Gives game code text files by number. The open functions resolve a name, load it through
 * LoadSaveFile and store it in one shared handle table with a reading or writing state; later
 * reads and writes look the handle up through ForReading or ForWriting, which refuse the wrong
 * state. Reads share one file position, so the order of calls matters. The F_ functions convert
 * script arguments and results, and are registered under their script names at the end.
 */
#include "engine/io/files/text_file.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/io/files/file_handle_table.h"
#include "engine/io/files/load_save.h"

#include <cstdio>

namespace vornak {
namespace {

// An entry allows one direction at a time, so a file opened for appending cannot be read through
// its handle.
enum TextState : uint8_t { kClosed = 0, kReading = 1, kWriting = 2 };

FileHandleTable& TextFileTable() {
    static FileHandleTable table;
    return table;
}

void LogFailedOpen(std::string_view what) {
    std::string text(what);
    DebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", text.c_str());
}

/// Opens `path` with `mode` in a fresh entry; -1 when it fails, logged with the path (with the
/// name when the name was refused).
int32_t OpenInto(const std::string& path, std::string_view mode, TextState state, std::string_view name) {
    int32_t handle = TextFileTable().Acquire();
    if (handle < 0) return -1;
    std::unique_ptr<LoadSaveFile> file = path.empty() ? nullptr : LoadSaveFile::Open(path, mode);
    if (!file) {
        LogFailedOpen(path.empty() ? name : std::string_view(path));
        return -1;
    }
    // Filled only once the file has opened, so a failed open puts no path, file or state into the
    // entry.
    FileHandleTable::Entry& entry = *TextFileTable().InRange(handle);
    entry.path = path;
    entry.file = std::move(file);
    entry.state = state;
    return handle;
}

/// The save-area path of `name` with its missing folders made; "" when refused.
std::string WritablePath(std::string_view name) {
    std::string path = LoadSave_MakeSavePath(name);
    if (!path.empty()) LoadSave_CreateFoldersFor(path);
    return path;
}

// Null covers both a handle without an open entry and one opened the other way; callers check for
// it before using the file.
LoadSaveFile* FileIn(int32_t handle, TextState state, const char* message) {
    FileHandleTable::Entry* entry = TextFileTable().Open(handle);
    if (!entry || entry->state != state) {
        Error_ShowFatal(message, true);
        return nullptr;
    }
    return entry->file.get();
}

LoadSaveFile* ForReading(int32_t handle) {
    return FileIn(handle, kReading, "File is not opened for reading.");
}

LoadSaveFile* ForWriting(int32_t handle) {
    return FileIn(handle, kWriting, "File not opened for writing.");
}

} // namespace

int32_t TextFile_OpenRead(std::string_view name) {
    const std::string path = LoadSave_FindReadPath(name);
    if (path.empty()) {
        LogFailedOpen(name);
        return -1;
    }
    return OpenInto(path, "rt", kReading, name);
}

int32_t TextFile_OpenWrite(std::string_view name) {
    // No old content on disk is replaced yet: it stays until the buffer is written back at close.
    return OpenInto(WritablePath(name), "w", kWriting, name);
}

int32_t TextFile_OpenAppend(std::string_view name) {
    // Three cases: a save-area file is extended as it is, a file found only in the game folder is
    // copied first, and with neither the append starts empty.
    if (!LoadSave_SaveFileExists(name) && LoadSave_BundleFileExists(name)) {
        // A shipped file is appended to as a copy in the save area; the game folder stays as it is.
        std::optional<std::vector<uint8_t>> shipped = LoadSave_ReadBundleFile(name);
        if (shipped) LoadSave_WriteFile(name, shipped->data(), shipped->size());
    }
    return OpenInto(WritablePath(name), "a+", kWriting, name);
}

int32_t TextFile_OpenFromString(std::string_view text) {
    int32_t handle = TextFileTable().Acquire();
    if (handle < 0) return -1;
    FileHandleTable::Entry& entry = *TextFileTable().InRange(handle);
    entry.path = "FileFromString";
    // FromBytes copies `text`, so the caller's text may go away afterwards; the path above is only
    // a label.
    entry.file = LoadSaveFile::FromBytes(text);
    entry.state = kReading;
    return handle;
}

void TextFile_Close(int32_t handle) {
    FileHandleTable::Entry* entry = TextFileTable().InRange(handle);
    if (!entry) {
        Error_ShowFatal("Trying to close text file that has not been opened.", true);
        return;
    }
    // A closed entry is passed over quietly; only a handle with no entry is an error.
    if (entry->state != kClosed) FileHandleTable::Close(*entry);
}

std::string TextFile_ReadString(int32_t handle) {
    LoadSaveFile* file = ForReading(handle);
    std::string text;
    if (!file) return text;
    text.reserve(1024);
    while (!file->Eof()) {
        uint8_t next = file->Peek();
        // The break stays unread, so a second call answers "" until ReadLine consumes it. For
        // "ab\r\ncd" the calls ReadString, ReadLine, ReadString answer "ab", "\r\n" and "cd".
        if (next == '\r' || next == '\n') break;
        file->GetC();
        // 0xFF, never part of valid UTF-8, is consumed but left out of the answer.
        if (next != 0xFF) text += static_cast<char>(next);
    }
    return text;
}

std::string TextFile_ReadLine(int32_t handle) {
    LoadSaveFile* file = ForReading(handle);
    std::string text;
    if (!file) return text;
    // At the end the answer is one 0xFF character, not an empty text.
    if (file->Eof()) return std::string(1, static_cast<char>(file->GetC()));
    while (!file->Eof()) {
        char next = static_cast<char>(file->GetC());
        text += next;
        // The line feed is kept in the answer; a lone carriage return does not end the line here,
        // though it does for ReadString.
        if (next == '\n') break;
    }
    return text;
}

double TextFile_ReadReal(int32_t handle) {
    LoadSaveFile* file = ForReading(handle);
    double number = 0.0;
    // ReadReal skips line breaks too, so the number may come from a later line. Without a number
    // or a readable handle the answer is 0.
    if (file) file->ReadReal(&number);
    return number;
}

bool TextFile_Eof(int32_t handle) {
    LoadSaveFile* file = ForReading(handle);
    // A handle that is not readable answers false, not true.
    return file && file->Eof();
}

bool TextFile_Eoln(int32_t handle) {
    LoadSaveFile* file = ForReading(handle);
    return file && file->Eoln();
}

void TextFile_WriteString(int32_t handle, std::string_view text) {
    if (LoadSaveFile* file = ForWriting(handle)) file->WriteText(text);
}

void TextFile_WriteReal(int32_t handle, double number) {
    LoadSaveFile* file = ForWriting(handle);
    if (!file) return;
    char text[64];
    // %g keeps six significant digits, so 3.14159265 is stored as "3.14159 "; the blank keeps it
    // apart from the next number.
    std::snprintf(text, sizeof text, "%g ", number);
    file->WriteText(text);
}

void TextFile_WriteLine(int32_t handle) {
    if (LoadSaveFile* file = ForWriting(handle)) file->WriteText("\n");
}

void TextFile_CloseAll() {
    TextFileTable().CloseAll();
}

namespace {

VORNAK_BUILTIN(F_OpenRead) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(TextFile_OpenRead(args.String(0)));
}

VORNAK_BUILTIN(F_OpenWrite) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(TextFile_OpenWrite(args.String(0)));
}

VORNAK_BUILTIN(F_OpenAppend) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(TextFile_OpenAppend(args.String(0)));
}

VORNAK_BUILTIN(F_OpenFromString) {
    const BuiltinArgs args(argc, argv);
    const char* text = RValue_GetCString(&args.Value(0));
    // A number is not turned into text here: anything but a string answers -1.
    if (args.Kind(0) != KIND_STRING) {
        DebugConsole().Output("ERROR!!! :: wrong type for filename\n");
        result = RValue_MakeReal(-1);
        return;
    }
    result = RValue_MakeReal(TextFile_OpenFromString(text ? text : ""));
}

VORNAK_BUILTIN(F_TextClose) {
    const BuiltinArgs args(argc, argv);
    TextFile_Close(args.Int32(0));
}

VORNAK_BUILTIN(F_ReadString) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, TextFile_ReadString(args.Int32(0)));
}

VORNAK_BUILTIN(F_ReadReal) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(TextFile_ReadReal(args.Int32(0)));
}

VORNAK_BUILTIN(F_ReadLine) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, TextFile_ReadLine(args.Int32(0)));
}

VORNAK_BUILTIN(F_Eof) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(TextFile_Eof(args.Int32(0)) ? 1 : 0);
}

VORNAK_BUILTIN(F_Eoln) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(TextFile_Eoln(args.Int32(0)) ? 1 : 0);
}

VORNAK_BUILTIN(F_WriteString) {
    const BuiltinArgs args(argc, argv);
    int32_t handle = args.Int32(0);
    const char* text = args.String(1);
    TextFile_WriteString(handle, text ? text : "");
}

VORNAK_BUILTIN(F_WriteReal) {
    const BuiltinArgs args(argc, argv);
    const auto [file, number] = args.Read<int32_t, double>();
    TextFile_WriteReal(file, number);
}

VORNAK_BUILTIN(F_WriteLine) {
    const BuiltinArgs args(argc, argv);
    TextFile_WriteLine(args.Int32(0));
}

// The last column matches the arguments each function reads: 2 for the writers that take a value,
// 1 for the rest.
constexpr BuiltinEntry kTextFileBuiltins[] = {
    {"file_text_open_read", F_OpenRead, 1},
    {"file_text_open_write", F_OpenWrite, 1},
    {"file_text_open_append", F_OpenAppend, 1},
    {"file_text_open_from_string", F_OpenFromString, 1},
    {"file_text_close", F_TextClose, 1},
    {"file_text_read_string", F_ReadString, 1},
    {"file_text_read_real", F_ReadReal, 1},
    {"file_text_readln", F_ReadLine, 1},
    {"file_text_eof", F_Eof, 1},
    {"file_text_eoln", F_Eoln, 1},
    {"file_text_write_string", F_WriteString, 2},
    {"file_text_write_real", F_WriteReal, 2},
    {"file_text_writeln", F_WriteLine, 1},
};

} // namespace

void Builtins_RegisterTextFiles() {
    // Closing comes first, so registering again starts without open text files.
    TextFileTable().CloseAll();
    Builtins_AddAll(kTextFileBuiltins);
}

} // namespace vornak
