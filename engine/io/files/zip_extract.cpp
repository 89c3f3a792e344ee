/*
 * Unpacks a zip archive into the save area through libzip, holding one whole entry in memory at a
 * time. The built-in passes its two texts to Zip_ExtractToFolder, which locates and opens the
 * archive and hands each index to ExtractEntry. That step checks name and size before it reads or
 * writes anything, and an entry it refuses does not stop the ones after it.
 */
#include "engine/io/files/zip_extract.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/io/files/load_save.h"
#include "engine/io/files/path_routines.h"

#include <zip.h>

#include <memory>
#include <string>
#include <vector>

namespace vornak {
namespace {

/// Entries larger than this are not unpacked: the whole entry is held in memory.
constexpr zip_uint64_t kMaxEntrySize = 1u << 30;

// zip_discard closes the archive without writing changes back, which fits one opened read-only.
struct ArchiveClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryClose {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

/// True for a relative entry name with no backslash and none of whose parts is "..". Zip names
/// separate folders with '/'; a backslash would be a separator on one system and a name
/// character on another.
bool StaysInside(std::string_view name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string_view::npos ||
        Path_Drive(name).size() == 2)
        return false;
    // Whole parts are compared, so "a/../b" is refused while "a..b/c" passes.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool ExtractEntry(zip_t* archive, zip_uint64_t index, const std::string& folder) {
    zip_stat_t info;
    zip_stat_init(&info);
    // The valid bits are tested first because libzip sets them only for the fields it has filled
    // in.
    if (zip_stat_index(archive, index, 0, &info) != 0 || !(info.valid & ZIP_STAT_NAME) ||
        !(info.valid & ZIP_STAT_SIZE) || info.size > kMaxEntrySize || !StaysInside(info.name))
        return false;
    std::string target = folder + info.name;
    // A trailing slash marks a folder entry: nothing is read for it, and creating it counts as an
    // entry written.
    if (target.back() == '/') return Directory_CreateRecursive(LoadSave_MakeSavePath(target));
    std::unique_ptr<zip_file_t, EntryClose> entry(zip_fopen_index(archive, index, 0));
    if (!entry) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(info.size));
    // An empty entry skips the read but still gives an empty file. A count that differs from the
    // stated size drops the entry before anything is written.
    zip_int64_t read = bytes.empty() ? 0 : zip_fread(entry.get(), bytes.data(), bytes.size());
    if (read < 0 || static_cast<zip_uint64_t>(read) != info.size) return false;
    return LoadSave_WriteFile(target, bytes.data(), bytes.size());
}

VORNAK_BUILTIN(F_ZipUnzip) {
    const BuiltinArgs args(argc, argv);
    const char* archive = args.String(0);
    std::string name = archive ? archive : "";
    const char* folder = args.String(1);
    result = RValue_MakeReal(Zip_ExtractToFolder(name, folder ? folder : ""));
}

constexpr BuiltinEntry kZipBuiltins[] = {
    {"zip_unzip", F_ZipUnzip, 2},
};

} // namespace

int32_t Zip_ExtractToFolder(std::string_view archive, std::string_view folder) {
    std::string path = LoadSave_SaveFileExists(archive)     ? LoadSave_MakeSavePath(archive)
                       : LoadSave_BundleFileExists(archive) ? LoadSave_MakeBundlePath(archive)
                                                            : LoadSave_MakeSavePath(archive);
    if (path.empty()) return 0;
    int error = 0;
    std::unique_ptr<zip_t, ArchiveClose> opened(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!opened) return 0;
    std::string base(folder);
    // "out" becomes "out/", so "a.txt" goes to "out/a.txt"; an empty folder stays empty.
    if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
    int32_t written = 0;
    const zip_int64_t count = zip_get_num_entries(opened.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (ExtractEntry(opened.get(), static_cast<zip_uint64_t>(i), base)) ++written;
    }
    return written;
}

void Builtins_RegisterZip() {
    Builtins_AddAll(kZipBuiltins);
}

} // namespace vornak
