#include "engine/io/files/load_save.h"

#include "engine/io/files/atomic_write.h"
#include "engine/io/files/save_area.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace vornak {
namespace {

/// A POSIX file descriptor closed when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    ~FileDescriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    /// Closes now and reports whether the close succeeded (it may report a late write error).
    bool Close() {
        int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

  private:
    int m_fd;
};

/// Opens `path` for reading when it is a regular file.
FileDescriptor OpenRegularFile(const std::string& path) {
    if (path.empty()) return FileDescriptor(-1);
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    if (!file.IsOpen() || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileDescriptor(-1);
    return file;
}

} // namespace

std::string LoadSave_MakeSavePath(std::string_view name, size_t capacity) {
    return SaveArea_Global().MakeSavePath(name, capacity);
}

std::string LoadSave_MakeBundlePath(std::string_view name, size_t capacity) {
    return SaveArea_Global().MakeBundlePath(name, capacity);
}

bool LoadSave_FileExists(const std::string& path) {
    return OpenRegularFile(path).IsOpen();
}

bool LoadSave_SaveFileExists(std::string_view name) {
    return LoadSave_FileExists(LoadSave_MakeSavePath(name));
}

bool LoadSave_BundleFileExists(std::string_view name) {
    return LoadSave_FileExists(LoadSave_MakeBundlePath(name));
}

std::optional<std::vector<uint8_t>> LoadSave_ReadWholeFile(const std::string& path) {
    FileDescriptor file = OpenRegularFile(path);
    if (!file.IsOpen()) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t chunk[32768];
    for (;;) {
        ssize_t got = read(file.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> LoadSave_ReadSaveFile(std::string_view name) {
    return LoadSave_ReadWholeFile(LoadSave_MakeSavePath(name));
}

std::optional<std::vector<uint8_t>> LoadSave_ReadBundleFile(std::string_view name) {
    return LoadSave_ReadWholeFile(LoadSave_MakeBundlePath(name));
}

std::string LoadSave_FindReadPath(std::string_view name) {
    if (LoadSave_SaveFileExists(name)) return LoadSave_MakeSavePath(name);
    if (LoadSave_BundleFileExists(name)) return LoadSave_MakeBundlePath(name);
    return "";
}

bool LoadSave_WriteFile(std::string_view name, const uint8_t* bytes, size_t size) {
    std::string path = LoadSave_MakeSavePath(name);
    if (path.empty()) return false;
    LoadSave_CreateFoldersFor(path);
    return AtomicWrite_File(path, bytes, size);
}

bool LoadSave_DeleteFile(std::string_view name) {
    std::string path = LoadSave_MakeSavePath(name);
    return !path.empty() && unlink(path.c_str()) == 0;
}

void LoadSave_CreateFoldersFor(const std::string& path) {
    size_t cut = path.find_last_of('/');
    if (cut == std::string::npos || cut == 0) return;
    std::error_code ignored; // a folder that cannot be made shows as a failed open afterwards
    std::filesystem::create_directories(path.substr(0, cut), ignored);
}

} // namespace vornak
