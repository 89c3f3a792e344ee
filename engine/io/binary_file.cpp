/*
 * Gives game code byte-wise access to files through integer handles. Opening picks a path in the
 * save area or the bundle, opens the file and fills an entry of one shared handle table; the other
 * operations look that entry up again by handle. A handle that is not open leads to a fatal error
 * report and then a neutral result. The script functions at the end only convert arguments and
 * results, and registering them also closes whatever the table still holds open.
 */
#include "engine/io/binary_file.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/io/file_handle_table.h"
#include "engine/io/load_save.h"

namespace vornak {
namespace {

constexpr int32_t kModeRead = 0;
constexpr int32_t kModeWrite = 1;
constexpr const char* kNotOpened = "File is not opened.";

// Built on the first call and shared by all functions here, so a handle stays valid from one
// script call to the next.
FileHandleTable& Table() {
    static FileHandleTable table;
    return table;
}

// Modes other than 0 and 1 count as both readable and writable, since each test excludes just one
// mode: mode 2 passes Reads and Writes.
bool Reads(int32_t mode) {
    return mode != kModeWrite;
}

bool Writes(int32_t mode) {
    return mode != kModeRead;
}

/// The open entry of `handle`, or null after the fatal error `message`.
FileHandleTable::Entry* OpenEntry(int32_t handle, const char* message) {
    FileHandleTable::Entry* entry = Table().Open(handle);
    // The report may return, so callers still test for null and fall back to 0 or to doing
    // nothing.
    if (!entry) Error_ShowFatal(message, true);
    return entry;
}

} // namespace

int32_t BinaryFile_Open(std::string_view name, int32_t mode) {
    int32_t handle = Table().Acquire();
    if (handle < 0) return -1;
    std::string path;
    // A file in the save area hides a bundle file of the same name. A name found in neither place
    // gets a save path, so a write can create it there.
    if (LoadSave_SaveFileExists(name)) {
        path = LoadSave_MakeSavePath(name);
    } else if (LoadSave_BundleFileExists(name)) {
        path = LoadSave_MakeBundlePath(name);
    } else {
        path = LoadSave_MakeSavePath(name);
    }
    std::unique_ptr<LoadSaveFile> file;
    if (!path.empty()) {
        // Opening a file for writing does not create missing folders, so they are made first.
        // Plain reading leaves the disk untouched.
        if (mode != kModeRead) LoadSave_CreateFoldersFor(path);
        file = LoadSaveFile::Open(path, mode == kModeRead ? "rb" : mode == kModeWrite ? "wb" : "rw");
    }
    if (!file) {
        // A string_view need not end in a zero byte, which %s relies on, so the name is copied.
        std::string text(name);
        DebugConsole().Output("Error opening binary file %s\n", text.c_str());
        return -1;
    }
    // The entry is filled only once the file is open; a failed open returns before this point.
    FileHandleTable::Entry& entry = *Table().InRange(handle);
    entry.path = std::move(path);
    entry.file = std::move(file);
    entry.mode = mode;
    entry.state = 1;
    return handle;
}

// Reopening with "wb+" cuts the file to zero length. The mode becomes write, so
// BinaryFile_ReadByte on this handle reports an error from here on, even if the file was first
// opened for reading.
void BinaryFile_Rewrite(int32_t handle) {
    FileHandleTable::Entry* entry = OpenEntry(handle, "Trying to rewrite unopened file.");
    if (!entry) return;
    entry->file->Close();
    entry->file = LoadSaveFile::Open(entry->path, "wb+");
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
    // A handle in write mode and a file at its end are reported alike. The 0 returned then is also
    // a valid byte value, so the result alone does not show the failure.
    if (!Reads(entry->mode) || entry->file->Eof()) {
        Error_ShowFatal("Error reading byte.", true);
        return 0;
    }
    return entry->file->GetC();
}

void BinaryFile_WriteByte(int32_t handle, int32_t byte) {
    FileHandleTable::Entry* entry = OpenEntry(handle, kNotOpened);
    // Unlike reading in the wrong mode, writing to a handle opened for reading is ignored without
    // a report.
    if (!entry || !Writes(entry->mode)) return;
    // Only the low eight bits are stored: 300 becomes 44 and -1 becomes 255.
    uint8_t low = static_cast<uint8_t>(byte & 0xFF);
    entry->file->WriteRaw(&low, 1);
}

void BinaryFile_CloseAll() {
    Table().CloseAll();
}

namespace {

void F_Open(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    const char* name = Arg_GetString(args, 0);
    int32_t mode = Arg_GetInt32(args, 1);
    // A string_view must not be built from a null pointer, so a missing name becomes an empty one.
    result = RValue_MakeReal(BinaryFile_Open(name ? name : "", mode));
}

void F_Rewrite(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    BinaryFile_Rewrite(Arg_GetInt32(args, 0));
}

void F_Close(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    BinaryFile_Close(Arg_GetInt32(args, 0));
}

void F_Position(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(BinaryFile_Position(Arg_GetInt32(args, 0)));
}

void F_Size(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(BinaryFile_Size(Arg_GetInt32(args, 0)));
}

void F_Seek(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    int32_t handle = Arg_GetInt32(args, 0);
    BinaryFile_Seek(handle, Arg_GetInt32(args, 1));
}

void F_ReadByte(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(BinaryFile_ReadByte(Arg_GetInt32(args, 0)));
}

void F_WriteByte(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    int32_t handle = Arg_GetInt32(args, 0);
    // The value is read as 64 bits and cut to 32, which keeps the low byte: 4294967361 is 2^32 +
    // 65 and writes 65.
    BinaryFile_WriteByte(handle, static_cast<int32_t>(Arg_GetInt64(args, 1)));
}

} // namespace

void Builtins_RegisterBinaryFiles() {
    // Files left open from before are closed, so scripts start with an empty table. The number in
    // each line below is the count of arguments its handler reads.
    Table().CloseAll();
    Function_Add("file_bin_open", F_Open, 2, true);
    Function_Add("file_bin_rewrite", F_Rewrite, 1, true);
    Function_Add("file_bin_close", F_Close, 1, true);
    Function_Add("file_bin_position", F_Position, 1, true);
    Function_Add("file_bin_size", F_Size, 1, true);
    Function_Add("file_bin_seek", F_Seek, 2, true);
    Function_Add("file_bin_read_byte", F_ReadByte, 1, true);
    Function_Add("file_bin_write_byte", F_WriteByte, 2, true);
}

} // namespace vornak
