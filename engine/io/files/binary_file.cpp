/*
 * Lets scripts work on binary files through integer handles. BinaryFile_Open takes a slot in one
 * shared FileHandleTable and stores the path, file and mode in it; later calls find the slot again
 * through OpenEntry, which raises a fatal error when nothing is open there. The stored mode
 * decides whether bytes may be read or written. The F_ functions convert script arguments for
 * these calls, and Builtins_RegisterBinaryFiles closes whatever is open before it adds them.
 */
#include "engine/io/files/binary_file.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/io/files/file_handle_table.h"
#include "engine/io/files/load_save.h"

namespace vornak {
namespace {

constexpr int32_t kModeRead = 0;
constexpr int32_t kModeWrite = 1;
constexpr const char* kNotOpened = "File is not opened.";

FileHandleTable& BinaryFileTable() {
    static FileHandleTable table;
    return table;
}

bool Reads(int32_t mode) {
    // Tested against the opposite mode, so a mode other than 0 and 1, such as 2, allows both
    // reading and writing.
    return mode != kModeWrite;
}

bool Writes(int32_t mode) {
    return mode != kModeRead;
}

/// The open entry of `handle`, or null after the fatal error `message`.
FileHandleTable::Entry* OpenEntry(int32_t handle, const char* message) {
    FileHandleTable::Entry* entry = BinaryFileTable().Open(handle);
    // Execution can go on after the error, so callers test for null before they use the entry.
    if (!entry) Error_ShowFatal(message, true);
    return entry;
}

} // namespace

int32_t BinaryFile_Open(std::string_view name, int32_t mode) {
    int32_t handle = BinaryFileTable().Acquire();
    if (handle < 0) return -1;
    std::string path;
    // A save file hides a bundle file of the same name. A name found in neither gets a save path,
    // so new files belong to the save side. The mode plays no part in this choice.
    if (LoadSave_SaveFileExists(name)) {
        path = LoadSave_MakeSavePath(name);
    } else if (LoadSave_BundleFileExists(name)) {
        path = LoadSave_MakeBundlePath(name);
    } else {
        path = LoadSave_MakeSavePath(name);
    }
    std::unique_ptr<LoadSaveFile> file;
    if (!path.empty()) {
        if (mode != kModeRead) LoadSave_CreateFoldersFor(path);
        file = LoadSaveFile::Open(path, mode == kModeRead ? "rb" : mode == kModeWrite ? "wb" : "rw");
    }
    if (!file) {
        std::string text(name);
        DebugConsole().Output("Error opening binary file %s\n", text.c_str());
        return -1;
    }
    FileHandleTable::Entry& entry = *BinaryFileTable().InRange(handle);
    entry.path = std::move(path);
    entry.file = std::move(file);
    entry.mode = mode;
    entry.state = 1;
    return handle;
}

void BinaryFile_Rewrite(int32_t handle) {
    FileHandleTable::Entry* entry = OpenEntry(handle, "Trying to rewrite unopened file.");
    if (!entry) return;
    entry->file->Close();
    entry->file = LoadSaveFile::Open(entry->path, "wb+");
    // From here on the handle only writes: Reads(1) is false, so BinaryFile_ReadByte raises its
    // error even if the file was first opened for reading.
    entry->mode = kModeWrite;
}

void BinaryFile_Close(int32_t handle) {
    if (FileHandleTable::Entry* entry = OpenEntry(handle, "Trying to close unopened file."))
        FileHandleTable::Close(*entry);
}

int32_t BinaryFile_Position(int32_t handle) {
    FileHandleTable::Entry* entry = OpenEntry(handle, kNotOpened);
    return entry ? entry->file->Tell() : 0;
}

int32_t BinaryFile_Size(int32_t handle) {
    FileHandleTable::Entry* entry = OpenEntry(handle, kNotOpened);
    return entry ? entry->file->Size() : 0;
}

void BinaryFile_Seek(int32_t handle, int32_t position) {
    if (FileHandleTable::Entry* entry = OpenEntry(handle, kNotOpened)) entry->file->Seek(position, 0);
}

int32_t BinaryFile_ReadByte(int32_t handle) {
    FileHandleTable::Entry* entry = OpenEntry(handle, kNotOpened);
    if (!entry) return 0;
    // Reading in write mode and reading at the end are both fatal, with the same message, so a
    // script has to compare position and size first.
    if (!Reads(entry->mode) || entry->file->Eof()) {
        Error_ShowFatal("Error reading byte.", true);
        return 0;
    }
    return entry->file->GetC();
}

void BinaryFile_WriteByte(int32_t handle, int32_t byte) {
    FileHandleTable::Entry* entry = OpenEntry(handle, kNotOpened);
    // A write to a file opened for reading is dropped without an error, unlike a read in write
    // mode.
    if (!entry || !Writes(entry->mode)) return;
    // Keeps the low 8 bits: 256 writes 0 and -1 writes 255.
    uint8_t low = static_cast<uint8_t>(byte & 0xFF);
    entry->file->WriteRaw(&low, 1);
}

void BinaryFile_CloseAll() {
    BinaryFileTable().CloseAll();
}

namespace {

VORNAK_BUILTIN(F_Open) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    int32_t mode = args.Int32(1);
    result = RValue_MakeReal(BinaryFile_Open(name ? name : "", mode));
}

VORNAK_BUILTIN(F_Rewrite) {
    const BuiltinArgs args(argc, argv);
    BinaryFile_Rewrite(args.Int32(0));
}

VORNAK_BUILTIN(F_Close) {
    const BuiltinArgs args(argc, argv);
    BinaryFile_Close(args.Int32(0));
}

VORNAK_BUILTIN(F_Position) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(BinaryFile_Position(args.Int32(0)));
}

VORNAK_BUILTIN(F_Size) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(BinaryFile_Size(args.Int32(0)));
}

VORNAK_BUILTIN(F_Seek) {
    const BuiltinArgs args(argc, argv);
    int32_t handle = args.Int32(0);
    BinaryFile_Seek(handle, args.Int32(1));
}

VORNAK_BUILTIN(F_ReadByte) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(BinaryFile_ReadByte(args.Int32(0)));
}

VORNAK_BUILTIN(F_WriteByte) {
    const BuiltinArgs args(argc, argv);
    int32_t handle = args.Int32(0);
    // The cast keeps the low 32 bits, of which BinaryFile_WriteByte stores the low 8: 4294967297
    // is written as 1.
    BinaryFile_WriteByte(handle, static_cast<int32_t>(args.Int64(1)));
}

constexpr BuiltinEntry kBinaryFileBuiltins[] = {
    {"file_bin_open", F_Open, 2},          {"file_bin_rewrite", F_Rewrite, 1},
    {"file_bin_close", F_Close, 1},        {"file_bin_position", F_Position, 1},
    {"file_bin_size", F_Size, 1},          {"file_bin_seek", F_Seek, 2},
    {"file_bin_read_byte", F_ReadByte, 1}, {"file_bin_write_byte", F_WriteByte, 2},
};

} // namespace

void Builtins_RegisterBinaryFiles() {
    BinaryFileTable().CloseAll();
    Builtins_AddAll(kBinaryFileBuiltins);
}

} // namespace vornak
