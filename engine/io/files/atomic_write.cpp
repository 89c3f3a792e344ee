/*
 * Replaces a file as a whole: the bytes go to a temporary beside it, are flushed, and a rename
 * then puts them under the real name. The order protects the old file, which nothing touches until
 * the new bytes are flushed. A process killed before the rename leaves its temporary behind, and
 * AtomicWrite_RemoveStaleTemporaries finds such files by their names alone.
 */
#include "engine/io/files/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string_view>

namespace vornak {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp.";
constexpr std::size_t kUniqueLength = 6; // the XXXXXX that mkostemp fills

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size) {
    // A call to write may take fewer bytes than asked, so the rest is offered again. A return of 0
    // counts as failure, or the loop might never end.
    while (size > 0) {
        const ssize_t done = write(fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// The rename is only durable once the folder that holds the name is on disk too.
void SyncFolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of('/');
    const std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

bool AtomicWrite_File(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    if (path.empty()) return false;
    std::string temporary = path + std::string(kTemporaryMark) + std::string(kUniqueLength, 'X');
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes, size) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        const int failure = errno; // the caller may report it; the clean-up must not change it
        unlink(temporary.c_str());
        errno = failure;
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool AtomicWrite_IsTemporaryName(const std::string& fileName) {
    if (fileName.size() <= kTemporaryMark.size() + kUniqueLength) return false;
    // For "a.tmp.Xy12Zq", 12 characters long, markAt is 12 - 6 - 5 = 1. The size check above keeps
    // this subtraction from wrapping below 0.
    const std::size_t markAt = fileName.size() - kUniqueLength - kTemporaryMark.size();
    if (std::string_view(fileName).substr(markAt, kTemporaryMark.size()) != kTemporaryMark) return false;
    for (std::size_t i = fileName.size() - kUniqueLength; i < fileName.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(fileName[i]))) return false;
    }
    return true;
}

// Run this only while no write is under way below the folder: a live temporary has the same kind
// of name and would be deleted too.
int AtomicWrite_RemoveStaleTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    int removed = 0;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        // is_regular_file follows a link to its target, so links are ruled out separately.
        if (it->is_regular_file(ignored) && !it->is_symlink(ignored) &&
            AtomicWrite_IsTemporaryName(it->path().filename().string()) && fs::remove(it->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

} // namespace vornak
