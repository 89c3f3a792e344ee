/*
 * Holds the bytes of a game-data file either in an owned vector or in a private file mapping, with
 * m_data and m_size describing both cases alike. m_mapped records which case applies, and so
 * whether Release must unmap and whether Forget has anything to do.
 */
#include "engine/data/game_bytes.h"

#include "engine/data/chunk_tags.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace vornak {

// m_owned is declared first and so initialised first; the pointer and size are taken from it after
// the move.
GameBytes::GameBytes(std::vector<uint8_t> bytes)
    : m_owned(std::move(bytes)), m_data(m_owned.data()), m_size(m_owned.size()) {}

// Moving a vector hands over its buffer, so the copied pointer stays valid. Clearing the source's
// m_mapped keeps its destructor from unmapping pages that now belong here.
GameBytes::GameBytes(GameBytes&& other) noexcept
    : m_owned(std::move(other.m_owned)), m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)), m_mapped(std::exchange(other.m_mapped, false)) {}

GameBytes& GameBytes::operator=(GameBytes&& other) noexcept {
    if (this == &other) return *this;
    Release();
    m_owned = std::move(other.m_owned);
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
    m_mapped = std::exchange(other.m_mapped, false);
    return *this;
}

GameBytes::~GameBytes() {
    Release();
}

void GameBytes::Release() {
    // Must run before the fields are reset, since it needs the old address and size.
    if (m_mapped) munmap(m_data, m_size);
    m_owned.clear();
    m_data = nullptr;
    m_size = 0;
    m_mapped = false;
}

void GameBytes::Forget(size_t offset, size_t length) const {
    if (!m_mapped || offset > m_size) return;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // The range is rounded inwards to whole pages, so bytes outside it are untouched. With
    // 4096-byte pages, offset 5000 and length 10000 give 8192 to 12288, a single page.
    const size_t first = (offset + page - 1) / page * page;
    const size_t end = std::min(offset + length, m_size) / page * page;
    if (end > first) madvise(m_data + first, end - first, MADV_DONTNEED);
}

void GameBytes::Forget(std::span<const uint8_t> view) const {
    const auto at = reinterpret_cast<uintptr_t>(view.data()), start = reinterpret_cast<uintptr_t>(m_data);
    if (view.empty() || at < start || at + view.size() > start + m_size) return;
    Forget(at - start, view.size());
}

std::string GameBytes::Map(const std::string& path) {
    // The old contents go first, so a failed Map leaves this object empty.
    Release();
    // Read-only access is enough for the writable mapping below, because MAP_PRIVATE puts writes
    // in the process's own copies of the pages.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "Unable to find game!!: " + path;
    struct stat info {};
    std::string error;
    if (fstat(fd, &info) != 0 || info.st_size < 0) {
        error = "cannot seek in the game-data file " + path;
    } else if (info.st_size == 0) {
        // mmap refuses a length of 0, so this case is settled before it.
        error = "Unable to find game!!: " + path; // a file with no data is no game either
    } else if (static_cast<unsigned long long>(info.st_size) > chunk::kMaxFileSize) {
        error = "the game-data file " + path + " is larger than 4 GiB or cannot be measured";
    } else {
        // The mapping outlives the descriptor.
        void* at =
            mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
        if (at == MAP_FAILED) {
            error = "FAILED to load File " + path;
        } else {
            m_data = static_cast<uint8_t*>(at);
            m_size = static_cast<size_t>(info.st_size);
            m_mapped = true;
        }
    }
    close(fd);
    return error;
}

} // namespace vornak
